/*
 * Drives the help texts and the help, info and splash windows through a fake platform that records
 * every target the shell is asked to open. The topic tests check each topic's title, the number of
 * parts its body splits into, and how the general guide reuses slices of the other topics. The
 * window tests build a TfrmGuida, TfrmInfo or TfrmSplash over an owner widget, show it and wait
 * until it is exposed. They then compare titles, text, geometry, link targets and the link colour
 * while a mouse button is held.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "FakePlatform.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Info.h"
#include "Widgets.h"

class TestHelp final : public QObject {
    Q_OBJECT

private slots:
    void topicsHaveTheirTitlesAndParagraphs_data();
    void topicsHaveTheirTitlesAndParagraphs();
    void generalGuideRepeatsTheOtherTopics();
    void helpWindowShowsTheTopicAndScrolls();
    void eachOpeningStartsFresh();
    void linksHandTheirTargetToTheShell_data();
    void linksHandTheirTargetToTheShell();
    void linkIsOrangeWhilePressed();
};

// One row per topic, with its expected title and how many parts its body must split into; the
// general guide, for example, must give 24.
void TestHelp::topicsHaveTheirTitlesAndParagraphs_data() {
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("general") << generalTopic() << QStringLiteral("Uno sguardo a Vantorio.") << 24;
    QTest::newRow("catalogues") << catalogueTopic()
                                << QStringLiteral("Creazione e apertura dei cataloghi numismatici.")
                                << 6;
    QTest::newRow("editor") << editorTopic() << QStringLiteral("App Catalogo numismatico.") << 11;
    QTest::newRow("export") << exportTopic()
                            << QStringLiteral("Esportazione catalogo monete in Microsoft Excel.")
                            << 3;
}

void TestHelp::topicsHaveTheirTitlesAndParagraphs() {
    QFETCH(HelpTopic, topic);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    QCOMPARE(topic.title, title);
    // Paragraphs are separated by one empty line, CR LF CR LF, and hold no break of their own.
    const QStringList parts = topic.body().split(QStringLiteral("\r\n\r\n"));
    // Splitting on the four-character separator gives the expected count only when each paragraph
    // is separated by exactly one empty line.
    QCOMPARE(parts.size(), paragraphs);
    // A blank part would mean two separators in a row. A lone CR or LF inside a part would be a
    // line break that is not a paragraph separator.
    for (const QString& part : parts) {
        QVERIFY(!part.trimmed().isEmpty());
        QVERIFY2(!part.contains(QLatin1Char('\n')) && !part.contains(QLatin1Char('\r')),
                 qPrintable(part));
    }
}

// The general guide is built from copies of the other topics. Paragraphs 3 to 7 must equal
// catalogue paragraphs 1 to 5, and paragraphs 8 to 18 must equal the 11 editor paragraphs, so
// changing one topic without the other fails here.
void TestHelp::generalGuideRepeatsTheOtherTopics() {
    const QStringList general = generalTopic().paragraphs;
    const QStringList catalogues = catalogueTopic().paragraphs;
    const QStringList editor = editorTopic().paragraphs;
    // The first catalogue paragraph names the product; the general guide speaks of the software.
    QVERIFY(catalogues.first().contains(QStringLiteral("Vantorio")));
    // Paragraph 2 stands where the first catalogue paragraph would be, but it must be worded
    // differently.
    QVERIFY(general.at(2) != catalogues.first());
    QCOMPARE(general.mid(3, 5), catalogues.mid(1));
    QCOMPARE(general.mid(8, 11), editor);
    // Index 21 is only checked for the quoted word; it is not compared with any other topic.
    QVERIFY(general.at(21).contains(QStringLiteral("\"brocatodifiume\"")));
}

// Before setTopic the title label holds its placeholder text, and afterwards it holds the topic's
// title.
void TestHelp::helpWindowShowsTheTopicAndScrolls() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    QWidget owner;
    TfrmGuida window(platform, &owner);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
             QStringLiteral("Argomento della guida."));
    window.setTopic(generalTopic());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
             QStringLiteral("Uno sguardo a Vantorio."));
    auto* text = window.findChild<QTextEdit*>(QStringLiteral("txtGuida"));
    QVERIFY(text->isReadOnly());
    // The text area joins paragraphs with LF LF, whereas the topic body uses CR LF CR LF.
    QCOMPARE(text->toPlainText(), generalTopic().paragraphs.join(QStringLiteral("\n\n")));
    // The long guide scrolls inside the text area; the window keeps its size.
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    // Fixed sizes: the window stays 670 x 572 and the text area keeps its rectangle, so only the
    // scroll bar absorbs the long text.
    QCOMPARE(window.size(), QSize(670, 572));
    QCOMPARE(text->geometry(), QRect(8, 128, 625, 350));
    // Centred on the 1920 x 1080 screen, not over its owner in the corner.
    QCOMPARE(window.pos(), QPoint((1920 - 670) / 2, (1080 - 572) / 2));
}

// Shows two topics in turn through showHelpTopic. The callback given to onNextModal records the
// window's title, keeps a QPointer to it and presses its close button.
void TestHelp::eachOpeningStartsFresh() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    QWidget owner;
    QStringList titles;
    QList<QPointer<QWidget>> windows;
    for (const HelpTopic& topic : {editorTopic(), catalogueTopic()}) {
        onNextModal([&](QWidget* window) {
            // Each help window must be parented to the owner widget passed by the caller.
            QCOMPARE(window->parentWidget(), &owner);
            titles << window->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
            windows << window;
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                              Qt::LeftButton);
        });
        showHelpTopic(platform, &owner, topic);
    }
    QCOMPARE(titles,
             (QStringList{QStringLiteral("App Catalogo numismatico."),
                          QStringLiteral("Creazione e apertura dei cataloghi numismatici.")}));
    // Nothing of a closed help window survives.
    QCOMPARE(windows.size(), 2);
    // A QPointer turns null when its widget is deleted. Both being null shows that closing
    // destroys each window instead of hiding it for reuse.
    QVERIFY(windows.at(0).isNull() && windows.at(1).isNull());
}

// Each row names a window, the object clicked on it and the exact string the fake platform must
// record. The text and the icon of each pair lead to the same target.
void TestHelp::linksHandTheirTargetToTheShell_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("target");
    // The folder's path holds blanks; the quotes keep it whole.
    const QString manual = QStringLiteral("\"/tmp/Le mie monete/Vantorio/Guida.pdf\"");
    const QString mail = QStringLiteral(
        "\"mailto:info@vantorio.it?subject=Software Vantorio&body=Salve, desidererei avere le "
        "seguenti informazioni sul software in oggetto:\"");
    const QString site = QStringLiteral("https://www.vantorio.it");
    QTest::newRow("help link") << "guida"
                               << "lnkWeb" << manual;
    QTest::newRow("help icon") << "guida"
                               << "imgPDF" << manual;
    QTest::newRow("mail link") << "info"
                               << "lnkWeb" << mail;
    QTest::newRow("mail icon") << "info"
                               << "imgEmail" << mail;
    QTest::newRow("site link") << "splash"
                               << "lnkWeb" << site;
    QTest::newRow("site icon") << "splash"
                               << "imgWeb" << site;
}

void TestHelp::linksHandTheirTargetToTheShell() {
    QFETCH(QString, window);
    QFETCH(QString, clicked);
    QFETCH(QString, target);
    // This program folder, blanks included, is the prefix of the manual path expected in the rows
    // above.
    FakePlatform platform(QStringLiteral("/tmp/Le mie monete/Vantorio/"));
    QWidget owner;
    std::unique_ptr<QDialog> dialog;
    if (window == QLatin1String("guida")) {
        dialog = std::make_unique<TfrmGuida>(platform, &owner);
    } else if (window == QLatin1String("info")) {
        dialog = std::make_unique<TfrmInfo>(platform, &owner);
    } else {
        dialog = std::make_unique<TfrmSplash>(platform, &owner);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* widget = dialog->findChild<QWidget*>(clicked);
    QVERIFY(widget);
    // The click lands at (3, 3), which is inside even a small label or icon.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
    // Exactly one open request, carrying the quoted target, and the dialog stays open afterwards.
    QCOMPARE(platform.opened, QStringList{target});
    QVERIFY(dialog->isVisible());
}

// Presses and releases each of the splash screen's two link widgets with each button. After every
// step it checks the label colour and the fake platform's list of opened targets.
void TestHelp::linkIsOrangeWhilePressed() {
    FakePlatform platform(QStringLiteral("/tmp/"));
    QWidget owner;
    TfrmSplash window(platform, &owner);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* link = window.findChild<LinkLabel*>(QStringLiteral("lnkWeb"));
    auto colour = [link] { return link->palette().color(QPalette::WindowText); };
    // Dark blue while the link is at rest.
    QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
    for (QWidget* target :
         {static_cast<QWidget*>(link), window.findChild<QWidget*>(QStringLiteral("imgWeb"))}) {
        const qsizetype openedBefore = platform.opened.size();
        // Only the left button follows a link.
        QTest::mousePress(target, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
        QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(platform.opened.size(), openedBefore);
        // A left press turns the link orange but opens nothing yet; the release brings it back to
        // blue.
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(colour(), QColor(0xFF, 0xA5, 0x00));
        QCOMPARE(platform.opened.size(), openedBefore);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
    }
    // Two targets in all, one per left click on the label and on the icon; the right-button clicks
    // added none.
    QCOMPARE(platform.opened.size(), 2);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
