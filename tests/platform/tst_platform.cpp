/*
 * Drives Qt Test over the platform layer: the buttons each notice kind offers, how text is tidied
 * for display, how pipe-separated file filters become Qt filters and a default suffix, how desktop
 * open commands become a target and a URL, and how thrown errors are turned into notices. Most
 * cases use FakePlatform, which records notices, opened commands and dialogs instead of showing
 * them, so each test reads back what the platform was asked to do. Data-driven slots pair a _data
 * method that adds rows with a body that fetches the columns by name. main builds the real
 * Applicazione so its own general error handler is the one under test.
 */
#include <QtTest>

#include <functional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>
#include <QUrlQuery>

#include <QDir>

#include "FakePlatform.h"
#include "Guard.h"
#include "OpenURL.h"
#include "Platform.h"
#include "QtPlatform.h"

// Registers the enum and the callable as metatypes so QTest data columns can hold them as values.
Q_DECLARE_METATYPE(NoticeKind)
Q_DECLARE_METATYPE(std::function<void()>)

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void defaultButtons_data();
    void defaultButtons();
    void displayText_data();
    void displayText();
    void displayTextKeepsUnpairedReturn();
    void defaultSuffix_data();
    void defaultSuffix();
    void qtFileFilter_data();
    void qtFileFilter();
    void desktopTarget_data();
    void desktopTarget();
    void desktopUrl_data();
    void desktopUrl();
    void openHandsExactArgument_data();
    void openHandsExactArgument();
    void qtPlatformDesktopFacts();
    void generalHandlerShowsDescription();
    void guardedHandlerReports_data();
    void guardedHandlerReports();
    void italianDialogButtons();
};

// Masks are built by OR-ing the NoticeButton values as ints, so the column is int: Ok|Cancel for
// warning, error and information, Yes|No for question, and Ok alone for plain.
void TestPlatform::defaultButtons_data() {
    QTest::addColumn<NoticeKind>("kind");
    QTest::addColumn<int>("buttons");
    const int ok = int(NoticeButton::Ok);
    const int cancel = int(NoticeButton::Cancel);
    QTest::newRow("warning") << NoticeKind::Warning << (ok | cancel);
    QTest::newRow("error") << NoticeKind::Error << (ok | cancel);
    QTest::newRow("information") << NoticeKind::Information << (ok | cancel);
    QTest::newRow("question") << NoticeKind::Question
                              << (int(NoticeButton::Yes) | int(NoticeButton::No));
    QTest::newRow("plain") << NoticeKind::Plain << ok;
}

// The short notice() form must offer exactly the usual set for its kind.
void TestPlatform::defaultButtons() {
    QFETCH(NoticeKind, kind);
    QFETCH(int, buttons);

    // The static default and the recorded notice are checked against the same mask, so the short
    // overload must fill in the default rather than leave the buttons empty.
    QCOMPARE(Platform::defaultButtons(kind), buttons);

    FakePlatform platform(QStringLiteral("/tmp/"));
    // Calling through a Platform reference reaches the base class's short overload even if
    // FakePlatform declares its own notice, which would otherwise hide it.
    Platform& asPlatform = platform;
    asPlatform.notice(nullptr, kind, QStringLiteral("Testo"));
    QCOMPARE(platform.notices.size(), 1);
    QCOMPARE(platform.notices.first().kind, kind);
    QCOMPARE(platform.notices.first().text, QStringLiteral("Testo"));
    QCOMPARE(platform.notices.first().buttons, buttons);
}

// A CR next to an LF, in either order, merges with it into one LF, while a lone LF is kept. For
// example, "A\n\r\n\rB" holds two LF-CR pairs and becomes "A\n\nB".
void TestPlatform::displayText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LF CR twice") << QStringLiteral("A\n\r\n\rB") << QStringLiteral("A\n\nB");
    QTest::newRow("CR LF twice") << QStringLiteral("A\r\n\r\nB") << QStringLiteral("A\n\nB");
    QTest::newRow("one LF CR") << QStringLiteral("A\n\rB") << QStringLiteral("A\nB");
    QTest::newRow("one CR LF") << QStringLiteral("A\r\nB") << QStringLiteral("A\nB");
    QTest::newRow("lone LF kept") << QStringLiteral("A\nB\n") << QStringLiteral("A\nB\n");
    QTest::newRow("at both ends") << QStringLiteral("\n\rA\r\n") << QStringLiteral("\nA\n");
    QTest::newRow("no breaks") << QStringLiteral("Salvare le modifiche?")
                               << QStringLiteral("Salvare le modifiche?");
    QTest::newRow("access notice")
        << QStringLiteral("Attenzione: accesso negato.\n\r\n\rAccertarsi dei privilegi.")
        << QStringLiteral("Attenzione: accesso negato.\n\nAccertarsi dei privilegi.");
}

