// The slide show driven tick by tick: the catalogue and photos are real files in a throw-away
// program folder, the editor is a small fake that only names the catalogue.

#include <QtTest>

#include <functional>
#include <utility>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "Foto.h"
#include "RecordEditor.h"
#include "Scheda.h"
#include "Slideshow_Euro_01.h"
#include "Widgets.h"

namespace {

// Exact text of the notice for a catalogue with no records; the tests compare it character by
// character with what the screen raises.
const QString kEmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Exact text of the access-error notice, compared verbatim, with the "\n\r\n\r" breaks included.
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");

// The scripted platform, plus a hook that runs once while the next notice is still open (a real
// notice is a modal loop in which timer ticks and clicks keep arriving).
class HookPlatform final : public Platform {
public:
    // Only a reference is kept, so the fake must outlive this object; in Fixture the fake is
    // declared just before it, so it is built first and destroyed after.
    explicit HookPlatform(FakePlatform& inner) : inner_(inner) {}
    using Platform::notice;
    // Gets the scripted answer from the fake, which also records the notice, then runs the hook
    // while the caller is still blocked inside notice, as it would be inside a modal loop.
    NoticeButton notice(QWidget* parent, NoticeKind kind, const QString& text,
                        NoticeButtons buttons) override {
        const NoticeButton answer = inner_.notice(parent, kind, text, buttons);
        if (whileOpen) {
            // Once only: the hook may itself cause notices.
            const std::function<void()> hook = std::exchange(whileOpen, nullptr);
            hook();
        }
        return answer;
    }
    // The remaining overrides forward unchanged to the fake, so file dialogs, time, screen size
    // and program folder are all scripted there.
    QString openFileName(QWidget* parent, const FileDialogSpec& d) override {
        return inner_.openFileName(parent, d);
    }
    QString saveFileName(QWidget* parent, const FileDialogSpec& d) override {
        return inner_.saveFileName(parent, d);
    }
    void shellOpen(const QString& command) override { inner_.shellOpen(command); }
    QDateTime now() const override { return inner_.now(); }
    QSize screenSize() const override { return inner_.screenSize(); }
    QString programFolder() const override { return inner_.programFolder(); }

    // Set by a test just before the tick that should raise a notice; left empty, notices return at
    // once.
    std::function<void()> whileOpen;

private:
    FakePlatform& inner_;
};

// A generated test photo, which shown() recognises by both size and centre colour.
struct Photo {
    QSize size;
    QColor colour;
};

// Photo letters of the tables: R, G, B are pictures of their own size and colour.
Photo photoFor(QChar letter) {
    // Any letter but R and G, B included, gives the blue picture; the shapes 2:1, 1:1 and 1:2 let
    // the fitting checks tell the three apart.
    switch (letter.unicode()) {
        case 'R':
            return {{100, 50}, QColor(220, 20, 20)};
        case 'G':
            return {{200, 200}, QColor(20, 200, 20)};
        default:
            return {{300, 600}, QColor(20, 20, 220)};
    }
}

QImage solid(const Photo& photo) {
    // A single colour fills the whole image, so the centre pixel that shown() samples carries it.
    QImage image(photo.size, QImage::Format_RGB32);
    image.fill(photo.colour);
    return image;
}

// A tolerance of 15 per channel absorbs small shifts from saving, loading and scaling; 220 read
// back as 207 still matches, 204 does not.
bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 &&
           qAbs(a.blue() - b.blue()) < 16;
}

// Records are written back to back as the raw bytes of TSchedaMoneta, field 0 set to "Moneta n"; a
// count of 0 leaves an existing file truncated to empty.
void writeRecords(const QString& path, int count) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int n = 1; n <= count; ++n) {
        TSchedaMoneta record;
        setFieldText(record, 0, QStringLiteral("Moneta %1").arg(n));
        QCOMPARE(file.write(reinterpret_cast<const char*>(&record), sizeof record),
                 qint64(sizeof record));
    }
}

