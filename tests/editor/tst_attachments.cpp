// The attachments screen driven by its controls: copies checked in the attachments folder itself,
// the shell and notices through the scripted platform, write-back through a fake editor.

#include <memory>
#include <optional>

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AllegaCartella.h"
#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "FileFaults.h"
#include "RecordEditor.h"

namespace {

// The exact text of the overwrite question, including its \r\n line breaks, compared verbatim
// against the recorded notices; any change in wording or line endings fails every test that
// expects the question.
const QString kOverwrite = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati \u00E8 presente un file con lo stesso "
    "nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");

// Creates any missing parent folders first so callers can name nested paths such as
// "a/perizia.pdf"; Truncate makes a rewrite with shorter content leave no old tail behind.
void writeFile(const QString& path, const QByteArray& bytes) {
    // A QVERIFY failure returns only from this helper; the failure is recorded but the calling
    // test carries on.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns the "<missing>" marker when the file cannot be opened, so an absent file never compares
// equal to an empty one; the dangling-link row relies on this.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A program folder, a folder elsewhere to choose files from, and the screen over a fake editor.
struct Fixture {
    // Program folder handed to the platform; copies land in its Documenti_Allegati subfolder,
    // which stored() builds.
    TestFolder folder;
    // Source files are picked from here, so an original and its stored copy never share a path
    // unless a test chooses the stored copy on purpose.
    TestFolder desktop;
    // Declared after folder so folder is already initialised when its path is read here.
    FakePlatform platform{folder.path()};
    FakeRecordEditor editor;
    // Held by pointer so it is built only after editor.values is set, and destroyed first, before
    // the platform and editor it was given.
    std::unique_ptr<TfrmAllegaCartella> screen;

    // Values go into the editor before the screen exists, so the screen's prefill sees them;
    // "euro_01" is the mode under which applying writes, and waiting for exposure lets clicks and
    // key presses reach the widgets.
    explicit Fixture(const Allegati& values = {}) {
        editor.values = values;
        screen = std::make_unique<TfrmAllegaCartella>(platform, editor);
        screen->setModalita(QStringLiteral("euro_01"));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    // With an empty name this yields the attachments folder itself, which the tests use for
    // directory listings.
    QString stored(const QString& name) const {
        return folder.path() + QStringLiteral("Documenti_Allegati/") + name;
    }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // On a missing control this only warns with the name and returns null, so the log names
        // the control a test expected.
        T* widget = screen->findChild<T*>(name);
        if (!widget) {
            qWarning("no control %s", qPrintable(name));
        }
        return widget;
    }
    // Control names are the kind plus the slot as two zero-padded digits: kind "txtFile", slot 3
    // gives "txtFile03".
    QLineEdit* input(const char* kind, int slot) const {
        return find<QLineEdit>(
            QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(slot, 2, 10, QChar('0')));
    }
    QPushButton* button(const char* kind, int slot) const {
        return find<QPushButton>(
            QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(slot, 2, 10, QChar('0')));
    }
    // Works for any widget by name, including non-buttons such as the imgCancella icons.
    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // "Sfoglia..." of a slot, the dialog answering with path.
    void browse(int slot, const QString& path) {
        // The answer is queued before the click because the file dialog is asked for while the
        // click is handled; an empty answer leaves the slot as it was, as browseCancelled checks.
        platform.openAnswers << path;
        QTest::mouseClick(button("btnSfoglia", slot), Qt::LeftButton);
    }
};

// The first three values are the slot names and the last three the slot descriptions, in the order
// apply expects them back; slot 2 has a description but no file.
Allegati sample() {
    return {QStringLiteral("perizia.pdf"),
            QString(),
            QStringLiteral("atto.doc"),
            QStringLiteral("Perizia 2019"),
            QStringLiteral("Vecchia descrizione"),
            QStringLiteral("Atto di acquisto")};
}

}  // namespace