void TestPlatform::displayText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The global scope operator picks the free function; an unqualified name here would find this
    // class's displayText slot.
    QCOMPARE(::displayText(text), shown);
}

// "\r\n\r" holds one pair and one stray CR, however it is split: only the pair may become a
// line break, the stray CR is not part of any pair and stays.
void TestPlatform::displayTextKeepsUnpairedReturn() {
    // Counting the characters, instead of comparing a whole string, accepts either reading: A, one
    // LF and one stray CR in some order, and B, four characters in all.
    const QString shown = ::displayText(QStringLiteral("A\r\n\rB"));
    QCOMPARE(shown.count(QLatin1Char('\r')), 1);
    QCOMPARE(shown.count(QLatin1Char('\n')), 1);
    QCOMPARE(shown.size(), 4);
}

// Pairs are label|patterns. A label that already ends in a parenthesised list has its "; "
// separators turned into blanks, and a bare label gains its patterns in parentheses. The pairs are
// then joined with ";;".
void TestPlatform::qtFileFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("pictures")
        << QStringLiteral(
               "Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp")
        << QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
    QTest::newRow("one pair") << QStringLiteral("Immagine Bitmap (*.bmp)|*.bmp")
                              << QStringLiteral("Immagine Bitmap (*.bmp)");
    QTest::newRow("label without patterns")
        << QStringLiteral("Archivio Vantorio|*.dat|Tutti i file|*.*")
        << QStringLiteral("Archivio Vantorio (*.dat);;Tutti i file (*.*)");
}

void TestPlatform::qtFileFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    // Scope operator as in displayText: the slot of the same name would hide the free function.
    QCOMPARE(::qtFileFilter(filter), qt);
}

// The suffix comes from the first pattern of the first pair, without its "*.". A "*.*" pattern, or
// a filter with no pattern at all, gives no suffix.
void TestPlatform::defaultSuffix_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("jpeg") << QStringLiteral("File Jpeg (*.jpg)|*.jpg") << QStringLiteral("jpg");
    QTest::newRow("first of several")
        << QStringLiteral("Immagini|*.jpeg;*.bmp|Tutti|*.*") << QStringLiteral("jpeg");
    QTest::newRow("any file") << QStringLiteral("Tutti i file (*.*)|*.*") << QString();
    QTest::newRow("no pattern") << QStringLiteral("Tutti") << QString();
}

void TestPlatform::defaultSuffix() {
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(::defaultSuffix(filter), suffix);
}

// Only a pair of double quotes enclosing the whole command is removed, and only one pair. A quote
// at one end only, or a command of one quote character, passes through unchanged, and "\"\""
// leaves nothing.
void TestPlatform::desktopTarget_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::newRow("quoted path") << QStringLiteral("\"/a b/c.pdf\"")
                                 << QStringLiteral("/a b/c.pdf");
    QTest::newRow("unquoted path") << QStringLiteral("/a b/c.pdf") << QStringLiteral("/a b/c.pdf");
    QTest::newRow("web address") << QStringLiteral("https://example.org/monete?id=1")
                                 << QStringLiteral("https://example.org/monete?id=1");
    QTest::newRow("mailto") << QStringLiteral("mailto:info@example.org")
                            << QStringLiteral("mailto:info@example.org");
    QTest::newRow("only one pair removed")
        << QStringLiteral("\"\"/x.jpg\"\"") << QStringLiteral("\"/x.jpg\"");
    QTest::newRow("opening quote only") << QStringLiteral("\"/x.jpg") << QStringLiteral("\"/x.jpg");
    QTest::newRow("closing quote only") << QStringLiteral("/x.jpg\"") << QStringLiteral("/x.jpg\"");
    QTest::newRow("single quote character") << QStringLiteral("\"") << QStringLiteral("\"");
    QTest::newRow("empty quotes") << QStringLiteral("\"\"") << QString();
}

