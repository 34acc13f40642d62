#include "report/format/display_format.h"

#include "report/format/date_time_format.h"
#include "report/format/date_time_value.h"
#include "report/format/float_pattern.h"
#include "report/format/format_error.h"
#include "report/format/format_function.h"
#include "report/format/number_text.h"
#include "report/format/plain_text.h"
#include "report/format/value_kind.h"

#include <cmath>
#include <optional>

namespace report {

namespace {

// The conversion letter of the first Format specifier ("%2.2n" gives 'n'), or a null character
// when the string holds none ("%%" is a percent sign, not a specifier).
QChar firstConversionType(const QString& formatStr) {
    static const QString kTypes = QStringLiteral("dDuUeEfFgGnNmMpPsSxX");
    static const QString kModifiers = QStringLiteral("0123456789*:-.");
    const qsizetype n = formatStr.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (formatStr.at(i) != u'%')
            continue;
        if (i + 1 < n && formatStr.at(i + 1) == u'%') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && kModifiers.contains(formatStr.at(j)))
            ++j;
        if (j < n && kTypes.contains(formatStr.at(j)))
            return formatStr.at(j);
    }
    return {};
}

bool isNoValue(const QVariant& value) {
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

std::optional<double> numberFromText(const QString& text, const FormatSettings& settings) {
    bool ok = false;
    double number = strToFloat(text, settings, &ok);
    if (ok)
        return number;
    number = strToFloat(text, QStringLiteral("."), &ok);
    if (ok)
        return number;
    return std::nullopt;
}

FormatSettings withOwnSeparators(const FormatSettings& settings, const DisplayFormat& format) {
    FormatSettings result = settings;
    const bool ownDecimal = !format.decimalSeparator.isEmpty();
    const bool ownThousand = !format.thousandSeparator.isEmpty();
    if (ownDecimal)
        result.decimalSeparator = format.decimalSeparator;
    if (ownThousand)
        result.thousandSeparator = format.thousandSeparator;
    // An own separator equal to the system's other one would give "1,234,50" (a ','
    // decimal separator under English settings): the system's two trade places instead.
    if (ownDecimal && !ownThousand && result.thousandSeparator == result.decimalSeparator)
        result.thousandSeparator = settings.decimalSeparator;
    if (ownThousand && !ownDecimal && result.decimalSeparator == result.thousandSeparator)
        result.decimalSeparator = settings.thousandSeparator;
    return result;
}

QVariant formatArgument(const QVariant& value, double number, QChar type) {
    const QChar lower = type.toLower();
    const bool wantsInteger = lower == u'd' || lower == u'u' || lower == u'x' || lower == u'p';
    if (!wantsInteger)
        return number;
    if (isIntegerType(value.typeId()))
        return value;
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return number; // Format then reports that it does not fit
    return qint64(std::llround(number));
}

QString formatNumber(const QVariant& value, double number, const DisplayFormat& format,
                     const FormatSettings& settings) {
    const FormatSettings own = withOwnSeparators(settings, format);
    const QChar type = firstConversionType(format.formatStr);
    if (!type.isNull() || format.formatStr.startsWith(u'%')) {
        return formatDelphi(format.formatStr, {formatArgument(value, number, type)}, own);
    }
    return formatFloatPattern(format.formatStr, number, own);
}

QString applyNumeric(const QVariant& value, const DisplayFormat& format,
                     const FormatSettings& settings) {
    if (isNumberType(value.typeId()))
        return formatNumber(value, value.toDouble(), format, settings);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const std::optional<double> number = numberFromText(text, settings);
        if (!number)
            return text;
        return formatNumber(QVariant(*number), *number, format, settings);
    }
    return plainText(value, settings);
}

QString applyDateTime(const QVariant& value, const DisplayFormat& format,
                      const FormatSettings& settings) {
    std::optional<QDateTime> dateTime;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        dateTime = value.toDateTime();
        break;
    case QMetaType::QDate:
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        dateTime = QDateTime(dateTimeFromSerial(0).date(), value.toTime());
        break;
    case QMetaType::QString:
        dateTime = parseDateTimeText(value.toString(), settings);
        break;
    default:
        if (isNumberType(value.typeId()))
            dateTime = dateTimeFromSerial(value.toDouble());
        break;
    }
    if (!dateTime || !dateTime->isValid())
        return plainText(value, settings);
    return formatDateTime(format.formatStr, *dateTime, settings);
}

std::optional<bool> truthOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumberType(value.typeId()))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qint32 number = strToInt(text, &ok);
        if (ok)
            return number != 0;
    }
    return std::nullopt;
}

QString applyBoolean(const QVariant& value, const DisplayFormat& format,
                     const FormatSettings& settings) {
    const qsizetype comma = format.formatStr.indexOf(u',');
    const std::optional<bool> truth = truthOf(value);
    if (comma < 0 || !truth)
        return plainText(value, settings);
    return *truth ? format.formatStr.mid(comma + 1) : format.formatStr.left(comma);
}

} // namespace

bool isFormatFunctionString(const QString& formatStr) {
    return formatStr.startsWith(u'%') || !firstConversionType(formatStr).isNull();
}

QString applyDisplayFormat(const QVariant& value, const DisplayFormat& format,
                           const FormatSettings& settings, QString* error) {
    if (error)
        error->clear();
    if (isNoValue(value))
        return {};
    try {
        switch (format.kind) {
        case DisplayFormatKind::Numeric:
            return applyNumeric(value, format, settings);
        case DisplayFormatKind::DateTime:
            return applyDateTime(value, format, settings);
        case DisplayFormatKind::Boolean:
            return applyBoolean(value, format, settings);
        case DisplayFormatKind::Text:
            break;
        }
    } catch (const FormatError& e) {
        if (error)
            *error = e.message();
    }
    return plainText(value, settings);
}

} // namespace report
