// The create and open screens driven as a person would: controls found by name, notices
// answered by the scripted platform, results checked in the program folder itself. The real
// application object runs, so errors no handler catches reach its general error handler.

#include <QtTest>

#include <limits>
#include <map>
#include <optional>

#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ApriCatalogo.h"
#include "CatalogueNames.h"
#include "CreaCatalogo.h"
#include "FakePlatform.h"
#include "FileFaults.h"
#include "Foto.h"
#include "QtPlatform.h"

// Drives the create-catalogue and open-catalogue screens through their named controls, then checks
// the notices the scripted platform recorded, the signals each screen emitted and the files left
// in a temporary program folder. Each test builds a Fixture, which creates the folder, makes a
// FakePlatform over it, builds the screen on that platform and installs the platform on the
// application before showing the screen. The data functions feed table rows to their paired test
// slots, and qExec runs the slots in declaration order. Read-only cases are skipped when running
// as root.
Q_DECLARE_METATYPE(NoticeKind)

namespace {

// Expected error text shared by the refused-name tests, whether the name fails the syntax check at
// creation or was pasted past the typing filter.
const QString kBadName =
    QStringLiteral("La sintassi del nome del file, della directory o del volume non è corretta.");
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun catalogo.");

// Null if the running application is not an Applicazione; main always constructs one, so Fixture
// dereferences the result without checking.
Applicazione* application() {
    return dynamic_cast<Applicazione*>(QCoreApplication::instance());
}

// Root ignores permission bits, so tests that rely on a read-only folder refusing writes or
// deletions skip themselves when the effective user id is 0.
bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Creates any missing parent folders first, so nested paths such as "Foto_Monete/…" can be written
// into an empty program folder; on a failed open QVERIFY returns from this helper only, recording
// the failure while the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file yields a marker rather than an empty array, so it can never pass
// for an expected empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes a folder read-only for the scope of a test.
struct ReadOnlyFolder {
    // Folder whose permissions are changed; restored from saved when the object is destroyed.
    QString path;
    QFileDevice::Permissions saved;
    // Owner read and execute only: entries can still be listed and opened, but none can be
    // created, renamed or removed. Held in std::optional by the tests so the lock applies to one
    // block only.
    explicit ReadOnlyFolder(const QString& folder)
        : path(folder), saved(QFile::permissions(folder)) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Restoring matters beyond the test itself: the temporary folder could not be cleaned up while
    // it stays unwritable.
    ~ReadOnlyFolder() { QFile::setPermissions(path, saved); }
};

// A program folder, the scripted platform wired to the general error handler, and one screen
// shown, with every closing signal recorded along with whether the screen was still visible.
template <typename Screen>
struct Fixture {
    // Declaration order is load-bearing: platform is built from folder's path and screen from
    // platform, and members are constructed in this order and destroyed in reverse.
    TestFolder folder;
    FakePlatform platform{folder.path()};
    Screen screen{platform};
    // One entry per closing signal, in emission order, as written by record.
    QStringList signalsSeen;

