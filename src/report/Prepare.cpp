// Preparing: objects on the page go on every output page; bands follow one another from the top
// margin, and a band that may split is cut where the page ends, moved up to the nearest boundary
// between two lines of any memo it holds, and continued at the top of the next page.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Report.h"

namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kLineUnitsPerPoint = 12.822 / 8;

struct MemoLayout {
    std::shared_ptr<const MemoLook> look;
    QStringList lines;  // evaluated and wrapped: one entry per printed line
};

// Greedy word wrap at spaces; a word longer than the width is broken between characters.
void wrapLine(const QString& line, const QFontMetricsF& metrics, double width, QStringList& out) {
    if (line.isEmpty() || metrics.horizontalAdvance(line) <= width) {
        out << line;
        return;
    }
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = start;
        qsizetype lastBreak = -1;
        while (end < line.size() &&
               metrics.horizontalAdvance(line.mid(start, end - start + 1)) <= width) {
            if (line[end] == QLatin1Char(' ')) {
                lastBreak = end;
            }
            ++end;
        }
        if (end >= line.size()) {
            out << line.mid(start);
            return;
        }
        if (line[end] == QLatin1Char(' ')) {
            lastBreak = end;
        }
        const qsizetype cut = lastBreak > start ? lastBreak : std::max(end, start + 1);
        out << line.mid(start, cut - start);
        start = cut;
        while (start < line.size() && line[start] == QLatin1Char(' ')) {
            ++start;
        }
    }
}

class PagePreparer {
public:
    PagePreparer(const ReportPage& page, const QDate& today, std::vector<PreparedPage>& out)
        : page_(page), today_(today), out_(out), area_(page.printableArea()) {}

    void run() {
        newPage();
        const BandKind order[] = {BandKind::ReportTitle, BandKind::MasterData, BandKind::Footer};
        for (BandKind kind : order) {
            for (const auto& band : page_.bands()) {
                if (band->bandKind != kind) {
                    continue;
                }
                const int times = kind == BandKind::MasterData ? band->rowCount : 1;
                for (int row = 0; row < times; ++row) {
                    placeBand(*band);
                }
            }
        }
    }

private:
    const MemoLayout& layoutOf(const ReportMemo& memo) {
        auto found = memos_.find(&memo);
        if (found != memos_.end()) {
            return found->second;
        }
        MemoLayout layout;
        layout.look = makeMemoLook(memo.style);
        const QStringList& source = memo.lines();
        layout.lines.reserve(source.size());
        const double wrapWidth = (memo.geometry().width() - 2 * kMemoMarginX) * kTextUnitsPerMm;
        for (const QString& line : source) {
            const QString text = memo.style.expressions ? evaluateExpressions(line, today_) : line;
            if (memo.style.wordWrap) {
                wrapLine(text, layout.look->metrics, wrapWidth, layout.lines);
            } else {
                layout.lines << text;
            }
        }
        return memos_.emplace(&memo, std::move(layout)).first->second;
    }

    // Top of the first line, relative to the memo's own top.
    static double textTop(const MemoLook& look, double frameHeight, qsizetype lines) {
        if (look.vertical == VerticalAlign::Centre) {
            return (frameHeight - double(lines) * look.pitch) / 2;
        }
        return kMemoMarginY;
    }

    void newPage() {
        out_.push_back(PreparedPage{page_.paper(), {}});
        cursor_ = area_.top();
        for (const auto& object : page_.objects()) {
            place(*object, area_.topLeft(), -1e9, 1e9);
        }
    }

    // Puts the part of the object between the heights top and bottom (on the paper) on the
    // current page; origin is where the object's container starts.
    void place(const ReportObject& object, QPointF origin, double top, double bottom) {
        const QRectF frame = object.geometry().translated(origin);
        const QRectF clip(frame.left(), std::max(frame.top(), top), frame.width(),
                          std::min(frame.bottom(), bottom) - std::max(frame.top(), top));
        if (clip.height() <= kEpsilon || frame.width() <= 0) {
            return;
        }
        PreparedPage& page = out_.back();
        switch (object.kind()) {
            case ReportObject::Kind::Memo: {
                const MemoLayout& layout = layoutOf(static_cast<const ReportMemo&>(object));
                const MemoLook& look = *layout.look;
                const double first =
                    frame.top() + textTop(look, frame.height(), layout.lines.size());
                const auto total = int(layout.lines.size());
                const int from = std::clamp(
                    int(std::floor((clip.top() - first) / look.pitch + kEpsilon)), 0, total);
                const int to = std::clamp(
                    int(std::ceil((clip.bottom() - first) / look.pitch - kEpsilon)), from, total);
                page.objects.emplace_back(PlacedMemo{
                    layout.look, frame, clip, layout.lines.mid(from, to - from), from, total});
                break;
            }
            case ReportObject::Kind::Shape:
                page.objects.emplace_back(
                    PlacedShape{frame, clip, static_cast<const ReportShape&>(object).fill});
                break;
            case ReportObject::Kind::Picture: {
                const auto& picture = static_cast<const ReportPicture&>(object);
                page.objects.emplace_back(
                    PlacedPicture{frame, clip, picture.picture(), picture.centred});
                break;
            }
            case ReportObject::Kind::Band:
                break;
        }
    }

