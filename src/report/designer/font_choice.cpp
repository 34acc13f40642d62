/*
 * Converts between the pixel-sized font a text object stores and the QFont the font dialog works
 * with, and merges the dialog's answer back into the stored font one property at a time.
 */
#include "report/designer/font_choice.h"

#include "report/model/enums.h"

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

// A 13 px height opens as 9.75 pt; a chosen 12 pt is stored as 16 px.
constexpr double kPointsPerPixel = 0.75; // 72 points to 96 px

int styleBits(const QFont& f) {
    int bits = 0;
    if (f.bold())
        bits |= FontBold;
    if (f.italic())
        bits |= FontItalic;
    if (f.underline())
        bits |= FontUnderline;
    if (f.strikeOut())
        bits |= FontStrikeOut;
    return bits;
}

} // namespace

QFont dialogFontFor(const StoredFont& font) {
    QFont f(font.name);
    f.setPointSizeF(font.height * kPointsPerPixel);
    f.setBold(font.style & FontBold);
    f.setItalic(font.style & FontItalic);
    f.setUnderline(font.style & FontUnderline);
    f.setStrikeOut(font.style & FontStrikeOut);
    return f;
}

StoredFont applyFontChoice(const StoredFont& stored, const QFont& shown, const QFont& chosen) {
    StoredFont result = stored;
    if (chosen.family() != shown.family())
        result.name = chosen.family();
    // The tolerance keeps floating-point noise from the round trip from rewriting the height;
    // std::max keeps at least 1 px.
    if (std::abs(chosen.pointSizeF() - shown.pointSizeF()) > 0.01)
        result.height = std::max(1, int(std::lround(chosen.pointSizeF() / kPointsPerPixel)));
    const int shownBits = styleBits(shown);
    const int chosenBits = styleBits(chosen);
    // Only the style bits that differ between shown and chosen are copied; every other bit keeps
    // its stored value.
    for (int bit : {FontBold, FontItalic, FontUnderline, FontStrikeOut})
        if ((shownBits & bit) != (chosenBits & bit))
            result.style = (result.style & ~bit) | (chosenBits & bit);
    return result;
}

} // namespace report::designer