    // Each name in files becomes an empty file before the screen is built and shown, so a screen
    // that lists the folder when shown sees them.
    explicit Fixture(const QStringList& files = {}) {
        for (const QString& name : files) {
            writeFile(folder.file(name), QByteArray());
        }
        // Routes notices raised outside the screen, through the application's general error
        // handler, to the same scripted platform.
        application()->setPlatform(&platform);
        screen.resize(1200, 800);
        screen.show();
        screen.activateWindow();
        // Window exposure is awaited so clicks and focus checks act on a mapped window; on failure
        // QVERIFY returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }
    // The destructor body runs before the members are destroyed, so the application drops its
    // pointer while platform still exists.
    ~Fixture() { application()->setPlatform(nullptr); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // A " (hidden)" suffix marks a signal that arrived after the screen was hidden; a bare
    // "closed" therefore proves the signal came first.
    void record(const QString& what) {
        signalsSeen << what + (screen.isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    // The template keyword is needed because screen's type depends on Screen. A missing control
    // aborts the whole run with its name, rather than letting a null pointer crash a later step.
    template <typename T = QWidget>
    T* find(const char* name) const {
        T* child = screen.template findChild<T*>(QLatin1String(name));
        if (!child) {
            qFatal("no control %s", name);
        }
        return child;
    }
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // Includes hidden files, so a name led by a dot would still appear, but leaves out folders;
    // sorted so comparisons do not depend on directory order.
    QStringList files() const {
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
};

// Fixture for the create screen; its closed signal is recorded as "closed".
struct CreateFixture : Fixture<TfrmCreaCatalogo> {
    explicit CreateFixture(const QStringList& files = {}) : Fixture(files) {
        // The screen is the connection context, so the lambda is disconnected when the screen is
        // destroyed, before the Fixture members it captures.
        QObject::connect(&screen, &TfrmCreaCatalogo::closed, &screen,
                         [this]() { record(QStringLiteral("closed")); });
    }
    QLineEdit* input() const { return find<QLineEdit>("txtFile"); }
};

// Fixture for the open screen: a return to the start screen is recorded as "start", and a chosen
// catalogue as "open [path] [name]".
struct OpenFixture : Fixture<TfrmApriCatalogo> {
    explicit OpenFixture(const QStringList& files = {}) : Fixture(files) {
        QObject::connect(&screen, &TfrmApriCatalogo::closedToStart, &screen,
                         [this]() { record(QStringLiteral("start")); });
        QObject::connect(&screen, &TfrmApriCatalogo::catalogueChosen, &screen,
                         [this](const QString& path, const QString& name) {
                             record(QStringLiteral("open [%1] [%2]").arg(path, name));
                         });
    }
    QListWidget* list() const { return find<QListWidget>("lstFiles"); }
    // Texts of every list row in display order, selected or not.
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) {
            texts << list()->item(i)->text();
        }
        return texts;
    }
    QStringList selected() const {
        QStringList texts;
        for (const QListWidgetItem* item : list()->selectedItems()) {
            texts << item->text();
        }
        return texts;
    }
    // Requires exactly one row with this exact text, then clicks the centre of its rectangle on
    // the viewport, where item rectangles are measured, as a person would.
    void clickEntry(const QString& text) {
        const QList<QListWidgetItem*> found = list()->findItems(text, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(found.first()).center());
    }
    // The label under the list that states how many catalogues exist.
    QString count() const { return find<QLabel>("lblCreati")->text(); }
};

// Types one character as a key press, or commits it as an input method does.
void typeCharacter(QWidget* input, const QString& character, bool inputMethod) {
    // An input method commits text without any key press, so a filter that only watched key
    // presses would let the character through; the rows exercise both paths.
    if (inputMethod) {
        QInputMethodEvent event;
        event.setCommitString(character);
        QCoreApplication::sendEvent(input, &event);
    } else {
        // Key_unknown carries only the character text, so the widget decides from the text alone.
        QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

}  // namespace

// Slots run in declaration order, each data function feeding its rows to the same-named test.
class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void nameTaken_data();
    void nameTaken();

    void typingFilter_data();
    void typingFilter();
    void pastedForbiddenCharacterRefusedAtCreation();
    void refusedNames_data();
    void refusedNames();
    void fileSystemRefusal_data();
    void fileSystemRefusal();
    void nameTooLongForPhotos_data();
    void nameTooLongForPhotos();
    void creates_data();
    void creates();
    void blankName_data();
    void blankName();
    void existingName_data();
    void existingName();
    void enterDoesNothing();
    void annullaClosesWithoutCreating();
    void showStartsEmptyAndFocused();
    void inputLook();
    void helpShowsCatalogueTopic();

    void countWording_data();
    void countWording();
    void listing();
    void emptyListWarnings_data();
    void emptyListWarnings();
    void noSelectionWarnings_data();
    void noSelectionWarnings();
    void openHandsOver_data();
    void openHandsOver();
    void closeWithoutOpening_data();
    void closeWithoutOpening();
    void showStartsFresh();
    void noCurrentEntryUntilPicked();
    void doubleClickOnlySelects();
    void deleteDeclined();
    void deleteConfirmed_data();
    void deleteConfirmed();
    void deleteFailure_data();
    void deleteFailure();
};

// Each row gives a folder listing, a typed name and whether catalogueNameTaken should find it in
// use.
void TestCatalogues::nameTaken_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("same") << QStringList{"Roma.num"} << "Roma" << true;
    // Case is ignored in both the name and the ".num" extension, including accented capitals in
    // the next rows.
    QTest::newRow("capital extension") << QStringList{"Roma.NUM"} << "Roma" << true;
    QTest::newRow("capital name") << QStringList{"ROMA.num"} << "Roma" << true;
    QTest::newRow("accented capital") << QStringList{"città.num"} << "CITTÀ" << true;
    // A listed name that merely starts with the typed one does not count.
    QTest::newRow("longer name") << QStringList{"Romano.num"} << "Roma" << false;
    QTest::newRow("other extension") << QStringList{"Roma.num.bak", "Roma"} << "Roma" << false;
    // Listed names are compared as they stand, so a leading blank makes " Roma.num" a different
    // catalogue from "Roma".
    QTest::newRow("blank before") << QStringList{" Roma.num"} << "Roma" << false;
    QTest::newRow("empty folder") << QStringList{} << "Roma" << false;
}

void TestCatalogues::nameTaken() {
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QCOMPARE(catalogueNameTaken(files, name), taken);
}

// The swallowed codes are the characters the screen's typing filter is expected to drop; every
// other row lists a character that must reach the input.
void TestCatalogues::typingFilter_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<bool>("passes");
    const QList<int> swallowed = {34, 42, 47, 58, 60, 62, 63, 92, 176, 199, 209, 231, 241};
    for (int code : swallowed) {
        QTest::addRow("code %d", code) << QString(QChar(code)) << false << false;
    }
    // Repeats one swallowed character through an input method, so the filter is expected to act on
    // committed text too.
    QTest::newRow("code 231 by input method") << QStringLiteral("ç") << true << false;
    for (const char* typed : {"|", "a", "Z", "à", "è", "é", "ì", "ò", "ù", "È", ".", " ", "-"}) {
        QTest::addRow("%s", typed) << QString::fromUtf8(typed) << false << true;
    }
    QTest::newRow("à by input method") << QStringLiteral("à") << true << true;
}

// "ab" is typed first so a dropped character leaves exactly "ab", and a passed one must appear
// after it, in place.
void TestCatalogues::typingFilter() {
    QFETCH(QString, character);
    QFETCH(bool, inputMethod);
    QFETCH(bool, passes);
    CreateFixture f;
    QLineEdit* input = f.input();
    QTest::keyClicks(input, QStringLiteral("ab"));
    typeCharacter(input, character, inputMethod);
    QCOMPARE(input->text(), passes ? QStringLiteral("ab") + character : QStringLiteral("ab"));
}

// Paste is not filtered, so the name check at creation is what keeps the name out.
void TestCatalogues::pastedForbiddenCharacterRefusedAtCreation() {
    CreateFixture f;
    QGuiApplication::clipboard()->setText(QStringLiteral("Roma:Antica"));
    // Ctrl+V on the focused input pastes the clipboard text as it stands.
    QTest::keyClick(f.input(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.input()->text(), QStringLiteral("Roma:Antica"));

    // The refusal happens only at creation: one error notice, no file, the screen still open with
    // the pasted text left for editing, and no closing signal.
    f.click("btnApplica");
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(f.platform.notices[0].text, kBadName);
    QCOMPARE(f.files(), QStringList());
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.input()->text(), QStringLiteral("Roma:Antica"));
    QCOMPARE(f.signalsSeen, QStringList());
}

// Each row holds a name the create screen must refuse with the syntax error, without touching the
// folder.
void TestCatalogues::refusedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("bar") << QStringLiteral("a|b");
    QTest::newRow("colon") << QStringLiteral("a:b");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("question mark") << QStringLiteral("a?b");
    QTest::newRow("quote") << QStringLiteral("a\"b");
    QTest::newRow("star") << QStringLiteral("a*b");
    QTest::newRow("angle brackets") << QStringLiteral("a<b>");
    QTest::newRow("control character") << QStringLiteral("a\x01z");
    QTest::newRow("delete character") << QStringLiteral("a\x7Fz");
    QTest::newRow("dot") << QStringLiteral(".");
    // Blanks around a dot-only name do not make it acceptable.
    QTest::newRow("dot dot") << QStringLiteral(" .. ");
}

// setText sets the name directly, so the typing filter is bypassed and only the check at creation
// is exercised.
void TestCatalogues::refusedNames() {
    QFETCH(QString, name);
    CreateFixture f;
    f.input()->setText(name);
    f.click("btnApplica");
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(f.platform.notices[0].text, kBadName);
    QCOMPARE(f.files(), QStringList());
    // files() lists files only; this second listing proves no folder was made either, which a
    // slash in "a/b" could otherwise do.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.input()->text(), name);
    QCOMPARE(f.signalsSeen, QStringList());
}

// The description column is the expected notice text: the system's own error for the first two
// ways, one fixed message when a flush, sync or close fails.
void TestCatalogues::fileSystemRefusal_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("description");
    const QString notCompleted =
        QStringLiteral("Impossibile completare la scrittura del file di archivio sul disco.");
    QTest::newRow("read-only folder") << "read-only"
                                      << "Permission denied";
    QTest::newRow("program folder inside a file") << "not a folder"
                                                  << "Not a directory";
    QTest::newRow("flush") << "flush" << notCompleted;
    QTest::newRow("sync") << "sync" << notCompleted;
    QTest::newRow("close") << "close" << notCompleted;
}

