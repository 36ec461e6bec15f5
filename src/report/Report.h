#pragma once

// The report engine: every printout is a template of pages holding memo (text), shape and
// picture objects, placed directly on the page or in bands. A screen builds its template once,
// finds objects by name to set their texts, pictures and heights, and prepares the report into
// output pages: fixed lists of placed objects in millimetres. Render.h draws a prepared page onto
// any QPainter, which the preview, the printer, PDF files and tests all share. Nothing here links
// Qt Widgets; fonts and pictures need a QGuiApplication.

#include <memory>
#include <variant>
#include <vector>

#include <QColor>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Templates designed in screen units use 96 dots per inch; the engine works in millimetres.
inline constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double mmFromUnits(double units) {
    return units / kUnitsPerMm;
}

enum class PageOrientation { Portrait, Landscape };
enum class HorizontalAlign { Left, Centre };
enum class VerticalAlign { Top, Centre };
enum class BandKind { ReportTitle, MasterData, Footer };

class ReportObject {
public:
    enum class Kind { Memo, Shape, Picture, Band };

    ReportObject(Kind kind, QString name, QRectF geometry);
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    // Millimetres: from the printable area's corner for objects on a page, from the band's
    // corner for objects in a band.
    QRectF geometry() const { return geometry_; }
    void setGeometry(QRectF geometry) { geometry_ = geometry; }
    double height() const { return geometry_.height(); }
    void setHeight(double millimetres) { geometry_.setHeight(millimetres); }

private:
    Kind kind_;
    QString name_;
    QRectF geometry_;
};

// How a memo's text looks. Text is always cut off at the object's edges and has inner margins
// of 2 units left and right and 1 unit top and bottom; there are no frame lines.
struct MemoStyle {
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;  // points
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill;  // invalid: transparent
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wordWrap = false;
    // "[...]" is replaced by its value; "[DATE]" is today's date, anything else stays as typed.
    bool expressions = false;
};

class ReportMemo final : public ReportObject {
public:
    ReportMemo(QString name, QRectF geometry, MemoStyle style = {});

    // Replaces all lines; each line break (LF, CR LF or CR) starts a new line.
    void setText(const QString& text);
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    void clearLines() { lines_.clear(); }
    void addLine(const QString& line) { lines_.append(line); }
    void setLines(QStringList lines) { lines_ = std::move(lines); }
    const QStringList& lines() const { return lines_; }
    int lineCount() const { return int(lines_.size()); }

    MemoStyle style;

private:
    QStringList lines_;
};

// A rectangle with a black outline one unit wide.
class ReportShape final : public ReportObject {
public:
    ReportShape(QString name, QRectF geometry, QColor fill = {});

    QColor fill;  // invalid: no fill
};

// A picture scaled to the largest size that fits, proportions kept, small pictures enlarged.
class ReportPicture final : public ReportObject {
public:
    ReportPicture(QString name, QRectF geometry, bool centred = true);

    // Keeps its own copy: later changes to the source do not reach the report.
    void setPicture(const QImage& picture) { picture_ = picture.copy(); }
    const QImage& picture() const { return picture_; }

    bool centred;  // otherwise at the object's top-left corner

private:
    QImage picture_;
};

// The objects placed on a band or a page, in drawing order.
class ReportObjects {
public:
    template <typename T, typename... Args>
    T* add(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* added = object.get();
        objects_.push_back(std::move(object));
        return added;
    }
    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return objects_; }

private:
    std::vector<std::unique_ptr<ReportObject>> objects_;
};

class ReportBand final : public ReportObject, public ReportObjects {
public:
    ReportBand(QString name, BandKind bandKind, double height);

    BandKind bandKind;
    // When it does not fit, the part that fits stays on the page and the rest continues on the
    // next; otherwise the whole band moves to a new page.
    bool allowSplit = false;
    int rowCount = 1;  // master data: printed this many times
};

class ReportPage final : public ReportObjects {
public:
    explicit ReportPage(bool dataPage = false) : dataPage_(dataPage) {}
    ReportPage(const ReportPage&) = delete;
    ReportPage& operator=(const ReportPage&) = delete;

    bool isDataPage() const { return dataPage_; }

    // Its objects (add, objects) print on every output page made from it.
    ReportBand* addBand(QString name, BandKind kind, double height);
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return bands_; }

    // Swaps the paper and turns the margins with it; nothing changes if already so.
    void setOrientation(PageOrientation orientation);
    PageOrientation orientation() const { return orientation_; }
    // Width and height as the page reads (a landscape page is wider than high).
    QSizeF paper() const { return paper_; }
    // Margins left, top, right, bottom in millimetres.
    QMarginsF margins() const { return margins_; }
    void setPaper(int sizeCode, QSizeF paper, PageOrientation orientation);
    void setMargins(QMarginsF margins) { margins_ = margins; }
    int paperSizeCode() const { return paperSizeCode_; }
    QRectF printableArea() const;