// QtTest runs each private slot as a test; a slot with a matching _data function runs once per row
// added there.
class TestAttachments : public QObject {
    Q_OBJECT

private slots:
    void layoutAndCaptions();
    void prefill();
    void browseCopies_data();
    void browseCopies();
    void browseCancelled();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void unreadableChoiceKeepsExistingCopy();
    void choosingTheStoredCopyItselfKeepsIt();
    void failedCopyKeepsExistingCopy_data();
    void failedCopyKeepsExistingCopy();
    void deleteIcon();
    void open_data();
    void open();
    void apply_data();
    void apply();
    void leavingWithoutApplying_data();
    void leavingWithoutApplying();
};

// Pins the sizes, captions and placement of the controls, and the order Tab visits them in.
void TestAttachments::layoutAndCaptions() {
    Fixture f;
    QCOMPARE(f.screen->windowTitle(), QStringLiteral(" Allega file"));
    QCOMPARE(f.screen->size(), QSize(634, 534));
    QCOMPARE(f.find(QStringLiteral("panContainer"))->size(), QSize(609, 503));
    QCOMPARE(f.find(QStringLiteral("imgLogo"))->size(), QSize(543, 49));
    QCOMPARE(f.find(QStringLiteral("btnAnnulla"))->size(), QSize(126, 32));
    QCOMPARE(f.find(QStringLiteral("btnApplica"))->size(), QSize(154, 32));
    QCOMPARE(f.find<QPushButton>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Annulla"));
    QCOMPARE(f.find<QPushButton>(QStringLiteral("btnApplica"))->text(),
             QStringLiteral("Applica e chiudi"));
    // "Annulla" sits left of "Applica e chiudi" at the panel's bottom right.
    QCOMPARE(f.find(QStringLiteral("btnApplica"))->geometry().right(), 608);
    // Checks that "Annulla" ends before "Applica e chiudi" begins, so the two never overlap.
    QVERIFY(f.find(QStringLiteral("btnAnnulla"))->geometry().right() <
            f.find(QStringLiteral("btnApplica"))->geometry().left());

    // Expected Tab order: for each slot its name field, "Sfoglia...", "Apri" and description, then
    // apply and cancel.
    QStringList tabOrder;
    for (int slot = 1; slot <= 3; ++slot) {
        // Prefixing a single 0 gives "01" to "03"; this holds only while slots stay below 10.
        const QString n = QStringLiteral("0%1").arg(slot);
        QCOMPARE(f.find<QLabel>(QStringLiteral("lblNomeFile") + n)->text(),
                 QStringLiteral("Nome %1\u00B0 file allegato:").arg(slot));
        QCOMPARE(f.find<QLabel>(QStringLiteral("lblDescrizione") + n)->text(),
                 QStringLiteral("Descrizione %1\u00B0 file allegato:").arg(slot));
        QCOMPARE(f.input("txtFile", slot)->size(), QSize(338, 22));
        // The name field is read-only, so a slot's name changes only through "Sfoglia..." or the
        // delete icon.
        QVERIFY(f.input("txtFile", slot)->isReadOnly());
        QCOMPARE(f.input("txtDesc", slot)->size(), QSize(552, 22));
        QCOMPARE(f.find(QStringLiteral("imgCancella") + n)->size(), QSize(22, 22));
        QCOMPARE(f.find(QStringLiteral("imgCancella") + n)->cursor().shape(),
                 Qt::PointingHandCursor);
        QCOMPARE(f.button("btnSfoglia", slot)->text(), QStringLiteral("Sfoglia..."));
        QCOMPARE(f.button("btnSfoglia", slot)->size(), QSize(86, 28));
        QCOMPARE(f.button("btnApri", slot)->text(), QStringLiteral("Apri"));
        QCOMPARE(f.button("btnApri", slot)->size(), QSize(86, 28));
        tabOrder << QStringLiteral("txtFile") + n << QStringLiteral("btnSfoglia") + n
                 << QStringLiteral("btnApri") + n << QStringLiteral("txtDesc") + n;
    }
    tabOrder << QStringLiteral("btnApplica") << QStringLiteral("btnAnnulla");

    // Walk the focus chain from the first input, keeping what Tab can reach.
    QStringList walked;
    // The focus chain is circular, so the walk starts at the first name field and stops on
    // returning to it.
    QWidget* w = f.input("txtFile", 1);
    do {
        // Labels and images lack TabFocus and drop out; the read-only name fields still count
        // because they keep Tab focus.
        if (w->focusPolicy() & Qt::TabFocus) {
            walked << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != f.input("txtFile", 1));
    QCOMPARE(walked, tabOrder);
}

// Values are trimmed on display: a name made only of blanks becomes empty, a tab after "Perizia"
// goes, and "Apri" is enabled only where a name remains, here slot 1 alone.
void TestAttachments::prefill() {
    Fixture f({QStringLiteral("  perizia.pdf "), QStringLiteral("   "), QString(),
               QStringLiteral(" Perizia\t"), QStringLiteral("Solo descrizione "), QString()});
    const QStringList names{QStringLiteral("perizia.pdf"), QString(), QString()};
    const QStringList descriptions{QStringLiteral("Perizia"), QStringLiteral("Solo descrizione"),
                                   QString()};
    for (int slot = 1; slot <= 3; ++slot) {
        QCOMPARE(f.input("txtFile", slot)->text(), names[slot - 1]);
        QCOMPARE(f.input("txtDesc", slot)->text(), descriptions[slot - 1]);
        QCOMPARE(f.button("btnApri", slot)->isEnabled(), slot == 1);
    }
    // Showing and prefilling write nothing back to the editor.
    QVERIFY(f.editor.written.isEmpty());
}

// The stored name is the chosen name trimmed: " scontrino.jpg " is stored as "scontrino.jpg",
// while the slot's input shows the name as chosen.
void TestAttachments::browseCopies_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("chosen");  // file name in a folder elsewhere
    QTest::addColumn<QString>("stored");  // its name in the attachments folder
    QTest::newRow("perizia") << 1 << QStringLiteral("perizia.pdf") << QStringLiteral("perizia.pdf");
    QTest::newRow("blanks inside")
        << 2 << QStringLiteral("atto di vendita.doc") << QStringLiteral("atto di vendita.doc");
    QTest::newRow("blanks around")
        << 3 << QStringLiteral(" scontrino.jpg ") << QStringLiteral("scontrino.jpg");
    QTest::newRow("no extension") << 1 << QStringLiteral("LEGGIMI") << QStringLiteral("LEGGIMI");
}

void TestAttachments::browseCopies() {
    QFETCH(int, slot);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    Fixture f;
    // The explicit length keeps the bytes after the embedded NUL, so only a byte-exact binary copy
    // passes.
    const QByteArray bytes("%PDF-1.4\x00\x01\xFF perizia", 18);
    writeFile(f.desktop.file(chosen), bytes);
    // The attachments folder does not exist yet, so browsing must create it.
    QVERIFY(!QFileInfo::exists(f.folder.file(QStringLiteral("Documenti_Allegati"))));

    f.browse(slot, f.desktop.file(chosen));

    QCOMPARE(f.platform.openDialogs.size(), 1);
    QCOMPARE(f.platform.openDialogs[0].title, QStringLiteral("Selezionare il file da allegare:"));
    // The filter is a single "description|pattern" pair: it opens with the all-files entry and
    // holds exactly one bar.
    QVERIFY(f.platform.openDialogs[0].filter.startsWith(QStringLiteral("Tutti i file (*.*)|")));
    QCOMPARE(f.platform.openDialogs[0].filter.count(QLatin1Char('|')), 1);
    QCOMPARE(fileBytes(f.stored(stored)), bytes);
    QCOMPARE(fileBytes(f.desktop.file(chosen)), bytes);  // the original stays
    // The folder holds the one stored file and nothing else, so no temporary file is left.
    QCOMPARE(QDir(f.stored(QString())).entryList(QDir::Files), QStringList{stored});
    QCOMPARE(f.input("txtFile", slot)->text(), chosen);
    QVERIFY(f.button("btnApri", slot)->isEnabled());
    QVERIFY(f.platform.notices.isEmpty());
    QVERIFY(f.editor.written.isEmpty());  // nothing reaches the editor before applying
}

// An empty dialog answer keeps the previous name and its "Apri" state, creates no folder and shows
// no notice.
void TestAttachments::browseCancelled() {
    Fixture f(sample());
    f.browse(1, QString());
    QCOMPARE(f.platform.openDialogs.size(), 1);
    QCOMPARE(f.input("txtFile", 1)->text(), QStringLiteral("perizia.pdf"));
    QVERIFY(f.button("btnApri", 1)->isEnabled());
    QVERIFY(!QFileInfo::exists(f.folder.file(QStringLiteral("Documenti_Allegati"))));
    QVERIFY(f.platform.notices.isEmpty());
}

// Answers go through an int column; Yes leaves the newer bytes in place, No keeps the first copy.
void TestAttachments::overwriteQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("yes replaces") << int(NoticeButton::Yes) << QByteArray("nuova copia");
    QTest::newRow("no keeps") << int(NoticeButton::No) << QByteArray("prima copia");
}

