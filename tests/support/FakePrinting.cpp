/*
 * Records print jobs and reads PDFs back with the external pdftotext and pdftoppm tools. print()
 * stores each job's settings, page list and paper sizes. When pdfPath is set, it also draws the
 * chosen pages into that PDF in millimetre units. The pdf helpers then return word boxes and page
 * sizes in millimetres, or one rendered page, for tests to compare.
 */
#include "FakePrinting.h"

#include <algorithm>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

std::optional<PrintSettings> FakePrinting::printDialog(QWidget*, const PrintDialogSetup& dialog) {
    dialogs.append(dialog);
    if (dialogAnswers.isEmpty()) {
        return std::nullopt;
    }
    return dialogAnswers.takeFirst();
}

bool FakePrinting::print(const PrintSettings& settings, const QString& documentName,
                         const QList<QSizeF>& paper,
                         const std::function<void(QPainter&, int)>& drawPage) {
    // The failure is consumed by one job, which returns false before anything is recorded.
    if (failNextJob) {
        failNextJob = false;
        return false;
    }
    // Page indexes come from pagesToPrint. Paper is looked up per chosen index, so every index
    // must be below paper.size(), and a page printed twice keeps its size each time.
    Job job{settings, documentName, pagesToPrint(settings, int(paper.size()), settings.copies), {}};
    for (int page : job.pages) {
        job.paper << paper[page];
    }
    jobs.append(job);
    // A job with no pages, or no pdfPath, is recorded but writes no file.
    if (pdfPath.isEmpty() || job.pages.isEmpty()) {
        return true;
    }
    QPdfWriter writer(pdfPath);
    writer.setResolution(600);
    writer.setPageLayout(pageLayoutFor(job.paper.first()));
    QPainter painter(&writer);
    for (qsizetype k = 0; k < job.pages.size(); ++k) {
        // The layout is set before newPage, so each page gets its own paper size.
        if (k > 0) {
            writer.setPageLayout(pageLayoutFor(job.paper[k]));
            writer.newPage();
        }
        painter.save();
        // 600 dots per inch divided by 25.4 is about 23.6 dots per millimetre, so drawPage works
        // in millimetres. save and restore keep its painter changes from reaching the next page.
        painter.scale(writer.resolution() / 25.4, writer.resolution() / 25.4);
        drawPage(painter, job.pages[k]);
        painter.restore();
    }
    return true;
}

namespace {

// 72 points make 25.4 mm, so an A4 width of 595.28 pt becomes about 210 mm.
constexpr double kMmPerPoint = 25.4 / 72;

QString bboxHtml(const QString& pdfPath) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // A missing tool, a run longer than a minute or a nonzero exit gives an empty string, and the
    // callers then return empty lists.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString unescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // &amp; is replaced last, so "&amp;lt;" ends as "&lt;" rather than being decoded twice into
    // "<".
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

QList<PdfWord> pdfWords(const QString& pdfPath) {
    // One pattern matches either a page opening or a word. A page match leaves capture 1 empty and
    // moves the count up, so words on the first page get page 1.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    const QString html = bboxHtml(pdfPath);
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({page, unescaped(m.captured(5)),
                      QRectF(topLeft * kMmPerPoint, bottomRight * kMmPerPoint)});
    }
    return words;
}

QList<QSizeF> pdfPages(const QString& pdfPath) {
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    QList<QSizeF> pages;
    const QString html = bboxHtml(pdfPath);
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint;
    }
    return pages;
}

QImage pdfPageImage(const QString& pdfPath, int page, int dotsPerMm) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("pagina"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dotsPerMm * 25.4), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfPath, prefix});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        return {};
    }
    // With -singlefile the output is the prefix plus ".png". The temporary folder removes it when
    // this returns.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
