// The cipher against cipher texts worked out by hand, the password file checked byte for byte,
// and the login and change-password screens driven by key clicks on their named controls.

#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "CambiaPassword.h"
#include "Crypt.h"
#include "FakePlatform.h"
#include "FileFaults.h"
#include "Password.h"
#include "PasswordStore.h"

namespace {

// Tests the password cipher, the password file and the two access screens through public functions
// and widgets found by their object names. `Cripta` and `Decripta` are checked against fixed hex
// texts, and `LeggiPassword` and `ScriviPassword` against exact file bytes in a throw-away folder.
// The screens are built over a `FakePlatform` that records each notice instead of showing it, so
// tests compare notice texts. `Fixture` ties a folder, platform, screen and `unins000.dll` path
// together. `WriteLimit` and `InjectedFault` make writes fail so tests can check that a failed
// change leaves the old file untouched.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si "
    "consiglia di reinstallare il software.");
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
    "reinserire entrambi i valori.");
const QString kCannotStore = QStringLiteral(
    "Attenzione: la nuova password può contenere al massimo 255 caratteri e solo lettere, cifre "
    "e simboli dell'alfabeto latino.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si "
    "consiglia di reinstallare il software.");

// Cipher texts worked out from the algorithm, outside this code: "BROCATODIFIUME" and "NUOVA".
const QByteArray kFirstAccessHex = "49534C6EDBA020C59FE4F7D9F947";
const QByteArray kNuovaHex = "45D6F83AF7";

// Builds the exact bytes the store writes for a fresh file: section line, key line, both ended by
// CR LF, with the cipher hex as the value.
QByteArray passwordFile(const QByteArray& hex) {
    return "[Accesso]\r\nValore=" + hex + "\r\n";
}

