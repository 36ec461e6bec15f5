#include "Render.h"

#include <algorithm>

#include <QBuffer>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "DiskIo.h"

namespace {

// The first character that shows when the line starts at x and is cut at edge.
qsizetype firstVisible(const QFontMetricsF& metrics, const QString& line, double x, double edge) {
    qsizetype low = 0;
    qsizetype high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (x + metrics.horizontalAdvance(line.left(mid)) <= edge) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    if (low > 0 && low < line.size() && line[low].isLowSurrogate()) {
        --low;
    }
    return low;
}

// One past the last character that shows when the line starts at x and is cut at edge; the
// character on the edge shows in part.
qsizetype endVisible(const QFontMetricsF& metrics, const QString& line, double x, double edge) {
    qsizetype low = 0;
    qsizetype high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (x + metrics.horizontalAdvance(line.left(mid)) >= edge) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    if (low < line.size() && low > 0 && line[low].isLowSurrogate()) {
        ++low;
    }
    return low;
}

void drawMemo(QPainter& painter, const PlacedMemo& memo) {
    const MemoLook& look = *memo.look;
    painter.save();
    painter.setClipRect(memo.clip, Qt::IntersectClip);
    if (look.fill.isValid()) {
        painter.fillRect(memo.clip, look.fill);
    }
    if (memo.lines.isEmpty()) {
        painter.restore();
        return;
    }
    // Text is drawn in hundredths of a millimetre from the memo's corner, the units its font
    // is sized in.
    constexpr double s = kTextUnitsPerMm;
    painter.translate(memo.frame.topLeft());
    painter.scale(1 / s, 1 / s);
    painter.setFont(look.font);
    painter.setPen(look.colour);
    const double width = memo.frame.width() * s;
    const double inner = width - 2 * kMemoMarginX * s;
    const double top = look.vertical == VerticalAlign::Centre
                           ? (memo.frame.height() - memo.totalLines * look.pitch) / 2
                           : kMemoMarginY;
    const double widest = look.metrics.maxWidth();
    for (qsizetype i = 0; i < memo.lines.size(); ++i) {
        const QString& line = memo.lines[i];
        if (line.isEmpty()) {
            continue;
        }
        const double baseline = (top + double(memo.firstLine + i) * look.pitch + look.ascent) * s;
        double x = kMemoMarginX * s;
        const bool surelyFits = double(line.size()) * widest <= inner;
        if (look.horizontal == HorizontalAlign::Centre) {
            x += (inner - look.metrics.horizontalAdvance(line)) / 2;
        }
        if (surelyFits || (x >= 0 && x + look.metrics.horizontalAdvance(line) <= width)) {
            painter.drawText(QPointF(x, baseline), line);
            continue;
        }
        // Text is cut at the memo's edges; characters wholly outside are left out, so that
        // the page holds only the text that shows.
        const qsizetype begin = x < 0 ? firstVisible(look.metrics, line, x, 0) : 0;
        const qsizetype end = endVisible(look.metrics, line, x, width);
        if (end > begin) {
            const double start = x + look.metrics.horizontalAdvance(line.left(begin));
            painter.drawText(QPointF(start, baseline), line.mid(begin, end - begin));
        }
    }
    painter.restore();
}

void drawShape(QPainter& painter, const PlacedShape& shape) {
    constexpr double pen = 1 / kUnitsPerMm;
    // The outline lies across the edge; it shows except where the band was split.
    QRectF clip = shape.clip.adjusted(-pen, 0, pen, 0);
    if (shape.clip.top() <= shape.frame.top()) {
        clip.setTop(clip.top() - pen);
    }
    if (shape.clip.bottom() >= shape.frame.bottom()) {
        clip.setBottom(clip.bottom() + pen);
    }
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    if (shape.fill.isValid()) {
        painter.fillRect(shape.frame, shape.fill);
    }
    QPen outline(Qt::black, pen);
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shape.frame);
    painter.restore();
}

void drawPicture(QPainter& painter, const PlacedPicture& picture) {
    if (picture.picture.isNull()) {
        return;
    }
    const QSizeF size =
        QSizeF(picture.picture.size()).scaled(picture.frame.size(), Qt::KeepAspectRatio);
    const QPointF corner = picture.centred
                               ? picture.frame.center() - QPointF(size.width(), size.height()) / 2
                               : picture.frame.topLeft();
    painter.save();
    painter.setClipRect(picture.clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(corner, size), picture.picture);
    painter.restore();
}

}  // namespace

void renderPage(QPainter& painter, const PreparedPage& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedObject& object : page.objects) {
        if (const auto* memo = std::get_if<PlacedMemo>(&object)) {
            drawMemo(painter, *memo);
        } else if (const auto* shape = std::get_if<PlacedShape>(&object)) {
            drawShape(painter, *shape);
        } else if (const auto* picture = std::get_if<PlacedPicture>(&object)) {
            drawPicture(painter, *picture);
        }
    }
    painter.restore();
}

void scaleToMillimetres(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
}

bool writePdf(const Report& report, const QString& path) {
    const std::vector<PreparedPage>& pages = report.preparedPages();
    if (pages.empty()) {
        return false;
    }
    // Drawn in memory first: the file then gets every byte through one checked write, and an
    // earlier file at path stays whole unless all of them reached the disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.name());
        writer.setCreator(QStringLiteral("Vantorio"));
        writer.setResolution(1200);
        writer.setPageLayout(pageLayoutFor(pages.front().paper));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return false;
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayoutFor(pages[i].paper));
                if (!writer.newPage()) {
                    return false;
                }
            }
            painter.save();
            scaleToMillimetres(painter, writer);
            renderPage(painter, pages[i]);
            painter.restore();
        }
        if (!painter.end()) {
            return false;
        }
    }
    buffer.close();
    if (bytes.isEmpty()) {
        return false;
    }
    return replaceFile(path, bytes);
}
