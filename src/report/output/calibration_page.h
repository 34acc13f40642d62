#pragma once

#include "report/output/output_result.h"
#include "report/output/printer_calibration.h"

#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

namespace report {

// The known places a calibration page marks, in mm from the paper's top-left corner: the user
// measures where they landed and types the difference.
inline constexpr double kCalibrationCrossMm = 10;

// Draws the calibration page for paper of `paperMm`: rulers along the top and left edges
// (a tick each mm, numbers each 10 mm), crosshairs 10 mm in from two corners and one at the
// centre with their coordinates, a measuring rule as long as the paper allows (100 mm when it
// fits), the printer's name and the values in force. The painter's unit is a px at 96 per inch
// from the paper's corner; the caller adds the printer's correction.
void paintCalibrationPage(QPainter& painter, QSizeF paperMm, const QString& printerName,
                          const PrinterCalibration& calibration);

// The length of the measuring rule on paper of `paperMm`, in mm.
double calibrationRuleMm(QSizeF paperMm);

// Prints the calibration page on `printer` on paper of `paperMm`, corrected by the printer's
// stored calibration like every other print.
OutputResult printCalibrationPage(QPrinter& printer, QSizeF paperMm);

// How to measure the page and what to type, for the user.
QString calibrationInstructions();

} // namespace report
