/*
 * Edits the three attachments of the record shown in the editor, each made of a file name and a
 * description. The constructor builds three identical slots, fixes the Tab order and loads
 * editor_.attachments(). Sfoglia sets the slot's name at once, then copies the chosen file into
 * the attachments folder, asking first before it replaces a file of the same name. Apri opens the
 * named file from that folder. Applica writes the six trimmed values back only when modalita_
 * holds the mode word. isBareName guards every copy and every open, so no path built from a record
 * ever leaves the folder.
 */
#include "AllegaCartella.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Art.h"
#include "DiskIo.h"
#include "FixedDialog.h"
#include "Guard.h"
#include "OpenURL.h"
#include "Platform.h"
#include "Scheda.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

// Must equal the word the editor passes to setModalita; with any other word, Applica neither
// writes nor closes.
const QString kModeWord = QStringLiteral("euro_01");
const QString kOverwrite = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso "
    "nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
const QString kDialogTitle = QStringLiteral("Selezionare il file da allegare:");
// "*" rather than "*.*": names without a dot are files too.
const QString kDialogFilter = QStringLiteral("Tutti i file (*.*)|*");

// Top colour of each slot's gradient, which fades to white.
const QColor kSlotTop(0xA8, 0xCA, 0xE5);
// Grey text marks the file names as not directly editable.
const QColor kFileText(0x80, 0x80, 0x80);

// Indexes into Allegati: the three names, then the three descriptions.
constexpr std::size_t kFirstDescription = 3;

// Object names count from 1: slot 2 with prefix "txtFile" gives "txtFile03".
QString slotName(const char* prefix, int slot) {
    return QLatin1String(prefix) + QStringLiteral("0%1").arg(slot + 1);
}

// A name that stays inside the attachments folder: no folder part, not "." or "..". Records
// written elsewhere, or files with odd names, must not make the screen copy or open outside it.
bool isBareName(const QString& name) {
    // Separators are normalised first, so a native separator in the name also counts as a folder
    // part. "scan.pdf" passes, while "sub/scan.pdf", "." and the empty name fail.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !QDir::fromNativeSeparators(name).contains(QLatin1Char('/'));
}

// Replaces target with a copy of source. The old target stays whole until the new copy is
// complete, so a source that cannot be read never costs the attachment already there; a file
// chosen from the attachments folder itself is left alone, and a link at target is not followed.
bool copyReplacing(const QString& source, const QString& target) {
    // canonicalFilePath resolves links and is empty for a file that does not exist, so a source
    // that has vanished gives false. A source that is the target itself, which happens when the
    // file was chosen from the attachments folder, also gives false and leaves the file untouched.
    const QString sourcePath = QFileInfo(source).canonicalFilePath();
    if (sourcePath.isEmpty() || sourcePath == QFileInfo(target).canonicalFilePath()) {
        return false;
    }
    QFile in(sourcePath);
    // Each early return below leaves out without a commit.
    ReplacingFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open()) {
        return false;
    }
    // Copies in blocks of 1 << 20 = 1,048,576 bytes. The buffer is allocated once and left
    // uninitialized because each read fills it.
    constexpr qint64 kBlock = 1 << 20;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got =
            diskio::faultHere(diskio::Step::Read) ? -1 : in.read(block.data(), kBlock);
        if (got < 0) {
            return false;  // out is dropped with what it holds
        }
        if (got == 0) {
            break;
        }
        // A failed write ends the copy, and the target keeps its old content.
        if (!out.write(block.constData(), got)) {
            return false;
        }
    }
    // Success needs a source without errors and a commit that succeeds; only the commit makes the
    // new copy take the target's place.
    return in.error() == QFileDevice::NoError && out.commit();
}

}  // namespace

// Does not create the folder; btnSfogliaClick does that with mkpath before copying.
QString attachmentsFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("Documenti_Allegati/");
}