// A null array stands for no file at all.
void writeFile(const QString& path, const QByteArray& bytes) {
    // Returning early leaves the path absent, which is how data rows with a null array mean "no
    // file".
    if (bytes.isNull()) {
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file reads as a null array, so a test expecting `QByteArray()` also proves the
    // file was never created.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString allCarriedCharacters() {
    QString text;
    // Covers U+0001 to U+00FF, 255 characters; `char16_t` counts past 0xFF without wrapping, so
    // the loop ends.
    for (char16_t c = 1; c <= 0xFF; ++c) {
        text.append(QChar(c));
    }
    return text;
}

// A row of a table with two text columns.
void addPair(const char* name, const QString& first, const QString& second) {
    QTest::newRow(name) << first << second;
}

// Cuts every write of this process short beyond a few bytes, so even a user whom permissions do
// not stop (root) sees a write fail half-way. Keep it around the one call under test: the test's
// own log would be cut too.
class WriteLimit final {
public:
    WriteLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
        // write fail with an error instead, which the code under test can then report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes, to 8 bytes. The hard limit stays, so the destructor can
        // raise the soft limit back.
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() {
        // Restores the limit before the handler, so no write between the two steps can raise
        // SIGXFSZ under the default handler.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// `folder` must end with a separator because the probe name is appended directly. The probe is
// removed whether or not it opened.
bool canCreateIn(const QString& folder) {
    QFile probe(folder + QStringLiteral("probe"));
    const bool created = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return created;
}

// Types text as key clicks; characters outside ASCII come as text with no key code.
void type(QWidget* input, const QString& text) {
    // `keyClick` with a char only maps ASCII to key codes. Other characters go as a Key_unknown
    // event whose text the line edit still inserts.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(input, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// What the title bar's close button sends.
void closeFromTitleBar(QWidget* window) {
    // The event goes to the native window, as the window system would send it. The widget must
    // have been shown, or `windowHandle()` is null.
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// Members start in declaration order: the folder exists before the platform gets its path, and the
// platform before the screen that takes it. `file` names the password file inside that folder.
template <typename Screen>
struct Fixture {
    TestFolder folder;
    FakePlatform platform{folder.path()};
    Screen screen{platform};
    QString file = folder.file(QStringLiteral("unins000.dll"));

    // The default content is the first-access cipher text. A null array leaves no file. The window
    // must be active so the key clicks reach the focused input.
    explicit Fixture(const QByteArray& stored = passwordFile(kFirstAccessHex)) {
        writeFile(file, stored);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T = QLineEdit>
    T* find(const char* name) const {
        // `template` is needed because the screen's type depends on `Screen`.
        T* child = screen.template findChild<T*>(QLatin1String(name));
        // Checked only in debug builds. In release, a wrong name gives a null pointer.
        Q_ASSERT(child);
        return child;
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QString focused() const {
        // An empty string means no child has focus, which lets tests compare focus by object name.
        return screen.focusWidget() ? screen.focusWidget()->objectName() : QString();
    }
};

}  // namespace

// Each `name_data` slot fills the table that QtTest runs its same-named slot against, once per
// row.
class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void cipher_data();
    void cipher();
    void decodeLenient_data();
    void decodeLenient();
    void roundTrip_data();
    void roundTrip();
    void damagedPairThrows_data();
    void damagedPairThrows();
    void damagedPairGarblesOnlyFromThere();

    void normalForm_data();
    void normalForm();
    void cipherCanCarry_data();
    void cipherCanCarry();
    void readPassword_data();
    void readPassword();
    void readDamagedValueThrows();
    void writePassword_data();
    void writePassword();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();

    void loginEnabling_data();
    void loginEnabling();
    void login_data();
    void login();
    void loginButtons();
    void titleBarCannotClose_data();
    void titleBarCannotClose();
    void screensAreCentred();

    void changeEnabling_data();
    void changeEnabling();
    void change_data();
    void change();
    void changeFailure_data();
    void changeFailure();
    void enterMovesRoundAndNeverSubmits_data();
    void enterMovesRoundAndNeverSubmits();
    void chiudiAndReshow();
    void newPasswordWorksAtOnce();
};

// ---- Cipher ---------------------------------------------------------------------------------

void TestAccess::cipher_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("decoded");
    const auto add = [](const char* name, const QString& plain, const QString& cipher,
                        const QString& decoded) {
        QTest::newRow(name) << plain << cipher << decoded;
    };
    // K = 2953 = 0x0B89: 'A' ^ 0x0B = 0x4A; K = (2953 + 0x4A) * 40837 + 28543 mod 65536 = 0xA11E;
    // 'B' ^ 0xA1 = 0xE3.
    add("empty", "", "", "");
    add("A", "A", "4A", "A");
    add("AB", "AB", "4AE3", "AB");
    // Third step from K = 0xA11E: K = (0xA11E + 0xE0) * 40837 + 28543 mod 65536 = 0x5A75, and 'A'
    // ^ 0x5A = 0x1B.
    add("AAA", "AAA", "4AE01B", "AAA");
    add("first access", "BROCATODIFIUME", QString::fromLatin1(kFirstAccessHex), "BROCATODIFIUME");
    // 0x01 ^ 0x0B = 0x0A. K = (2953 + 0x0A) * 40837 + 28543 mod 65536 = 0xBFDE, and 0xFF ^ 0xBF =
    // 0x40.
    add("ends of range", QStringLiteral("\u0001\u00FF"), "0A40", QStringLiteral("\u0001\u00FF"));
    // 'è' is 0xE8 in Latin-1, and 0xE8 ^ 0x0B = 0xE3.
    add("e grave", QStringLiteral("è"), "E3", QStringLiteral("è"));
    // Only the low byte is carried: U+0141 goes as 0x41.
    add("beyond Latin-1", QStringLiteral("\u0141"), "4A", "A");
}

void TestAccess::cipher() {
    QFETCH(QString, plain);
    QFETCH(QString, cipher);
    QFETCH(QString, decoded);
    QCOMPARE(Cripta(plain), cipher);
    QCOMPARE(Decripta(cipher), decoded);
}

void TestAccess::decodeLenient_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("plain");
    // Hex digits of either case are accepted. A trailing single digit is dropped, so "4" gives the
    // empty string and "4A0" gives "A".
    addPair("lower case", "4ae3", "AB");
    addPair("mixed case", "4aE01b", "AAA");
    addPair("three digits", "4A0", "A");
    addPair("one digit", "4", "");
    addPair("odd last digit not hex", "4AE3Z", "AB");
}

void TestAccess::decodeLenient() {
    QFETCH(QString, cipher);
    QFETCH(QString, plain);
    QCOMPARE(Decripta(cipher), plain);
}

void TestAccess::roundTrip_data() {
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("U+0001") << QStringLiteral("\u0001");
    QTest::newRow("U+00FF") << QStringLiteral("\u00FF");
    QTest::newRow("every carried character") << allCarriedCharacters();
    QTest::newRow("255 characters") << QString(255, QLatin1Char('z'));
    QTest::newRow("accents and blanks") << QStringLiteral("  Perché è così?\t");
}

void TestAccess::roundTrip() {
    QFETCH(QString, plain);
    const QString cipher = Cripta(plain);
    // Each character becomes exactly two hex digits, in upper case.
    QCOMPARE(cipher.size(), plain.size() * 2);
    QCOMPARE(cipher, cipher.toUpper());
    QCOMPARE(Decripta(cipher), plain);
    // Decoding must accept the lower-case form of the same text.
    QCOMPARE(Decripta(cipher.toLower()), plain);
}

void TestAccess::damagedPairThrows_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("message");
    // The error text quotes only the two-digit pair that failed, so the second row names "G1", not
    // the whole text.
    addPair("letters", "ZZ", "'ZZ' non è un valore esadecimale valido.");
    addPair("second pair", "4AG1", "'G1' non è un valore esadecimale valido.");
    // Parsing is strict per pair: a leading blank, a sign or a non-ASCII digit each count as
    // invalid, not as a number.
    addPair("leading blank", " F", "' F' non è un valore esadecimale valido.");
    addPair("plus sign", "+F", "'+F' non è un valore esadecimale valido.");
    addPair("minus sign", "4A-1", "'-1' non è un valore esadecimale valido.");
    addPair("full-width digit", QStringLiteral("\uFF14A"),
            QStringLiteral("'\uFF14A' non è un valore esadecimale valido."));
}

void TestAccess::damagedPairThrows() {
    QFETCH(QString, cipher);
    QFETCH(QString, message);
    try {
        Decripta(cipher);
        QFAIL("no conversion error");
    } catch (const ConversionError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestAccess::damagedPairGarblesOnlyFromThere() {
    const QString plain = QStringLiteral("BROCATODIFIUME");
    const QString cipher = QString::fromLatin1(kFirstAccessHex);
    for (qsizetype pair = 0; pair < plain.size(); ++pair) {
        QString damaged = cipher;
        // Changes the pair's low digit to '1' if it is '0', otherwise to '0'. The byte therefore
        // always differs, and the character under that pair must decode differently.
        damaged[2 * pair + 1] = damaged[2 * pair + 1] == u'0' ? u'1' : u'0';
        const QString decoded = Decripta(damaged);
        QCOMPARE(decoded.size(), plain.size());
        QCOMPARE(decoded.left(pair), plain.left(pair));
        // Every earlier character must still decode right, so a damaged pair never affects what
        // comes before it.
        QVERIFY2(decoded[pair] != plain[pair], qPrintable(QString::number(pair)));
    }
}

// ---- Password store -------------------------------------------------------------------------

void TestAccess::normalForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normal");
    // Typed text is trimmed and ASCII letters are made upper case.
    addPair("capitals and blanks", "  brocatoDiFiume  ", "BROCATODIFIUME");
    QTest::newRow("control characters") << QStringLiteral("\t\u0001ab c\u001F\r\n") << "AB C";
    // Only ASCII letters change case: é, à, À and ß pass through unchanged.
    QTest::newRow("accents stay") << QStringLiteral("perché àÀ ß") << QStringLiteral("PERCHé àÀ ß");
    // U+00A0 is not trimmed like an ordinary blank.
    QTest::newRow("no-break space stays")
        << QStringLiteral("\u00A0a\u00A0") << QStringLiteral("\u00A0A\u00A0");
    addPair("only blanks", "   ", "");
}

void TestAccess::normalForm() {
    QFETCH(QString, typed);
    QFETCH(QString, normal);
    QCOMPARE(::normalForm(typed), normal);
}

void TestAccess::cipherCanCarry_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("carried");
    // The limit is 255 characters, each between U+0001 and U+00FF. U+0000, anything from U+0100
    // up, and over-long text are refused.
    QTest::newRow("255") << QString(255, QLatin1Char('A')) << true;
    QTest::newRow("256") << QString(256, QLatin1Char('A')) << false;
    QTest::newRow("U+0001 and U+00FF") << QStringLiteral("\u0001\u00FF") << true;
    QTest::newRow("U+0000") << QStringLiteral("A\u0000") << false;
    QTest::newRow("U+0100") << QStringLiteral("A\u0100") << false;
    QTest::newRow("euro sign") << QStringLiteral("€") << false;
}

void TestAccess::cipherCanCarry() {
    QFETCH(QString, password);
    QFETCH(bool, carried);
    QCOMPARE(::cipherCanCarry(password), carried);
}

void TestAccess::readPassword_data() {
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<QString>("password");
    // A missing file, an empty file, a missing section or key, or an empty value all read as the
    // empty password, not as an error.
    QTest::newRow("no file") << QByteArray() << "";
    QTest::newRow("empty file") << QByteArray("") << "";
    QTest::newRow("plain") << QByteArray("[Accesso]\r\nValore=4AE3\r\n") << "AB";
    QTest::newRow("line feeds only")
        << QByteArray("[Altro]\nK=1\n[Accesso]\nValore=4AE3\n") << "AB";
    QTest::newRow("no final line end") << QByteArray("[Accesso]\r\nValore=4AE3") << "AB";
    // Section and key names match regardless of case and surrounding blanks, and the value is
    // trimmed before decoding.
    QTest::newRow("case and blanks around names")
        << QByteArray("[ aCCESSO ]\r\n  vALORE = 4ae3 \r\n") << "AB";
    QTest::newRow("trimmed after decoding") << QByteArray("[Accesso]\r\nValore=2B117C\r\n") << "A";
    QTest::newRow("odd digit ignored") << QByteArray("[Accesso]\r\nValore=4A0\r\n") << "A";
    // `Valore` counts only inside the `Accesso` section. The same key under another section, or a
    // commented-out line, is ignored.
    QTest::newRow("key of another section")
        << QByteArray("[Accesso]\r\nAltro=4A\r\n[Setup]\r\nValore=4AE3\r\n") << "";
    QTest::newRow("commented key") << QByteArray("[Accesso]\r\n;Valore=4AE3\r\n") << "";
    QTest::newRow("no section") << QByteArray("Valore=4AE3\r\n") << "";
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << "";
}

void TestAccess::readPassword() {
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    TestFolder folder;
    writeFile(folder.file(QStringLiteral("unins000.dll")), file);
    QCOMPARE(LeggiPassword(folder.path()), password);
}

void TestAccess::readDamagedValueThrows() {
    TestFolder folder;
    writeFile(folder.file(QStringLiteral("unins000.dll")), "[Accesso]\r\nValore=4AZZ\r\n");
    QVERIFY_THROWS_EXCEPTION(ConversionError, LeggiPassword(folder.path()));
}

void TestAccess::writePassword_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<QByteArray>("after");   // "AB" stored
    QTest::newRow("no file") << QByteArray() << QByteArray("[Accesso]\r\nValore=4AE3\r\n");
    QTest::newRow("empty file") << QByteArray("") << QByteArray("[Accesso]\r\nValore=4AE3\r\n");
    // Only the key line is rewritten, in the form `Valore=` plus the hex. Comments, blank lines,
    // other sections and non-UTF-8 bytes stay exactly as they were.
    QTest::newRow("value replaced, the rest kept")
        << QByteArray(
               "; installazione\r\n[Setup]\r\nLingua=it\r\n\r\n[ accesso ]\r\n; nota\r\n"
               "  valore = 00FF\r\nAltro=\xE8 cos\xEC\r\n\r\n[Fine]\r\nK=v\r\n")
        << QByteArray(
               "; installazione\r\n[Setup]\r\nLingua=it\r\n\r\n[ accesso ]\r\n; nota\r\n"
               "Valore=4AE3\r\nAltro=\xE8 cos\xEC\r\n\r\n[Fine]\r\nK=v\r\n");
    // A missing key goes after the section's last key, before the blank line, and not into the
    // next section.
    QTest::newRow("key added at the end of its section")
        << QByteArray("[Accesso]\r\nAltro=1\r\n\r\n[Dopo]\r\nValore=x\r\n")
        << QByteArray("[Accesso]\r\nAltro=1\r\nValore=4AE3\r\n\r\n[Dopo]\r\nValore=x\r\n");
    // A line end is added to the unended last line before the new section is appended.
    QTest::newRow("section added after an unended line")
        << QByteArray("[Altro]\r\nK=v")
        << QByteArray("[Altro]\r\nK=v\r\n[Accesso]\r\nValore=4AE3\r\n");
    // A file using LF line ends keeps LF on the rewritten line.
    QTest::newRow("line feeds kept") << QByteArray("[Accesso]\nValore=00\n[X]\ny=1\n")
                                     << QByteArray("[Accesso]\nValore=4AE3\n[X]\ny=1\n");
    // An unended key line gets a CR LF when it is rewritten.
    QTest::newRow("unended key line")
        << QByteArray("[Accesso]\r\nValore=00") << QByteArray("[Accesso]\r\nValore=4AE3\r\n");
}

void TestAccess::writePassword() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("unins000.dll"));
    writeFile(path, before);
    // "AB" is stored as 4AE3, as in the cipher rows.
    ScriviPassword(folder.path(), QStringLiteral("AB"));
    QCOMPARE(readFile(path), after);
    QCOMPARE(LeggiPassword(folder.path()), QStringLiteral("AB"));
}

