#include "report/script/date_time.h"

#include <cmath>
#include <limits>

namespace report {

namespace {

constexpr qint64 kJulianDayOfZero = 2415019; // 1899-12-30
constexpr double kMillisecondsPerDay = 86400000.0;
// 0001-01-01 and 9999-12-31 as day numbers.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

} // namespace

QDateTime dateTimeFromDays(double days) {
    if (!std::isfinite(days) || days < kFirstDay || days >= kLastDay + 1)
        return {};
    const double whole = std::trunc(days);
    double milliseconds = std::round(std::abs(days - whole) * kMillisecondsPerDay);
    if (milliseconds >= kMillisecondsPerDay)
        milliseconds = kMillisecondsPerDay - 1;
    const QDate date = QDate::fromJulianDay(qint64(whole) + kJulianDayOfZero);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(milliseconds)), Qt::UTC);
}

double daysFromDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double whole = double(dateTime.date().toJulianDay() - kJulianDayOfZero);
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

} // namespace report
