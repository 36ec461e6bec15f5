// The webcam screen driven by its buttons, with a camera whose frames come from a worker thread
// and an editor that records what the screen writes into it.

#include <QtTest>

#include <memory>
#include <optional>

#include <QPushButton>

#include "FakeCamera.h"
#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "FileFaults.h"
#include "RecordEditor.h"
#include "WebCam.h"
#include "Widgets.h"

namespace {

// Builds a solid picture in RGB32, 640 by 480 unless a size is given. Two calls with the same
// arguments give equal images, so the tests rebuild the frame they expect instead of keeping the
// one they delivered.
QImage frame(QColor colour, QSize size = {640, 480}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A corner of its own, so a frame is not mistaken for a mirrored or scaled one.
    image.setPixelColor(0, 0, Qt::black);
    return image;
}

// The sizes are checked first, then both sides are converted to RGB32. QImage equality also
// compares formats, so a picture the screen stores in another format still matches when its pixels
// agree.
bool samePicture(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Reads at most the given number of bytes from the start of the file. A file that cannot be opened
// gives an empty array, so comparing it with non-empty magic bytes fails the check instead of
// aborting the test.
QByteArray head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The camera is declared before the screen, so the screen goes first and its hand-over is
// released before the camera waits for its workers.
struct Fixture {
    // Every file the tests write or inspect lies in this folder, and the platform is built on its
    // path.
    TestFolder folder;
    FakePlatform platform{folder.path()};
    FakeCamera camera;
    FakeRecordEditor editor;
    // Held by pointer so that a test can destroy the screen on purpose while the fixture and the
    // camera live on.
    std::unique_ptr<TfrmWebCam> screen;

    // Without a camera, platform.fakeCamera stays unset and the screen is built with none. The
    // editor starts with a 308 by 308 dark green picture that no test delivers, so any replacement
    // shows. The mode euro_01 is one the import rows accept. Waiting for the window to be exposed
    // means clicks and geometry checks act on a laid-out screen.
    explicit Fixture(bool withCamera = true) {
        editor.picture = frame(Qt::darkGreen, {308, 308});
        if (withCamera) {
            platform.fakeCamera = &camera;
        }
        screen = std::make_unique<TfrmWebCam>(platform, editor);
        screen->setModalita(QStringLiteral("euro_01"));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    // Looks up a child of the screen by object name; the result is null when no child has that
    // name or it is not a T.
    template <typename T = QWidget>
    T* find(const char* name) const {
        return screen->findChild<T*>(QLatin1String(name));
    }
    // QTest clicks at the centre of the widget when no position is given.
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // The live picture and the captured picture are read back from the two PictureView children.
    QImage live() const { return find<PictureView>("imgCamera")->image(); }
    QImage captured() const { return find<PictureView>("imgTarget")->image(); }
    // Hands the frames over from a worker and waits until every one was announced.
    bool deliver(const QList<QImage>& frames) {
        camera.deliver(frames);
        return QTest::qWaitFor([this] { return camera.idle(); }, 10000);
    }
};

}  // namespace

// Each slot builds its own Fixture, so no state carries from one test to the next. Each _data slot
// supplies the rows for the slot of the same name.
class TestWebCam : public QObject {
    Q_OBJECT

private slots:
    void window();
    void buttons_data();
    void buttons();
    void tabOrder();
    void leftOnlyByItsButtons();

    void framesReachLivePictureOnlyWhileOn();
    void eachFrameIsCopiedWhileItsThreadWaits();
    void announcementsFromTwoThreadsAreCopiedOneAtATime();
    void closingWhileFramesArriveDoesNotHang();

    void captureCopiesWhatLivePictureShows_data();
    void captureCopiesWhatLivePictureShows();

    void importPhoto_data();
    void importPhoto();
    void cancelLeavesEditorUntouched();

    void savePhoto_data();
    void savePhoto();
    void saveCancelled();
    void saveFailureKeepsEarlierFile_data();
    void saveFailureKeepsEarlierFile();

    void withoutCameraNothingHappens();
};

// Checks the fixed layout: the two panels are the same size and do not overlap, the left one
// holding the live picture and the right one the captured picture.
void TestWebCam::window() {
    Fixture f;
    QCOMPARE(f.screen->windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(f.screen->size(), QSize(807, 405));
    QVERIFY(!(f.screen->windowFlags() & Qt::WindowCloseButtonHint));
    const QWidget* left = f.find("panCamera");
    const QWidget* right = f.find("panTarget");
    QCOMPARE(left->size(), QSize(382, 290));
    QCOMPARE(right->size(), QSize(382, 290));
    QVERIFY(left->geometry().right() < right->geometry().left());
    QCOMPARE(f.find("imgCamera")->size(), QSize(366, 274));
    QCOMPARE(f.find("imgTarget")->size(), QSize(366, 274));
    QVERIFY(!f.find("imgBianco")->isVisible());
}

// The two camera buttons span the full 382-pixel panel. The other four are 188 wide, so two of
// them fit side by side under the 382-pixel target panel (2 × 188 = 376).
void TestWebCam::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("under");
    QTest::newRow("on") << "btnAccendi"
                        << "Accendi webcam" << QSize(382, 34) << "panCamera";
    QTest::newRow("off") << "btnSpegni"
                         << "Spegni webcam" << QSize(382, 34) << "panCamera";
    QTest::newRow("capture") << "btnCattura"
                             << "Cattura foto" << QSize(188, 34) << "panTarget";
    QTest::newRow("save") << "btnSalvaFotogramma"
                          << "Salva foto su disco" << QSize(188, 34) << "panTarget";
    QTest::newRow("import") << "btnImportaFoto"
                            << "Importa foto in scheda" << QSize(188, 34) << "panTarget";
    QTest::newRow("cancel") << "btnClose"
                            << "Annulla" << QSize(188, 34) << "panTarget";
}

// Each button must lie wholly below its panel and within the panel's left and right edges.
void TestWebCam::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QString, under);
    Fixture f;
    auto* button = f.find<QPushButton>(name.toLatin1().constData());
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->size(), size);
    const QRect panel = f.find(under.toLatin1().constData())->geometry();
    QVERIFY(button->geometry().top() > panel.bottom());
    QVERIFY(button->geometry().left() >= panel.left());
    QVERIFY(button->geometry().right() <= panel.right());
}

