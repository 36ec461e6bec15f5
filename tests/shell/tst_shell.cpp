/*
 * Drives the program's screens through Qt Test. Each slot makes a throw-away program folder and a
 * FakePlatform, then builds either one start screen (TfrmAvvio) or a whole ScreenSet. It acts on
 * them by clicking named child widgets and typing keys. Results are read back from signal spies,
 * from what the FakePlatform recorded (notices, shell-opens), from files in the folder, and from
 * which top-level screens are visible. Modal windows are driven with onNextModal, which must be
 * registered before the click that opens them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ApriCatalogo.h"
#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "Avvio.h"
#include "CambiaPassword.h"
#include "CreaCatalogo.h"
#include "FakePlatform.h"
#include "Formats.h"
#include "Password.h"
#include "PasswordStore.h"
#include "ScreenSet.h"

class TestShell final : public QObject {
    Q_OBJECT

private slots:
    void formatsAreItalianWhateverTheMachine();
    void startScreenPicturesAndBarsAct_data();
    void startScreenPicturesAndBarsAct();
    void startScreenOpensModalWindowsFresh_data();
    void startScreenOpensModalWindowsFresh();
    void closingTheStartScreenEndsTheProgram();
    void userWalksThroughTheScreens();
    void changePasswordReturnsToAnEmptyLogin();
    void loginExitEndsTheProgram();
    void installationSuppliesPasswordAndManual();
};

namespace {

// Clicks 5 pixels in from the widget's top-left corner. QVERIFY2 fails with the object name when
// no child has it, but it returns from this helper only, so the calling test carries on.
void click(QWidget& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

// The top-level screens on view, by objectName (asking for a screen makes it).
QStringList visibleScreens(ScreenSet& screens) {
    QStringList names;
    // The names come back in this fixed order, not the order in which the screens were shown. Each
    // test compares the result against a single expected name.
    for (QWidget* screen : std::initializer_list<QWidget*>{
             &screens.password(), &screens.avvio(), &screens.cambiaPassword(),
             &screens.creaCatalogo(), &screens.apriCatalogo(), &screens.archivio()}) {
        if (screen->isVisible()) {
            names << screen->objectName();
        }
    }
    return names;
}

}  // namespace

// A US English default is set first, so the checks pass only if building the ScreenSet replaces
// the process-wide default with a locale that writes a comma decimal and two-digit day/month
// dates. For example, 1234.5 with one decimal must come out as "1234,5", not "1234.5".
void TestShell::formatsAreItalianWhateverTheMachine() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestFolder folder;
    FakePlatform platform(folder.path());
    ScreenSet screens(platform);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234,5"));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(shortDateText(QDate(2026, 3, 4)), QStringLiteral("04/03/2026"));
}

// Each row names a clickable control and its one expected effect. The picture and the bar beside
// it must raise the same request. "site" means the control asks the platform to open a web address
// instead of emitting a signal.
void TestShell::startScreenPicturesAndBarsAct_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("effect");
    QTest::newRow("photo of hands") << "imgAnagrafica"
                                    << "create";
    QTest::newRow("create bar") << "btnAnagrafica"
                                << "create";
    QTest::newRow("photo of table") << "imgPratiche"
                                    << "open";
    QTest::newRow("open bar") << "btnPratiche"
                              << "open";
    QTest::newRow("exit icon") << "imgEsci"
                               << "exit";
    QTest::newRow("maker strip") << "imgSito"
                                 << "site";
}

void TestShell::startScreenPicturesAndBarsAct() {
    QFETCH(QString, control);
    QFETCH(QString, effect);
    TestFolder folder;
    FakePlatform platform(folder.path());
    TfrmAvvio start(platform);
    start.resize(1200, 800);
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    QSignalSpy create(&start, &TfrmAvvio::createRequested);
    QSignalSpy open(&start, &TfrmAvvio::openRequested);
    QSignalSpy exit(&start, &TfrmAvvio::exitRequested);
    // All four effects are checked on every row, so a control that also raised a second request
    // fails. The chosen effect expects a count of 1 and the others 0.
    click(start, qPrintable(control));
    QCOMPARE(create.size(), effect == QLatin1String("create") ? 1 : 0);
    QCOMPARE(open.size(), effect == QLatin1String("open") ? 1 : 0);
    QCOMPARE(exit.size(), effect == QLatin1String("exit") ? 1 : 0);
    // Only the "site" row expects exactly one shell-open; every other row expects an empty list.
    QCOMPARE(platform.opened, effect == QLatin1String("site")
                                  ? QStringList{QStringLiteral("https://www.vantorio.it")}
                                  : QStringList{});
    QVERIFY(platform.notices.isEmpty());
}

// Each row pairs a picture with the objectName of the modal window it must open.
void TestShell::startScreenOpensModalWindowsFresh_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::newRow("help") << "imgGuida"
                          << "frmGuida";
    QTest::newRow("information") << "imgInfo"
                                 << "frmInfo";
    QTest::newRow("credits") << "imgCopyright"
                             << "frmSplash";
}

void TestShell::startScreenOpensModalWindowsFresh() {
    QFETCH(QString, control);
    QFETCH(QString, window);
    TestFolder folder;
    FakePlatform platform(folder.path());
    TfrmAvvio start(platform);
    start.resize(1200, 800);
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // The window must be active, not just exposed, so that the later F1 and Escape presses reach
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&start));
    // QPointer entries turn null when their window is destroyed, which the check at the end relies
    // on.
    QList<QPointer<QWidget>> opened;
    // The second time by keys: F1 for the help, and Escape to close, as "Chiudi" does.
    for (const bool keys : {false, true}) {
        bool seen = false;
        // Registered before the click or F1, because that call does not return until the modal
        // closes. The checks therefore run from the poll timer while the modal is open.
        onNextModal([&](QWidget* modal) {
            seen = true;
            QCOMPARE(modal->objectName(), window);
            QCOMPARE(modal->parentWidget(), &start);
            QVERIFY(modal->isModal());
            if (window == QLatin1String("frmGuida")) {
                QCOMPARE(modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                         QStringLiteral("Uno sguardo a Vantorio."));
            }
            opened << modal;
            if (keys) {
                // Escape goes to the focused child if there is one, since that is where a real key
                // press would land.
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal,
                                Qt::Key_Escape);
            } else {
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                                  Qt::LeftButton);
            }
        });
        // Only the help row opens by key the second time; the other rows click again.
        // activateWindow is needed because the closed modal may have left the start screen
        // inactive.
        if (keys && window == QLatin1String("frmGuida")) {
            start.activateWindow();  // back in front once the first window closed
            QVERIFY(QTest::qWaitForWindowActive(&start));
            QTest::keyClick(&start, Qt::Key_F1);
        } else {
            click(start, qPrintable(control));
        }
        // Processes events for 20 ms so the last poll and any deferred deletion have run before
        // seen is checked.
        QTest::qWait(20);
        QVERIFY(seen);
    }
    // The start screen ignores Escape: leaving it ends the program.
    QTest::keyClick(&start, Qt::Key_Escape);
    QVERIFY(start.isVisible());
    // Each opening was a fresh window, destroyed when it closed.
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened.at(0).isNull() && opened.at(1).isNull());
}

void TestShell::closingTheStartScreenEndsTheProgram() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    // Closing the window directly, not through a button, must emit ended exactly once.
    ScreenSet screens(platform);
    QSignalSpy ended(&screens, &ScreenSet::ended);
    screens.avvio().showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&screens.avvio()));
    screens.avvio().close();
    QCOMPARE(ended.size(), 1);
}

// The way a new user goes: log in, create a catalogue, open it, save, leave, open another.
void TestShell::userWalksThroughTheScreens() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    // Stores the first-access password in normal form in the folder before the screens exist, so
    // the login below can match it.
    ScriviPassword(folder.path(), normalForm(kFirstAccessPassword));
    ScreenSet screens(platform);
    screens.start();
    QVERIFY(QTest::qWaitForWindowExposed(&screens.password()));
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmPassword")});

    // Surrounding spaces and mixed case are typed on purpose. The login still accepts it, so it
    // compares a normalised form of the input.
    QTest::keyClicks(screens.password().findChild<QLineEdit*>(QStringLiteral("txtPassword")),
                     QStringLiteral(" BrocatoDiFiume "));
    click(screens.password(), "cmdOK");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmAvvio")});

    click(screens.avvio(), "btnAnagrafica");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmCreaCatalogo")});
    QTest::keyClicks(screens.creaCatalogo().findChild<QLineEdit*>(QStringLiteral("txtFile")),
                     QStringLiteral("Zecca di Roma"));
    click(screens.creaCatalogo(), "btnApplica");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmAvvio")});
    // Applying the creation writes "<name>.num" into the program folder.
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Zecca di Roma.num"))));
    // A second, empty catalogue file made directly, so the open list has two entries to choose
    // from.
    QFile(folder.file(QStringLiteral("Altro.num"))).open(QIODevice::WriteOnly);

    // Every opening starts from the start screen's table picture and must end with only the editor
    // visible.
    auto openCatalogue = [&](const QString& entry) {
        click(screens.avvio(), "imgPratiche");
        QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmApriCatalogo")});
        auto* list = screens.apriCatalogo().findChild<QListWidget*>(QStringLiteral("lstFiles"));
        // Exact matching plus a count of one checks that the list shows each file once, under its
        // full name with extension.
        const auto items = list->findItems(entry, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items.first());
        click(screens.apriCatalogo(), "btnApri");
        QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmArchivio_Euro_01")});
    };
    openCatalogue(QStringLiteral("Zecca di Roma.num"));
    // Kept as a reference across both openings. The same editor object serves the second
    // catalogue, so its path and name label must be replaced.
    TfrmArchivio_Euro_01& editor = screens.archivio();
    QCOMPARE(editor.catalogue().Percorso, folder.file(QStringLiteral("Zecca di Roma.num")));
    QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("lblNome"))->text(),
             QStringLiteral("Zecca di Roma"));
    // A freshly opened catalogue carries no Posizione value.
    QVERIFY(!editor.catalogue().Posizione.has_value());

    click(editor, "cmdEsci");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmAvvio")});

    // Another catalogue: the editor now names it and works on its file.
    openCatalogue(QStringLiteral("Altro.num"));
    QCOMPARE(editor.catalogue().Percorso, folder.file(QStringLiteral("Altro.num")));
    QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("lblNome"))->text(), QStringLiteral("Altro"));
    // Only the creation raised a notice; opening, leaving and opening again add none.
    QCOMPARE(platform.notices.size(), 1);  // the creation's information notice
    QCOMPARE(platform.notices.first().kind, NoticeKind::Information);
}

void TestShell::changePasswordReturnsToAnEmptyLogin() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    ScriviPassword(folder.path(), normalForm(kFirstAccessPassword));
    ScreenSet screens(platform);
    screens.start();
    QVERIFY(QTest::qWaitForWindowExposed(&screens.password()));
    auto* input = screens.password().findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    // Text typed before switching screens, so the return can show it was cleared.
    QTest::keyClicks(input, QStringLiteral("qualcosa"));

    click(screens.password(), "btnCambiaPassword");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmCambiaPassword")});
    click(screens.cambiaPassword(), "cmdEsci");
    QCOMPARE(visibleScreens(screens), QStringList{QStringLiteral("frmPassword")});
    QVERIFY(input->text().isEmpty());
    // QTRY_VERIFY retries for a while, since focus arrives through the event loop after the screen
    // shows again.
    QTRY_VERIFY(input->hasFocus());
}

void TestShell::loginExitEndsTheProgram() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    ScreenSet screens(platform);
    QSignalSpy ended(&screens, &ScreenSet::ended);
    screens.start();
    QVERIFY(QTest::qWaitForWindowExposed(&screens.password()));
    // Exit on the login screen must emit ended exactly once.
    click(screens.password(), "cmdEsci");
    QCOMPARE(ended.size(), 1);
}

void TestShell::installationSuppliesPasswordAndManual() {
    // VANTORIO_BUILD_DIR must end with a separator, because file names are appended to it
    // directly.
    const QString build = QStringLiteral(VANTORIO_BUILD_DIR);
    QFile password(build + QStringLiteral("unins000.dll"));
    QVERIFY(password.open(QIODevice::ReadOnly));
    // The password file is INI-style text with CRLF line ends. LeggiPassword on the build folder
    // must turn its stored value into the normalised password.
    QCOMPARE(password.readAll(),
             QByteArray("[Accesso]\r\nValore=49534C6EDBA020C59FE4F7D9F947\r\n"));
    QCOMPARE(LeggiPassword(build), QStringLiteral("BROCATODIFIUME"));

    QFile manual(build + QStringLiteral("Guida.pdf"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QByteArray pdf = manual.readAll();
    // Only the PDF frame is checked, plus page and image counts found by searching the raw bytes.
    // The newline in "/Type /Page\n" keeps "/Type /Pages" entries out of the count.
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Several pages with the screens' pictures in them.
    QVERIFY(pdf.count("/Type /Page\n") >= 5);
    QVERIFY(pdf.count("/Subtype /Image") >= 8);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