// A program folder with catalogue "Monete" of `records` records (-1: no file at all) and the
// show on it, not yet shown.
struct Fixture {
    // Members are built in declaration order, and the fake, the catalogue path and the screen all
    // need the folder, so it must stay first.
    TestFolder folder;
    FakePlatform fake{folder.path()};
    HookPlatform platform{fake};
    FakeRecordEditor editor;
    // The screen gets the hook platform, so every notice it raises is scripted and recorded by
    // fake.
    TfrmSlideshow_Euro_01 screen{platform, editor};
    QString catalogue = folder.file(QStringLiteral("Monete.num"));

    explicit Fixture(int records) {
        // The fake editor only names the catalogue; the path is set even when records is -1 and no
        // file is written.
        editor.current = {catalogue, QStringLiteral("Monete"), 1};
        if (records >= 0) {
            writeRecords(catalogue, records);
        }
    }
    // The timer only starts once the screen is shown, so tests call this before any tick.
    void open() {
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }
    template <typename T = QWidget>
    T* find(const char* name) const {
        // Looks a child up by object name; returns null if none has that name and type.
        return screen.findChild<T*>(QLatin1String(name));
    }
    PictureView* picture() const { return find<PictureView>("imgFoto"); }
    // The waiting picture lives in the hidden view imgBianco; shown() compares imgFoto's image
    // with it.
    QImage waiting() const { return find<PictureView>("imgBianco")->image(); }
    QString counter() const { return find<QLabel>("lblPosizione")->text(); }
    // Where the photo of a record would be; used to plant a file that is not a picture.
    QString photoFile(int position) const {
        return FileFoto(folder.path(), QStringLiteral("Monete"), position);
    }
    // 'W' for the waiting picture, the photo's letter, or '#' for anything else.
    QChar shown() const {
        // Checked in order: equal to the waiting picture, then exact size plus centre colour; a
        // 200 x 200 image with a centre near (20, 200, 20) gives 'G', a green image of any other
        // size gives '#'.
        const QImage image = picture()->image();
        if (image == waiting()) {
            return QLatin1Char('W');
        }
        for (QChar letter : {QLatin1Char('R'), QLatin1Char('G'), QLatin1Char('B')}) {
            const Photo photo = photoFor(letter);
            if (image.size() == photo.size &&
                near(image.pixelColor(image.width() / 2, image.height() / 2), photo.colour)) {
                return letter;
            }
        }
        return QLatin1Char('#');
    }
};

}  // namespace

class TestSlideshow : public QObject {
    Q_OBJECT

private slots:
    void screenOnOpening();
    void firstStepComesFromTheTimer();
    void steps_data();
    void steps();
    void photoIsReadAgainOnEachTurn();
    void emptyCatalogueEndsTheShow_data();
    void emptyCatalogueEndsTheShow();
    void accessErrorKeepsPictureAndGoesOn();
    void noticesDoNotPileUp_data();
    void noticesDoNotPileUp();
    void clickEndsTheShow_data();
    void clickEndsTheShow();
};

void TestSlideshow::screenOnOpening() {
    // The C locale is made default before the fixture is built, and a comma is expected just
    // after, so building the fixture must change the default locale.
    QLocale::setDefault(QLocale::c());
    Fixture f(2);
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // A leading space, then the catalogue name taken from the editor.
    QCOMPARE(f.screen.windowTitle(), QStringLiteral(" Slide Show Monete"));
    QVERIFY(f.screen.windowState() & Qt::WindowMaximized);
    QCOMPARE(f.screen.timer().interval(), 6000);
    QVERIFY(!f.screen.timer().isSingleShot());
    QVERIFY(!f.screen.timer().isActive());  // stopped until the screen is shown

    f.open();
    QVERIFY(f.screen.timer().isActive());
    QCOMPARE(f.counter(), QString());
    QCOMPARE(f.shown(), QLatin1Char('W'));
    // The waiting picture's own size, before it is fitted into the view.
    QCOMPARE(f.waiting().size(), QSize(682, 485));
    for (const char* hidden : {"lblPosizione", "cmdAvanti", "imgBianco"}) {
        QVERIFY2(f.find(hidden)->isHidden(), hidden);
    }
    // The 1920 x 1080 screen less 60 and 90, centred in the window.
    auto* panel = f.find("panContainer");
    // 1920 - 60 = 1860 and 1080 - 90 = 990.
    QCOMPARE(panel->size(), QSize(1860, 990));
    QCOMPARE(f.picture()->geometry(), QRect(0, 0, 1860, 990));
    QWidget* window = panel->parentWidget();
    QCOMPARE(panel->geometry().center(), window->rect().center());
    // The waiting picture is enlarged to the largest size that fits, proportions kept.
    QCOMPARE(f.picture()->pictureRect(), QRect(234, 0, 1392, 990));

    const QImage look = window->grab().toImage();
    // Samples the grabbed window near its top and bottom edges against the expected background
    // colours.
    QVERIFY(near(look.pixelColor(4, 1), QColor(0x46, 0x82, 0xB4)));
    QVERIFY(near(look.pixelColor(4, look.height() - 2), Qt::white));

    // The hidden button is the step itself.
    f.find<QPushButton>("cmdAvanti")->click();
    QCOMPARE(f.counter(), QStringLiteral("1"));
}