void TestPlatform::desktopTarget() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QCOMPARE(::desktopTarget(command), target);
}

// Each URL must be valid and carry the expected scheme. The file is checked only for file rows and
// the query only for the mail row; an empty column skips its check. The colon row needs the path
// to stay a file address and not be read as a scheme.
void TestPlatform::desktopUrl_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("local");    // the file, for file addresses
    QTest::addColumn<QString>("subject");  // of mail links
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/home/u/Vantorio/Documenti_Allegati/perizia 1.pdf\"")
        << QStringLiteral("file")
        << QStringLiteral("/home/u/Vantorio/Documenti_Allegati/perizia 1.pdf") << QString();
    QTest::newRow("path with a colon")
        << QStringLiteral("\"/tmp/a:b.pdf\"") << QStringLiteral("file")
        << QStringLiteral("/tmp/a:b.pdf") << QString();
    QTest::newRow("web address") << QStringLiteral("https://www.example.org")
                                 << QStringLiteral("https") << QString() << QString();
    QTest::newRow("mail link with blanks")
        << QStringLiteral(
               "\"mailto:info@example.org?subject=Software Vantorio&body=Salve, "
               "desidererei avere le seguenti informazioni:\"")
        << QStringLiteral("mailto") << QString() << QStringLiteral("Software Vantorio");
}

// The mail link's blanks once made the address invalid, so it was opened as a file.
void TestPlatform::desktopUrl() {
    QFETCH(QString, command);
    QFETCH(QString, scheme);
    QFETCH(QString, local);
    QFETCH(QString, subject);
    // desktopUrl receives the command with its quotes; the rows expect them to be dropped before
    // the text is parsed.
    const QUrl url = ::desktopUrl(command);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), scheme);
    if (!local.isEmpty()) {
        QCOMPARE(url.toLocalFile(), local);
    }
    if (!subject.isEmpty()) {
        // For a mailto URL, QUrl keeps the address as the path, and the fields after "?" become
        // query items.
        QCOMPARE(url.path(), QStringLiteral("info@example.org"));
        // FullyDecoded turns the percent-encoded blanks and comma back into the text as it was
        // written.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 subject);
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Salve, desidererei avere le seguenti informazioni:"));
    }
}

// The rows keep quotes, a query and blanks at both ends, so any trimming or unquoting inside Open
// would show up as a mismatch.
void TestPlatform::openHandsExactArgument_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("quoted path") << QStringLiteral(
        "\"/home/u/Vantorio/Foto_Monete/Monete_Foto_3.jpg\"");
    QTest::newRow("web address") << QStringLiteral("https://example.org/");
    QTest::newRow("mailto") << QStringLiteral("mailto:info@example.org?subject=Vantorio");
    QTest::newRow("blanks around") << QStringLiteral("  /tmp/x y.pdf ");
}

// Quoting and URL handling belong to the platform; TMisc::Open must not alter the text.
void TestPlatform::openHandsExactArgument() {
    QFETCH(QString, command);
    FakePlatform platform(QStringLiteral("/tmp/"));
    TMisc::Open(platform, command);
    // The fake records each command it is handed, so exactly one entry, equal to the input, is
    // required.
    QCOMPARE(platform.opened, QStringList{command});
}

// Uses the real QtPlatform. The folder must end in '/' so file names can be appended directly to
// it.
void TestPlatform::qtPlatformDesktopFacts() {
    QtPlatform platform;
    const QString folder = platform.programFolder();
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    QVERIFY(QDir(folder).exists());
    // Both sides go through canonicalPath, so symbolic links, "." parts or a trailing separator do
    // not make equal folders compare unequal.
    QCOMPARE(QDir(folder).canonicalPath(),
             QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    // The tests run on a 1920 x 1080 offscreen screen.
    QCOMPARE(platform.screenSize(), QSize(1920, 1080));
}

namespace {

// A QObject whose event handler throws for QEvent::User, to get an exception out of Qt's event
// delivery. Every other event goes to QObject::event as usual.
class Throwing final : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("descrizione dell'errore");
        }
        return QObject::event(event);
    }
};

}  // namespace

