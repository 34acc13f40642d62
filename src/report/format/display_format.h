#pragma once

#include "report/format/format_settings.h"

#include <QString>
#include <QVariant>

namespace report {

enum class DisplayFormatKind { Text, Numeric, DateTime, Boolean };

// How a text object shows its value.
struct DisplayFormat {
    DisplayFormatKind kind = DisplayFormatKind::Text;
    QString formatStr;
    // Empty: the system's separator.
    QString decimalSeparator;
    QString thousandSeparator;

    friend bool operator==(const DisplayFormat&, const DisplayFormat&) = default;
};

// The value as the display format shows it. No value gives an empty text; any value the
// format cannot take is shown as its plain text (a text unchanged, to the last blank).
//
// Numeric: a format string holding a Format specifier ("%2.2n", "Fiyat: %2.2f") goes through
// Format with the value as its one argument (rounded half away from zero to an integer for
// d, u, x and p); any other string is a FormatFloat pattern ("#,##0.00"). A text value is
// read as a number first: surrounding blanks, a sign, digits, at most one decimal separator
// and an exponent, with the system's decimal separator, or else with a point, because
// point-of-sale programs write numbers in machine form ("12.50" reads as twelve and a half
// under Turkish settings too). Nothing else converts: no thousands separators, no currency,
// no empty text. The object's own separators, when set, replace the system's in the result;
// when only one is set and it equals the system's other separator, the system's two trade
// places (a "," decimal separator under English settings gives "1.234,50", not "1,234,50").
//
// DateTime: date-time, date and time values, numbers as the runtime's day counts, and texts
// that parse as dates (ISO 8601 or the system's short date format, optionally with a time)
// go through FormatDateTime.
//
// Boolean: the format string holds the two texts "false text,true text" (such as "Hayır,Evet"
// or "No,Yes"); booleans, numbers (zero is false) and the texts "True"/"False" (any case)
// and integer texts choose between them.
//
// Text: the plain text of the value.
//
// When a format string is malformed or does not fit the value, the value's plain text is
// returned and the reason stored in *error (when given).
QString applyDisplayFormat(const QVariant& value, const DisplayFormat& format,
                           const FormatSettings& settings, QString* error = nullptr);

// Whether a numeric format string is for Format (holds a specifier such as "%2.2n") rather
// than a FormatFloat pattern.
bool isFormatFunctionString(const QString& formatStr);

} // namespace report
