#pragma once

#include "report/engine/prepared_report.h"
#include "report/model/report_definition.h"
#include "report/output/output_progress.h"
#include "report/output/output_result.h"

#include <QPageRanges>
#include <QString>

#include <vector>

class QPrinter;

namespace report {

// Applies a definition's print settings to a printer before its print dialog or a direct
// print: the named printer when it is installed (letter case ignored; the default name
// "Varsayılan" keeps the selected printer), copies, collation, page numbers, duplex. Returns
// the printer name that was asked for but is not installed, or an empty text.
QString applyPrintSettings(const PrintSettings& settings, QPrinter& printer);

// "1,3-5" as page ranges; empty ranges for an empty or unreadable text (all pages).
QPageRanges pageRangesFromText(const QString& pageNumbers);

// The zero-based pages of a report of `pageCount` pages that a print on `printer` sends: those
// in the printer's page range, then only the odd or even ones as `which` says.
std::vector<int> pagesToPrint(int pageCount, const QPrinter& printer, PrintPages which);

// The installed printer whose name matches `name` without regard to letter case; empty when
// none does.
QString findInstalledPrinter(const QString& name);

// Prints the pages on `printer` with each page's exact paper and no added margins, honouring
// the printer's page range and copy count and the odd/even choice `which`. When the printer
// does not take a page's paper the job stops with a clear error instead of printing on another
// size. The printer's calibration (printer_calibration.h) moves and scales every page; `mono`
// (or the printer's own setting) sends pages as black-and-white dots at its resolution.
//
// When every page to print draws alike (the same label many times) and the printer makes
// copies itself, one page is sent with the copy count raised to match. `progress` hears of
// each page written and may stop the job: the pages written so far, all whole, still go to
// the spooler (Qt's print engines cannot withdraw a begun job), and the result says
// `cancelled`.
OutputResult printReport(const PreparedReportPtr& report, QPrinter& printer,
                         PrintPages which = PrintPages::All, const OutputProgress& progress = {},
                         bool mono = false);

// How a job of `pages` identical pages times `copies` is sent to a printer that makes copies
// itself, within the copies one job may ask for: as few pages as will do, each printed
// `copies` times (pages x copies is always the same labels as asked).
struct CopiedPages {
    int pages = 1;
    int copies = 1;
};
CopiedPages copiedPages(qint64 labels, int maxCopies);

} // namespace report
