#include "report/script/value_conversion.h"

#include "report/format/date_time_format.h"
#include "report/format/number_text.h"
#include "report/script/date_time.h"

#include <cmath>

namespace report {

namespace {

// Bounds of the doubles that convert to a 64-bit integer: [-2^63, 2^63).
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64High = 9223372036854775808.0;

bool isIntegerText(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

} // namespace

std::optional<qint64> roundToEven(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double rounded = std::round(value); // half away from zero
    if (std::abs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    if (rounded < kInt64Low || rounded >= kInt64High)
        return std::nullopt;
    return qint64(rounded);
}

std::optional<qint64> truncateToInteger(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double truncated = std::trunc(value);
    if (truncated < kInt64Low || truncated >= kInt64High)
        return std::nullopt;
    return qint64(truncated);
}

QString valueToText(const Value& value, const FormatSettings& settings) {
    switch (value.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Object:
        return QString();
    case Value::Kind::Boolean:
        return value.booleanValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Kind::Integer:
        return QString::number(value.integerValue());
    case Value::Kind::Float:
        return floatToStr(value.floatValue(), settings);
    case Value::Kind::String:
        return value.stringValue();
    case Value::Kind::DateTime:
        // A bare time of day (Time, StrToTime) has no date: 30.12.1899 means nothing to a reader.
        if (value.floatValue() >= 0 && value.floatValue() < 1)
            return formatDateTime(QStringLiteral("tt"), dateTimeFromDays(value.floatValue()),
                                  settings);
        return formatDateTime(QString(), dateTimeFromDays(value.floatValue()), settings);
    case Value::Kind::Set: {
        QString text = QStringLiteral("[");
        for (int bit = 0; bit < 64; ++bit) {
            if (value.setBits() & (quint64(1) << bit)) {
                if (text.size() > 1)
                    text += u',';
                text += QString::number(bit);
            }
        }
        return text + u']';
    }
    }
    return QString();
}

std::optional<double> valueToFloat(const Value& value, const FormatSettings& settings) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return 0.0;
    case Value::Kind::Integer:
        return double(value.integerValue());
    case Value::Kind::Float:
    case Value::Kind::DateTime:
        return value.floatValue();
    case Value::Kind::String: {
        bool ok = false;
        const double number = strToFloat(value.stringValue(), settings, &ok);
        if (ok)
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> valueToInteger(const Value& value, const FormatSettings& settings) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Integer:
        return value.integerValue();
    case Value::Kind::Float:
    case Value::Kind::DateTime:
        return roundToEven(value.floatValue());
    case Value::Kind::String: {
        bool ok = false;
        const qint32 small = strToInt(value.stringValue(), &ok);
        if (ok)
            return small;
        const QString trimmed = value.stringValue().trimmed();
        if (isIntegerText(trimmed)) {
            const qint64 large = trimmed.toLongLong(&ok);
            if (ok)
                return large;
        }
        const double number = strToFloat(value.stringValue(), settings, &ok);
        if (ok)
            return roundToEven(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> valueToBoolean(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return false;
    case Value::Kind::Boolean:
        return value.booleanValue();
    case Value::Kind::Integer:
        return value.integerValue() != 0;
    case Value::Kind::Float:
        return value.floatValue() != 0;
    case Value::Kind::String:
        if (value.stringValue().compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.stringValue().compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace report
