#pragma once

#include <QFont>
#include <QString>

namespace etiket {

// The window is designed in "Segoe UI". Where that family is missing, its names are
// substituted by the closest installed sans-serif ("Open Sans" first), at the same pixel
// sizes. Call once after the application object exists.
void installWindowFontFallbacks();

// A font of `pixelSize` device pixels.
QFont designFont(const QString& family, int pixelSize, bool bold);

} // namespace etiket
