#pragma once

#include <QSize>
#include <QString>

namespace artwork {

enum class Output { Transparent, GrayOnWhite };

// Renders an SVG file to exactly `size` pixels, the drawing stretched to the full canvas.
// Transparent keeps the alpha channel (PNG); GrayOnWhite flattens onto white and stores
// 8-bit gray, which is what a thermal printer gets in the end anyway (JPEG).
// Returns an empty string on success, otherwise a message for the user.
QString rasterise(const QString& svgPath, const QString& outPath, QSize size, Output output);

} // namespace artwork
