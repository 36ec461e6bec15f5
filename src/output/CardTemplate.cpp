/*
 * Builds the one-page record card as a report and fills it from the record editor.
 * makeCardTemplate lays out, on A4 portrait (210 x 297) with margins of 10, the catalogue name, a
 * title bar, the photo box, the quotation line, an eleven-row grid of captioned value boxes, and
 * the note and stamp bars. Value memos start empty. fillCard later looks up objects by name, so
 * the memo names here must be "txt" followed by the field names that fillCard uses. Objects that
 * are not found are simply skipped.
 */
#include "CardTemplate.h"

#include <QLocale>

#include "Art.h"
#include "Formats.h"
#include "RecordEditor.h"
#include "Report.h"
#include "Scheda.h"
#include "Widgets.h"

namespace {

// The pixel size at which the small euro sign is rendered for its 5 x 5 box on the card.
const QSize kEuroSize(48, 49);
const QSize kFallbackSize(297, 184);

// Every card text uses Arial with no word wrapping and no expressions. Alignment defaults to
// top-left unless the caller gives another.
MemoStyle textStyle(double points, HorizontalAlign horizontal = HorizontalAlign::Left,
                    VerticalAlign vertical = VerticalAlign::Top) {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Arial");
    style.fontSize = points;
    style.horizontal = horizontal;
    style.vertical = vertical;
    style.wordWrap = false;
    style.expressions = false;
    return style;
}

void addMemo(ReportPage& page, const char* name, QRectF geometry, const QString& text,
             const MemoStyle& style) {
    page.add<ReportMemo>(QLatin1String(name), geometry, style)->setText(text);
}

// One row of the field grid: caption, box and value on the left and on the right.
struct GridRow {
    const char* leftCaption;
    const char* leftText;
    const char* leftBox;
    const char* leftValue;
    const char* rightCaption;
    const char* rightText;
    const char* rightBox;
    const char* rightValue;
};

// Eleven rows of two fields each. The value names (txtCodice and so on) are the ones fillCard
// looks up, while the Memo and Shape names only label the objects.
constexpr GridRow kGrid[] = {
    {"Memo22", "CODICE MONETA:", "Shape21", "txtCodice", "Memo23", "NAZIONE:", "Shape22",
     "txtNazione"},
    {"Memo18", "ANNO DI CONIO:", "Shape19", "txtAnno", "Memo19", "ZECCA:", "Shape20", "txtZecca"},
    {"Memo14", "PERIODO DI CIRCOLAZIONE:", "Shape17", "txtPeriodo", "Memo15",
     "TIRATURA:", "Shape18", "txtTiratura"},
    {"Memo7", "TIPOLOGIA:", "Shape8", "txtTipologia", "Memo8", "MATERIALE:", "Shape9",
     "txtMateriale"},
    {"Memo6", "RAFFIGURAZIONE:", "Shape7", "txtRaffigurazione", "Memo12", "DISEGNATORE:", "Shape14",
     "txtDisegnatore"},
    {"Memo5", "CATALOGO:", "Shape5", "txtCatalogo", "Memo9", "LUOGO DI CONSERVAZIONE:", "Shape11",
     "txtLuogo"},
    {"Memo4", "COLORI:", "Shape4", "txtColori", "Memo13", "CONTORNO:", "Shape13", "txtContorno"},
    {"Memo3", "DRITTO:", "Shape3", "txtDritto", "Memo26", "ROVESCIO:", "Shape24", "txtVerso"},
    {"Memo2", "STATO DI CONSERVAZIONE:", "Shape2", "txtCondizioni", "Memo27", "PESO:", "Shape25",
     "txtPeso"},
    {"Memo1", "DIAMETRO:", "Shape1", "txtDiametro", "Memo30", "SPESSORE:", "Shape26",
     "txtSpessore"},
    {"Memo10", "POSSESSORE:", "Shape6", "txtPossessore", "Memo11", "RARITA':", "Shape12",
     "txtRarita"},
};

void addGrid(ReportPage& page) {
    const MemoStyle small = textStyle(8);
    for (int r = 0; r < int(std::size(kGrid)); ++r) {
        const GridRow& row = kGrid[r];
        // Rows are 14 apart, starting at 103: row 0 is at 103 and row 10 at 243. In each row the
        // box spans y + 5 to y + 11 and the value sits at y + 6, so row 10's box ends at 254, just
        // above the note bar at 257.
        const double y = 103 + 14 * r;
        // Rows 7 to 9 (DRITTO, STATO DI CONSERVAZIONE, DIAMETRO) get a left caption 75 wide; every
        // other row gets 74.
        const double leftCaptionWidth = r >= 7 && r <= 9 ? 75.0 : 74.0;
        addMemo(page, row.leftCaption, {1.0, y, leftCaptionWidth, 4.0},
                QString::fromUtf8(row.leftText), small);
        page.add<ReportShape>(QLatin1String(row.leftBox), QRectF(1.0, y + 5, 92.0, 6.0));
        addMemo(page, row.leftValue, {2.0, y + 6, 89.6, 4.0}, QString(), small);
        addMemo(page, row.rightCaption, {97.0, y, 86.0, 4.0}, QString::fromUtf8(row.rightText),
                small);
        page.add<ReportShape>(QLatin1String(row.rightBox), QRectF(97.0, y + 5, 92.0, 6.0));
        addMemo(page, row.rightValue, {98.0, y + 6, 89.6, 4.0}, QString(), small);
    }
}

}  // namespace