void TestAccess::failedWriteKeepsOldFile_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("write cut short") << false;
}

void TestAccess::failedWriteKeepsOldFile() {
    QFETCH(bool, readOnlyFolder);
    TestFolder dir;
    // The test uses a subfolder, so its permissions can be narrowed without touching the test
    // folder's own root.
    const QString folder = dir.file(QStringLiteral("programma/"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("unins000.dll");
    const QByteArray old = "; tenere\r\n[Accesso]\r\nValore=4A\r\n";
    writeFile(path, old);
    // Gives back write permission on the way out, so the test folder can delete the subfolder even
    // after a failed check.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    std::optional<WriteLimit> limit;
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // If a probe file can still be created, permissions are not enforced for this user, so the
        // read-only case cannot be tested.
        if (canCreateIn(folder)) {
            QSKIP(
                "Running with rights that ignore folder permissions (root): cannot check a "
                "read-only folder");
        }
    } else {
        // The limit starts only after the old file is written. The 8-byte cap is below that file's
        // size, so any full rewrite fails partway.
        limit.emplace();
    }

    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             ScriviPassword(folder, QStringLiteral("UNA PASSWORD LUNGA")));
    // The limit is lifted before any check, so a failing check can still write its log.
    limit.reset();
    QCOMPARE(readFile(path), old);
    QCOMPARE(LeggiPassword(folder), QStringLiteral("A"));
    // Hidden files are listed too, so a leftover temporary or partial file beside the password
    // file would fail this check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("unins000.dll")});
}

