#include "report/component/print_setup.h"

#include "report/component/printer_selection.h"
#include "report/output/report_printing.h"
#include "report/preview/calibration_tab.h"

#include <QPrintDialog>
#include <QPrinter>

namespace report {

QString noPrinterMessage() {
    return QStringLiteral("Yazdırılamadı: sistemde kurulu yazıcı yok.");
}

PrintSetup setUpPrinter(QWidget* parent, QPrinter& printer, const PrintSettings& settings,
                        PrinterSelection& selection, int pageCount, bool showDialog) {
    const QString selected = selection.current();
    if (selected.isEmpty())
        return PrintSetup::NoPrinter;
    printer.setPrinterName(selected);
    if (applyPrintSettings(settings, printer).isEmpty() && printer.printerName() != selected)
        selection.select(printer.printerName());
    if (!showDialog)
        return PrintSetup::Ready;

    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, pageCount));
    addCalibrationTab(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return PrintSetup::Cancelled;
    selection.select(printer.printerName());
    return PrintSetup::Ready;
}

} // namespace report
