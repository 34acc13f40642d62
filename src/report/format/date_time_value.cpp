#include "report/format/date_time_value.h"

#include <QRegularExpression>

#include <cmath>

namespace report {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

int yearFromDigits(const QString& digits) {
    const int value = digits.toInt();
    if (digits.size() > 2)
        return value;
    const int earliest = QDate::currentDate().year() - 50;
    int year = value + earliest - earliest % 100;
    if (year < earliest)
        year += 100;
    return year;
}

// The order of day, month and year in a runtime date pattern, as "dmy", "mdy" or "ymd".
QString fieldOrder(const QString& pattern) {
    QString order;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const QChar lower = c.toLower();
        if ((lower == u'd' || lower == u'm' || lower == u'y') && !order.contains(lower))
            order += lower;
    }
    return order.size() == 3 ? order : QStringLiteral("mdy");
}

std::optional<QTime> timeFrom(const QRegularExpressionMatch& m, int first,
                              const FormatSettings& settings) {
    if (!m.hasCaptured(first))
        return QTime(0, 0);
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    const QString fraction = m.captured(first + 3);
    const int msec = fraction.isEmpty() ? 0 : fraction.leftJustified(3, u'0').toInt();
    const QString marker = m.captured(first + 4);
    if (!marker.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = marker.compare(settings.timePmString, Qt::CaseInsensitive) == 0 ||
                        marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString timePattern(const FormatSettings& settings) {
    const QString sep = QRegularExpression::escape(settings.timeSeparator);
    QStringList markers{QStringLiteral("AM"), QStringLiteral("PM")};
    if (!settings.timeAmString.isEmpty())
        markers << QRegularExpression::escape(settings.timeAmString);
    if (!settings.timePmString.isEmpty())
        markers << QRegularExpression::escape(settings.timePmString);
    return QStringLiteral("(\\d{1,2})%1(\\d{1,2})(?:%1(\\d{1,2})(?:[.,](\\d{1,3}))?)?"
                          "(?: *(%2))?")
        .arg(sep, markers.join(u'|'));
}

std::optional<QDateTime> parseIso(const QString& text) {
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"
                       "(?:[T ](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,3})\\d*)?)?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        const QString fraction = m.captured(7);
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0,
                     fraction.isEmpty() ? 0 : fraction.leftJustified(3, u'0').toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDateTime> parseLocal(const QString& text, const FormatSettings& settings) {
    const QString dateSep = QRegularExpression::escape(settings.dateSeparator);
    const QString time = timePattern(settings);
    const QRegularExpression full(
        QStringLiteral("^(\\d{1,4})%1(\\d{1,4})%1(\\d{1,4})(?: +%2)?$").arg(dateSep, time),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = full.match(text);
    if (m.hasMatch()) {
        const QString order = fieldOrder(settings.shortDateFormat);
        int day = 0, month = 0, year = 0;
        for (int i = 0; i < 3; ++i) {
            const QString field = m.captured(i + 1);
            switch (order.at(i).unicode()) {
            case 'd':
                day = field.size() <= 2 ? field.toInt() : 0;
                break;
            case 'm':
                month = field.size() <= 2 ? field.toInt() : 0;
                break;
            default:
                year = field.size() == 3 ? 0 : yearFromDigits(field);
                break;
            }
        }
        const QDate date(year, month, day);
        const std::optional<QTime> clock = timeFrom(m, 4, settings);
        if (!date.isValid() || !clock)
            return std::nullopt;
        return QDateTime(date, *clock);
    }
    const QRegularExpression timeOnly(QStringLiteral("^%1$").arg(time),
                                      QRegularExpression::CaseInsensitiveOption);
    m = timeOnly.match(text);
    if (m.hasMatch()) {
        const std::optional<QTime> clock = timeFrom(m, 1, settings);
        if (clock)
            return QDateTime(kDayZero, *clock);
    }
    return std::nullopt;
}

} // namespace

QDateTime dateTimeFromSerial(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    const double days = std::trunc(serial);
    qint64 msecs = std::llround(std::fabs(serial - days) * double(kMsecsPerDay));
    qint64 dayCount = qint64(days);
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        ++dayCount; // the fraction always counts forward, also before day zero
    }
    return QDateTime(kDayZero.addDays(dayCount), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

double serialFromDateTime(const QDateTime& value) {
    const qint64 days = kDayZero.daysTo(value.date());
    const double fraction = double(value.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    return days < 0 ? double(days) - fraction : double(days) + fraction;
}

std::optional<QDateTime> parseDateTimeText(const QString& text, const FormatSettings& settings) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto iso = parseIso(trimmed))
        return iso;
    return parseLocal(trimmed, settings);
}

} // namespace report
