#include "report/format/format_settings.h"

#include "report/format/currency_shapes.h"

#include <array>

namespace report {

namespace {

// Reduces a locale's currency text for the number 7 to its shape ("-$N", "N $"...).
QString currencyShape(const QLocale& locale, double value) {
    const QString text = locale.toCurrencyString(value, QStringLiteral("$"), 0);
    QString shape;
    for (const QChar c : text) {
        if (c == u'7')
            shape += u'N';
        else if (c.isSpace())
            shape += u' ';
        else if (QString(c) == locale.negativeSign())
            shape += u'-';
        else
            shape += c;
    }
    return shape;
}

template <std::size_t N>
int shapeIndex(const std::array<const char*, N>& shapes, const QString& shape, int fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (shape == QLatin1String(shapes[i]))
            return int(i);
    }
    return fallback;
}

int currencyDecimalsOf(const QLocale& locale) {
    const QString text = locale.toCurrencyString(7.0, QStringLiteral("$"));
    const qsizetype point = text.indexOf(locale.decimalPoint());
    if (point < 0)
        return 0;
    int count = 0;
    for (qsizetype i = point + locale.decimalPoint().size(); i < text.size(); ++i) {
        if (!text.at(i).isDigit())
            break;
        ++count;
    }
    return count;
}

// The first character of a pattern that is neither a letter nor inside quotes.
QString firstSeparatorIn(const QString& qtPattern, const QString& fallback) {
    bool quoted = false;
    for (const QChar c : qtPattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

QStringList monthNames(const QLocale& locale, QLocale::FormatType type) {
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, type);
    return names;
}

QStringList dayNames(const QLocale& locale, QLocale::FormatType type) {
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names << locale.dayName(day, type);
    return names;
}

bool isRuntimeSpecialCharacter(QChar c) {
    return c.isLetter() || c == u'/' || c == u':' || c == u'"' || c == u'\'';
}

void appendLiteral(QString& out, QChar c) {
    if (c == u'"')
        out += QStringLiteral("'\"'");
    else if (isRuntimeSpecialCharacter(c))
        out += u'"' + QString(c) + u'"';
    else
        out += c;
}

QString runtimeField(QChar letter, int count) {
    switch (letter.unicode()) {
    case 'd':
        return QString(qMin(count, 4), u'd');
    case 'M':
        return QString(qMin(count, 4), u'm');
    case 'y':
        return count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    case 'h':
    case 'H':
        return QString(qMin(count, 2), u'h');
    case 'm':
        return QString(qMin(count, 2), u'n');
    case 's':
        return QString(qMin(count, 2), u's');
    case 'z':
        return count == 1 ? QStringLiteral("z") : QStringLiteral("zzz");
    default:
        return {};
    }
}

} // namespace

QString runtimePatternFromQt(const QString& qtPattern, const QString& dateSeparator,
                             const QString& timeSeparator) {
    QString out;
    qsizetype i = 0;
    const qsizetype n = qtPattern.size();
    while (i < n) {
        const QChar c = qtPattern.at(i);
        if (c == u'\'') {
            // Qt quotes literals with ' and writes a quote itself as ''.
            qsizetype j = i + 1;
            if (j < n && qtPattern.at(j) == u'\'') {
                appendLiteral(out, u'\'');
                i = j + 1;
                continue;
            }
            while (j < n) {
                if (qtPattern.at(j) == u'\'') {
                    if (j + 1 < n && qtPattern.at(j + 1) == u'\'') {
                        appendLiteral(out, u'\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                appendLiteral(out, qtPattern.at(j));
                ++j;
            }
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && qtPattern.at(i + run) == c)
            ++run;
        if (c == u't') {
            // Time zone: the runtime has none; drop it with the blanks before it.
            while (out.endsWith(u' '))
                out.chop(1);
            i += run;
            continue;
        }
        if (c == u'A' || c == u'a') {
            out += QStringLiteral("ampm");
            i += 1;
            if (i < n && (qtPattern.at(i) == u'P' || qtPattern.at(i) == u'p'))
                ++i;
            continue;
        }
        const QString field = runtimeField(c, int(run));
        if (!field.isEmpty()) {
            out += field;
            i += run;
            continue;
        }
        if (!dateSeparator.isEmpty() && QString(c) == dateSeparator)
            out += u'/';
        else if (!timeSeparator.isEmpty() && QString(c) == timeSeparator)
            out += u':';
        else
            appendLiteral(out, c);
        ++i;
    }
    return out;
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
    FormatSettings s;
    s.decimalSeparator = locale.decimalPoint();
    s.thousandSeparator = locale.groupSeparator();

    s.currencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    s.currencyFormat = shapeIndex(currency::kPositiveShapes, currencyShape(locale, 7.0), 0);
    s.negativeCurrencyFormat =
        shapeIndex(currency::kNegativeShapes, currencyShape(locale, -7.0), 1);
    s.currencyDecimals = currencyDecimalsOf(locale);

    const QString qtShortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString qtShortTime = locale.timeFormat(QLocale::ShortFormat);
    s.dateSeparator = firstSeparatorIn(qtShortDate, QStringLiteral("/"));
    s.timeSeparator = firstSeparatorIn(qtShortTime, QStringLiteral(":"));
    s.shortDateFormat = runtimePatternFromQt(qtShortDate, s.dateSeparator, {});
    s.longDateFormat = runtimePatternFromQt(locale.dateFormat(QLocale::LongFormat), {}, {});
    s.shortTimeFormat = runtimePatternFromQt(qtShortTime, {}, s.timeSeparator);
    s.longTimeFormat =
        runtimePatternFromQt(locale.timeFormat(QLocale::LongFormat), {}, s.timeSeparator);
    s.timeAmString = locale.amText();
    s.timePmString = locale.pmText();

    s.shortMonthNames = monthNames(locale, QLocale::ShortFormat);
    s.longMonthNames = monthNames(locale, QLocale::LongFormat);
    s.shortDayNames = dayNames(locale, QLocale::ShortFormat);
    s.longDayNames = dayNames(locale, QLocale::LongFormat);
    s.casing = locale;
    return s;
}

} // namespace report