private:
    bool dataPage_;
    int paperSizeCode_ = 9;  // A4
    QSizeF paper_{210, 297};
    PageOrientation orientation_ = PageOrientation::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    std::vector<std::unique_ptr<ReportBand>> bands_;
};

// The preview window's toolbar commands.
enum class PreviewCommand {
    Print = 1 << 0,
    Open = 1 << 1,
    Save = 1 << 2,
    Export = 1 << 3,
    Zoom = 1 << 4,
    FullScreen = 1 << 5,
    Outline = 1 << 6,
    Thumbnails = 1 << 7,
    PageSetup = 1 << 8,
    Edit = 1 << 9,
    Navigation = 1 << 10,
    Close = 1 << 11,
};
using PreviewCommands = int;  // an OR of PreviewCommand values

struct PreviewOptions {
    PreviewCommands commands = int(PreviewCommand::Print) | int(PreviewCommand::Zoom) |
                               int(PreviewCommand::FullScreen) | int(PreviewCommand::Navigation) |
                               int(PreviewCommand::Close);
    bool allowEdit = false;
    double zoom = 1.0;  // 1.0 = 100 %
};

struct PrintOptions {
    QString printer;  // empty: the system's default printer
    bool showDialog = true;
};

// What one memo looks like once prepared, shared by all its pieces on the output pages. Text is
// laid out with a font sized in hundredths of a millimetre, so it measures and draws the same on
// every device.
struct MemoLook {
    QFont font;
    QFontMetricsF metrics{font};
    QColor colour;
    QColor fill;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    double ascent = 0;  // millimetres
    double pitch = 1;   // millimetres from one line to the next
};

inline constexpr double kTextUnitsPerMm = 100;
// Inner margins of memo text, in millimetres.
inline constexpr double kMemoMarginX = 2 / kUnitsPerMm;
inline constexpr double kMemoMarginY = 1 / kUnitsPerMm;
// A font of that many points for text drawn in hundredths of a millimetre.
QFont reportFont(const QString& family, double points, bool bold);
std::shared_ptr<const MemoLook> makeMemoLook(const MemoStyle& style);

// Positions are millimetres from the paper's top-left corner. clip is the part of the object
// that shows on this page (all of it unless its band was split).
struct PlacedMemo {
    std::shared_ptr<const MemoLook> look;
    QRectF frame;
    QRectF clip;
    QStringList lines;  // the lines that show on this page
    int firstLine = 0;  // index of lines[0] among all the memo's lines
    int totalLines = 0;
};

struct PlacedShape {
    QRectF frame;
    QRectF clip;
    QColor fill;
};

struct PlacedPicture {
    QRectF frame;
    QRectF clip;
    QImage picture;
    bool centred = true;
};

using PlacedObject = std::variant<PlacedMemo, PlacedShape, PlacedPicture>;

struct PreparedPage {
    QSizeF paper;  // millimetres as the page reads
    std::vector<PlacedObject> objects;
};

class Report final {
public:
    explicit Report(QString name);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    // The data page comes first; then the report pages.
    const std::vector<std::unique_ptr<ReportPage>>& pages() const { return pages_; }
    ReportPage* addPage();
    // The first report page, or null when there is none.
    ReportPage* reportPage() const;

    // Searches every page and band, in order; letter case is ignored. Null when not found or
    // when the object is of another kind.
    ReportObject* findObject(QStringView name) const;
    template <typename T>
    T* find(QStringView name) const {
        return dynamic_cast<T*>(findObject(name));
    }

    PreviewOptions previewOptions;
    PrintOptions printOptions;

    // Builds the output pages from the template's current contents; `today` is the value of
    // "[DATE]". False when there is no report page to prepare.
    bool prepare(const QDate& today, bool discardEarlier = true);
    const std::vector<PreparedPage>& preparedPages() const { return prepared_; }

private:
    QString name_;
    std::vector<std::unique_ptr<ReportPage>> pages_;
    std::vector<PreparedPage> prepared_;
};

// Names as the report compares them: only the ASCII letters are folded.
bool sameObjectName(QStringView a, QStringView b);
// A memo line with its expressions replaced.
QString evaluateExpressions(const QString& line, const QDate& today);
