#include "report/barcode/wide_bars.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// Elements within this share of the narrow width are narrow ones.
constexpr double kNarrowTolerance = 0.25;

} // namespace

bool takesWideBarRatio(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Code39:
    case BarcodeKind::Code39Extended:
    case BarcodeKind::Code25Interleaved:
    case BarcodeKind::Code25Industrial:
    case BarcodeKind::Code25Matrix:
    case BarcodeKind::Codabar:
    case BarcodeKind::Msi:
    case BarcodeKind::DeutschePostIdentcode:
    case BarcodeKind::DeutschePostLeitcode:
        return true;
    default:
        return false;
    }
}

void applyWideBarRatio(BarcodeSymbol& symbol, double ratio) {
    if (ratio <= 0 || !symbol.isValid() || !takesWideBarRatio(symbol.kind) || symbol.rects.empty())
        return;
    ratio = std::clamp(ratio, kMinWideBarRatio, kMaxWideBarRatio);
    std::sort(symbol.rects.begin(), symbol.rects.end(),
              [](const BarcodeRect& a, const BarcodeRect& b) { return a.x < b.x; });
    double narrow = symbol.rects.front().width;
    for (const BarcodeRect& r : symbol.rects)
        narrow = std::min(narrow, r.width);
    for (std::size_t i = 1; i < symbol.rects.size(); ++i) {
        const double gap = symbol.rects[i].x - (symbol.rects[i - 1].x + symbol.rects[i - 1].width);
        if (gap > 0)
            narrow = std::min(narrow, gap);
    }
    if (narrow <= 0)
        return;
    auto widened = [&](double width) {
        const double units = width / narrow;
        return std::abs(units - 1) <= kNarrowTolerance ? narrow : ratio * narrow;
    };

    // Walk the bars left to right, rebuilding every bar and the space before it; the old x of
    // each edge maps to its new x so the text anchors can follow.
    std::map<double, double> edges;
    const double start = symbol.rects.front().x;
    double x = start;
    double previousEnd = start;
    edges[0] = 0;
    for (BarcodeRect& r : symbol.rects) {
        const double gap = r.x - previousEnd;
        if (gap > 0)
            x += widened(gap);
        previousEnd = r.x + r.width;
        edges[r.x] = x;
        r.x = x;
        r.width = widened(r.width);
        x += r.width;
        edges[previousEnd] = x;
    }
    const double trailing = std::max(0.0, symbol.width - previousEnd);
    const double newWidth = x + trailing;
    edges[symbol.width] = newWidth;
    for (BarcodeText& text : symbol.texts) {
        // Piecewise linear between the nearest mapped edges.
        auto above = edges.lower_bound(text.x);
        if (above == edges.end()) {
            text.x += newWidth - symbol.width;
            continue;
        }
        if (above == edges.begin() || above->first == text.x) {
            text.x = above->second;
            continue;
        }
        const auto below = std::prev(above);
        const double t = (text.x - below->first) / (above->first - below->first);
        text.x = below->second + t * (above->second - below->second);
    }
    symbol.width = newWidth;
}

} // namespace report
