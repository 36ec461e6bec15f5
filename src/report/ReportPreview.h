#pragma once

// The report engine's preview window: the prepared pages one below the other at the report's
// zoom, with only the toolbar commands that the report allows. Its print command goes through
// printReport, as printing without a preview does.

#include <QDialog>

class Platform;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class Report;

namespace report_preview {
class PageView;
}

class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Platform& platform, const Report& report, QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // 1-based: the page last chosen or scrolled to the top of the view.
    int currentPage() const { return current_; }
    int pageCount() const;
    void showPage(int page);

    void printClick();
    void exportClick();
    void fullScreenToggled(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addZoomCommands(QToolBar* toolbar);
    void zoomChosen(int index);
    void scrolled(int value);
    void updatePageLabel();

    Platform& platform_;
    const Report& report_;
    double zoom_;
    int current_ = 1;
    bool scrollingToPage_ = false;
    report_preview::PageView* view_;
    QScrollArea* scroll_;
    QComboBox* zoomBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

// Shows the prepared pages in a modal, maximised preview window until the person closes it.
void showPreview(Platform& platform, QWidget* parent, const Report& report);
