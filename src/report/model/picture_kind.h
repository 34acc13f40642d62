#pragma once

#include "report/model/enums.h"

#include <QByteArray>

namespace report {

// The kind of an image file from its first bytes; PictureKind::None when it is none of PNG,
// JPEG, BMP or SVG.
PictureKind detectPictureKind(const QByteArray& bytes);

} // namespace report