void TestSlideshow::firstStepComesFromTheTimer() {
    Fixture f(1);
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 1, solid(photoFor('G'))));
    f.open();
    // 5000 ms is under the 6000 ms interval, so nothing has stepped yet; the wait below allows up
    // to 3000 ms more for the first tick.
    QTest::qWait(5000);
    QCOMPARE(f.counter(), QString());
    QCOMPARE(f.shown(), QLatin1Char('W'));
    QTRY_COMPARE_WITH_TIMEOUT(f.counter(), QStringLiteral("1"), 3000);
    QCOMPARE(f.shown(), QLatin1Char('G'));
}

void TestSlideshow::steps_data() {
    // Each row plants one record per letter of photos, then ticks once per letter of pictures.
    QTest::addColumn<QString>("photos");  // per record: R/G/B a photo, '-' none, '?' not a picture
    QTest::addColumn<QString>("pictures");  // shown after each tick
    QTest::addColumn<QStringList>("counters");
    const auto row = [](const char* name, const char* photos, const char* pictures,
                        const char* counters) {
        QTest::newRow(name) << QString::fromLatin1(photos) << QString::fromLatin1(pictures)
                            << QString::fromLatin1(counters).split(QLatin1Char(' '));
    };
    // Three records: R, then W for the record with no photo, then B; the fourth tick shows counter
    // 0 and keeps B, then the cycle restarts with R and W.
    row("photos of 1 and 3 of three, rewind keeps 3", "R-B", "RWBBRW", "1 2 3 0 1 2");
    row("one record", "G", "GGGG", "1 0 1 0");
    // A file that cannot be read as a picture is shown as the waiting picture, like a missing
    // photo.
    row("file that is not a picture", "R?", "RWWR", "1 2 0 1");
    // With no photo folder at all, the check after the ticks still expects the folder to exist, so
    // the show creates it.
    row("no photo folder", "--", "WWWW", "1 2 0 1");
}

void TestSlideshow::steps() {
    QFETCH(QString, photos);
    QFETCH(QString, pictures);
    QFETCH(QStringList, counters);
    Fixture f(int(photos.size()));
    for (int n = 1; n <= photos.size(); ++n) {
        const QChar kind = photos.at(n - 1);
        if (kind == QLatin1Char('?')) {
            // ScriviFoto is not used here, so the photo folder is made by hand before the
            // unreadable file is written.
            QVERIFY(QDir().mkpath(photoFolder(f.folder.path())));
            QFile garbage(f.photoFile(n));
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write("not a picture at all");
        } else if (kind != QLatin1Char('-')) {
            QVERIFY(
                ScriviFoto(f.folder.path(), QStringLiteral("Monete"), n, solid(photoFor(kind))));
        }
    }
    // Catalogue bytes before the show, compared at the end to prove nothing was written.
    const QByteArray before = [&] {
        QFile file(f.catalogue);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    f.open();

    QString seen;
    QStringList seenCounters;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // Ticks are driven directly rather than waiting 6000 ms for the timer.
        f.screen.TimerTimer();
        seen += f.shown();
        seenCounters << f.counter();
    }
    QCOMPARE(seen, pictures);
    QCOMPARE(seenCounters, counters);
    QVERIFY(QFileInfo(photoFolder(f.folder.path())).isDir());
    QVERIFY(f.fake.notices.isEmpty());
    QCOMPARE(f.editor.writes, 0);
    QFile file(f.catalogue);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);  // the show only reads
}

