#include "report/designer/new_label.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"
#include "report/designer/band_arrangement.h"
#include "report/designer/design_units.h"
#include "report/designer/object_factory.h"
#include "report/model/blank_report.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

// A price is read from across the aisle: as big as its box allows, for about seven characters
// ("1.234,50 ₺") of roughly half the font's height in width each.
constexpr double kPriceCharacters = 7;
constexpr double kCharacterWidthPerHeight = 0.55;
// Font heights in px (96 per inch): below the minimum a thermal printer smears the letters.
constexpr int kMinimumFontPx = 9;
constexpr int kMaximumNameFontPx = 40;
constexpr int kMaximumPriceFontPx = 160;
// Scanners want EAN bars of at least this many px at 96 per inch (about 0.2 mm a module).
constexpr double kMinimumBarcodeZoom = 0.75;

const QString kPriceFormat = QStringLiteral("%2.2n");

struct Placement {
    QRectF name, price, barcode; // mm within the label
};

Placement placementFor(StartingLayout layout, double w, double h) {
    const double pad = std::clamp(std::min(w, h) * 0.04, 1.0, 3.0);
    Placement p;
    if (layout == StartingLayout::ShelfLabel) {
        // The name across the top, the barcode bottom left, the price bottom right.
        const double nameHeight = h * 0.3;
        const double lowerTop = pad + nameHeight + pad / 2;
        const double lowerHeight = h - lowerTop - pad;
        const double split = w * 0.55;
        p.name = QRectF(pad, pad, w - 2 * pad, nameHeight);
        p.barcode = QRectF(pad, lowerTop, split - pad, lowerHeight);
        p.price = QRectF(split + pad / 2, lowerTop, w - split - 1.5 * pad, lowerHeight);
    } else {
        // A product label: the barcode fills the middle, name above, price beneath.
        const double nameHeight = h * 0.22;
        const double priceHeight = h * 0.22;
        p.name = QRectF(pad, pad, w - 2 * pad, nameHeight);
        p.price = QRectF(pad, h - pad - priceHeight, w - 2 * pad, priceHeight);
        const double barcodeTop = p.name.bottom() + pad / 2;
        p.barcode = QRectF(pad, barcodeTop, w - 2 * pad, p.price.top() - pad / 2 - barcodeTop);
    }
    return p;
}

QRectF toPx(const QRectF& mm) {
    return QRectF(mmToPx(mm.left()), mmToPx(mm.top()), mmToPx(mm.width()), mmToPx(mm.height()));
}

void place(ObjectBase& object, const QRectF& mm) {
    const QRectF px = toPx(mm);
    object.left = px.left();
    object.top = px.top();
    object.width = px.width();
    object.height = px.height();
}

Font labelFont(int heightPx, bool bold) {
    Font font;
    font.height = heightPx;
    font.bold = bold;
    font.color = Color::black();
    return font;
}

int fontPx(double wanted, int maximum) {
    return std::clamp(int(std::floor(wanted)), kMinimumFontPx, maximum);
}

MemoObject nameText(const LabelBinding& data, const QRectF& mm) {
    MemoObject memo = newFieldTextObject(data.dataSet, data.dataSetName, data.nameField);
    memo.name = QStringLiteral("MemoUrunAdi");
    place(memo, mm);
    // Two lines of a long name fit.
    memo.font = labelFont(fontPx(mmToPx(mm.height()) / 2.5, kMaximumNameFontPx), true);
    memo.wordWrap = true;
    return memo;
}

MemoObject priceText(const LabelBinding& data, const QRectF& mm, HAlign align) {
    MemoObject memo = newTextObject();
    memo.name = QStringLiteral("MemoFiyat");
    // The currency sign follows the number, so the text holds the expression, not a binding.
    memo.text = fieldExpression(data.dataSetName, data.priceField) + QStringLiteral(" ₺");
    place(memo, mm);
    const double byHeight = mmToPx(mm.height()) * 0.7;
    const double byWidth = mmToPx(mm.width()) / (kPriceCharacters * kCharacterWidthPerHeight);
    memo.font = labelFont(fontPx(std::min(byHeight, byWidth), kMaximumPriceFontPx), true);
    memo.displayFormat.kind = DisplayFormatKind::Numeric;
    memo.displayFormat.formatStr = kPriceFormat;
    // Prices are written the Turkish way whatever the machine's settings.
    memo.displayFormat.decimalSeparator = QStringLiteral(",");
    memo.displayFormat.thousandSeparator = QStringLiteral(".");
    memo.hAlign = align;
    memo.vAlign = VAlign::Center;
    memo.wordWrap = false;
    memo.gapX = 0;
    memo.gapY = 0;
    return memo;
}

