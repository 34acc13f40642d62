#pragma once

#include <QString>
#include <QTransform>

namespace report {

// How one printer misplaces what it prints, measured by the user on a calibration page and
// corrected on every print to it; templates and exports never see it. Kept per printer name
// in the engine's settings (organisation "etiket", application "report-engine", group
// "Printers").
struct PrinterCalibration {
    double offsetXMm = 0; // moves the page right (positive) or left, mm
    double offsetYMm = 0; // moves the page down (positive) or up, mm
    double scaleX = 1;    // stretches across (1.01: 100 mm print 101 mm)
    double scaleY = 1;
    // Send pages as black-and-white dots at the printer's own resolution (thermal printers).
    bool mono = false;

    bool movesOrScales() const;
    friend bool operator==(const PrinterCalibration&, const PrinterCalibration&) = default;
};

// The limits a calibration is kept within: a printer off by more is broken, not misaligned.
inline constexpr double kMaxCalibrationOffsetMm = 50;
inline constexpr double kMinCalibrationScale = 0.8;
inline constexpr double kMaxCalibrationScale = 1.2;
// Offsets are kept to a twentieth of a millimetre, what a ruler reading can give.
inline constexpr double kCalibrationOffsetStepMm = 0.05;

// Why `calibration` cannot be kept; empty when it can.
QString calibrationProblem(const PrinterCalibration& calibration);

// The stored calibration of `printerName` (none stored: no correction).
PrinterCalibration loadCalibration(const QString& printerName);
// Stores `calibration` for `printerName`, offsets rounded to the step; one without any
// correction is removed. False when the settings cannot be written.
bool saveCalibration(const QString& printerName, const PrinterCalibration& calibration);

// Where a point of the page lands on the paper once corrected, in the page's px at 96 per inch
// (the painter's unit while pages are drawn): scaled from the paper's top-left corner, then
// moved.
QTransform calibrationTransform(const PrinterCalibration& calibration);

// "x +2.00 mm, y -1.00 mm, ölçek 1.0000 x 1.0000" for the user.
QString calibrationText(const PrinterCalibration& calibration);

} // namespace report