// Walks the focus chain from the first button, skipping widgets that Tab does not stop on. After
// six stops the walk must be back at btnAccendi, so these six buttons are the only tab stops and
// they form one cycle. The expected order goes between the two panels rather than finishing one
// panel first.
void TestWebCam::tabOrder() {
    Fixture f;
    const QStringList expected = {"btnAccendi", "btnCattura",     "btnSalvaFotogramma",
                                  "btnSpegni",  "btnImportaFoto", "btnClose"};
    QWidget* w = f.find(expected.first().toLatin1().constData());
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        seen << w->objectName();
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) {
            w = w->nextInFocusChain();
        }
    }
    QCOMPARE(seen, expected);
    QCOMPARE(w->objectName(), expected.first());
}

// Escape, which a dialog usually takes as a cancel, must leave the screen open and the camera
// running.
void TestWebCam::leftOnlyByItsButtons() {
    Fixture f;
    f.click("btnAccendi");
    QTest::keyClick(f.screen.get(), Qt::Key_Escape);
    QVERIFY(f.screen->isVisible());
    QVERIFY(f.camera.isActive());
    // However it goes, the camera goes off with it.
    f.screen->close();
    QVERIFY(!f.camera.isActive());
}

void TestWebCam::framesReachLivePictureOnlyWhileOn() {
    Fixture f;
    const QImage placeholder = f.live();
    QVERIFY(!f.camera.isActive());

    // A frame that arrives while the camera is off leaves the placeholder in place.
    QVERIFY(f.deliver({frame(Qt::red)}));
    QVERIFY(samePicture(f.live(), placeholder));

    f.click("btnAccendi");
    QVERIFY(f.camera.isActive());
    QVERIFY(f.deliver({frame(Qt::green), frame(Qt::blue, {1280, 720})}));
    // The live picture holds the frame at the frame's own size.
    QVERIFY(samePicture(f.live(), frame(Qt::blue, {1280, 720})));

    // A second start is not passed to the camera, so the start count stays at 1.
    f.click("btnAccendi");  // already on: nothing changes
    QCOMPARE(f.camera.starts.load(), 1);

    f.click("btnSpegni");
    QVERIFY(!f.camera.isActive());
    // After switching off, the last frame shown stays, and a late frame does not replace it.
    QVERIFY(f.deliver({frame(Qt::yellow)}));  // one still in flight
    QVERIFY(samePicture(f.live(), frame(Qt::blue, {1280, 720})));
    f.click("btnSpegni");  // already off: nothing changes
    QCOMPARE(f.camera.stops.load(), 1);

    // Switching on again resumes delivery and counts a second start.
    f.click("btnAccendi");
    QVERIFY(f.deliver({frame(Qt::cyan)}));
    QVERIFY(samePicture(f.live(), frame(Qt::cyan)));
    QCOMPARE(f.camera.starts.load(), 2);
}