TfrmAllegaCartella::TfrmAllegaCartella(Platform& platform, RecordEditor& editor, QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor) {
    setObjectName(QStringLiteral("frmAllegaCartella"));
    leaveByOwnButtonsOnly(this);
    setWindowTitle(QStringLiteral(" Allega file"));
    QWidget* panel = setUpFixedDialog(this, {634, 534}, {609, 503}, QColor(0xEB, 0xE9, 0xE9),
                                      Qt::white, platform_.availableSize());

    addBox(panel, "shpSfondo", {0, 0, 609, 431}, Qt::white);
    addPicture(panel, "imgLogo", "allega_banner", {33, 8, 543, 49});
    for (int slot = 0; slot < 3; ++slot) {
        // Slots are 119 units apart from 64, so their tops are 64, 183 and 302. Each slot box is
        // 113 high, which leaves 6 units between slots.
        buildSlot(panel, slot, 64 + slot * 119);
    }

    btnAnnulla_ = new QPushButton(QStringLiteral("Annulla"), panel);
    btnAnnulla_->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla_->setGeometry(319, 451, 126, 32);
    btnApplica_ = new QPushButton(QStringLiteral("Applica e chiudi"), panel);
    btnApplica_->setObjectName(QStringLiteral("btnApplica"));
    btnApplica_->setGeometry(455, 451, 154, 32);
    for (QPushButton* button : {btnAnnulla_, btnApplica_}) {
        button->setFont(verdana(10, true));
        // With auto-default off, Enter in a description input does not press either button.
        button->setAutoDefault(false);
    }
    connect(btnAnnulla_, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    connect(btnApplica_, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);

    // Tab order runs through each slot's file name, Sfoglia, Apri and description, then Applica
    // and finally Annulla. The delete picture is left out of the chain.
    QWidget* previous = nullptr;
    for (const Slot& s : slots_) {
        for (QWidget* w : {static_cast<QWidget*>(s.file), static_cast<QWidget*>(s.sfoglia),
                           static_cast<QWidget*>(s.apri), static_cast<QWidget*>(s.desc)}) {
            if (previous) {
                setTabOrder(previous, w);
            }
            previous = w;
        }
    }
    setTabOrder(previous, btnApplica_);
    setTabOrder(btnApplica_, btnAnnulla_);

    // The screen starts from the editor's current values; setAllegati trims them.
    setAllegati(editor_.attachments());
}

void TfrmAllegaCartella::buildSlot(QWidget* panel, int slot, int top) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Slot 0 gives "1" followed by a degree sign, used in both captions.
    const QString number = QString::number(slot + 1) + QChar(0x00B0);

    auto* box = new Box(kSlotTop, panel);
    box->setObjectName(slotName("shpFile", slot));
    box->setGradient(kSlotTop, Qt::white);
    box->setGeometry(16, top, 577, 113);

    const QFont captionFont = verdana(9, true);
    auto* lblNome = new QLabel(QStringLiteral("Nome %1 file allegato:").arg(number), box);
    lblNome->setObjectName(slotName("lblNomeFile", slot));
    lblNome->setFont(captionFont);
    lblNome->move(12, 6);

    s.file = new QLineEdit(box);
    s.file->setObjectName(slotName("txtFile", slot));
    // Read-only, so the name changes only through Sfoglia, the delete picture or setAllegati.
    s.file->setReadOnly(true);
    s.file->setFont(verdana(10, true));
    QPalette grey = s.file->palette();
    grey.setColor(QPalette::Text, kFileText);
    s.file->setPalette(grey);
    s.file->setGeometry(12, 26, 338, 22);
    // textChanged also fires for text the program sets, so Apri follows setAllegati and Sfoglia as
    // well as the delete picture.
    connect(s.file, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });

    s.cancella = new PictureButton(art("allega_cancella"), box);
    s.cancella->setObjectName(slotName("imgCancella", slot));
    s.cancella->setGeometry(356, 26, 22, 22);
    connect(s.cancella, &PictureButton::clicked, this, [this, slot] { imgCancellaClick(slot); });

    s.sfoglia = new QPushButton(QStringLiteral("Sfoglia..."), box);
    s.sfoglia->setObjectName(slotName("btnSfoglia", slot));
    s.sfoglia->setGeometry(386, 23, 86, 28);
    connect(s.sfoglia, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });

    s.apri = new QPushButton(QStringLiteral("Apri"), box);
    s.apri->setObjectName(slotName("btnApri", slot));
    s.apri->setGeometry(478, 23, 86, 28);
    // Stays disabled until txtFileChange sees a name that is not empty.
    s.apri->setEnabled(false);
    connect(s.apri, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
    for (QPushButton* button : {s.sfoglia, s.apri}) {
        button->setFont(verdana(9, false));
        button->setAutoDefault(false);
    }

    auto* lblDesc = new QLabel(QStringLiteral("Descrizione %1 file allegato:").arg(number), box);
    lblDesc->setObjectName(slotName("lblDescrizione", slot));
    lblDesc->setFont(captionFont);
    lblDesc->move(12, 56);

    s.desc = new QLineEdit(box);
    s.desc->setObjectName(slotName("txtDesc", slot));
    s.desc->setFont(verdana(12, true));
    s.desc->setGeometry(12, 76, 552, 22);
}

