#pragma once

#include <QString>

#include <span>

namespace report::designer {

// Label stock as it is bought: a roll of single labels, or an A4 sheet of labels laid out in
// columns and rows. Sizes in mm.
struct LabelStock {
    enum class Kind { Roll, Sheet };
    Kind kind = Kind::Roll;
    double width = 50; // one label
    double height = 30;
    // Sheets only: the grid on the sheet and where it starts.
    int columns = 1;
    int rows = 1;
    double leftMargin = 0;
    double topMargin = 0;
    double columnGap = 0; // between two labels side by side
    double rowGap = 0;    // between two rows

    bool isSheet() const { return kind == Kind::Sheet; }
    int labelsPerSheet() const { return isSheet() ? columns * rows : 1; }

    friend bool operator==(const LabelStock&, const LabelStock&) = default;
};

inline constexpr double kSheetWidth = 210; // A4, the one sheet size shops print on
inline constexpr double kSheetHeight = 297;

// The common stock, rolls first, in the order the chooser lists them.
std::span<const LabelStock> labelStockCatalogue();

// What a person reads in a list: "50 × 30 mm" or "A4 3 × 8, 70 × 37 mm (24 etiket)".
QString labelStockCaption(const LabelStock& stock);

// Why the stock cannot be laid out (a size too small, a grid wider or taller than A4); empty
// when it can.
QString labelStockProblem(const LabelStock& stock);

} // namespace report::designer