// Two sources in different folders share one file name; copies are stored by name alone, so the
// second browse, into another slot, collides with the first.
void TestAttachments::overwriteQuestion() {
    QFETCH(int, answer);
    QFETCH(QByteArray, kept);
    Fixture f;
    writeFile(f.desktop.file(QStringLiteral("a/perizia.pdf")), "prima copia");
    writeFile(f.desktop.file(QStringLiteral("b/perizia.pdf")), "nuova copia");
    f.browse(1, f.desktop.file(QStringLiteral("a/perizia.pdf")));
    // The first copy meets no existing file, so no question is asked.
    QVERIFY(f.platform.notices.isEmpty());

    f.platform.answers << NoticeButton(answer);
    f.browse(2, f.desktop.file(QStringLiteral("b/perizia.pdf")));

    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    QCOMPARE(f.platform.notices[0].text, kOverwrite);
    // The buttons are compared as the OR of the Yes and No flags.
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Yes) | int(NoticeButton::No));
    QCOMPARE(fileBytes(f.stored(QStringLiteral("perizia.pdf"))), kept);
    // After either answer the slot shows the name and can be opened, since a file by that name
    // exists.
    QCOMPARE(f.input("txtFile", 2)->text(), QStringLiteral("perizia.pdf"));
    QVERIFY(f.button("btnApri", 2)->isEnabled());
}

