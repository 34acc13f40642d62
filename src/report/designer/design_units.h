#pragma once

namespace report::designer {

// Templates keep geometry in pixels at 96 per inch; people think in millimetres.
inline constexpr double kPxPerMm = 96.0 / 25.4;

inline constexpr double mmToPx(double mm) {
    return mm * kPxPerMm;
}
inline constexpr double pxToMm(double px) {
    return px / kPxPerMm;
}

} // namespace report::designer