// Thirty frames with hues 0, 12, … 348 are all distinct. After deliver, each one must have been
// copied exactly once, none of them off the UI thread and none between frames, and the last one
// must be the one shown.
void TestWebCam::eachFrameIsCopiedWhileItsThreadWaits() {
    Fixture f;
    f.click("btnAccendi");
    QList<QImage> frames;
    for (int i = 0; i < 30; ++i) {
        frames << frame(QColor::fromHsv(i * 12, 200, 220));
    }
    QVERIFY(f.deliver(frames));
    QCOMPARE(f.camera.copies.load(), 30);
    QCOMPARE(f.camera.copiesOffUiThread.load(), 0);
    QCOMPARE(f.camera.copiesBetweenFrames.load(), 0);
    QVERIFY(samePicture(f.live(), frames.last()));
    QCOMPARE(f.platform.notices.size(), 0);
}

// The red batch is sent without waiting and the blue one with waiting, so two workers announce
// frames at once. Each frame differs in its green channel, from 0 to 14. A peak of one copy at a
// time means the copies never overlap, and 30 copies means both batches were handled.
void TestWebCam::announcementsFromTwoThreadsAreCopiedOneAtATime() {
    Fixture f;
    f.click("btnAccendi");
    QList<QImage> reds;
    QList<QImage> blues;
    for (int i = 0; i < 15; ++i) {
        reds << frame(QColor(255, i, 0));
        blues << frame(QColor(0, i, 255));
    }
    f.camera.deliver(reds);
    QVERIFY(f.deliver(blues));
    QCOMPARE(f.camera.mostCopiesAtOnce.load(), 1);
    QCOMPARE(f.camera.copiesOffUiThread.load(), 0);
    QCOMPARE(f.camera.copiesBetweenFrames.load(), 0);
    QCOMPARE(f.camera.copies.load(), 30);
}

// 200 frames keep a worker busy. Destroying the screen must switch the camera off, and the workers
// must then finish within 10 seconds instead of blocking for good in a hand-over.
void TestWebCam::closingWhileFramesArriveDoesNotHang() {
    Fixture f;
    f.click("btnAccendi");
    QList<QImage> frames(200, frame(Qt::magenta));
    f.camera.deliver(frames);
    // No event loop runs here, so the worker sits in its first hand-over when the screen goes.
    QTest::qWait(0);
    f.screen.reset();
    QVERIFY(!f.camera.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(f.camera.idle(), 10000);
}

// The rows build on one another: a frame is sent only after switching on, and the camera is
// switched off only after a frame arrived.
void TestWebCam::captureCopiesWhatLivePictureShows_data() {
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("sendFrame");
    QTest::addColumn<bool>("switchOff");
    QTest::newRow("never switched on") << false << false << false;
    QTest::newRow("on, no frame yet") << true << false << false;
    QTest::newRow("on, live frame") << true << true << false;
    QTest::newRow("last frame after switching off") << true << true << true;
}

// The two placeholders differ, so the check can tell which one was copied. Capturing takes the 800
// by 600 frame at its own size, or the live placeholder when no frame came, even with the camera
// on. It neither starts nor stops the camera.
void TestWebCam::captureCopiesWhatLivePictureShows() {
    QFETCH(bool, switchOn);
    QFETCH(bool, sendFrame);
    QFETCH(bool, switchOff);
    Fixture f;
    const QImage placeholder = f.live();
    const QImage ownPlaceholder = f.captured();
    QVERIFY(!samePicture(placeholder, ownPlaceholder));
    if (switchOn) {
        f.click("btnAccendi");
    }
    if (sendFrame) {
        QVERIFY(f.deliver({frame(Qt::darkYellow, {800, 600})}));
    }
    if (switchOff) {
        f.click("btnSpegni");
    }
    f.click("btnCattura");
    QVERIFY(samePicture(f.captured(), sendFrame ? frame(Qt::darkYellow, {800, 600}) : placeholder));
    QCOMPARE(f.camera.isActive(), switchOn && !switchOff);
    QCOMPARE(f.camera.starts.load(), switchOn ? 1 : 0);
    QCOMPARE(f.camera.stops.load(), switchOff ? 1 : 0);
}

// The mode must equal euro_01 once surrounding blanks are dropped, and the comparison is
// case-sensitive. An empty mode never applies.
void TestWebCam::importPhoto_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("captureFirst");
    QTest::addColumn<bool>("applies");
    QTest::newRow("captured frame") << "euro_01" << true << true;
    QTest::newRow("no capture: the screen's own placeholder") << "euro_01" << false << true;
    QTest::newRow("blanks around the word") << "  euro_01 " << true << true;
    QTest::newRow("other word") << "monete" << true << false;
    QTest::newRow("case differs") << "EURO_01" << true << false;
    QTest::newRow("no word") << "" << true << false;
}

