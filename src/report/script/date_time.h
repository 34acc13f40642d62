#pragma once

#include <QDateTime>

namespace report {

// The runtime's date-time numbers: days since 1899-12-30, the fraction being the time of day
// (for dates before then, the whole part counts back and the fraction still counts forward).
// QDateTimes are taken by their wall-clock fields; those made here carry Qt::UTC so that no
// time-zone rule can shift them.

// An invalid QDateTime for a number out of the supported range (years 1..9999) or not finite.
QDateTime dateTimeFromDays(double days);
// NaN for an invalid QDateTime.
double daysFromDateTime(const QDateTime& dateTime);

} // namespace report
