#pragma once

#include <QDialog>
#include <QImage>

class Platform;
class GradientWindow;
class PictureView;

// The photo shown as large as the screen allows; a click anywhere on it closes the window.
class TfrmZoom final : public QDialog {
    Q_OBJECT
public:
    TfrmZoom(Platform& platform, const QImage& photo, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform& platform_;
    GradientWindow* background_;
    QWidget* panel_;
    PictureView* picture_;
};
