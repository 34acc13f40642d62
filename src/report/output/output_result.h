#pragma once

#include <QString>
#include <QStringList>

namespace report {

// What an export or a print job did: the files it wrote, or why it failed (in that case
// nothing usable was written).
struct OutputResult {
    bool ok = false;
    QString error;
    QStringList files;
    // What went through but may not come out right (a barcode module too thin on the device).
    QStringList warnings;
    // Those of `warnings` about barcodes whose bars are too thin on the device.
    QStringList thinBarcodes;
    // Stopped by the progress callback after `pagesWritten` whole pages (no error then).
    bool cancelled = false;
    int pagesWritten = 0;
    // A print job: the copies the printer was asked to make of what was sent.
    int printerCopies = 1;
};

} // namespace report