// The system's error in an error notice; nothing is created and the screen stays with the name.
void TestCatalogues::fileSystemRefusal() {
    QFETCH(QString, how);
    QFETCH(QString, description);
    if (how == QLatin1String("read-only") && runningAsRoot()) {
        QSKIP("root writes into read-only folders");
    }
    const QString name = QStringLiteral("Roma");
    CreateFixture f;
    // The program folder is pointed beneath an ordinary file named "programma", so creating
    // anything inside it fails with "Not a directory".
    if (how == QLatin1String("not a folder")) {
        writeFile(f.folder.file(QStringLiteral("programma")), "a file");
        f.platform.folder = f.folder.file(QStringLiteral("programma/"));
    }
    f.input()->setText(name);
    {
        std::optional<ReadOnlyFolder> locked;
        if (how == QLatin1String("read-only")) {
            locked.emplace(f.folder.path());
        }
        // Maps each fault row to the fault to inject; other rows inject nothing.
        const std::map<QString, Fault> faults = {{QStringLiteral("flush"), Fault::Flush},
                                                 {QStringLiteral("sync"), Fault::Sync},
                                                 {QStringLiteral("close"), Fault::Close}};
        std::optional<InjectedFault> injected;
        if (faults.count(how) != 0) {
            injected.emplace(faults.at(how));
        }
        f.click("btnApplica");
    }
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(f.platform.notices[0].text, description);
    // In the "not a folder" row the blocking file itself is the one entry expected to remain.
    QCOMPARE(filesIn(f.folder.path()), how == QLatin1String("not a folder")
                                           ? QStringList{QStringLiteral("programma")}
                                           : QStringList());
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.input()->text(), name);
    QCOMPARE(f.signalsSeen, QStringList());
}

// Byte counts are of the name encoded in UTF-8: e.g. 113 two-byte letters are 226 bytes and one
// more 'x' makes 227; 75 euro signs are 225 bytes plus 'x' for 226, while 76 are 228.
void TestCatalogues::nameTooLongForPhotos_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    const QString e(QChar(0x00E9));     // two bytes in the file name
    const QString euro(QChar(0x20AC));  // three bytes
    QTest::newRow("226 bytes") << QString(226, QLatin1Char('x')) << true;
    QTest::newRow("227 bytes") << QString(227, QLatin1Char('x')) << false;
    QTest::newRow("two-byte letters, 226 bytes") << e.repeated(113) << true;
    QTest::newRow("two-byte letters, 227 bytes") << e.repeated(113) + QLatin1Char('x') << false;
    QTest::newRow("euro signs, 226 bytes") << euro.repeated(75) + QLatin1Char('x') << true;
    QTest::newRow("euro signs, 228 bytes") << euro.repeated(76) << false;
    // 250 characters is the most the input keeps, as showStartsEmptyAndFocused shows, so setText
    // stores all of them and the name is refused.
    QTest::newRow("input's maximum, 250 characters") << QString(250, QLatin1Char('x')) << false;
}

