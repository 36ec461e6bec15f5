#include <QTemporaryDir>
#include <QTest>

#include "Widgets.h"

class TestWidgets final : public QObject {
    Q_OBJECT

private slots:
    void picturesWithOtherTextsStayApart_data();
    void picturesWithOtherTextsStayApart();
    void pictureViewMakesTheWholePictureOnlyWhenNeeded();
};

namespace {

QColor centreOf(QWidget& widget) {
    return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
}

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

void TestWidgets::picturesWithOtherTextsStayApart_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("picture") << false;
    QTest::newRow("picture button") << true;
}

// Pictures are parsed once and shared: one with other texts put in is another picture.
void TestWidgets::picturesWithOtherTextsStayApart() {
    QFETCH(bool, button);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("quadro.svg"));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<rect width=\"40\" height=\"20\" fill=\"@COLORE@\"/></svg>");
    file.close();

    QWidget window;
    window.resize(200, 100);
    const auto make = [&](const char* colour) -> QWidget* {
        const TextReplacements texts{{QStringLiteral("@COLORE@"), QLatin1String(colour)}};
        QWidget* picture = button ? static_cast<QWidget*>(new PictureButton(svg, texts, &window))
                                  : new SvgPicture(svg, texts, &window);
        picture->resize(40, 20);
        return picture;
    };
    QWidget* red = make("#ff0000");
    QWidget* blue = make("#0000ff");
    QWidget* redAgain = make("#ff0000");
    QCOMPARE(centreOf(*red), QColor(Qt::red));
    QCOMPARE(centreOf(*blue), QColor(Qt::blue));
    QCOMPARE(centreOf(*redAgain), QColor(Qt::red));
    // Each size is its own rendering.
    redAgain->resize(80, 40);
    QCOMPARE(redAgain->grab().size(), QSize(80, 40));
    QCOMPARE(centreOf(*redAgain), QColor(Qt::red));
}

// The view shows the picture it is given at its size and makes the whole picture (a full decode)
// only when asked for it, or when it must be drawn at a size the shown one does not have.
void TestWidgets::pictureViewMakesTheWholePictureOnlyWhenNeeded() {
    PictureView view;
    view.resize(100, 100);
    int made = 0;
    view.setImage(QSize(400, 200), solid({100, 50}, Qt::green), [&] {
        ++made;
        return solid({400, 200}, Qt::blue);
    });
    QCOMPARE(view.pictureRect(), QRect(0, 25, 100, 50));
    QCOMPARE(centreOf(view), QColor(Qt::green));
    QCOMPARE(made, 0);

    QCOMPARE(view.image().size(), QSize(400, 200));
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(made, 1);

    view.resize(200, 200);  // larger than the picture it was given to show
    QCOMPARE(view.pictureRect(), QRect(0, 50, 200, 100));
    QCOMPARE(centreOf(view), QColor(Qt::blue));
    QCOMPARE(made, 1);

    view.setImage(solid({30, 30}, Qt::red));
    QCOMPARE(view.image().size(), QSize(30, 30));
    QCOMPARE(centreOf(view), QColor(Qt::red));
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
