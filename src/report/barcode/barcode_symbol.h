#pragma once

#include "report/barcode/barcode_kind.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace report {

// Geometry of an encoded barcode, free of any device or font. Every length is in modules
// (X-dimensions), with the origin at the top-left of the symbol and y growing downwards.
//
// Two layouts:
// - Linear: bars stretch vertically with the object. A rect's vertical extent is given against
//   the nominal bar height `height`: the band [0, height] maps onto the bar area of the object;
//   whatever lies below `height` (the guard bars of EAN/UPC) keeps its length in modules and
//   reaches into the text line. Human-readable text sits on one line under the bars.
// - Matrix: every length scales by the same factor (square modules).
enum class BarcodeLayout { Linear, Matrix };

struct BarcodeRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A MaxiCode module: a hexagon with a vertex straight up, `diameter` across its vertices.
struct BarcodeHexagon {
    double x = 0; // centre
    double y = 0;
    double diameter = 0;
};

// A ring (MaxiCode bullseye): a circle of `diameter` stroked with a line of `lineWidth`.
struct BarcodeCircle {
    double x = 0; // centre
    double y = 0;
    double diameter = 0;
    double lineWidth = 0;
};

// One run of human-readable text on the text line under the bars.
struct BarcodeText {
    enum class Align { Left, Centre, Right };
    double x = 0; // anchor along the bars, in modules
    Align align = Align::Centre;
    double relativeSize = 1; // against the object's text font (UPC's outer digits are smaller)
    QString text;
};

struct BarcodeSymbol {
    BarcodeKind kind = BarcodeKind::Code128;
    BarcodeLayout layout = BarcodeLayout::Linear;

    // Empty when the data could be encoded; otherwise why not, and the symbol holds no geometry.
    QString error;
    // Remarks about an encoding that still went through.
    QStringList warnings;

    // The whole text the symbol carries as people read it (check digits added, AIs in
    // parentheses); the text items below lay it out.
    QString humanReadable;

    // Size in modules. Linear: the bars plus room for digits printed beside them (EAN-13's
    // first digit, UPC's outer digits) across, the nominal bar height down. Matrix: the symbol.
    double width = 0;
    double height = 0;

    std::vector<BarcodeRect> rects;
    std::vector<BarcodeHexagon> hexagons;
    std::vector<BarcodeCircle> circles;
    std::vector<BarcodeText> texts;

    bool isValid() const { return error.isEmpty(); }
};

} // namespace report