// The "sparito" source is never created, so reading fails only after Yes has been given.
void TestAttachments::unreadableChoiceKeepsExistingCopy() {
    // Saying Yes to the overwrite question must not cost the old copy when the new one cannot
    // be read.
    Fixture f;
    writeFile(f.stored(QStringLiteral("perizia.pdf")), "copia esistente");
    f.platform.answers << NoticeButton::Yes;
    f.browse(1, f.desktop.file(QStringLiteral("sparito/perizia.pdf")));
    QCOMPARE(f.platform.noticeTexts(), QStringList{kOverwrite});
    QCOMPARE(fileBytes(f.stored(QStringLiteral("perizia.pdf"))), QByteArray("copia esistente"));
    // Besides the old bytes surviving, the listing shows no extra file beside it.
    QCOMPARE(QDir(f.stored(QString())).entryList(QDir::Files),
             QStringList{QStringLiteral("perizia.pdf")});
    QCOMPARE(f.input("txtFile", 1)->text(), QStringLiteral("perizia.pdf"));
}

// Source and target are the same path: the question is still asked, and after Yes the content must
// stay as it was.
void TestAttachments::choosingTheStoredCopyItselfKeepsIt() {
    Fixture f;
    writeFile(f.stored(QStringLiteral("perizia.pdf")), "copia esistente");
    f.platform.answers << NoticeButton::Yes;
    f.browse(3, f.stored(QStringLiteral("perizia.pdf")));
    QCOMPARE(f.platform.noticeTexts(), QStringList{kOverwrite});
    QCOMPARE(fileBytes(f.stored(QStringLiteral("perizia.pdf"))), QByteArray("copia esistente"));
    QCOMPARE(f.input("txtFile", 3)->text(), QStringLiteral("perizia.pdf"));
}