// An error no screen handler caught reaches the person as an error notice with its own
// description instead of ending the program.
void TestPlatform::generalHandlerShowsDescription() {
    // The cast fails, and the test stops, unless main built an Applicazione rather than a plain
    // QApplication.
    auto* app = dynamic_cast<Applicazione*>(QCoreApplication::instance());
    QVERIFY(app);
    FakePlatform platform(QStringLiteral("/tmp/"));
    // Notices are sent to the fake platform while the event is delivered. The platform is cleared
    // again before the local fake is destroyed, so the application never points at a dead object.
    app->setPlatform(&platform);
    Throwing target;
    QEvent event(QEvent::User);
    // The test expects delivery to report the event as not handled, with the exception caught
    // inside the application rather than reaching this line.
    QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
    app->setPlatform(nullptr);
    QCOMPARE(platform.notices.size(), 1);
    QCOMPARE(platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(platform.notices[0].text, QStringLiteral("descrizione dell'errore"));
}

// A runtime_error with a non-blank description is shown as is, and bad_alloc gets its own
// out-of-memory text. system_error, the out_of_range thrown by vector::at, a thrown int and a
// blank description all get the generic text.
void TestPlatform::guardedHandlerReports_data() {
    const QString unexpected = QStringLiteral(
        "Si è verificato un errore imprevisto: l'operazione non è stata completata.");
    QTest::addColumn<std::function<void()>>("work");
    QTest::addColumn<QString>("text");
    QTest::newRow("own error") << std::function<void()>([] {
        throw std::runtime_error("Impossibile leggere il file.");
    }) << QStringLiteral("Impossibile leggere il file.");
    QTest::newRow("out of memory")
        << std::function<void()>([] { throw std::bad_alloc(); })
        << QStringLiteral("Memoria insufficiente: l'operazione non è stata completata.\r\n\r\n"
                          "Chiudere altri programmi e riprovare.");
    QTest::newRow("library error") << std::function<void()>([] {
        throw std::system_error(std::make_error_code(std::errc::io_error));
    }) << unexpected;
    QTest::newRow("logic error") << std::function<void()>([] {
        // at(3) on an empty vector throws std::out_of_range; the cast to void discards the unused
        // result.
        std::vector<int> none;
        (void)none.at(3);
    }) << unexpected;
    QTest::newRow("not an exception") << std::function<void()>([] { throw 42; }) << unexpected;
    QTest::newRow("blank description")
        << std::function<void()>([] { throw std::runtime_error("  "); }) << unexpected;
}

// A handler's error stops in the handler: one Italian error notice with OK, never the library's
// English text, and nothing escapes into Qt's event dispatch.
void TestPlatform::guardedHandlerReports() {
    QFETCH(std::function<void()>, work);
    QFETCH(QString, text);
    FakePlatform platform(QStringLiteral("/tmp/"));
    bool after = false;
    // after stays false only if the throw stopped the work inside guarded, and the test then goes
    // on, so nothing escaped.
    guarded(platform, nullptr, [&] {
        work();
        after = true;
    });
    QVERIFY(!after);
    QCOMPARE(platform.notices.size(), 1);
    QCOMPARE(platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(platform.notices[0].buttons, int(NoticeButton::Ok));
    QCOMPARE(platform.notices[0].text, text);

    // A second, successful call must still run and add no notice, so guarded keeps no failed state
    // between calls.
    bool ran = false;
    guarded(platform, nullptr, [&] { ran = true; });
    QVERIFY(ran);
    QCOMPARE(platform.notices.size(), 1);
}

// Message boxes and file dialogs read in Italian whatever the machine's language.
void TestPlatform::italianDialogButtons() {
    // The translators are installed before the box is built, so its standard buttons take the
    // translated text.
    installItalianTranslations(*QCoreApplication::instance());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Attenzione"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QStringList texts;
    // Mnemonic ampersands are stripped and the list is sorted, because QMessageBox places its
    // buttons in an order that depends on the platform's dialog layout.
    for (QAbstractButton* button : box.buttons()) {
        texts << button->text().remove(QLatin1Char('&'));
    }
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"),
                                 QStringLiteral("OK"), QStringLiteral("Sì")}));
}

// The real application object, so the general error handler is the one under test.
int main(int argc, char** argv) {
    // The application object is created before any test object, as QTest requires, and it is the
    // program's own class rather than what QTEST_MAIN would create.
    Applicazione app(argc, argv);
    TestPlatform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
