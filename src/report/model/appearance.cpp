#include "report/model/appearance.h"

namespace report {

int Font::styleBits() const {
    return (bold ? FontBold : 0) | (italic ? FontItalic : 0) | (underline ? FontUnderline : 0) |
           (strikeOut ? FontStrikeOut : 0);
}

void Font::setStyleBits(int bits) {
    bold = bits & FontBold;
    italic = bits & FontItalic;
    underline = bits & FontUnderline;
    strikeOut = bits & FontStrikeOut;
}

int Frame::lineBits() const {
    return (left ? FrameLeft : 0) | (right ? FrameRight : 0) | (top ? FrameTop : 0) |
           (bottom ? FrameBottom : 0);
}

void Frame::setLineBits(int bits) {
    left = bits & FrameLeft;
    right = bits & FrameRight;
    top = bits & FrameTop;
    bottom = bits & FrameBottom;
}

} // namespace report
