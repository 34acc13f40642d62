#pragma once

#include "report/engine/prepared_report.h"

#include <QString>

class QIODevice;

namespace report {

// The prepared-report file: the pages of a prepared report with their display lists and every
// shared resource (fonts, styles, texts, pictures, barcode geometry) stored once. Binary,
// versioned; reading it back gives pages that paint exactly as before.

// Write and read a whole file. On failure: false or null, with a message for the user in
// `error`; a failed save leaves an existing file as it was.
bool savePreparedReport(const PreparedReport& report, const QString& path, QString& error);
PreparedReportPtr loadPreparedReport(const QString& path, QString& error);

// The same on an open device, for files inside other containers and for tests.
bool writePreparedReport(const PreparedReport& report, QIODevice& device, QString& error);
PreparedReportPtr readPreparedReport(QIODevice& device, QString& error);

} // namespace report