void TestSlideshow::photoIsReadAgainOnEachTurn() {
    Fixture f(1);
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 1, solid(photoFor('R'))));
    f.open();
    f.screen.TimerTimer();
    QCOMPARE(f.shown(), QLatin1Char('R'));
    // A 100 x 50 photo is enlarged to the full width, proportions kept.
    QCOMPARE(f.picture()->pictureRect(), QRect(0, 30, 1860, 930));

    // The photo is replaced while R is still displayed.
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 1, solid(photoFor('G'))));
    f.screen.TimerTimer();  // rewind only
    QCOMPARE(f.shown(), QLatin1Char('R'));
    // The next turn reads the file again and shows the new picture.
    f.screen.TimerTimer();
    QCOMPARE(f.shown(), QLatin1Char('G'));
    // 200 x 200 is bounded by height 990, and (1860 - 990) / 2 = 435.
    QCOMPARE(f.picture()->pictureRect(), QRect(435, 0, 990, 990));
}

void TestSlideshow::emptyCatalogueEndsTheShow_data() {
    QTest::addColumn<int>("records");  // -1: no catalogue file
    QTest::addColumn<bool>("removeAfterFirstTick");
    QTest::addColumn<int>("answer");
    // The scripted answer varies per row but the outcome does not: Ok and Cancel both end the
    // show.
    QTest::newRow("empty file") << 0 << false << int(NoticeButton::Ok);
    // Checks at the end expect the missing catalogue to exist afterwards with size 0.
    QTest::newRow("missing file is created empty") << -1 << false << int(NoticeButton::Cancel);
    QTest::newRow("file removed during the show") << 2 << true << int(NoticeButton::Ok);
}

void TestSlideshow::emptyCatalogueEndsTheShow() {
    QFETCH(int, records);
    QFETCH(bool, removeAfterFirstTick);
    QFETCH(int, answer);
    Fixture f(records);
    f.fake.answers = {NoticeButton(answer)};
    f.open();
    if (removeAfterFirstTick) {
        f.screen.TimerTimer();
        QCOMPARE(f.counter(), QStringLiteral("1"));
        // The file disappears after step 1; the next tick finds it missing and ends the show,
        // leaving an empty file.
        QVERIFY(QFile::remove(f.catalogue));
    }
    f.screen.TimerTimer();

    QCOMPARE(f.fake.notices.size(), 1);
    QCOMPARE(f.fake.notices[0].kind, NoticeKind::Information);
    QCOMPARE(f.fake.notices[0].text, kEmptyNotice);
    // Both buttons are offered, compared as a bitmask.
    QCOMPARE(f.fake.notices[0].buttons, int(NoticeButton::Ok) | int(NoticeButton::Cancel));
    QCOMPARE(f.counter(), QString());
    QVERIFY(!f.screen.isVisible());
    QVERIFY(!f.screen.timer().isActive());
    QCOMPARE(QFileInfo(f.catalogue).size(), 0);
    QVERIFY(QFileInfo::exists(f.catalogue));
}

