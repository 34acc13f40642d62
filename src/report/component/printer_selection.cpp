#include "report/component/printer_selection.h"

#include <QPrinterInfo>

namespace report {

QString PrinterSelection::systemChoice() {
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    if (!defaultName.isEmpty())
        return defaultName;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    return installed.isEmpty() ? QString() : installed.front();
}

QString PrinterSelection::current() const {
    if (!m_selected.isEmpty() && QPrinterInfo::availablePrinterNames().contains(m_selected))
        return m_selected;
    return systemChoice();
}

} // namespace report
