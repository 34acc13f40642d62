/*
 * Holds the catalogue of common roll and A4 sheet label stock, and turns a stock into a caption
 * and a validity message. roll and sheet build the catalogue entries, leaving each field they are
 * not given at LabelStock's defaults. labelStockProblem checks the minimum size for both kinds,
 * then the roll maximum for rolls, or the grid against A4 within a small tolerance for sheets. An
 * empty message means the stock can be laid out.
 */
#include "report/designer/label_stock.h"

#include <QLocale>

#include <array>

namespace report::designer {

namespace {

// Sizes below this cannot hold a readable line; above the roll maximum no label printer feeds.
constexpr double kMinimumLabelMm = 5;
constexpr double kMaximumRollMm = 1000;
// Sheet grids are measured to a tenth of a millimetre; allow for the rounding of the figures.
constexpr double kSheetToleranceMm = 0.05;

LabelStock roll(double width, double height) {
    LabelStock stock;
    stock.width = width;
    stock.height = height;
    return stock;
}

// Gaps default to zero, for labels that touch.
LabelStock sheet(int columns, int rows, double width, double height, double left, double top,
                 double columnGap = 0, double rowGap = 0) {
    LabelStock stock;
    stock.kind = LabelStock::Kind::Sheet;
    stock.width = width;
    stock.height = height;
    stock.columns = columns;
    stock.rows = rows;
    stock.leftMargin = left;
    stock.topMargin = top;
    stock.columnGap = columnGap;
    stock.rowGap = rowGap;
    return stock;
}

// The catalogue: the roll sizes label printers in shops take, and the A4 sheets sold in
// stationery shops with their makers' margins and gaps.
const std::array kCatalogue = {
    roll(100, 150),
    roll(100, 50),
    roll(89.9, 30),
    roll(58, 40),
    roll(50, 30),
    roll(40, 30),
    roll(38, 25),
    sheet(3, 8, 70, 37, 0, 0.5),
    sheet(3, 7, 70, 42.3, 0, 0.45),
    sheet(2, 7, 99.1, 38.1, 4.65, 15.15, 2.5),
    sheet(4, 10, 48.5, 25.4, 8, 21.5),
    sheet(5, 13, 38.1, 21.2, 4.75, 10.7, 2.5),
    sheet(2, 4, 99.1, 67.7, 4.65, 13.1, 2.5),
    sheet(3, 11, 64, 24.3, 6.5, 14.85, 2.5),
    sheet(1, 1, 210, 297, 0, 0),
};

// Up to five significant digits in the user's locale, without trailing zeros: 100 prints as 100,
// and 89.9 as 89.9 with the locale's decimal sign.
QString mm(double value) {
    return QLocale().toString(value, 'g', 5);
}

} // namespace

std::span<const LabelStock> labelStockCatalogue() {
    return kCatalogue;
}

QString labelStockCaption(const LabelStock& stock) {
    const QString size = QStringLiteral("%1 × %2 mm").arg(mm(stock.width), mm(stock.height));
    if (!stock.isSheet())
        return size;
    // sheet(3, 8, 70, 37, ...) reads A4 3 × 8, 70 × 37 mm (24 etiket).
    return QStringLiteral("A4 %1 × %2, %3 (%4 etiket)")
        .arg(stock.columns)
        .arg(stock.rows)
        .arg(size)
        .arg(stock.labelsPerSheet());
}

QString labelStockProblem(const LabelStock& stock) {
    // The minimum size holds for both kinds and is checked first; only rolls face the maximum.
    if (stock.width < kMinimumLabelMm || stock.height < kMinimumLabelMm)
        return QStringLiteral("Etiket en az %1 × %1 mm olmalı.").arg(mm(kMinimumLabelMm));
    if (!stock.isSheet()) {
        if (stock.width > kMaximumRollMm || stock.height > kMaximumRollMm)
            return QStringLiteral("Rulo etiket en çok %1 mm olabilir.").arg(mm(kMaximumRollMm));
        return {};
    }
    if (stock.columns < 1 || stock.rows < 1)
        return QStringLiteral("Sütun ve satır sayısı en az 1 olmalı.");
    if (stock.leftMargin < 0 || stock.topMargin < 0 || stock.columnGap < 0 || stock.rowGap < 0)
        return QStringLiteral("Kenar boşlukları ve aralıklar eksi olamaz.");
    // Gaps lie only between labels, hence columns - 1; the right and bottom margins are what is
    // left over and are not checked. For 2 × 7 labels of 99.1 × 38.1 mm with margins 4.65 and
    // 15.15 and a 2.5 column gap, across is 205.35 and down 281.85, both within A4.
    const double across =
        stock.leftMargin + stock.columns * stock.width + (stock.columns - 1) * stock.columnGap;
    // A 3 × 8 grid of 70 mm labels with no margin comes to exactly 210; the tolerance lets such
    // figures pass after rounding.
    if (across > kSheetWidth + kSheetToleranceMm)
        return QStringLiteral("Etiketler A4 yaprağın genişliğine sığmıyor (%1 mm).")
            .arg(mm(across));
    const double down =
        stock.topMargin + stock.rows * stock.height + (stock.rows - 1) * stock.rowGap;
    if (down > kSheetHeight + kSheetToleranceMm)
        return QStringLiteral("Etiketler A4 yaprağın yüksekliğine sığmıyor (%1 mm).").arg(mm(down));
    return {};
}

} // namespace report::designer
