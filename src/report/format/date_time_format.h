#pragma once

#include "report/format/format_settings.h"

#include <QDateTime>
#include <QString>

namespace report {

// The runtime's FormatDateTime. Specifiers, in either letter case:
//   c        short date, then a blank and the long time unless the time is exactly midnight
//   d dd     day; ddd dddd short/long day name; ddddd short date; dddddd long date
//   m mm     month (minute when it follows an hour specifier); mmm mmmm short/long month name
//   yy yyyy  two-digit / four-digit year
//   h hh     hour (12-hour clock when an am/pm specifier follows later in the pattern)
//   n nn     minute;  s ss  second;  z zzz  millisecond
//   t tt     short / long time format
//   am/pm a/p  the letters as written in the pattern for before/after noon
//   ampm     the settings' before/after noon texts
//   /  :     the settings' date and time separators
//   '...' "..."  literal text; other characters are copied
// An empty pattern works as "c". An invalid date-time gives an empty text.
QString formatDateTime(const QString& pattern, const QDateTime& value,
                       const FormatSettings& settings);

} // namespace report
