#include "report/engine/value_formatting.h"

#include "report/format/display_format.h"

namespace report {

QString formatForDisplay(const QVariant& value, const DisplayFormatSpec& spec,
                         const FormatSettings& settings, QString* error) {
    DisplayFormat format;
    format.kind = static_cast<DisplayFormatKind>(spec.kind);
    format.formatStr = spec.formatStr;
    format.decimalSeparator = spec.decimalSeparator;
    format.thousandSeparator = spec.thousandSeparator;
    return applyDisplayFormat(value, format, settings, error);
}

} // namespace report