// ---- Login screen ---------------------------------------------------------------------------

void TestAccess::loginEnabling_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabled");
    // Blanks alone do not enable OK, and Return and keypad Enter behave alike.
    QTest::newRow("nothing") << "" << int(Qt::Key_Return) << false;
    QTest::newRow("blanks only") << "   " << int(Qt::Key_Return) << false;
    QTest::newRow("blanks only, keypad Enter") << "   " << int(Qt::Key_Enter) << false;
    QTest::newRow("a letter") << " x " << int(Qt::Key_Return) << true;
    QTest::newRow("a letter, keypad Enter") << "x" << int(Qt::Key_Enter) << true;
}

void TestAccess::loginEnabling() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, enabled);
    Fixture<TfrmPassword> f;
    QSignalSpy granted(&f.screen, &TfrmPassword::accessGranted);
    QCOMPARE(f.focused(), QStringLiteral("txtPassword"));
    QVERIFY(f.find<QWidget>("effPassword")->isVisible());
    QVERIFY(!f.find<QPushButton>("cmdOK")->isEnabled());

    QTest::keyClicks(f.find("txtPassword"), typed);
    QCOMPARE(f.find<QPushButton>("cmdOK")->isEnabled(), enabled);
    // Enter runs OK exactly when OK is enabled; "x" is the wrong password.
    QTest::keyClick(f.find("txtPassword"), Qt::Key(key));
    QCOMPARE(f.platform.noticeTexts(), enabled ? QStringList{kWrong} : QStringList());
    // A rejected attempt clears the input. When OK is disabled, Enter does nothing and the text
    // stays.
    QCOMPARE(f.find("txtPassword")->text(), enabled ? QString() : typed);
    QCOMPARE(granted.count(), 0);
}

