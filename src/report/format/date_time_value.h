#pragma once

#include "report/format/format_settings.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace report {

// The runtime keeps a date-time as a number: whole days since 30 December 1899, the fraction
// being the time of day (for negative numbers the fraction still counts forward from
// midnight, so -1.25 is 29 December 1899, 06:00). Times are kept to the millisecond; results
// are local date-times.
QDateTime dateTimeFromSerial(double serial);
double serialFromDateTime(const QDateTime& value);

// Reads a date-time text: ISO 8601 ("2024-01-05", "2024-01-05T14:30[:15[.250]]", a blank in
// place of the T), or a date in the order and with the separator of the settings' short date
// format ("5.01.2024", "1/5/24") optionally followed by a time, or a time alone ("14:30",
// "2:30 PM") on the runtime's day zero. Two-digit years fall within 50 years before and
// after this year. Surrounding blanks are allowed; anything else gives no value.
std::optional<QDateTime> parseDateTimeText(const QString& text, const FormatSettings& settings);

} // namespace report