// A catalogue is refused when the photo of its last possible position could not be named: the
// boundary is the file system's, checked by storing that photo.
void TestCatalogues::nameTooLongForPhotos() {
    QFETCH(QString, name);
    QFETCH(bool, fits);
    CreateFixture f;
    // setText again bypasses typing, so only the length check at creation decides.
    f.input()->setText(name);
    f.click("btnApplica");
    QCOMPARE(f.platform.notices.size(), 1);
    if (fits) {
        QCOMPARE(f.platform.notices[0].kind, NoticeKind::Information);
        QCOMPARE(f.files(), QStringList{name + QStringLiteral(".num")});
        QCOMPARE(f.signalsSeen, QStringList{QStringLiteral("closed")});
    } else {
        QCOMPARE(f.platform.notices[0].kind, NoticeKind::Warning);
        QCOMPARE(f.platform.notices[0].text,
                 QStringLiteral("Attenzione: il nome del catalogo è troppo lungo.\r\n\r\n"
                                "Indicare un nome più breve."));
        // Checked before ScriviFoto below, which would itself write into the folder.
        QCOMPARE(filesIn(f.folder.path()), QStringList());
        QVERIFY(f.screen.isVisible());
        QCOMPARE(f.input()->text(), name);
        QCOMPARE(f.signalsSeen, QStringList());
    }
    // The screen's verdict is checked against the file system's: storing a photo at the largest
    // qint64 position must succeed exactly when the screen accepted the name.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QCOMPARE(ScriviFoto(f.folder.path(), name, std::numeric_limits<qint64>::max(), photo), fits);
}

// Each row pairs what is set in the input with the file name expected in the folder.
void TestCatalogues::creates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << QStringLiteral("Roma") << QStringLiteral("Roma.num");
    // Blanks and tabs at both ends are trimmed, while those inside the name are kept.
    QTest::newRow("blanks around")
        << QStringLiteral("  Monete d'Italia \t") << QStringLiteral("Monete d'Italia.num");
    QTest::newRow("control characters at the ends")
        << QStringLiteral("\x01Roma\x1F") << QStringLiteral("Roma.num");
    // Characters the typing filter drops are accepted when they arrive by paste or setText.
    QTest::newRow("filtered characters pasted")
        << QStringLiteral("Ñandú° Ç") << QStringLiteral("Ñandú° Ç.num");
    QTest::newRow("longest name") << QString(226, QLatin1Char('x')) << QString(226, 'x') + ".num";
}

void TestCatalogues::creates() {
    QFETCH(QString, typed);
    QFETCH(QString, file);
    // An existing "Romano.num" shows that a listed name starting with the typed one does not block
    // creation.
    CreateFixture f({QStringLiteral("Romano.num")});
    f.input()->setText(typed);
    f.click("btnApplica");

    QStringList expected{file, QStringLiteral("Romano.num")};
    expected.sort();
    QCOMPARE(f.files(), expected);
    // The new catalogue file is created empty.
    QCOMPARE(QFileInfo(f.folder.file(file)).size(), 0);
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Information);
    QCOMPARE(f.platform.notices[0].text,
             QStringLiteral("Il file di archivio relativo al nuovo catalogo è stato creato con "
                            "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco dei "
                            "cataloghi esistenti."));
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Ok) | int(NoticeButton::Cancel));
    // The shell shows the start screen on the signal, so it comes before the screen hides.
    QCOMPARE(f.signalsSeen, QStringList{QStringLiteral("closed")});
    QVERIFY(!f.screen.isVisible());
}

// Each row is a name that trims to nothing.
void TestCatalogues::blankName_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("    ");
    QTest::newRow("tab and blanks") << QStringLiteral(" \t ");
}

void TestCatalogues::blankName() {
    QFETCH(QString, typed);
    CreateFixture f;
    f.input()->setText(typed);
    // Focus is taken away first, so the QTRY_VERIFY below proves the screen hands it back to the
    // input after the warning.
    f.input()->clearFocus();
    QVERIFY(!f.input()->hasFocus());
    f.click("btnApplica");
    QCOMPARE(f.platform.noticeTexts(),
             QStringList{QStringLiteral("Attenzione: per creare l'archivio è necessario indicare "
                                        "il nome del nuovo catalogo.")});
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Warning);
    // QTRY_VERIFY polls because focus may move only after queued events are processed.
    QTRY_VERIFY(f.input()->hasFocus());
    QCOMPARE(f.files(), QStringList());
    QVERIFY(f.screen.isVisible());
}

// Each row pairs an existing file with a typed name that must be found already in use.
void TestCatalogues::existingName_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::newRow("same name") << QStringLiteral("Roma.num") << QStringLiteral("Roma");
    QTest::newRow("blanks around") << QStringLiteral("Roma.num") << QStringLiteral("  Roma ");
    QTest::newRow("capital extension") << QStringLiteral("Roma.NUM") << QStringLiteral("Roma");
    QTest::newRow("other letter case") << QStringLiteral("ROMA.num") << QStringLiteral("roma");
}