// One row per entry of kWriteFaults, one read fault on the source, two rows with a link as the
// target, and a control row where the copy succeeds.
void TestAttachments::failedCopyKeepsExistingCopy_data() {
    QTest::addColumn<std::optional<Fault>>("fault");  // none: nothing injected
    QTest::addColumn<QString>("atTarget");            // "file", "link" or "dangling link"
    const QString file = QStringLiteral("file");
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << std::optional(fault) << file;
    }
    QTest::newRow("source unreadable") << std::optional(Fault::Read) << file;
    // A link placed in the folder is a target that cannot be written, whether it leads to a
    // file or to none.
    QTest::newRow("link") << std::optional<Fault>() << QStringLiteral("link");
    QTest::newRow("dangling link") << std::optional<Fault>() << QStringLiteral("dangling link");
    QTest::newRow("control: nothing fails") << std::optional<Fault>() << file;
}

// Yes to the overwrite question, then a copy that fails at one step: silent, the slot keeps
// the name, the copy already there stays byte for byte and nothing is left beside it.
void TestAttachments::failedCopyKeepsExistingCopy() {
    QFETCH(std::optional<Fault>, fault);
    QFETCH(QString, atTarget);
    // Every row but the control expects the copy to fail: either a fault is injected or the target
    // is a link.
    const bool fails = fault || atTarget != QLatin1String("file");
    Fixture f;
    const QByteArray earlier("copia esistente");
    const QString outside = f.desktop.file(QStringLiteral("fuori/relazione.pdf"));
    const QString stored = f.stored(QStringLiteral("perizia.pdf"));
    if (atTarget == QLatin1String("file")) {
        writeFile(stored, earlier);
    } else {
        // Link rows build the folder by hand and put a link at the stored name; for the dangling
        // link the outside file is never written.
        QVERIFY(QDir().mkpath(f.stored(QString())));
        if (atTarget == QLatin1String("link")) {
            writeFile(outside, earlier);
        }
        QVERIFY(QFile::link(outside, stored));
    }
    // Longer than the 1000 bytes a short write lets through.
    QByteArray fresh;
    // char(i * 7) wraps modulo 256, for example i = 37 gives 259, stored as 3, so the content
    // differs from the earlier copy well past the first 1000 bytes.
    for (int i = 0; i < 8000; ++i) {
        fresh += char(i * 7);
    }
    writeFile(f.desktop.file(QStringLiteral("nuova/perizia.pdf")), fresh);
    // Snapshot of the folder, so any file a failed copy leaves behind shows up afterwards.
    const QStringList before = filesIn(f.stored(QString()));
    f.platform.answers << NoticeButton::Yes;
    {
        // Scoped to this block, so the fault is active only during browsing and is gone before the
        // checks read any file.
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, 1000);
        }
        f.browse(1, f.desktop.file(QStringLiteral("nuova/perizia.pdf")));
    }

    // The question is asked only over a file; a link ends the command before it.
    QCOMPARE(f.platform.noticeTexts(),
             atTarget == QLatin1String("file") ? QStringList{kOverwrite} : QStringList());
    // Failed or not, the slot keeps the name, because a file by that name is still stored.
    QCOMPARE(f.input("txtFile", 1)->text(), QStringLiteral("perizia.pdf"));
    QVERIFY(f.button("btnApri", 1)->isEnabled());
    // No leftovers and an unchanged listing together mean the failed copy left the folder exactly
    // as before.
    QCOMPARE(leftoverFiles(f.stored(QString()), before), QStringList());
    QCOMPARE(filesIn(f.stored(QString())), before);
    if (atTarget == QLatin1String("file")) {
        QCOMPARE(fileBytes(stored), fails ? earlier : fresh);
    } else {
        // The link stays a link to the same target; the file it leads to keeps its bytes or is
        // still missing.
        QVERIFY(QFileInfo(stored).isSymLink());
        QCOMPARE(QFileInfo(stored).symLinkTarget(), outside);
        QCOMPARE(fileBytes(outside),
                 atTarget == QLatin1String("link") ? earlier : QByteArray("<missing>"));
    }
}

