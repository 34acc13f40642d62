#include "report/output/device_warnings.h"

#include "report/barcode/module_size.h"

#include <QSet>

namespace report {

QStringList deviceWarnings(const PreparedReport& report, const std::vector<int>& pages,
                           double dotsPerInch) {
    QStringList warnings;
    QSet<QString> seen;
    const QTransform toDevice = QTransform::fromScale(dotsPerInch / 96, dotsPerInch / 96);
    for (int pageIndex : pages) {
        const PreparedPage& page = report.page(pageIndex);
        for (quint32 i = 0; i < page.itemCount; ++i) {
            const DisplayItem& item = report.item(page.firstItem + i);
            if (item.kind != ItemKind::Barcode)
                continue;
            const BarcodeResource& barcode = report.barcode(item.resource);
            if (!barcode.symbol || !minimumModuleMm(barcode.symbol->kind))
                continue;
            BarcodePaintOptions options = barcode.options;
            options.snapToDevicePixels = true;
            const double module =
                deviceModulePixels(toDevice, QRectF(item.x, item.y, item.width, item.height),
                                   *barcode.symbol, options);
            const QString warning =
                moduleWarning(barcode.symbol->kind, barcode.objectName, module, dotsPerInch);
            if (!warning.isEmpty() && !seen.contains(warning)) {
                seen.insert(warning);
                warnings.push_back(warning);
            }
        }
    }
    return warnings;
}

} // namespace report