void TestAccess::login_data() {
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");  // empty: let in
    QTest::addColumn<QString>("textAfter");
    const auto add = [](const char* name, const QByteArray& file, const QString& typed,
                        const QString& notice, const QString& textAfter) {
        QTest::newRow(name) << file << typed << notice << textAfter;
    };
    // The right password is "BROCATODIFIUME" in any case and with blanks around it, because typed
    // text goes through the normal form first.
    const QByteArray first = passwordFile(kFirstAccessHex);
    add("right", first, "brocatodifiume", "", "brocatodifiume");
    add("case and blanks do not matter", first, "  BroCatoDiFIUME ", "", "  BroCatoDiFIUME ");
    add("wrong", first, "brocatodifium", kWrong, "");
    add("no file", QByteArray(), "brocatodifiume", kWrong, "");
    // The stored value decodes to "AB", so no typed text matching the first-access password can
    // get in.
    add("stored value decodes to other text", passwordFile("4AE3"), "brocatodifiume", kWrong, "");
    // An undecodable stored value shows the read-error notice, not the wrong-password one, and
    // keeps the typed text.
    add("damaged stored value", passwordFile("49534C6EZZ"), "brocatodifiume", kReadError,
        "brocatodifiume");
    // Stored "è" is E3, stored "È" is C3.
    add("accented lower case matches itself", passwordFile("E3"), QStringLiteral("è"), "",
        QStringLiteral("è"));
    // "è" is not changed by the normal form, so it cannot match a stored "È".
    add("accented lower case is not capitalised", passwordFile("C3"), QStringLiteral("è"), kWrong,
        "");
}

void TestAccess::login() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, textAfter);
    Fixture<TfrmPassword> f(file);
    QSignalSpy granted(&f.screen, &TfrmPassword::accessGranted);
    QLineEdit* input = f.find("txtPassword");
    type(input, typed);
    QCOMPARE(input->text(), typed);

    f.click("cmdOK");
    // Access is granted exactly when no notice is expected. Each notice is a plain one with only
    // an OK button.
    QCOMPARE(granted.count(), notice.isEmpty() ? 1 : 0);
    QCOMPARE(f.platform.noticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    for (const RecordedNotice& n : f.platform.notices) {
        QCOMPARE(n.kind, NoticeKind::Plain);
        QCOMPARE(n.buttons, int(NoticeButton::Ok));
    }
    QCOMPARE(input->text(), textAfter);
    // OK stays enabled only while the input holds text.
    QCOMPARE(f.find<QPushButton>("cmdOK")->isEnabled(), !textAfter.isEmpty());
    if (notice == kWrong) {
        QCOMPARE(f.focused(), QStringLiteral("txtPassword"));
    }
}

void TestAccess::loginButtons() {
    Fixture<TfrmPassword> f;
    QSignalSpy change(&f.screen, &TfrmPassword::changePasswordRequested);
    QSignalSpy exit(&f.screen, &TfrmPassword::exitRequested);

    f.click("btnCambiaPassword");
    QCOMPARE(change.count(), 1);
    QCOMPARE(exit.count(), 0);

    QTest::keyClicks(f.find("txtPassword"), QStringLiteral("abc"));
    // Focus is moved away first, so the check below shows that `clearPassword` itself puts focus
    // back on the input.
    f.find<QPushButton>("cmdEsci")->setFocus();
    f.screen.clearPassword();
    QCOMPARE(f.find("txtPassword")->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("txtPassword"));
    QVERIFY(!f.find<QPushButton>("cmdOK")->isEnabled());

    // Escape does not end the program.
    QTest::keyClick(f.find("txtPassword"), Qt::Key_Escape);
    QCOMPARE(exit.count(), 0);
    QVERIFY(f.screen.isVisible());

    // Only the Esci button asks to exit, and it also hides the screen without any notice.
    f.click("cmdEsci");
    QCOMPARE(exit.count(), 1);
    QVERIFY(!f.screen.isVisible());
    QVERIFY(f.platform.notices.isEmpty());
}

void TestAccess::titleBarCannotClose_data() {
    QTest::addColumn<bool>("login");
    QTest::newRow("login") << true;
    QTest::newRow("change password") << false;
}

