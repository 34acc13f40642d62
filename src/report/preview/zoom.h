#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace report {

inline constexpr double kMinZoom = 0.1;
inline constexpr double kMaxZoom = 10.0;

double clampZoom(double zoom);

// The next step of the zoom ladder above or below `zoom` (25 %, 50 %, 75 %, 100 %, ...).
double zoomInStep(double zoom);
double zoomOutStep(double zoom);

// Percent as Turkish writes it: "%100", "%12,5".
QString formatZoomPercent(double zoom);
// Accepts "%150", "150", "150%", "150 %", "12,5", "12.5"; nullopt for anything else.
std::optional<double> parseZoomPercent(const QString& text);

// The zoom at which a page of `pageMm` fills `viewport` (pixels) less `gap` pixels on each side,
// `pixelsPerMm` being the screen's pixels per millimetre at 100 %.
double pageWidthZoom(QSizeF pageMm, QSize viewport, int gap, double pixelsPerMm);
double wholePageZoom(QSizeF pageMm, QSize viewport, int gap, double pixelsPerMm);

} // namespace report
