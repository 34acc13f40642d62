#pragma once

#include <QString>

namespace report {

// A thermal label printer's most common resolution, used when the printer does not say.
inline constexpr int kFallbackPrinterDpi = 203;

struct PrinterResolution {
    int dotsPerInch = kFallbackPrinterDpi;
    QString note; // set when the fallback was taken: why, for the user
};

// The resolution `printerName` prints at by default, as the print system reports it (the
// queue's printer-resolution-default, from its PPD or the printer itself).
PrinterResolution printerResolution(const QString& printerName);

} // namespace report