// The delete icon clears only the name: the description, the file on disk and the other slots
// stay, and applying then writes an empty name at index 0 with the description at index 3 kept.
void TestAttachments::deleteIcon() {
    Fixture f(sample());
    writeFile(f.stored(QStringLiteral("perizia.pdf")), "perizia");
    f.click(QStringLiteral("imgCancella01"));
    QCOMPARE(f.input("txtFile", 1)->text(), QString());
    QVERIFY(!f.button("btnApri", 1)->isEnabled());
    QCOMPARE(f.input("txtDesc", 1)->text(), QStringLiteral("Perizia 2019"));
    QCOMPARE(fileBytes(f.stored(QStringLiteral("perizia.pdf"))), QByteArray("perizia"));
    QCOMPARE(f.input("txtFile", 3)->text(), QStringLiteral("atto.doc"));  // other slots untouched

    f.click(QStringLiteral("btnApplica"));
    QCOMPARE(f.editor.written.size(), 1);
    QCOMPARE(f.editor.written[0][0], QString());
    QCOMPARE(f.editor.written[0][3], QStringLiteral("Perizia 2019"));
}

// Expected is the full path, quoted, as handed to the shell; the name is trimmed before joining,
// and names that leave the attachments folder open nothing.
void TestAttachments::open_data() {
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("name");      // in the slot's input
    QTest::addColumn<QString>("expected");  // handed to the shell; empty: nothing opened
    const QString plain = QStringLiteral("/opt/Vantorio/");
    const QString blanks = QStringLiteral("/home/anna/I miei programmi/Vantorio/");
    QTest::newRow("plain") << plain << QStringLiteral("perizia.pdf")
                           << QStringLiteral("\"/opt/Vantorio/Documenti_Allegati/perizia.pdf\"");
    QTest::newRow("blanks in folder and name")
        << blanks << QStringLiteral("  atto di vendita.doc ")
        << QStringLiteral(
               "\"/home/anna/I miei programmi/Vantorio/Documenti_Allegati/atto di vendita.doc\"");
    // Names stored by other means must not reach outside the attachments folder.
    QTest::newRow("parent folder") << plain << QStringLiteral("../unins000.dll") << QString();
    QTest::newRow("absolute path") << plain << QStringLiteral("/etc/passwd") << QString();
    // Trimmed, " .. " becomes "..", the parent folder itself.
    QTest::newRow("dot dot") << plain << QStringLiteral(" .. ") << QString();
    QTest::newRow("sub folder") << plain << QStringLiteral("altro/perizia.pdf") << QString();
}

