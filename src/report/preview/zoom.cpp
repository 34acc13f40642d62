#include "report/preview/zoom.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace report {
namespace {

constexpr std::array kZoomLadder{0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5,
                                 2.0, 3.0,  4.0, 6.0,  8.0, 10.0};

// Zooms closer than this count as equal, so a step from 99.99 % goes on to 125 %.
constexpr double kSameZoom = 0.001;

} // namespace

double clampZoom(double zoom) {
    if (!std::isfinite(zoom)) {
        return 1.0;
    }
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double zoomInStep(double zoom) {
    for (double step : kZoomLadder) {
        if (step > zoom + kSameZoom) {
            return step;
        }
    }
    return kMaxZoom;
}

double zoomOutStep(double zoom) {
    for (auto it = kZoomLadder.rbegin(); it != kZoomLadder.rend(); ++it) {
        if (*it < zoom - kSameZoom) {
            return *it;
        }
    }
    return kMinZoom;
}

QString formatZoomPercent(double zoom) {
    const double percent = std::round(zoom * 1000) / 10;
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::OmitGroupSeparator);
    return QLatin1Char('%') +
           turkish.toString(percent, 'f', percent == std::floor(percent) ? 0 : 1);
}

std::optional<double> parseZoomPercent(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*%?\s*(\d{1,4}(?:[.,]\d+)?)\s*%?\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString number = match.captured(1);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double percent = number.toDouble(&ok);
    if (!ok || percent <= 0) {
        return std::nullopt;
    }
    return clampZoom(percent / 100);
}

double pageWidthZoom(QSizeF pageMm, QSize viewport, int gap, double pixelsPerMm) {
    if (pageMm.width() <= 0 || pixelsPerMm <= 0) {
        return 1.0;
    }
    return clampZoom((viewport.width() - 2 * gap) / (pageMm.width() * pixelsPerMm));
}

double wholePageZoom(QSizeF pageMm, QSize viewport, int gap, double pixelsPerMm) {
    if (pageMm.isEmpty() || pixelsPerMm <= 0) {
        return 1.0;
    }
    return clampZoom(std::min((viewport.width() - 2 * gap) / (pageMm.width() * pixelsPerMm),
                              (viewport.height() - 2 * gap) / (pageMm.height() * pixelsPerMm)));
}

} // namespace report