void TestCatalogues::existingName() {
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    CreateFixture f;
    // Known content, sized explicitly so the zero byte is kept, is written before creation so the
    // test can prove the existing file is neither replaced nor emptied.
    writeFile(f.folder.file(existing), QByteArray("\x07\x00\x01", 3));
    f.input()->setText(typed);
    f.click("btnApplica");
    QCOMPARE(f.platform.noticeTexts(),
             QStringList{QStringLiteral(
                 "Attenzione: il nome del catalogo indicato è già stato utilizzato in "
                 "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera aprire un "
                 "catalogo già creato, premere il pulsante Apri catalogo esistente.")});
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Warning);
    QCOMPARE(f.files(), QStringList{existing});
    QCOMPARE(fileBytes(f.folder.file(existing)), QByteArray("\x07\x00\x01", 3));
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.input()->text(), typed);
    QCOMPARE(f.signalsSeen, QStringList());
}

void TestCatalogues::enterDoesNothing() {
    CreateFixture f;
    QTest::keyClicks(f.input(), QStringLiteral("Roma"));
    // Both the main Return key and the keypad Enter key are tried; neither may act as the create
    // button.
    QTest::keyClick(f.input(), Qt::Key_Return);
    QTest::keyClick(f.input(), Qt::Key_Enter);
    QCOMPARE(f.input()->text(), QStringLiteral("Roma"));
    QCOMPARE(f.files(), QStringList());
    QCOMPARE(f.platform.notices.size(), 0);
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.signalsSeen, QStringList());
}

// Three ways of leaving must each emit "closed" once, before the screen hides, and create nothing.
void TestCatalogues::annullaClosesWithoutCreating() {
    CreateFixture f;
    QTest::keyClicks(f.input(), QStringLiteral("Roma"));
    f.click("btnAnnulla");
    QCOMPARE(f.signalsSeen, QStringList{QStringLiteral("closed")});
    QVERIFY(!f.screen.isVisible());
    QCOMPARE(f.files(), QStringList());
    QCOMPARE(f.platform.notices.size(), 0);

    // From the window frame it goes back the same way.
    f.screen.show();
    f.screen.close();
    // Second signal, from the window frame close.
    QCOMPARE(f.signalsSeen, (QStringList{QStringLiteral("closed"), QStringLiteral("closed")}));

    // Escape does what "Annulla" does.
    f.screen.show();
    QTest::keyClicks(f.input(), QStringLiteral("Atene"));
    QTest::keyClick(f.input(), Qt::Key_Escape);
    // Third signal, from Escape, even with a new name typed.
    QCOMPARE(f.signalsSeen.size(), 3);
    QVERIFY(!f.screen.isVisible());
    QCOMPARE(f.files(), QStringList());
}

void TestCatalogues::showStartsEmptyAndFocused() {
    CreateFixture f;
    // On first show the input receives focus without any click.
    QTRY_VERIFY(f.input()->hasFocus());
    f.input()->setText(QString(300, QLatin1Char('a')));
    // 300 characters are cut to the input's maximum of 250.
    QCOMPARE(f.input()->text().size(), 250);
    f.input()->clearFocus();
    f.screen.hide();
    // With focus cleared and the screen hidden, any focus found after the next show must come from
    // the screen itself.
    QCOMPARE(f.screen.focusWidget(), nullptr);
    // The offscreen platform does not activate a window shown again; the input is the one that
    // takes the focus when it is.
    f.screen.show();
    // Showing again clears the earlier text.
    QCOMPARE(f.input()->text(), QString());
    QCOMPARE(f.screen.focusWidget(), f.input());
}

// The input is alice blue with a sky-blue border, yellow while it has the focus.
void TestCatalogues::inputLook() {
    CreateFixture f;
    QLineEdit* input = f.input();
    // Six pixels in from the right edge samples the fill, clear of the border and of any text at
    // the left; x = 0 samples the border.
    const QPoint inside(input->width() - 6, input->height() / 2);
    const QPoint border(0, input->height() / 2);
    QTRY_VERIFY(input->hasFocus());
    // grab renders the widget as it currently looks, so the colour seen follows the current focus
    // state.
    QImage shot = input->grab().toImage();
    QCOMPARE(shot.pixelColor(inside), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(shot.pixelColor(border), QColor(0x87, 0xCE, 0xEB));
    input->clearFocus();
    shot = input->grab().toImage();
    QCOMPARE(shot.pixelColor(inside), QColor(0xF0, 0xF8, 0xFF));
    QCOMPARE(shot.pixelColor(border), QColor(0x87, 0xCE, 0xEB));
}

void TestCatalogues::helpShowsCatalogueTopic() {
    // The "?" icon, or F1 wherever the focus is.
    const auto titleShown = [](QWidget* window, const char* button, bool key) {
        QString title;
        // Registered before the trigger, so the callback is in place when the modal window
        // appears.
        onNextModal([&title](QWidget* modal) {
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))) {
                title = label->text();
            }
        });
        if (key) {
            // F1 only reaches a widget in an active window; on failure a readable string is
            // returned, so the QCOMPARE below fails with that reason.
            if (!QTest::qWaitForWindowActive(window)) {
                return QStringLiteral("window not active");
            }
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window, Qt::Key_F1);
        } else {
            QTest::mouseClick(window->findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
        }
        // A short wait lets the modal appear and run the callback before the title is read.
        QTest::qWait(20);
        return title;
    };
    const QString topic = QStringLiteral("Creazione e apertura dei cataloghi numismatici.");
    // Each screen is tried by mouse, then by key, and each must stay open after its help window.
    for (const bool key : {false, true}) {
        {
            CreateFixture f;
            QCOMPARE(titleShown(&f.screen, "imgGuida", key), topic);
            QVERIFY(f.screen.isVisible());
        }
        {
            OpenFixture f;
            QCOMPARE(titleShown(&f.screen, "imgGuida", key), topic);
            QVERIFY(f.screen.isVisible());
        }
    }
}