void TestAccess::titleBarCannotClose() {
    QFETCH(bool, login);
    // Only one fixture is built per row. The other pointer stays empty.
    std::unique_ptr<Fixture<TfrmPassword>> loginScreen;
    std::unique_ptr<Fixture<TfrmCambiaPassword>> changeScreen;
    QWidget* window = nullptr;
    if (login) {
        loginScreen = std::make_unique<Fixture<TfrmPassword>>();
        window = &loginScreen->screen;
    } else {
        changeScreen = std::make_unique<Fixture<TfrmCambiaPassword>>();
        window = &changeScreen->screen;
    }
    const Qt::WindowFlags flags = window->windowFlags();
    // No close, minimize or maximize button is offered in the title bar.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    std::optional<QSignalSpy> closed;
    if (changeScreen) {
        closed.emplace(&changeScreen->screen, &TfrmCambiaPassword::closed);
    }

    closeFromTitleBar(window);
    // Gives any queued handling of the close event time to run before visibility is checked.
    QTest::qWait(20);
    QVERIFY(window->isVisible());
    QCOMPARE(closed ? closed->count() : 0, 0);

    // The program itself still can.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The login screen has no `closed` signal, so its side defaults to 1 and passes. The change
    // screen must emit `closed` once on a close by the program.
    QCOMPARE(closed ? closed->count() : 1, 1);
}

void TestAccess::screensAreCentred() {
    Fixture<TfrmPassword> login;
    Fixture<TfrmCambiaPassword> change;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : std::initializer_list<QWidget*>{&login.screen, &change.screen}) {
        // The frame centre may be off from the available area's centre by at most 2 pixels in
        // total, to allow for rounding.
        const QPoint offset = window->frameGeometry().center() - area.center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }
    // Window sizes, titles and the container geometry are checked as fixed values.
    QCOMPARE(login.screen.size(), QSize(388, 405));
    QCOMPARE(login.screen.windowTitle(), QStringLiteral(" Vantorio - Accesso"));
    QCOMPARE(login.find<QWidget>("panContainer")->geometry(), QRect(14, 13, 360, 378));
    QCOMPARE(change.screen.size(), QSize(411, 418));
    QCOMPARE(change.screen.windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(change.find<QWidget>("panContainer")->geometry(), QRect(13, 14, 385, 390));
}

// ---- Change-password screen -----------------------------------------------------------------

void TestAccess::changeEnabling_data() {
    QTest::addColumn<QStringList>("typed");  // old, new, confirmation
    QTest::addColumn<bool>("enabled");
    // Old and confirmation count as empty when they hold only blanks, and any empty field keeps OK
    // disabled.
    QTest::newRow("all three") << QStringList{"a", "b", "c"} << true;
    QTest::newRow("old blank") << QStringList{"  ", "b", "c"} << false;
    QTest::newRow("new empty") << QStringList{"a", "", "c"} << false;
    QTest::newRow("confirmation blank") << QStringList{"a", "b", " "} << false;
}

void TestAccess::changeEnabling() {
    QFETCH(QStringList, typed);
    QFETCH(bool, enabled);
    Fixture<TfrmCambiaPassword> f;
    QCOMPARE(f.focused(), QStringLiteral("txtPasswordOld"));
    QVERIFY(f.find<QWidget>("effPasswordOld")->isVisible());
    QVERIFY(!f.find<QWidget>("effPasswordNew")->isVisible());
    QTest::keyClicks(f.find("txtPasswordOld"), typed[0]);
    QTest::keyClicks(f.find("txtPasswordNew"), typed[1]);
    QTest::keyClicks(f.find("txtConferma"), typed[2]);
    QCOMPARE(f.find<QPushButton>("cmdOK")->isEnabled(), enabled);
}

