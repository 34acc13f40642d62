#include "report/format/date_time_format.h"

namespace report {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Settings left without names fall back to the C locale's English ones.
QString monthNameAt(const QStringList& names, int index, QLocale::FormatType type) {
    if (index >= 0 && index < names.size())
        return names.at(index);
    return QLocale::c().monthName(index + 1, type);
}

QString dayNameAt(const QStringList& names, int index, QLocale::FormatType type) {
    if (index >= 0 && index < names.size())
        return names.at(index);
    return QLocale::c().dayName(index + 1, type);
}

bool startsWithNoCase(QStringView text, qsizetype at, QLatin1StringView word) {
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

class DateTimeFormatter {
public:
    DateTimeFormatter(const QDateTime& value, const FormatSettings& settings)
        : m_date(value.date())
        , m_time(value.time())
        , m_settings(settings) {}

    QString run(const QString& pattern, int depth) {
        if (depth > 2)
            return {};
        QString out;
        bool afterHour = false;
        const qsizetype n = pattern.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = pattern.at(i);
            const char16_t lower = c.toLower().unicode();
            qsizetype count = 1;
            while (i + count < n && pattern.at(i + count).toLower() == c.toLower())
                ++count;
            switch (lower) {
            case u'"':
            case u'\'': {
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? n : close;
                out += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case u'c':
                out += shortDateAndTime(depth);
                afterHour = false;
                i += 1;
                continue;
            case u'd':
                out += day(int(count), depth);
                afterHour = false;
                i += count;
                continue;
            case u'm':
                if (afterHour && count <= 2)
                    out +=
                        count == 1 ? QString::number(m_time.minute()) : twoDigits(m_time.minute());
                else
                    out += month(int(count));
                afterHour = false;
                i += count;
                continue;
            case u'y':
                out += count <= 2
                           ? twoDigits(m_date.year() % 100)
                           : QStringLiteral("%1").arg(m_date.year(), 4, 10, QLatin1Char('0'));
                afterHour = false;
                i += count;
                continue;
            case u'h': {
                int hour = m_time.hour();
                if (twelveHourClockAfter(pattern, i + count)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += count == 1 ? QString::number(hour) : twoDigits(hour);
                afterHour = true;
                i += count;
                continue;
            }
            case u'n':
                out += count == 1 ? QString::number(m_time.minute()) : twoDigits(m_time.minute());
                afterHour = false;
                i += count;
                continue;
            case u's':
                out += count == 1 ? QString::number(m_time.second()) : twoDigits(m_time.second());
                afterHour = false;
                i += count;
                continue;
            case u'z':
                out += count == 1
                           ? QString::number(m_time.msec())
                           : QStringLiteral("%1").arg(m_time.msec(), 3, 10, QLatin1Char('0'));
                afterHour = false;
                i += count;
                continue;
            case u't':
                out += run(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat,
                           depth + 1);
                afterHour = false;
                i += count;
                continue;
            case u'a': {
                const qsizetype used = amPm(pattern, i, out);
                if (used > 0) {
                    afterHour = false;
                    i += used;
                    continue;
                }
                break;
            }
            case u'/':
                out += m_settings.dateSeparator;
                i += 1;
                continue;
            case u':':
                out += m_settings.timeSeparator;
                i += 1;
                continue;
            default:
                break;
            }
            out += c;
            i += 1;
        }
        return out;
    }

private:
    bool isAfternoon() const { return m_time.hour() >= 12; }

    // Handles "ampm", "am/pm" and "a/p" at i; returns the characters used (0: none).
    qsizetype amPm(const QString& pattern, qsizetype i, QString& out) const {
        if (startsWithNoCase(pattern, i, QLatin1StringView("ampm"))) {
            out += isAfternoon() ? m_settings.timePmString : m_settings.timeAmString;
            return 4;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("am/pm"))) {
            out += isAfternoon() ? pattern.mid(i + 3, 2) : pattern.mid(i, 2);
            return 5;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("a/p"))) {
            out += isAfternoon() ? pattern.at(i + 2) : pattern.at(i);
            return 3;
        }
        return 0;
    }

    static bool twelveHourClockAfter(const QString& pattern, qsizetype from) {
        QChar quote;
        for (qsizetype i = from; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quote = c;
                continue;
            }
            if (startsWithNoCase(pattern, i, QLatin1StringView("ampm")) ||
                startsWithNoCase(pattern, i, QLatin1StringView("am/pm")) ||
                startsWithNoCase(pattern, i, QLatin1StringView("a/p")))
                return true;
        }
        return false;
    }

    QString shortDateAndTime(int depth) {
        QString text = run(m_settings.shortDateFormat, depth + 1);
        if (m_time != QTime(0, 0))
            text += u' ' + run(m_settings.longTimeFormat, depth + 1);
        return text;
    }

    QString day(int count, int depth) {
        const int weekday = m_date.dayOfWeek() - 1;
        switch (count) {
        case 1:
            return QString::number(m_date.day());
        case 2:
            return twoDigits(m_date.day());
        case 3:
            return dayNameAt(m_settings.shortDayNames, weekday, QLocale::ShortFormat);
        case 4:
            return dayNameAt(m_settings.longDayNames, weekday, QLocale::LongFormat);
        case 5:
            return run(m_settings.shortDateFormat, depth + 1);
        default:
            return run(m_settings.longDateFormat, depth + 1);
        }
    }

    QString month(int count) const {
        const int index = m_date.month() - 1;
        switch (count) {
        case 1:
            return QString::number(m_date.month());
        case 2:
            return twoDigits(m_date.month());
        case 3:
            return monthNameAt(m_settings.shortMonthNames, index, QLocale::ShortFormat);
        default:
            return monthNameAt(m_settings.longMonthNames, index, QLocale::LongFormat);
        }
    }

    QDate m_date;
    QTime m_time;
    const FormatSettings& m_settings;
};

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value,
                       const FormatSettings& settings) {
    if (!value.isValid())
        return {};
    DateTimeFormatter formatter(value, settings);
    return formatter.run(pattern.isEmpty() ? QStringLiteral("c") : pattern, 0);
}

} // namespace report