// Each row gives the folder's catalogues and the expected count text; the wording stays the same
// for zero, one or two.
void TestCatalogues::countWording_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("count");
    QTest::newRow("none") << QStringList{}
                          << QStringLiteral("Sono stati creati 0 cataloghi numismatici.");
    QTest::newRow("one") << QStringList{"Roma.num"}
                         << QStringLiteral("Sono stati creati 1 cataloghi numismatici.");
    QTest::newRow("two") << QStringList{"Roma.num", "Atene.num"}
                         << QStringLiteral("Sono stati creati 2 cataloghi numismatici.");
}

// A fresh screen starts with the count shown, one row per file, nothing selected and mode "avvio".
void TestCatalogues::countWording() {
    QFETCH(QStringList, files);
    QFETCH(QString, count);
    OpenFixture f(files);
    QCOMPARE(f.count(), count);
    QCOMPARE(f.list()->count(), files.size());
    QCOMPARE(f.selected(), QStringList());
    QCOMPARE(f.screen.modalita(), QStringLiteral("avvio"));
}

// Only files directly in the folder ending in ".num", in any case, sorted in Italian order
// whatever the letter case; each entry in Courier New 14, black.
void TestCatalogues::listing() {
    // Built by hand without a Fixture, so no platform is installed on the application and no
    // window exposure is awaited.
    TestFolder folder;
    // A folder whose own name ends in ".num" is not listed, and neither is the file inside it.
    writeFile(folder.file(QStringLiteral("Cartella.num/Dentro.num")), QByteArray());
    writeFile(folder.file(QStringLiteral("Foto_Monete/Zeta_Foto_1.jpg")), QByteArray("x"));
    for (const char* name : {"bravo.num", "Zeta.num", "àncora.num", "Alfa.num", "ROMA.NUM",
                             "Roma.num.bak", "note.txt", "num", "Delta.Num"}) {
        writeFile(folder.file(QString::fromUtf8(name)), QByteArray());
    }
    FakePlatform platform(folder.path());
    TfrmApriCatalogo screen(platform);
    screen.show();
    auto* list = screen.findChild<QListWidget*>(QStringLiteral("lstFiles"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        texts << item->text();
        QCOMPARE(item->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(item->font().pointSize(), 14);
        QCOMPARE(item->foreground().color(), QColor(Qt::black));
    }
    // "àncora" sorts with the a's and capitals mix with lower case: e.g. "Delta.Num" between
    // "bravo" and "ROMA".
    QCOMPARE(texts, (QStringList{"Alfa.num", "àncora.num", "bravo.num", "Delta.Num", "ROMA.NUM",
                                 "Zeta.num"}));
    // No style sheet is set, so font and colour come from the items themselves.
    QCOMPARE(list->styleSheet(), QString());
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblCreati"))->text(),
             QStringLiteral("Sono stati creati 6 cataloghi numismatici."));
}

void TestCatalogues::emptyListWarnings_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("open") << QStringLiteral("btnApri");
    QTest::newRow("delete") << QStringLiteral("btnElimina");
}

// With no catalogue listed, open and delete both give the same warning, and nothing else changes.
void TestCatalogues::emptyListWarnings() {
    QFETCH(QString, button);
    OpenFixture f;
    // The row's button name is converted because find takes a char pointer.
    f.click(button.toLatin1().constData());
    QCOMPARE(f.platform.noticeTexts(), QStringList{kEmptyList});
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Warning);
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Ok) | int(NoticeButton::Cancel));
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.signalsSeen, QStringList());
    QCOMPARE(f.screen.modalita(), QStringLiteral("avvio"));
}

void TestCatalogues::noSelectionWarnings_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");
    QTest::newRow("open") << QStringLiteral("btnApri")
                          << QStringLiteral(
                                 "Attenzione: selezionare il catalogo dall'elenco "
                                 "prima di premere il pulsante Apri archivio.");
    QTest::newRow("delete") << QStringLiteral("btnElimina")
                            << QStringLiteral(
                                   "Attenzione: selezionare dall'elenco il catalogo "
                                   "da eliminare prima di premere il pulsante del "
                                   "cestino.");
}

// With catalogues listed but none selected, each button gives its own warning and the files stay.
void TestCatalogues::noSelectionWarnings() {
    QFETCH(QString, button);
    QFETCH(QString, warning);
    OpenFixture f({QStringLiteral("Roma.num"), QStringLiteral("Atene.num")});
    f.click(button.toLatin1().constData());
    QCOMPARE(f.platform.noticeTexts(), QStringList{warning});
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Warning);
    QCOMPARE(f.files(), (QStringList{"Atene.num", "Roma.num"}));
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.signalsSeen, QStringList());
}

