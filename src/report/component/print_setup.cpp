#include "report/component/print_setup.h"

#include "report/component/printer_selection.h"
#include "report/output/report_printing.h"
#include "report/preview/calibration_tab.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

namespace report {

QString noPrinterMessage() {
    return QStringLiteral("Yazdırılamadı: sistemde kurulu yazıcı yok.");
}

std::unique_ptr<QPrintDialog> makePrintDialog(QWidget* parent, QPrinter& printer, int pageCount) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setMinMax(1, std::max(1, pageCount));
    addCalibrationTab(*dialog);
    return dialog;
}

void setPrintDialogPageCount(QPrintDialog& dialog, int pageCount) {
    const int last = std::max(1, pageCount);
    dialog.setMinMax(1, last);
    // An open dialog took its range when it showed: its page fields follow by hand (the names
    // are those of Qt's own dialog; another dialog keeps its range).
    for (const char* field : {"from", "to"})
        if (auto* spin = dialog.findChild<QSpinBox*>(QLatin1String(field)))
            spin->setMaximum(last);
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

    const std::unique_ptr<QPrintDialog> dialog = makePrintDialog(parent, printer, pageCount);
    if (dialog->exec() != QDialog::Accepted)
        return PrintSetup::Cancelled;
    selection.select(printer.printerName());
    return PrintSetup::Ready;
}

} // namespace report
