#include "report/script/report_functions.h"

#include "report/format/date_time_value.h"
#include "report/format/number_text.h"
#include "report/script/builtin_arguments.h"
#include "report/script/date_time.h"
#include "report/script/edit_mask.h"
#include "report/script/value_conversion.h"

#include <QRandomGenerator>

#include <cmath>
#include <numbers>

namespace report::script {

namespace {

using Args = std::span<const Value>;

QString invalidOperation() {
    return QStringLiteral("Invalid floating point operation");
}

// --- logic ---------------------------------------------------------------------------------

bool fnIIF(BuiltinContext& c, Args a, Value& r) {
    const auto condition = valueToBoolean(a[0]);
    if (!condition)
        return fail(
            c,
            QStringLiteral("IIF expects a condition, got %1").arg(valueToText(a[0], c.settings)));
    r = *condition ? a[1] : a[2];
    return true;
}

// --- mathematics ---------------------------------------------------------------------------

template <double (*F)(double)> bool unaryMath(BuiltinContext& c, Args a, Value& r) {
    double x = 0;
    if (!number(c, a[0], x))
        return false;
    const double y = F(x);
    if (!std::isfinite(y))
        return fail(c, invalidOperation());
    r = Value::number(y);
    return true;
}

double naturalLog(double x) {
    return x > 0 ? std::log(x) : std::nan("");
}
double decimalLog(double x) {
    return x > 0 ? std::log10(x) : std::nan("");
}
double exponential(double x) {
    return std::exp(x);
}
double sine(double x) {
    return std::sin(x);
}
double cosine(double x) {
    return std::cos(x);
}
double tangent(double x) {
    return std::tan(x);
}
double arcTangent(double x) {
    return std::atan(x);
}

bool fnPi(BuiltinContext&, Args, Value& r) {
    r = Value::number(std::numbers::pi);
    return true;
}

// Random: a number in [0, 1); Random(N): a whole number in [0, N).
bool fnRandom(BuiltinContext& c, Args a, Value& r) {
    if (a.empty()) {
        r = Value::number(QRandomGenerator::global()->generateDouble());
        return true;
    }
    qint64 range = 0;
    if (!integer(c, a[0], range))
        return false;
    r = Value::integer(range > 0 ? qint64(QRandomGenerator::global()->bounded(quint64(range))) : 0);
    return true;
}

// --- texts: checks and conversions ---------------------------------------------------------

bool fnValidInt(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    bool ok = false;
    strToInt(s, &ok);
    r = Value::boolean(ok);
    return true;
}

bool fnValidFloat(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    bool ok = false;
    strToFloat(s, c.settings, &ok);
    r = Value::boolean(ok);
    return true;
}

std::optional<double> parsedDays(const QString& s, const FormatSettings& settings) {
    const auto parsed = parseDateTimeText(s, settings);
    if (!parsed)
        return std::nullopt;
    const double days = daysFromDateTime(*parsed);
    if (std::isnan(days))
        return std::nullopt;
    return days;
}

bool fnValidDate(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::boolean(parsedDays(s, c.settings).has_value());
    return true;
}

enum class DatePart { Date, Time, Both };

bool toDateTime(BuiltinContext& c, Args a, Value& r, DatePart part) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    const auto days = parsedDays(s, c.settings);
    if (!days) {
        const char* what = part == DatePart::Time   ? "time"
                           : part == DatePart::Date ? "date"
                                                    : "date and time";
        return fail(c, QStringLiteral("'%1' is not a valid %2").arg(s, QLatin1String(what)));
    }
    const double whole = std::floor(*days);
    switch (part) {
    case DatePart::Date:
        r = Value::dateTime(whole);
        break;
    case DatePart::Time:
        r = Value::dateTime(*days - whole);
        break;
    case DatePart::Both:
        r = Value::dateTime(*days);
        break;
    }
    return true;
}

bool fnStrToDate(BuiltinContext& c, Args a, Value& r) {
    return toDateTime(c, a, r, DatePart::Date);
}
bool fnStrToTime(BuiltinContext& c, Args a, Value& r) {
    return toDateTime(c, a, r, DatePart::Time);
}
bool fnStrToDateTime(BuiltinContext& c, Args a, Value& r) {
    return toDateTime(c, a, r, DatePart::Both);
}

bool fnDaysInMonth(BuiltinContext& c, Args a, Value& r) {
    QDateTime d;
    if (!dateArg(c, a[0], d))
        return false;
    r = Value::integer(d.date().daysInMonth());
    return true;
}

bool fnIsLeapYear(BuiltinContext& c, Args a, Value& r) {
    qint64 year = 0;
    if (!integer(c, a[0], year))
        return false;
    r = Value::boolean(QDate::isLeapYear(int(std::clamp<qint64>(year, -99999, 99999))));
    return true;
}

// --- texts: shaping ------------------------------------------------------------------------

// Each word starts with a capital, the rest in small letters, by the settings' language:
// "iSTANBUL çarşı" is "İstanbul Çarşı" in Turkish, "Istanbul Çarşı" in English.
bool fnNameCase(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    QString out;
    out.reserve(s.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch.isLetter()) {
            const QString one(ch);
            out += wordStart ? c.settings.casing.toUpper(one) : c.settings.casing.toLower(one);
            wordStart = false;
        } else {
            out += ch;
            wordStart = !ch.isDigit() && ch != u'\'';
        }
    }
    r = Value::string(out);
    return true;
}

bool fnFormatMaskText(BuiltinContext& c, Args a, Value& r) {
    QString mask;
    QString value;
    if (!text(c, a[0], mask) || !text(c, a[1], value))
        return false;
    r = Value::string(formatMaskText(mask, value, c.settings));
    return true;
}

bool fnAnsiCompareText(BuiltinContext& c, Args a, Value& r) {
    QString x;
    QString y;
    if (!text(c, a[0], x) || !text(c, a[1], y))
        return false;
    const int order =
        QString::localeAwareCompare(c.settings.casing.toLower(x), c.settings.casing.toLower(y));
    r = Value::integer(order < 0 ? -1 : (order > 0 ? 1 : 0));
    return true;
}

const Builtin kReportFunctions[] = {
    {"IIF", 3, 3, fnIIF},
    {"Exp", 1, 1, unaryMath<exponential>},
    {"Ln", 1, 1, unaryMath<naturalLog>},
    {"Log10", 1, 1, unaryMath<decimalLog>},
    {"Sin", 1, 1, unaryMath<sine>},
    {"Cos", 1, 1, unaryMath<cosine>},
    {"Tan", 1, 1, unaryMath<tangent>},
    {"ArcTan", 1, 1, unaryMath<arcTangent>},
    {"Pi", 0, 0, fnPi},
    {"Random", 0, 1, fnRandom},
    {"ValidInt", 1, 1, fnValidInt},
    {"ValidFloat", 1, 1, fnValidFloat},
    {"ValidDate", 1, 1, fnValidDate},
    {"StrToDate", 1, 1, fnStrToDate},
    {"StrToTime", 1, 1, fnStrToTime},
    {"StrToDateTime", 1, 1, fnStrToDateTime},
    {"DaysInMonth", 1, 1, fnDaysInMonth},
    {"IsLeapYear", 1, 1, fnIsLeapYear},
    {"NameCase", 1, 1, fnNameCase},
    {"FormatMaskText", 2, 2, fnFormatMaskText},
    {"AnsiCompareText", 2, 2, fnAnsiCompareText},
};

} // namespace

std::span<const Builtin> reportFunctions() {
    return kReportFunctions;
}

} // namespace report::script
