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
};

} // namespace report