// The folder changes after the screen is built, so the open path must be formed at click time.
void TestAttachments::open() {
    QFETCH(QString, programFolder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Fixture f;
    f.platform.folder = programFolder;
    // Names set this way skip the file dialog, and "Apri" stays enabled even for rejected names;
    // the refusal happens on the click, silently.
    f.screen->setAllegati({QString(), name, QString(), QString(), QString(), QString()});
    QVERIFY(f.button("btnApri", 2)->isEnabled());
    QTest::mouseClick(f.button("btnApri", 2), Qt::LeftButton);
    QCOMPARE(f.platform.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
    QVERIFY(f.platform.notices.isEmpty());
}

// The mode is trimmed but case-sensitive; any other mode writes nothing and leaves the screen
// open.
void TestAttachments::apply_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("writes");
    QTest::newRow("euro_01") << QStringLiteral("euro_01") << true;
    QTest::newRow("euro_01 with blanks") << QStringLiteral("  euro_01 ") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other word") << QStringLiteral("avvio") << false;
    QTest::newRow("other case") << QStringLiteral("EURO_01") << false;
}

void TestAttachments::apply() {
    QFETCH(QString, mode);
    QFETCH(bool, writes);
    Fixture f(sample());
    // Replaces the fixture's "euro_01" with the row's mode.
    f.screen->setModalita(mode);
    writeFile(f.desktop.file(QStringLiteral("moneta.jpg")), "jpeg");
    f.browse(2, f.desktop.file(QStringLiteral("moneta.jpg")));
    f.input("txtDesc", 2)->setText(QStringLiteral("  Foto del rovescio  "));
    f.input("txtDesc", 3)->clear();

    f.click(QStringLiteral("btnApplica"));

    if (!writes) {
        QVERIFY(f.editor.written.isEmpty());
        QVERIFY(f.screen->isVisible());
        return;
    }
    // Applying writes once: names as shown, descriptions trimmed, a cleared description empty, and
    // the screen closes as Accepted.
    QCOMPARE(f.editor.written.size(), 1);
    const Allegati expected{QStringLiteral("perizia.pdf"),       QStringLiteral("moneta.jpg"),
                            QStringLiteral("atto.doc"),          QStringLiteral("Perizia 2019"),
                            QStringLiteral("Foto del rovescio"), QString()};
    QCOMPARE(f.editor.written[0], expected);
    QVERIFY(!f.screen->isVisible());
    QCOMPARE(f.screen->result(), int(QDialog::Accepted));
}

// Escape is expected not to close the screen, unlike a plain dialog.
void TestAttachments::leavingWithoutApplying_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Annulla") << QStringLiteral("annulla") << true;
    QTest::newRow("window closed") << QStringLiteral("close") << true;
    QTest::newRow("Escape ignored") << QStringLiteral("escape") << false;
}

// However the screen is left, the editor gets nothing, its values stay those of sample(), and the
// copy already made stays on disk.
void TestAttachments::leavingWithoutApplying() {
    QFETCH(QString, how);
    QFETCH(bool, closes);
    Fixture f(sample());
    writeFile(f.desktop.file(QStringLiteral("nuovo.pdf")), "nuovo");
    f.browse(1, f.desktop.file(QStringLiteral("nuovo.pdf")));
    f.input("txtDesc", 1)->setText(QStringLiteral("Cambiata"));

    if (how == QLatin1String("annulla")) {
        f.click(QStringLiteral("btnAnnulla"));
    } else if (how == QLatin1String("close")) {
        f.screen->close();
    } else {
        // Escape is sent to a description field, which holds focus when the key arrives.
        QTest::keyClick(f.input("txtDesc", 1), Qt::Key_Escape);
    }

    QCOMPARE(f.screen->isVisible(), !closes);
    QVERIFY(f.editor.written.isEmpty());
    QCOMPARE(f.editor.values, sample());
    // The copy made by "Sfoglia..." stays whatever happens to the screen.
    QCOMPARE(fileBytes(f.stored(QStringLiteral("nuovo.pdf"))), QByteArray("nuovo"));
}

// Builds the application and runs every test slot; the moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