    // The band's part from `from` to `to` (band heights) at the cursor.
    void placePart(const ReportBand& band, double from, double to) {
        const QPointF origin(area_.left(), cursor_ - from);
        for (const auto& object : band.objects()) {
            place(*object, origin, cursor_, cursor_ + (to - from));
        }
    }

    // Moves a cut (band height) up until it lies between two lines of every memo it crosses.
    double cutBetweenLines(const ReportBand& band, double cut) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (const auto& object : band.objects()) {
                const QRectF frame = object->geometry();
                if (object->kind() != ReportObject::Kind::Memo || cut <= frame.top() + kEpsilon ||
                    cut >= frame.bottom() - kEpsilon) {
                    continue;
                }
                const MemoLayout& layout = layoutOf(static_cast<const ReportMemo&>(*object));
                const double first =
                    frame.top() + textTop(*layout.look, frame.height(), layout.lines.size());
                const double line = std::floor((cut - first) / layout.look->pitch + kEpsilon);
                if (line < 0 || line >= double(layout.lines.size())) {
                    continue;
                }
                const double boundary = first + line * layout.look->pitch;
                if (boundary < cut - kEpsilon) {
                    cut = boundary;
                    moved = true;
                }
            }
        }
        return cut;
    }

    void placeBand(const ReportBand& band) {
        const double height = band.height();
        double from = 0;
        for (;;) {
            const double space = area_.bottom() - cursor_;
            if (height - from <= space + kEpsilon) {
                placePart(band, from, height);
                cursor_ += height - from;
                return;
            }
            const bool pageEmpty = cursor_ <= area_.top() + kEpsilon;
            double cut = band.allowSplit ? cutBetweenLines(band, from + space) : from;
            if (cut <= from + kEpsilon) {
                if (!pageEmpty) {
                    newPage();
                    continue;
                }
                // Nothing whole fits even on an empty page: cut where the page ends.
                cut = from + space;
            }
            placePart(band, from, cut);
            if (!band.allowSplit) {
                // Taller than a page and not to be split: what does not fit is lost.
                cursor_ = area_.bottom();
                return;
            }
            from = cut;
            newPage();
        }
    }

    const ReportPage& page_;
    const QDate today_;
    std::vector<PreparedPage>& out_;
    const QRectF area_;
    double cursor_ = 0;
    std::unordered_map<const ReportMemo*, MemoLayout> memos_;
};

}  // namespace

QFont reportFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(points * 25.4 / 72 * kTextUnitsPerMm))));
    font.setBold(bold);
    // Unhinted, so text measures the same on the screen, in PDF files and on printers.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::shared_ptr<const MemoLook> makeMemoLook(const MemoStyle& style) {
    auto look = std::make_shared<MemoLook>();
    look->font = reportFont(style.fontFamily, style.fontSize, style.bold);
    look->metrics = QFontMetricsF(look->font);
    look->colour = style.colour;
    look->fill = style.fill;
    look->horizontal = style.horizontal;
    look->vertical = style.vertical;
    look->ascent = look->metrics.ascent() / kTextUnitsPerMm;
    // Lines are 12.822 units apart for every 8 points of font size (about 1.2 em) whatever the
    // font's own spacing, so a template can size a memo for the lines it will hold.
    look->pitch = std::max(style.fontSize * kLineUnitsPerPoint / kUnitsPerMm,
                           look->metrics.height() / kTextUnitsPerMm);
    return look;
}

bool Report::prepare(const QDate& today, bool discardEarlier) {
    if (discardEarlier) {
        prepared_.clear();
    }
    bool any = false;
    for (const auto& page : pages_) {
        if (!page->isDataPage()) {
            PagePreparer(*page, today, prepared_).run();
            any = true;
        }
    }
    return any;
}
