#include "report/designer/design_numbers.h"

namespace report::designer {

QLocale numberLocale() {
    QLocale locale;
    // "1.234,50" reads as a price to a shop worker, not as a length: no group separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString millimetresText(double mm, int decimals) {
    return numberLocale().toString(mm, 'f', decimals) + QStringLiteral(" mm");
}

} // namespace report::designer
