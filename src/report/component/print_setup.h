#pragma once

#include "report/model/report_definition.h"

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace report {

class PrinterSelection;

enum class PrintSetup { Ready, Cancelled, NoPrinter };

// Readies `printer` for one job: the selected printer, then the report's print settings (its
// printer when installed, copies, collation, pages, duplex), then the print dialog when
// `showDialog` is set. A printer confirmed in the dialog stays selected for later jobs; the
// report's own settings are applied afresh to every job.
PrintSetup setUpPrinter(QWidget* parent, QPrinter& printer, const PrintSettings& settings,
                        PrinterSelection& selection, int pageCount, bool showDialog);

// The engine's print dialog over `printer` (with the printer's calibration tab), its page range
// running from 1 to `pageCount`. Not shown yet.
std::unique_ptr<QPrintDialog> makePrintDialog(QWidget* parent, QPrinter& printer, int pageCount);

// Sets the last page the dialog's range can name, also while it is open.
void setPrintDialogPageCount(QPrintDialog& dialog, int pageCount);

// The user's text for a job that found no printer.
QString noPrinterMessage();

} // namespace report