std::unique_ptr<Report> makeCardTemplate() {
    auto report = std::make_unique<Report>(QStringLiteral("Scheda Moneta"));
    // The preview offers only print, zoom, full screen and close. Editing is switched off, and
    // zoom starts at 1.0.
    report->previewOptions.commands = int(PreviewCommand::Print) | int(PreviewCommand::Zoom) |
                                      int(PreviewCommand::FullScreen) | int(PreviewCommand::Close);
    report->previewOptions.allowEdit = false;
    report->previewOptions.zoom = 1.0;
    report->printOptions.showDialog = true;

    ReportPage& page = *report->addPage();
    page.setPaper(9, {210, 297}, PageOrientation::Portrait);
    page.setMargins({10, 10, 10, 10});

    addMemo(page, "txtNomeCatalogo", {1.0, 0.6, 188.0, 4.0}, QStringLiteral("NOME CATALOGO"),
            textStyle(8));
    page.add<ReportShape>(QStringLiteral("shpNumFatt"), QRectF(1.0, 4.8, 188.0, 7.0),
                          QColor(0xB0, 0xC4, 0xDE));
    addMemo(page, "txtDescrizione", {3.0, 5.9, 184.0, 4.8}, QStringLiteral("Descrizione"),
            textStyle(10, HorizontalAlign::Centre, VerticalAlign::Centre));
    // The photo box. fillCard replaces its picture with the screen's photo on every fill.
    page.add<ReportPicture>(QStringLiteral("imgLogo"), QRectF(1.0, 14.0, 188.0, 76.0), true);
    page.add<ReportShape>(QStringLiteral("Shape10"), QRectF(50.0, 92.0, 92.0, 8.0));
    addMemo(page, "titImporto", {61.0, 93.8, 28.8, 5.0}, QStringLiteral("Quotazione:"),
            textStyle(11));
    // The euro sign is rendered once, at 48 x 49 pixels, into a box 5 units square.
    page.add<ReportPicture>(QStringLiteral("imgEuro"), QRectF(92.0, 93.8, 5.0, 5.0), false)
        ->setPicture(renderSvg(art("card_euro"), kEuroSize));
    // The quotation keeps "0,00" unless fillCard finds a field whose name gives "txtQuotazione".
    addMemo(page, "txtQuotazione", {99.0, 93.8, 40.8, 5.0}, QStringLiteral("0,00"), textStyle(11));

    addGrid(page);

    // The bottom bars stack downward from 257: the note caption bar, the note box at 263 and the
    // stamp bar at 270. The stamp bar ends at 275.8, inside the 277 left between the top and
    // bottom margins of 10.
    page.add<ReportShape>(QStringLiteral("Shape15"), QRectF(1.0, 257.0, 188.0, 5.8),
                          QColor(0xE6, 0xE6, 0xFA));
    addMemo(page, "titRaccomandazioni", {2.0, 258.0, 185.8, 4.2}, QStringLiteral("NOTE:"),
            textStyle(9, HorizontalAlign::Centre));
    page.add<ReportShape>(QStringLiteral("Shape16"), QRectF(1.0, 263.0, 188.0, 6.0));
    addMemo(page, "txtNote", {2.0, 264.0, 185.9, 4.0}, QString(), textStyle(8));
    page.add<ReportShape>(QStringLiteral("Shape23"), QRectF(1.0, 270.0, 188.0, 5.8),
                          QColor(0xFF, 0xD7, 0x00));
    addMemo(page, "txtCalce", {2.0, 271.0, 185.8, 4.2}, QStringLiteral("Data e ora stampa"),
            textStyle(8, HorizontalAlign::Centre));
    return report;
}

// The time is formatted with the C locale, so it always reads as HH:mm:ss with two digits each;
// for example 9:05:03 becomes "09:05:03". The date comes from shortDateText.
QString cardStamp(const QDateTime& now) {
    return QStringLiteral("Stampa eseguita in data ") + shortDateText(now.date()) +
           QStringLiteral(" alle ore ") +
           QLocale::c().toString(now.time(), QStringLiteral("HH:mm:ss"));
}

void fillCard(Report& card, const RecordEditor& editor, const QImage& photo, const QDateTime& now) {
    // Each fill sets the page back to portrait, whatever orientation it was left at.
    if (ReportPage* page = card.reportPage()) {
        page->setOrientation(PageOrientation::Portrait);
    }
    // Every lookup can return null, so an object missing from the card is skipped instead of
    // failing.
    if (auto* picture = card.find<ReportPicture>(u"imgLogo")) {
        picture->setPicture(photo);
    }
    if (auto* name = card.find<ReportMemo>(u"txtNomeCatalogo")) {
        name->setText(trimControl(editor.catalogue().Nome));
    }
    // Only the first kFreeTextFields entries of kFields are filled. A field named X fills the memo
    // "txtX", and the text is trimmed with trimControl first.
    for (int k = 0; k < kFreeTextFields; ++k) {
        const QString memoName = QStringLiteral("txt") + QLatin1String(kFields[k].name);
        if (auto* value = card.find<ReportMemo>(memoName)) {
            value->setText(trimControl(editor.inputText(k)));
        }
    }
    if (auto* stamp = card.find<ReportMemo>(u"txtCalce")) {
        stamp->setText(cardStamp(now));
    }
}

// The fallback is rendered anew at 297 x 184 pixels on every call.
QImage cardFallbackPicture() {
    return renderSvg(art("card_euro_grande"), kFallbackSize);
}
