/*
 * Shows prepared pages in a modal dialog, stacked one below the other in a scroll area. PageView
 * lays the pages out in pixels from a pixels-per-millimetre scale and paints only the exposed
 * pages through renderPage. ReportPreview builds toolbar commands from the report's preview
 * options to zoom, move between pages, print and export. A zoom change rebuilds the layout and
 * then scrolls back to the current page, while user scrolling updates the current page. Pages are
 * counted from 1 in the dialog and from 0 in PageView.
 */
#include "ReportPreview.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "Guard.h"
#include "Platform.h"
#include "Render.h"
#include "Report.h"
#include "ReportPrint.h"

namespace report_preview {

constexpr int kGap = 16;
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 5.0;
// Negative markers stored as item data in the zoom box; zoomChosen tells them from real zooms by
// their sign.
constexpr double kFitWidth = -1;
constexpr double kFitPage = -2;
// Used both for painting and for the scroll area's palette, so the space around a narrow view
// matches the gaps between pages.
const QColor kDesk(0x80, 0x80, 0x80);

// The pages one below the other; only the pages in the exposed area are drawn.
class PageView final : public QWidget {
public:
    PageView(const std::vector<PreparedPage>& pages, QWidget* parent)
        : QWidget(parent), pages_(pages) {
        // paintEvent fills the exposed area itself.
        setAutoFillBackground(false);
    }

    // At zoom 1 on 96 dpi the scale is about 3.78. Two A4 pages are then 794 x 1123 pixels, with
    // tops at 16 and 1155, and the view is 826 x 2294. tops_ is rebuilt only here, so a change to
    // the page list shows after the next call.
    void setPixelsPerMm(double scale) {
        scale_ = scale;
        tops_.clear();
        int y = kGap;
        int width = 0;
        for (const PreparedPage& page : pages_) {
            tops_.push_back(y);
            const QSize size = pixelSize(page);
            y += size.height() + kGap;
            width = std::max(width, size.width());
        }
        setFixedSize(width + 2 * kGap, y);
        update();
    }
    double pixelsPerMm() const { return scale_; }

    // Centred horizontally; index must be below the page count, and setPixelsPerMm must have run.
    QRect pageRect(std::size_t index) const {
        const QSize size = pixelSize(pages_[index]);
        return QRect(QPoint((width() - size.width()) / 2, tops_[index]), size);
    }

    // 0-based index of the page shown at height y.
    int pageAt(int y) const {
        // The last top at or above y counts, so a gap belongs to the page above it. With tops 16
        // and 1155, y 1150 gives 0 and y 1155 gives 1. A y above the first page, or no pages at
        // all, gives 0.
        const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
        return std::max(0, int(after - tops_.begin()) - 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), kDesk);
        if (pages_.empty()) {
            return;
        }
        // Starts at the page under the exposed top and stops at the first page whose top lies
        // below the exposed bottom.
        for (std::size_t i = std::size_t(pageAt(event->rect().top())); i < pages_.size(); ++i) {
            const QRect area = pageRect(i);
            if (area.top() > event->rect().bottom()) {
                break;
            }
            painter.fillRect(area.translated(3, 3), QColor(0x40, 0x40, 0x40));
            painter.fillRect(area, Qt::white);
            painter.save();
            // Moves to the page corner and scales, so one unit is one millimetre, as renderPage
            // expects.
            painter.translate(area.topLeft());
            painter.scale(scale_, scale_);
            renderPage(painter, pages_[i]);
            painter.restore();
        }
    }

private:
    QSize pixelSize(const PreparedPage& page) const {
        return QSize(int(std::lround(page.paper.width() * scale_)),
                     int(std::lround(page.paper.height() * scale_)));
    }

    // A reference into the report's prepared pages, so the report must outlive the view.
    const std::vector<PreparedPage>& pages_;
    double scale_ = 1;
    std::vector<int> tops_;
};

}  // namespace report_preview

using report_preview::PageView;

namespace {

bool allows(const Report& report, PreviewCommand command) {
    return (report.previewOptions.commands & int(command)) != 0;
}

QAction* addCommand(QToolBar* bar, const char* name, const QString& text, const QString& tip) {
    QAction* action = bar->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    return action;
}

}  // namespace