// Each row gives the folder's files, the row to click and the name the chosen signal must carry.
void TestCatalogues::openHandsOver_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringList{"Atene.num", "Roma.num"} << QStringLiteral("Roma.num")
                           << QStringLiteral("Roma");
    // A blank-led entry beside its twin checks that the exact clicked file is handed over, leading
    // blank included.
    QTest::newRow("blank before, beside its twin")
        << QStringList{"Roma.num", " Roma.num"} << QStringLiteral(" Roma.num")
        << QStringLiteral(" Roma");
    QTest::newRow("twin of a blank-led name")
        << QStringList{"Roma.num", " Roma.num"} << QStringLiteral("Roma.num")
        << QStringLiteral("Roma");
    // The name is the entry without its extension, whatever the case of that extension.
    QTest::newRow("capital extension")
        << QStringList{"ROMA.NUM"} << QStringLiteral("ROMA.NUM") << QStringLiteral("ROMA");
}

void TestCatalogues::openHandsOver() {
    QFETCH(QStringList, files);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    OpenFixture f(files);
    f.clickEntry(entry);
    QCOMPARE(f.selected(), QStringList{entry});
    f.click("btnApri");
    // The path expected is the folder path followed directly by the entry, so the folder path must
    // end with its separator.
    QCOMPARE(f.signalsSeen,
             QStringList{QStringLiteral("open [%1] [%2]").arg(f.folder.path() + entry, name)});
    QVERIFY(!f.screen.isVisible());
    // After opening, the mode reads "monete".
    QCOMPARE(f.screen.modalita(), QStringLiteral("monete"));
    QCOMPARE(f.platform.notices.size(), 0);
}

void TestCatalogues::closeWithoutOpening_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("window frame") << "frame";
    QTest::newRow("Annulla") << "Annulla";
    QTest::newRow("Escape") << "Escape";
}

// A row is selected first, to show that leaving by any of the three ways still returns to the
// start screen instead of opening it.
void TestCatalogues::closeWithoutOpening() {
    QFETCH(QString, how);
    OpenFixture f({QStringLiteral("Roma.num")});
    f.clickEntry(QStringLiteral("Roma.num"));
    if (how == QLatin1String("frame")) {
        f.screen.close();
    } else if (how == QLatin1String("Annulla")) {
        f.click("btnAnnulla");
    } else {
        // Escape is sent to the focused list, not to the window.
        QTest::keyClick(f.list(), Qt::Key_Escape);
    }
    QCOMPARE(f.signalsSeen, QStringList{QStringLiteral("start")});
    QVERIFY(!f.screen.isVisible());
    QCOMPARE(f.files(), QStringList{"Roma.num"});
}

// Every show lists the folder afresh and returns to "avvio", even after a catalogue was opened.
// A focused list marks no entry as current until the person picks one, by mouse or keys.
void TestCatalogues::noCurrentEntryUntilPicked() {
    OpenFixture f({QStringLiteral("Atene.num"), QStringLiteral("Roma.num")});
    f.list()->setFocus();
    QTRY_VERIFY(f.list()->hasFocus());
    // An invalid current index means no row is marked current although the list holds focus.
    QVERIFY(!f.list()->currentIndex().isValid());
    QCOMPARE(f.selected(), QStringList());

    // With no current row, Down picks the first entry.
    QTest::keyClick(f.list(), Qt::Key_Down);
    QCOMPARE(f.selected(), QStringList{"Atene.num"});
    f.click("btnApri");
    QCOMPARE(f.signalsSeen.size(), 1);
    QVERIFY(f.signalsSeen.first().startsWith(QStringLiteral("open [")));

    // Shown again: the list is fresh, with no current entry either.
    f.screen.show();
    f.list()->setFocus();
    QTRY_VERIFY(f.list()->hasFocus());
    QVERIFY(!f.list()->currentIndex().isValid());
}

// Mode, listing, count and selection are all checked after a catalogue was opened and the screen
// shown again.
void TestCatalogues::showStartsFresh() {
    OpenFixture f({QStringLiteral("Roma.num")});
    f.clickEntry(QStringLiteral("Roma.num"));
    f.click("btnApri");
    QCOMPARE(f.screen.modalita(), QStringLiteral("monete"));

    // Written while the screen is hidden; it must appear in the listing when the screen is shown
    // again.
    writeFile(f.folder.file(QStringLiteral("Atene.num")), QByteArray());
    f.screen.show();
    QCOMPARE(f.screen.modalita(), QStringLiteral("avvio"));
    QCOMPARE(f.entries(), (QStringList{"Atene.num", "Roma.num"}));
    QCOMPARE(f.count(), QStringLiteral("Sono stati creati 2 cataloghi numismatici."));
    QCOMPARE(f.selected(), QStringList());
    // Closing from the window frame now goes back to the start screen.
    f.screen.close();
    QCOMPARE(f.signalsSeen.last(), QStringLiteral("start"));
}

void TestCatalogues::doubleClickOnlySelects() {
    OpenFixture f({QStringLiteral("Roma.num"), QStringLiteral("Atene.num")});
    const QListWidgetItem* item = f.list()->findItems("Roma.num", Qt::MatchExactly).first();
    // A double click must neither open the catalogue nor raise a notice; it leaves the row
    // selected.
    QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {},
                       f.list()->visualItemRect(item).center());
    QCOMPARE(f.selected(), QStringList{"Roma.num"});
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.signalsSeen, QStringList());
    QCOMPARE(f.platform.notices.size(), 0);
    QCOMPARE(f.screen.modalita(), QStringLiteral("avvio"));
}