void TestSlideshow::accessErrorKeepsPictureAndGoesOn() {
    Fixture f(2);
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 1, solid(photoFor('R'))));
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 2, solid(photoFor('B'))));
    f.open();
    f.screen.TimerTimer();
    QCOMPARE(f.shown(), QLatin1Char('R'));

    // A folder where the catalogue was cannot be opened as a file.
    QVERIFY(QFile::remove(f.catalogue));
    QVERIFY(QDir().mkdir(f.catalogue));
    f.screen.TimerTimer();
    QCOMPARE(f.fake.notices.size(), 1);
    QCOMPARE(f.fake.notices[0].kind, NoticeKind::Error);
    QCOMPARE(f.fake.notices[0].text, kAccess);
    QCOMPARE(f.fake.notices[0].buttons, int(NoticeButton::Ok) | int(NoticeButton::Cancel));
    // On the error the picture, counter and timer are left as they were.
    QCOMPARE(f.shown(), QLatin1Char('R'));
    QCOMPARE(f.counter(), QStringLiteral("1"));
    QVERIFY(f.screen.isVisible());
    QVERIFY(f.screen.timer().isActive());

    QVERIFY(QDir().rmdir(f.catalogue));
    // With the file back, the next tick shows record 2, so the failed tick did not advance the
    // position.
    writeRecords(f.catalogue, 2);
    f.screen.TimerTimer();
    QCOMPARE(f.shown(), QLatin1Char('B'));
    QCOMPARE(f.counter(), QStringLiteral("2"));
    QCOMPARE(f.fake.notices.size(), 1);
}

void TestSlideshow::noticesDoNotPileUp_data() {
    QTest::addColumn<bool>("accessError");  // otherwise the catalogue is empty
    QTest::newRow("access error") << true;
    QTest::newRow("empty catalogue") << false;
}

void TestSlideshow::noticesDoNotPileUp() {
    QFETCH(bool, accessError);
    // An empty catalogue, or for accessError a folder in its place.
    Fixture f(0);
    if (accessError) {
        QVERIFY(QFile::remove(f.catalogue));
        QVERIFY(QDir().mkdir(f.catalogue));
    }
    f.open();
    // Both start opposite to the expected values, so the checks fail if the hook never runs.
    bool timerRanDuringNotice = true;
    int noticesDuringNotice = -1;
    // Runs inside the first notice: the timer must already be stopped, and ticks and clicks
    // arriving then must not raise a second notice.
    f.platform.whileOpen = [&] {
        timerRanDuringNotice = f.screen.timer().isActive();
        // Ticks and clicks on the hidden button that arrive while the notice is open.
        f.screen.TimerTimer();
        f.find<QPushButton>("cmdAvanti")->click();
        f.screen.TimerTimer();
        noticesDuringNotice = int(f.fake.notices.size());
    };
    f.screen.TimerTimer();
    QVERIFY(!timerRanDuringNotice);
    QCOMPARE(noticesDuringNotice, 1);
    QCOMPARE(f.fake.notices.size(), 1);
    // After an access error the timer resumes and the screen stays; after an empty catalogue the
    // show ends.
    QCOMPARE(f.screen.timer().isActive(), accessError);
    QCOMPARE(f.screen.isVisible(), accessError);
}

void TestSlideshow::clickEndsTheShow_data() {
    QTest::addColumn<QString>("target");  // a control, or empty for the window's close command
    QTest::newRow("picture") << "imgFoto";
    QTest::newRow("panel") << "panContainer";
    QTest::newRow("close command") << "";
}

void TestSlideshow::clickEndsTheShow() {
    QFETCH(QString, target);
    // No catalogue file, so the test can check that closing early creates none.
    Fixture f(-1);
    bool closedAtOnce = false;
    // The callback receives the modal window that exec opens and expects it to be the screen
    // itself.
    onNextModal([&](QWidget* modal) {
        QCOMPARE(modal, &f.screen);
        if (target.isEmpty()) {
            modal->close();
        } else {
            // (20, 20) lies inside the target, so the click reaches it.
            QTest::mouseClick(modal->findChild<QWidget*>(target), Qt::LeftButton, {},
                              QPoint(20, 20));
        }
        // Read straight after the click or close, before exec returns, so the screen must close at
        // once.
        closedAtOnce = !modal->isVisible();
    });
    f.screen.exec();
    QVERIFY(closedAtOnce);
    QVERIFY(!f.screen.timer().isActive());
    // Closed before the first step: the catalogue was never opened, so Apri created nothing.
    QVERIFY(!QFileInfo::exists(f.catalogue));
    QVERIFY(f.fake.notices.isEmpty());
}

QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
