#include "report/model/pen_style.h"

namespace report {

Qt::PenStyle penStyleOf(FrameStyle style) {
    switch (style) {
    case FrameStyle::Dash:
        return Qt::DashLine;
    case FrameStyle::Dot:
        return Qt::DotLine;
    case FrameStyle::DashDot:
        return Qt::DashDotLine;
    case FrameStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case FrameStyle::Solid:
    case FrameStyle::Double:
        break;
    }
    return Qt::SolidLine;
}

} // namespace report