ReportPreview::ReportPreview(Platform& platform, const Report& report, QWidget* parent)
    : QDialog(parent), platform_(platform), report_(report), zoom_(report.previewOptions.zoom) {
    setObjectName(QStringLiteral("frmAnteprimaReport"));
    setWindowTitle(QStringLiteral("Anteprima - ") + report.name());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // A size of its own for window systems that do not maximise.
    resize(platform.screenSize());
    setWindowState(Qt::WindowMaximized);
    setModal(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbAnteprima"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (allows(report, PreviewCommand::Print)) {
        connect(addCommand(bar, "actStampa", QStringLiteral("Stampa"),
                           QStringLiteral("Stampa il documento")),
                &QAction::triggered, this, &ReportPreview::printClick);
    }
    // Either flag gives the same single PDF command.
    if (allows(report, PreviewCommand::Export) || allows(report, PreviewCommand::Save)) {
        connect(addCommand(bar, "actEsporta", QStringLiteral("Salva in PDF"),
                           QStringLiteral("Salva il documento in un file PDF")),
                &QAction::triggered, this, &ReportPreview::exportClick);
    }
    if (allows(report, PreviewCommand::Zoom)) {
        bar->addSeparator();
        addZoomCommands(bar);
    }
    if (allows(report, PreviewCommand::FullScreen)) {
        QAction* full = addCommand(bar, "actSchermoIntero", QStringLiteral("Schermo intero"),
                                   QStringLiteral("Mostra l'anteprima a schermo intero"));
        full->setCheckable(true);
        connect(full, &QAction::toggled, this, &ReportPreview::fullScreenToggled);
    }
    if (allows(report, PreviewCommand::Navigation)) {
        bar->addSeparator();
        connect(
            addCommand(bar, "actPrimaPagina", QStringLiteral("«"), QStringLiteral("Prima pagina")),
            &QAction::triggered, this, [this]() { showPage(1); });
        connect(addCommand(bar, "actPaginaPrecedente", QStringLiteral("‹"),
                           QStringLiteral("Pagina precedente")),
                &QAction::triggered, this, [this]() { showPage(currentPage() - 1); });
        // Created only with navigation; updatePageLabel checks for null.
        pageLabel_ = new QLabel(bar);
        pageLabel_->setObjectName(QStringLiteral("lblPagina"));
        pageLabel_->setContentsMargins(8, 0, 8, 0);
        bar->addWidget(pageLabel_);
        connect(addCommand(bar, "actPaginaSuccessiva", QStringLiteral("›"),
                           QStringLiteral("Pagina successiva")),
                &QAction::triggered, this, [this]() { showPage(currentPage() + 1); });
        connect(addCommand(bar, "actUltimaPagina", QStringLiteral("»"),
                           QStringLiteral("Ultima pagina")),
                &QAction::triggered, this, [this]() { showPage(pageCount()); });
    }
    if (allows(report, PreviewCommand::Close)) {
        bar->addSeparator();
        connect(addCommand(bar, "actChiudi", QStringLiteral("Chiudi"),
                           QStringLiteral("Chiude l'anteprima")),
                &QAction::triggered, this, &QDialog::accept);
    }

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPagine"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette desk = scroll_->palette();
    desk.setColor(QPalette::Dark, report_preview::kDesk);
    scroll_->setPalette(desk);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(report.preparedPages(), scroll_);
    view_->setObjectName(QStringLiteral("pagPagine"));
    scroll_->setWidget(view_);
    // User scrolling reaches scrolled, which keeps the current page in step.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::scrolled);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_);
    // This must come last, because setZoom uses view_, scroll_ and zoomBox_.
    setZoom(zoom_);
}

void ReportPreview::addZoomCommands(QToolBar* toolbar) {
    connect(addCommand(toolbar, "actZoomMeno", QStringLiteral("Riduci"),
                       QStringLiteral("Riduce lo zoom")),
            &QAction::triggered, this, [this]() { setZoom(zoom_ / report_preview::kZoomStep); });
    zoomBox_ = new QComboBox(toolbar);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    for (int percent : {25, 50, 75, 100, 150, 200, 300}) {
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    }
    zoomBox_->addItem(QStringLiteral("Larghezza pagina"), report_preview::kFitWidth);
    zoomBox_->addItem(QStringLiteral("Pagina intera"), report_preview::kFitPage);
    toolbar->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    connect(addCommand(toolbar, "actZoomPiu", QStringLiteral("Ingrandisci"),
                       QStringLiteral("Aumenta lo zoom")),
            &QAction::triggered, this, [this]() { setZoom(zoom_ * report_preview::kZoomStep); });
}

