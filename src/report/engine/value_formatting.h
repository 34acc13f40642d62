#pragma once

#include "report/format/format_settings.h"

#include <QString>
#include <QVariant>

namespace report {

// A display format as plain values, so that callers need not see the format module's own
// DisplayFormat type next to the model's.
struct DisplayFormatSpec {
    int kind = 0; // the DisplayFormatKind value: 0 text, 1 numeric, 2 date/time, 3 boolean
    QString formatStr;
    QString decimalSeparator;
    QString thousandSeparator;

    friend bool operator==(const DisplayFormatSpec&, const DisplayFormatSpec&) = default;
};

// The value as the display format shows it (see applyDisplayFormat): a value the format cannot
// take is shown as its plain text, with the reason in *error.
QString formatForDisplay(const QVariant& value, const DisplayFormatSpec& format,
                         const FormatSettings& settings, QString* error = nullptr);

} // namespace report