// Importing switches the camera off in every row, whether or not the photo is applied. When it
// applies, the editor receives one photo, namely whatever the captured picture holds; without a
// capture that is the screen's own placeholder. The dialog is then accepted and hidden. Otherwise
// the editor is untouched and the screen stays open.
void TestWebCam::importPhoto() {
    QFETCH(QString, mode);
    QFETCH(bool, captureFirst);
    QFETCH(bool, applies);
    Fixture f;
    const QImage before = f.editor.picture;
    f.screen->setModalita(mode);
    f.click("btnAccendi");
    QVERIFY(f.deliver({frame(Qt::darkCyan)}));
    if (captureFirst) {
        f.click("btnCattura");
    }
    const QImage captured = f.captured();
    f.click("btnImportaFoto");

    QVERIFY(!f.camera.isActive());
    QCOMPARE(f.camera.stops.load(), 1);
    if (applies) {
        QCOMPARE(f.editor.photosSet, 1);
        QVERIFY(samePicture(f.editor.picture, captureFirst ? frame(Qt::darkCyan) : captured));
        QVERIFY(!f.screen->isVisible());
        QCOMPARE(f.screen->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(f.editor.photosSet, 0);
        QVERIFY(samePicture(f.editor.picture, before));
        QVERIFY(f.screen->isVisible());
    }
}

// Cancelling after a capture hands nothing to the editor, switches the camera off and rejects the
// dialog.
void TestWebCam::cancelLeavesEditorUntouched() {
    Fixture f;
    const QImage before = f.editor.picture;
    f.click("btnAccendi");
    QVERIFY(f.deliver({frame(Qt::gray)}));
    f.click("btnCattura");
    f.click("btnClose");
    QCOMPARE(f.editor.photosSet, 0);
    QVERIFY(samePicture(f.editor.picture, before));
    QVERIFY(!f.camera.isActive());
    QVERIFY(!f.screen->isVisible());
    QCOMPARE(f.screen->result(), int(QDialog::Rejected));
}

void TestWebCam::savePhoto_data() {
    QTest::addColumn<QString>("answer");    // the name chosen in the dialog, in the test folder
    QTest::addColumn<QString>("written");   // the file expected, empty for none
    QTest::addColumn<QByteArray>("magic");  // its first bytes
    // The first three bytes are the JPEG start-of-image marker; the PNG row below uses the
    // eight-byte PNG signature.
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    QTest::newRow("proposed name") << "Foto.jpg"
                                   << "Foto.jpg" << jpeg;
    QTest::newRow("typed without extension") << "moneta"
                                             << "moneta.jpg" << jpeg;
    QTest::newRow("extension names the format")
        << "moneta.png"
        << "moneta.png" << QByteArray("\x89PNG\r\n\x1A\n", 8);
    QTest::newRow("extension names no format") << "moneta.xyz"
                                               << "" << QByteArray();
    QTest::newRow("missing folder") << "manca/moneta.jpg"
                                    << "" << QByteArray();
}

// The answer is queued before the click, so the dialog returns that path. The dialog is the same
// in every row, and no row shows a notice, even when nothing is written. On failure, the folder
// stays empty and the captured picture turns white at the view's 366 by 274 size. On success, the
// file decodes at the frame's 320 by 240 size and the captured picture keeps the frame.
void TestWebCam::savePhoto() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    Fixture f;
    f.click("btnAccendi");
    QVERIFY(f.deliver({frame(Qt::darkMagenta, {320, 240})}));
    f.click("btnCattura");
    f.platform.saveAnswers << f.folder.file(answer);
    f.click("btnSalvaFotogramma");

    QCOMPARE(f.platform.saveDialogs.size(), 1);
    const FileDialogSpec& dialog = f.platform.saveDialogs.first();
    QCOMPARE(dialog.title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(dialog.filter, QStringLiteral("File Jpeg (*.jpg)|*.jpg"));
    QCOMPARE(dialog.fileName, QStringLiteral("Foto.jpg"));
    QVERIFY(dialog.confirmOverwrite);
    QCOMPARE(f.platform.notices.size(), 0);

    if (written.isEmpty()) {
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
        QImage white(366, 274, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(samePicture(f.captured(), white));
    } else {
        QCOMPARE(head(f.folder.file(written), magic.size()), magic);
        QCOMPARE(QImage(f.folder.file(written)).size(), QSize(320, 240));
        QVERIFY(samePicture(f.captured(), frame(Qt::darkMagenta, {320, 240})));
    }
}

// With no answer queued, the dialog yields no path: nothing is written and the captured picture is
// left as it was.
void TestWebCam::saveCancelled() {
    Fixture f;
    const QImage before = f.captured();
    f.click("btnSalvaFotogramma");
    QCOMPARE(f.platform.saveDialogs.size(), 1);
    QVERIFY(samePicture(f.captured(), before));
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
}

// One row per entry in kWriteFaults, plus a row with no fault that checks the same steps succeed.
void TestWebCam::saveFailureKeepsEarlierFile_data() {
    QTest::addColumn<std::optional<Fault>>("fault");  // none: the control row
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << std::optional(fault);
    }
    QTest::newRow("control: nothing fails") << std::optional<Fault>();
}

// Saving over an earlier picture: a failure at any step shows the blank picture and no notice,
// and leaves the earlier file byte for byte with nothing beside it.
void TestWebCam::saveFailureKeepsEarlierFile() {
    // The earlier file is plain text, not a picture, so any overwrite shows byte for byte. The
    // list taken before the save lets leftoverFiles report any new file, such as one left halfway.
    // The injected fault is scoped to the click, so it is gone before the checks read the file.
    // With no fault, the text is replaced by a decodable 320 by 240 image.
    QFETCH(std::optional<Fault>, fault);
    Fixture f;
    f.click("btnAccendi");
    QVERIFY(f.deliver({frame(Qt::darkMagenta, {320, 240})}));
    f.click("btnCattura");
    const QString target = f.folder.file(QStringLiteral("Foto.jpg"));
    const QByteArray earlier("foto di prima, da non perdere");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }
    const QStringList before = filesIn(f.folder.path());
    f.platform.saveAnswers << target;
    {
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, 200);  // the frame's JPEG is longer: cut inside it
        }
        f.click("btnSalvaFotogramma");
    }
    QCOMPARE(f.platform.notices.size(), 0);
    QCOMPARE(leftoverFiles(f.folder.path(), before), QStringList());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    if (fault) {
        QCOMPARE(written.readAll(), earlier);
        QImage white(366, 274, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(samePicture(f.captured(), white));
    } else {
        QCOMPARE(QImage::fromData(written.readAll()).size(), QSize(320, 240));
        QVERIFY(samePicture(f.captured(), frame(Qt::darkMagenta, {320, 240})));
    }
}

// With no camera, switching on delivers nothing. Capture still copies the live placeholder across,
// and import still hands that placeholder to the editor, all without a notice.
void TestWebCam::withoutCameraNothingHappens() {
    Fixture f(false);
    const QImage placeholder = f.live();
    f.click("btnAccendi");
    f.click("btnCattura");
    QVERIFY(samePicture(f.captured(), placeholder));
    f.click("btnSpegni");
    f.click("btnImportaFoto");
    QVERIFY(samePicture(f.editor.picture, placeholder));
    QCOMPARE(f.platform.notices.size(), 0);
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWebCam)
#include "tst_webcam.moc"
