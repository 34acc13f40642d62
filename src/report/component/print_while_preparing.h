#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace report {

class Report;
struct ReportDefinition;

// Whether the print dialog may open before the last page is prepared: not when a dialog page of
// the template comes after a report page, which must be answered before the print dialog shows.
bool mayPrintWhilePreparing(const ReportDefinition& definition);

// Prepares the report's pages with its print dialog already open, so a label printed 100,000
// times asks as fast as one. The dialog shows as soon as the first page is finished (the
// template's dialog pages and the first page's script events come before it); the rest prepare
// behind it on this thread, events let through between pages, and its page range takes any page
// up to the preparation's limit until the count is known. Cancel in the dialog ends the
// preparation; after OK the job waits for the last page behind "Yazdırılıyor" with "İptal". A
// job of one page shows the dialog once it is prepared. `printer` is readied for the job
// beforehand; `problems` (which takes the report's problems and shows them) is called before
// the dialog shows and once the preparation ends.
//
// Returns whether the pages are prepared (at least one) and the dialog was confirmed; the
// printer then holds the user's choices.
bool prepareBehindPrintDialog(QWidget* parent, Report& report, QPrinter& printer,
                              const std::function<void()>& problems);

} // namespace report