void TfrmAllegaCartella::setAllegati(const Allegati& values) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Indexes 0 to 2 of values hold the names; kFirstDescription + i, that is 3 to 5, hold the
        // descriptions.
        slots_[i].file->setText(trimControl(values[i]));
        slots_[i].desc->setText(trimControl(values[kFirstDescription + i]));
    }
}

void TfrmAllegaCartella::txtFileChange(int slot) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    // A name that trimControl reduces to nothing leaves Apri disabled.
    s.apri->setEnabled(!trimControl(s.file->text()).isEmpty());
}

void TfrmAllegaCartella::imgCancellaClick(int slot) {
    // Only the reference goes; the copy in the attachments folder may serve other records.
    slots_[static_cast<std::size_t>(slot)].file->clear();
}

void TfrmAllegaCartella::btnSfogliaClick(int slot) {
    guarded(platform_, this, [this, slot] {
        const QString chosen =
            platform_.openFileName(this, {kDialogTitle, kDialogFilter, {}, true});
        if (chosen.isEmpty()) {
            return;
        }
        const QString name = QFileInfo(chosen).fileName();
        // The slot takes the name even when the copy below fails, is declined or is refused by
        // isBareName.
        slots_[static_cast<std::size_t>(slot)].file->setText(name);

        const QString folder = attachmentsFolder(platform_.programFolder());
        // If the folder cannot be created, the command ends silently with the name already in the
        // slot.
        if (!QDir().mkpath(folder)) {
            return;
        }
        // The stored name is trimmed by Applica, so the copy is made under that same trimmed name;
        // Apri looks it up the same way.
        const QString bare = trimControl(name);
        if (!isBareName(bare)) {
            return;
        }
        const QString target = folder + bare;
        // A link placed in the folder is a target that cannot be written: the copy fails
        // before any question, and silently, as failed copies do.
        if (diskio::isSymLink(target)) {
            return;
        }
        // The question comes only when a file of that name exists. No keeps the old file, though
        // the slot already shows the name.
        if (QFileInfo::exists(target) &&
            platform_.notice(this, NoticeKind::Question, kOverwrite,
                             int(NoticeButton::Yes) | int(NoticeButton::No)) == NoticeButton::No) {
            return;
        }
        // The result is discarded: success and failure end the same way.
        copyReplacing(chosen, target);  // a failed copy ends the command silently
    });
}

void TfrmAllegaCartella::btnApriClick(int slot) {
    const QString name = trimControl(slots_[static_cast<std::size_t>(slot)].file->text());
    // An empty name, or one carrying a folder part, opens nothing.
    if (!isBareName(name)) {
        return;
    }
    TMisc::Open(platform_, QLatin1Char('"') + attachmentsFolder(platform_.programFolder()) + name +
                               QLatin1Char('"'));
}

void TfrmAllegaCartella::btnApplicaClick() {
    // Compared after trimControl, so surrounding blanks in the mode word do not matter.
    if (trimControl(modalita_) != kModeWord) {
        return;
    }
    Allegati values;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        values[i] = trimControl(slots_[i].file->text());
        values[kFirstDescription + i] = trimControl(slots_[i].desc->text());
    }
    // The editor marks its record modified only when these values differ from its own.
    editor_.setAttachments(values);
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick() {
    reject();
}

void TfrmAllegaCartella::showEvent(QShowEvent* event) {
    // Centred on the screen size reported by the platform before the base show runs.
    centreOnScreen(this, platform_.screenSize());
    QDialog::showEvent(event);
}