void TestAccess::change_data() {
    QTest::addColumn<QByteArray>("file");    // null: no file
    QTest::addColumn<QStringList>("typed");  // old, new, confirmation
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QStringList>("inputsAfter");
    QTest::addColumn<QString>("focus");  // empty: the screen closed
    const auto add = [](const char* name, const QByteArray& file, const QStringList& typed,
                        const QString& notice, const QByteArray& fileAfter,
                        const QStringList& inputsAfter, const QString& focus) {
        QTest::newRow(name) << file << typed << notice << fileAfter << inputsAfter << focus;
    };
    const QByteArray first = passwordFile(kFirstAccessHex);
    const QString right = QStringLiteral("brocatodifiume");
    const QString tooLong(256, QLatin1Char('a'));
    const QString euro = QStringLiteral("€uro");
    // A wrong old password, or no file at all, clears only the old field and puts focus back on
    // it.
    add("old wrong", first, {"brocato", "nuova", "nuova"}, kOldWrong, first, {"", "nuova", "nuova"},
        "txtPasswordOld");
    add("no file", QByteArray(), {right, "nuova", "nuova"}, kOldWrong, QByteArray(),
        {"", "nuova", "nuova"}, "txtPasswordOld");
    // A confirmation that differs, even only in letter case, clears the new and confirmation
    // fields and focuses the new field. The old field is kept.
    add("confirmation differs", first, {right, "nuova", "nuove"}, kNotConfirmed, first,
        {right, "", ""}, "txtPasswordNew");
    add("confirmation differs only in case", first, {right, "nuova", "NUOVA"}, kNotConfirmed, first,
        {right, "", ""}, "txtPasswordNew");
    // The old password is checked before the confirmation, so the old-wrong notice wins when both
    // are wrong.
    add("old wrong comes first", first, {"brocato", "nuova", "NUOVA"}, kOldWrong, first,
        {"", "nuova", "NUOVA"}, "txtPasswordOld");
    // New passwords the cipher cannot carry are refused after the old one is accepted, and the
    // file stays unchanged.
    add("too long", first, {right, tooLong, tooLong}, kCannotStore, first, {right, "", ""},
        "txtPasswordNew");
    add("outside the cipher's characters", first, {right, euro, euro}, kCannotStore, first,
        {right, "", ""}, "txtPasswordNew");
    // Blanks around the new password do not stop it matching the confirmation. It is stored in
    // normal form, "NUOVA", the inputs are kept and the screen closes.
    add("changed", first, {" BROCATOdifiume", " Nuova  ", "Nuova"}, kChanged,
        passwordFile(kNuovaHex), {" BROCATOdifiume", " Nuova  ", "Nuova"}, "");
    add("changed, other lines kept",
        "[Setup]\r\nLingua=it\r\n[Accesso]\r\nValore=" + kFirstAccessHex + "\r\n; fine\r\n",
        {right, "nuova", "nuova"}, kChanged,
        "[Setup]\r\nLingua=it\r\n[Accesso]\r\nValore=" + kNuovaHex + "\r\n; fine\r\n",
        {right, "nuova", "nuova"}, "");
}

void TestAccess::change() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, typed);
    QFETCH(QString, notice);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QStringList, inputsAfter);
    QFETCH(QString, focus);
    Fixture<TfrmCambiaPassword> f(file);
    QSignalSpy closed(&f.screen, &TfrmCambiaPassword::closed);
    type(f.find("txtPasswordOld"), typed[0]);
    type(f.find("txtPasswordNew"), typed[1]);
    type(f.find("txtConferma"), typed[2]);

    f.click("cmdOK");
    // Every outcome shows exactly one notice, and it is a plain one.
    QCOMPARE(f.platform.noticeTexts(), QStringList{notice});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Plain);
    QCOMPARE(readFile(f.file), fileAfter);
    const QStringList inputs = {f.find("txtPasswordOld")->text(), f.find("txtPasswordNew")->text(),
                                f.find("txtConferma")->text()};
    QCOMPARE(inputs, inputsAfter);
    QCOMPARE(closed.count(), focus.isEmpty() ? 1 : 0);
    // An empty `focus` column means success: the screen is hidden and `closed` fired once.
    // Otherwise the screen stays open with OK disabled.
    QCOMPARE(f.screen.isVisible(), !focus.isEmpty());
    if (!focus.isEmpty()) {
        QCOMPARE(f.focused(), focus);
        QVERIFY(!f.find<QPushButton>("cmdOK")->isEnabled());
    }
}

void TestAccess::changeFailure_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::optional<Fault>>("fault");
    const QByteArray stored = passwordFile(kFirstAccessHex);
    // An invalid leading pair makes the stored value unreadable, so the change fails before any
    // write.
    QTest::newRow("damaged stored value")
        << passwordFile("ZZ" + kFirstAccessHex) << std::optional<Fault>();
    // One row per entry of `kWriteFaults`, each failing a different step of writing the new file,
    // plus a failure while reading.
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << stored << std::optional(fault);
    }
    QTest::newRow("reading the file") << stored << std::optional(Fault::Read);
}

// Every failure ends in the change-error notice: the old password file stays byte for byte,
// nothing is left beside it and the screen keeps what was typed.
void TestAccess::changeFailure() {
    QFETCH(QByteArray, file);
    QFETCH(std::optional<Fault>, fault);
    Fixture<TfrmCambiaPassword> f(file);
    QSignalSpy closed(&f.screen, &TfrmCambiaPassword::closed);
    const QStringList typed = {"brocatodifiume", "nuova", "nuova"};
    QTest::keyClicks(f.find("txtPasswordOld"), typed[0]);
    QTest::keyClicks(f.find("txtPasswordNew"), typed[1]);
    QTest::keyClicks(f.find("txtConferma"), typed[2]);
    const QStringList filesBefore = filesIn(f.folder.path());

    {
        // The fault is active only inside this block, for the click. The checks below then read
        // and list files normally.
        std::optional<InjectedFault> injected;
        if (fault) {
            // No space at all, or a write cut after 10 of the file's bytes.
            injected.emplace(*fault, *fault == Fault::ShortWrite ? 10 : 0);
        }
        f.click("cmdOK");
    }

    QCOMPARE(f.platform.noticeTexts(), QStringList{kChangeError});
    // The file must match byte for byte what was there before, and the folder listing must match
    // too, so no partial or temporary file stays.
    QCOMPARE(readFile(f.file), file);
    QCOMPARE(filesIn(f.folder.path()), filesBefore);
    const QStringList inputs = {f.find("txtPasswordOld")->text(), f.find("txtPasswordNew")->text(),
                                f.find("txtConferma")->text()};
    QCOMPARE(inputs, typed);
    QVERIFY(f.screen.isVisible());
    QCOMPARE(closed.count(), 0);
}

