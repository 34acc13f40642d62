#pragma once

#include "report/model/enums.h"

#include <Qt>

namespace report {

// How a frame or line style is drawn; a double line draws solid (its second stroke is the
// painter's business).
Qt::PenStyle penStyleOf(FrameStyle style);

} // namespace report