void TestCatalogues::deleteDeclined() {
    OpenFixture f({QStringLiteral("Roma.num"), QStringLiteral("Atene.num")});
    f.clickEntry(QStringLiteral("Roma.num"));
    // The scripted answer makes the confirmation question return No.
    f.platform.answers = {NoticeButton::No};
    f.click("btnElimina");
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    QCOMPARE(f.platform.notices[0].text,
             QStringLiteral("Si sta per eliminare il catalogo selezionato. Si ricorda che il file "
                            "eliminato non potrà essere recuperato.\r\n\r\nSi conferma "
                            "l'eliminazione dell'archivio?"));
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Yes) | int(NoticeButton::No));
    QCOMPARE(f.files(), (QStringList{"Atene.num", "Roma.num"}));
    QCOMPARE(f.entries(), (QStringList{"Atene.num", "Roma.num"}));
    // Declining keeps the file, the listing and the selection as they were.
    QCOMPARE(f.selected(), QStringList{"Roma.num"});
}

// Each row gives the folder's files, the row to delete and the files expected to remain.
void TestCatalogues::deleteConfirmed_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("left");
    // Blank-led twins check that the exact clicked file is removed and its twin kept.
    QTest::newRow("blank-led entry beside its twin")
        << QStringList{"Roma.num", " Roma.num", "Atene.num"} << QStringLiteral(" Roma.num")
        << QStringList{"Atene.num", "Roma.num"};
    QTest::newRow("twin of a blank-led entry")
        << QStringList{"Roma.num", " Roma.num"} << QStringLiteral("Roma.num")
        << QStringList{" Roma.num"};
    QTest::newRow("last catalogue")
        << QStringList{"Roma.num"} << QStringLiteral("Roma.num") << QStringList{};
}

void TestCatalogues::deleteConfirmed() {
    QFETCH(QStringList, files);
    QFETCH(QString, entry);
    QFETCH(QStringList, left);
    OpenFixture f(files);
    // A photo and an attachment are written beside the catalogues to prove deletion removes only
    // the catalogue file.
    const QString photo = f.folder.file(QStringLiteral("Foto_Monete/Roma_Foto_1.jpg"));
    const QString attachment = f.folder.file(QStringLiteral("Documenti_Allegati/moneta.pdf"));
    writeFile(photo, QByteArray("foto"));
    writeFile(attachment, QByteArray("pdf"));
    f.clickEntry(entry);
    // No answer is scripted here, and the test expects the deletion to go ahead after the
    // question.
    f.click("btnElimina");

    QCOMPARE(f.platform.notices.size(), 2);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    QCOMPARE(f.platform.notices[1].kind, NoticeKind::Information);
    QCOMPARE(f.platform.notices[1].text,
             QStringLiteral("Il catalogo è stato eliminato con successo."));
    // Folder, list and count must all agree after deletion, and nothing stays selected.
    QCOMPARE(f.files(), left);
    QCOMPARE(f.entries(), left);
    QCOMPARE(f.count(),
             QStringLiteral("Sono stati creati %1 cataloghi numismatici.").arg(left.size()));
    QCOMPARE(f.selected(), QStringList());
    QCOMPARE(fileBytes(photo), QByteArray("foto"));
    QCOMPARE(fileBytes(attachment), QByteArray("pdf"));
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.screen.modalita(), QStringLiteral("avvio"));
    QCOMPARE(f.signalsSeen, QStringList());
}

// Either the folder refuses the deletion, or the file disappeared after the listing was made.
void TestCatalogues::deleteFailure_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("read-only folder") << true << QStringList{"Atene.num", "Roma.num"};
    QTest::newRow("file gone since listing") << false << QStringList{"Atene.num"};
}

void TestCatalogues::deleteFailure() {
    QFETCH(bool, readOnly);
    QFETCH(QStringList, listed);
    if (readOnly && runningAsRoot()) {
        QSKIP("root deletes from read-only folders");
    }
    OpenFixture f({QStringLiteral("Roma.num"), QStringLiteral("Atene.num")});
    f.clickEntry(QStringLiteral("Roma.num"));
    {
        std::optional<ReadOnlyFolder> locked;
        if (readOnly) {
            locked.emplace(f.folder.path());
        } else {
            // Removing the file behind the screen's back makes its own deletion fail.
            QVERIFY(QFile::remove(f.folder.file(QStringLiteral("Roma.num"))));
        }
        f.click("btnElimina");
    }
    // The question comes first, then the error notice.
    QCOMPARE(f.platform.notices.size(), 2);
    QCOMPARE(f.platform.notices[1].kind, NoticeKind::Error);
    QCOMPARE(f.platform.notices[1].text,
             QStringLiteral("Attenzione: non è stato possibile eliminare il catalogo "
                            "selezionato."));
    // After the failure the listing matches the folder as it now is: both files when locked, only
    // Atene when Roma was already gone.
    QCOMPARE(f.files(), listed);
    QCOMPARE(f.entries(), listed);
    QCOMPARE(f.count(),
             QStringLiteral("Sono stati creati %1 cataloghi numismatici.").arg(listed.size()));
    QCOMPARE(f.selected(), QStringList());
    QVERIFY(f.screen.isVisible());
}

// The real application object, so errors reach its general error handler.
int main(int argc, char** argv) {
    // Constructed before the test object, so application() finds it and uncaught errors reach its
    // handler.
    Applicazione app(argc, argv);
    TestCatalogues test;
    // Records this source's location so QtTest can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogues.moc"