void TestAccess::enterMovesRoundAndNeverSubmits_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// Return and keypad Enter only move focus, old to new to confirmation and back to old, and never
// submit, even with OK enabled.
void TestAccess::enterMovesRoundAndNeverSubmits() {
    QFETCH(int, key);
    Fixture<TfrmCambiaPassword> f;
    QTest::keyClicks(f.find("txtPasswordOld"), QStringLiteral("brocatodifiume"));
    QTest::keyClick(f.find("txtPasswordOld"), Qt::Key(key));
    QCOMPARE(f.focused(), QStringLiteral("txtPasswordNew"));
    QTest::keyClicks(f.find("txtPasswordNew"), QStringLiteral("nuova"));
    QTest::keyClick(f.find("txtPasswordNew"), Qt::Key(key));
    QCOMPARE(f.focused(), QStringLiteral("txtConferma"));
    QTest::keyClicks(f.find("txtConferma"), QStringLiteral("nuova"));
    QVERIFY(f.find<QPushButton>("cmdOK")->isEnabled());
    QTest::keyClick(f.find("txtConferma"), Qt::Key(key));
    QCOMPARE(f.focused(), QStringLiteral("txtPasswordOld"));
    // Only the `eff` marker next to the focused field is visible.
    QVERIFY(f.find<QWidget>("effPasswordOld")->isVisible());
    QVERIFY(!f.find<QWidget>("effConferma")->isVisible());

    QVERIFY(f.platform.notices.isEmpty());
    QCOMPARE(readFile(f.file), passwordFile(kFirstAccessHex));
    QVERIFY(f.screen.isVisible());
}

void TestAccess::chiudiAndReshow() {
    Fixture<TfrmCambiaPassword> f;
    QSignalSpy closed(&f.screen, &TfrmCambiaPassword::closed);
    QTest::keyClicks(f.find("txtPasswordOld"), QStringLiteral("vecchia"));
    QTest::keyClicks(f.find("txtPasswordNew"), QStringLiteral("nuova"));
    QTest::keyClicks(f.find("txtConferma"), QStringLiteral("nuova"));
    // Focus is placed on the last field, so reshowing must return it to the old-password field.
    f.find("txtConferma")->setFocus();

    f.click("cmdEsci");
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.screen.isVisible());
    QVERIFY(f.platform.notices.isEmpty());

    f.screen.show();
    f.screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.screen));
    // Closing clears all three inputs, so a reshown screen starts empty.
    QCOMPARE(f.find("txtPasswordOld")->text(), QString());
    QCOMPARE(f.find("txtPasswordNew")->text(), QString());
    QCOMPARE(f.find("txtConferma")->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("txtPasswordOld"));
    QVERIFY(!f.find<QPushButton>("cmdOK")->isEnabled());

    // Escape does what "Chiudi" does.
    QTest::keyClicks(f.find("txtPasswordOld"), QStringLiteral("vecchia"));
    // Escape closes the screen and clears the fields, as Chiudi does, with no notice.
    QTest::keyClick(f.find("txtPasswordOld"), Qt::Key_Escape);
    QCOMPARE(closed.count(), 2);
    QVERIFY(!f.screen.isVisible());
    QVERIFY(f.platform.notices.isEmpty());
}

void TestAccess::newPasswordWorksAtOnce() {
    Fixture<TfrmCambiaPassword> change;
    QTest::keyClicks(change.find("txtPasswordOld"), QStringLiteral("brocatodifiume"));
    QTest::keyClicks(change.find("txtPasswordNew"), QStringLiteral("altro"));
    QTest::keyClicks(change.find("txtConferma"), QStringLiteral("altro"));
    change.click("cmdOK");
    QCOMPARE(change.platform.noticeTexts(), QStringList{kChanged});
    // "ALTRO" worked out by hand.
    QCOMPARE(readFile(change.file), passwordFile("4AED2018AF"));

    // A separate platform and login screen over the same folder prove the new file is read at
    // login, with nothing carried over in memory.
    FakePlatform platform(change.folder.path());
    TfrmPassword login(platform);
    login.show();
    login.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QSignalSpy granted(&login, &TfrmPassword::accessGranted);
    auto* input = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    QTest::keyClicks(input, QStringLiteral("brocatodifiume"));
    // The old password is now refused. The failed attempt clears the input, so the next typing
    // starts empty.
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(platform.noticeTexts(), QStringList{kWrong});
    QTest::keyClicks(input, QStringLiteral("Altro"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(granted.count(), 1);
    // The right password gets in without any further notice.
    QCOMPARE(platform.notices.size(), 1);
}

// Creates the application the widgets need, then runs every private slot of `TestAccess`.
QTEST_MAIN(TestAccess)
#include "tst_access.moc"
