#pragma once

// The slide show: the photos of the current catalogue's records, one every six seconds in file
// order, full screen, until the picture is clicked. Every step opens the catalogue, reads the
// one record whose turn it is and closes the file again, so the show costs the same on any size
// of catalogue and never holds the file between two steps.

#include <QDialog>
#include <QSize>

#include "Platform.h"

class GradientWindow;
class PictureView;
class QLabel;
class QPushButton;
class QTimer;
class RecordEditor;

class TfrmSlideshow_Euro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmSlideshow_Euro_01(Platform& platform, RecordEditor& editor, QWidget* parent = nullptr);

    static constexpr int kIntervalMs = 6000;
    static constexpr QSize kWaitingSize{682, 485};

    // One step of the show: the next record's photo, or the rewind after the last record.
    void cmdAvantiClick();
    // Each tick of the timer is exactly one step.
    void TimerTimer();
    const QTimer& timer() const { return *Timer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void mostraFoto(qint64 position);
    // Shows a notice of the show with the timer at rest, and resumes it afterwards if it ran.
    void showNotice(NoticeKind kind, const QString& text);

    Platform& platform_;
    RecordEditor& editor_;
    GradientWindow* background_ = nullptr;
    QWidget* panContainer_ = nullptr;
    PictureView* imgFoto_ = nullptr;
    PictureView* imgBianco_ = nullptr;  // the waiting picture, never shown itself
    QLabel* lblPosizione_ = nullptr;    // the slide counter: the record shown last
    QPushButton* cmdAvanti_ = nullptr;
    QTimer* Timer_ = nullptr;
    bool noticeOpen_ = false;
};