void ReportPreview::zoomChosen(int index) {
    const double chosen = zoomBox_->itemData(index).toDouble();
    if (chosen > 0) {
        setZoom(chosen);
        return;
    }
    const auto& pages = report_.preparedPages();
    if (pages.empty()) {
        return;
    }
    // The fit uses the current page's paper and the viewport minus the gaps. A viewport 900 wide
    // with A4 gives 868 / 793.7, about 1.09, which shows as "109%".
    const QSizeF paper = pages[std::size_t(currentPage() - 1)].paper;
    const double dpmm = logicalDpiX() / 25.4;
    const QSize room =
        scroll_->viewport()->size() - QSize(2 * report_preview::kGap, 2 * report_preview::kGap);
    double zoom = room.width() / (paper.width() * dpmm);
    if (chosen == report_preview::kFitPage) {
        zoom = std::min(zoom, room.height() / (paper.height() * dpmm));
    }
    setZoom(zoom);
}

void ReportPreview::setZoom(double zoom) {
    // The page is saved first because resizing the view can move the scroll bar, and scrolled
    // would then overwrite current_.
    const int page = current_;
    // Zoom buttons and fitted values are held between 10 % and 500 %.
    zoom_ = std::clamp(zoom, report_preview::kMinZoom, report_preview::kMaxZoom);
    view_->setPixelsPerMm(zoom_ * logicalDpiX() / 25.4);
    if (zoomBox_) {
        // Exact text matches such as "150%" select the item; a fitted zoom stays a number
        // afterwards, not a fit choice.
        const QString shown = QStringLiteral("%1%").arg(std::lround(zoom_ * 100));
        const int index = zoomBox_->findText(shown);
        if (index >= 0) {
            zoomBox_->setCurrentIndex(index);
        } else {
            // A zoom not in the list shows as the box's placeholder.
            zoomBox_->setPlaceholderText(shown);
            zoomBox_->setCurrentIndex(-1);
        }
    }
    showPage(page);
}

int ReportPreview::pageCount() const {
    return int(report_.preparedPages().size());
}

void ReportPreview::showPage(int page) {
    if (pageCount() == 0) {
        updatePageLabel();
        return;
    }
    // Clamping keeps First, Previous, Next and Last within 1 to pageCount.
    current_ = std::clamp(page, 1, pageCount());
    // The last pages may not reach the top of the view; the page chosen stays the current one.
    scrollingToPage_ = true;
    scroll_->verticalScrollBar()->setValue(view_->pageRect(std::size_t(current_ - 1)).top() -
                                           report_preview::kGap);
    scrollingToPage_ = false;
    updatePageLabel();
}

void ReportPreview::scrolled(int value) {
    if (!scrollingToPage_ && pageCount() > 0) {
        // Adding kGap matches showPage's target, so a page is current once its top is within the
        // gap of the view's top.
        current_ = view_->pageAt(value + report_preview::kGap) + 1;
    }
    updatePageLabel();
}

void ReportPreview::updatePageLabel() {
    if (pageLabel_) {
        pageLabel_->setText(QStringLiteral("Pagina %1 di %2").arg(currentPage()).arg(pageCount()));
    }
}

void ReportPreview::printClick() {
    guarded(platform_, this, [this] { printReport(platform_, this, report_, currentPage()); });
}

void ReportPreview::exportClick() {
    guarded(platform_, this, [this] { exportReportToPdf(platform_, this, report_); });
}

void ReportPreview::fullScreenToggled(bool on) {
    if (on) {
        showFullScreen();
    } else {
        // Turning full screen off always returns to maximised.
        showMaximized();
    }
}

void ReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing starts at the first page, whatever page setZoom kept in the constructor.
    showPage(1);
}

void showPreview(Platform& platform, QWidget* parent, const Report& report) {
    // The dialog lives on the stack and is destroyed when exec returns, so its references to
    // platform and report end with this call.
    ReportPreview preview(platform, report, parent);
    preview.exec();
}
