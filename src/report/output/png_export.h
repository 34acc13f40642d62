#pragma once

#include "report/engine/prepared_report.h"
#include "report/output/output_result.h"

#include <QString>
#include <QStringList>

namespace report {

inline constexpr int kDefaultPngDpi = 300;

// The files a PNG export writes for `pageCount` pages: NAME.png for one page, NAME-1.png,
// NAME-2.png, ... for more (NAME is `fileName` without its .png ending).
QStringList pngFileNames(const QString& fileName, int pageCount);

// One PNG per page at `dpi` dots per inch (stored in the file), white paper, barcodes on whole
// pixels. Stops at the first file it cannot write.
OutputResult exportPng(const PreparedReportPtr& report, const QString& fileName,
                       int dpi = kDefaultPngDpi);

} // namespace report