BarcodeObject barcodeFor(const LabelBinding& data, const QRectF& mm) {
    BarcodeObject barcode = newBarcodeObject(BarcodeKind::Ean13);
    barcode.name = QStringLiteral("BarCode1");
    barcode.binding = DataBinding{data.dataSet, data.dataSetName, data.barcodeField};
    place(barcode, mm);
    // The bars take their natural width at a zoom that fits the box; the height is the box's.
    const BarcodeSymbolPtr symbol = encodeBarcode(BarcodeKind::Ean13, barcode.text);
    const double natural = naturalSize(*symbol, 1).width();
    if (natural > 0)
        barcode.zoom =
            std::max(kMinimumBarcodeZoom, std::floor(mmToPx(mm.width()) / natural * 100) / 100);
    barcode.width = naturalSize(*symbol, barcode.zoom).width();
    return barcode;
}

std::vector<ReportObject> layoutObjects(StartingLayout layout, const LabelStock& stock,
                                        const LabelBinding& data) {
    if (layout == StartingLayout::Empty || data.isEmpty())
        return {};
    const Placement p = placementFor(layout, stock.width, stock.height);
    std::vector<ReportObject> objects;
    if (!data.nameField.isEmpty())
        objects.push_back(nameText(data, p.name));
    if (!data.barcodeField.isEmpty())
        objects.push_back(barcodeFor(data, p.barcode));
    if (!data.priceField.isEmpty())
        objects.push_back(priceText(
            data, p.price, layout == StartingLayout::ShelfLabel ? HAlign::Right : HAlign::Center));
    return objects;
}

void makeRoll(ReportPage& page, const LabelStock& stock, const LabelBinding& data,
              std::vector<ReportObject> objects) {
    page.paperSize = kCustomPaperSize;
    page.orientation = Orientation::Portrait;
    page.paperWidth = stock.width;
    page.paperHeight = stock.height;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    page.dataSet = data.dataSet;
    page.dataSetName = data.dataSetName;
    page.objects = std::move(objects);
}

void makeSheet(ReportPage& page, const LabelStock& stock, const LabelBinding& data,
               std::vector<ReportObject> objects) {
    page.paperSize = kA4PaperSize;
    page.orientation = Orientation::Portrait;
    page.paperWidth = kSheetWidth;
    page.paperHeight = kSheetHeight;
    const double across = stock.columns * stock.width + (stock.columns - 1) * stock.columnGap;
    const double pitch = stock.height + stock.rowGap;
    page.leftMargin = stock.leftMargin;
    page.topMargin = stock.topMargin;
    page.rightMargin = std::max(0.0, kSheetWidth - stock.leftMargin - across);
    // The printable area ends right after the last row, so the engine starts a new sheet exactly
    // after `rows` rows.
    page.bottomMargin = std::max(0.0, kSheetHeight - stock.topMargin - stock.rows * pitch);

    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSet = data.dataSet;
    band.dataSetName = data.dataSetName;
    // Without a dataset the band prints once per label of the sheet.
    band.rowCount = data.isEmpty() ? stock.labelsPerSheet() : 0;
    band.width = mmToPx(across);
    band.height = mmToPx(pitch);
    if (stock.columns > 1) {
        band.columns = stock.columns;
        band.columnWidth = mmToPx(stock.width);
        band.columnGap = mmToPx(stock.columnGap);
    }
    band.objects = std::move(objects);
    page.bands.push_back(std::move(band));
    arrangeBands(page);
}

} // namespace

QString startingLayoutCaption(StartingLayout layout) {
    switch (layout) {
    case StartingLayout::Empty:
        return QStringLiteral("Boş etiket");
    case StartingLayout::ShelfLabel:
        return QStringLiteral("Raf etiketi: ürün adı, fiyat, barkod");
    case StartingLayout::ProductLabel:
        return QStringLiteral("Ürün etiketi: barkod, altında ad ve fiyat");
    }
    return {};
}

ReportDefinition newLabelReport(const LabelStock& stock, StartingLayout layout,
                                const LabelBinding& data) {
    ReportDefinition definition = newBlankReport();
    if (!data.isEmpty())
        definition.dataSets.push_back(DataSetEntry{data.dataSet, data.dataSetName, {}});
    ReportPage& page = definition.pages.front();
    std::vector<ReportObject> objects = layoutObjects(layout, stock, data);
    if (stock.isSheet())
        makeSheet(page, stock, data, std::move(objects));
    else
        makeRoll(page, stock, data, std::move(objects));
    return definition;
}

bool startNewLabel(DesignDocument& document, const LabelStock& stock, StartingLayout layout,
                   const LabelBinding& data, QString* error) {
    const QString problem = labelStockProblem(stock);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    document.setCurrentPage(0);
    return document.edit(
        QStringLiteral("Yeni etiket"),
        [&](ReportDefinition& d) {
            d = newLabelReport(stock, layout, data);
            return true;
        },
        QStringList());
}

} // namespace report::designer
