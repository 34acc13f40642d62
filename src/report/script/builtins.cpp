#include "report/script/builtins.h"

#include "report/script/builtin_arguments.h"
#include "report/script/report_functions.h"

#include "report/format/date_time_format.h"
#include "report/format/float_pattern.h"
#include "report/format/format_error.h"
#include "report/format/format_function.h"
#include "report/format/number_text.h"
#include "report/script/date_time.h"
#include "report/script/value_conversion.h"
#include "report/script/value_ops.h"

#include <QHash>
#include <QVariantList>

#include <cmath>
#include <limits>

namespace report::script {

namespace {

using Args = std::span<const Value>;

// Lengths and positions of the old runtime are 32-bit; clamping keeps huge arguments harmless.
qsizetype clampedSize(qint64 value) {
    return qsizetype(std::clamp<qint64>(value, -(qint64(1) << 40), qint64(1) << 40));
}

bool isBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

QString asciiUpper(QString s) {
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return s;
}

QString asciiLower(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return s;
}

bool catching(BuiltinContext& context, auto&& body) {
    try {
        return body();
    } catch (const FormatError& e) {
        return fail(context, e.message());
    }
}

// --- strings -------------------------------------------------------------------------------

bool fnLength(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::integer(s.size());
    return true;
}

bool fnCopy(BuiltinContext& c, Args a, Value& r) {
    QString s;
    qint64 index = 0;
    qint64 count = std::numeric_limits<qint32>::max();
    if (!text(c, a[0], s) || !integer(c, a[1], index) || (a.size() > 2 && !integer(c, a[2], count)))
        return false;
    const qsizetype length = s.size();
    qsizetype start = index < 1 ? 0 : std::min<qsizetype>(clampedSize(index) - 1, length);
    qsizetype n = std::clamp<qsizetype>(clampedSize(count), 0, length - start);
    r = Value::string(s.mid(start, n));
    return true;
}

bool fnPos(BuiltinContext& c, Args a, Value& r) {
    QString sub;
    QString s;
    qint64 offset = 1;
    if (!text(c, a[0], sub) || !text(c, a[1], s) || (a.size() > 2 && !integer(c, a[2], offset)))
        return false;
    if (sub.isEmpty() || offset < 1 || offset > s.size()) {
        r = Value::integer(0);
        return true;
    }
    r = Value::integer(s.indexOf(sub, qsizetype(offset - 1), Qt::CaseSensitive) + 1);
    return true;
}

// Delete(var S; Index, Count): the new S.
bool fnDelete(BuiltinContext& c, Args a, Value& r) {
    QString s;
    qint64 index = 0;
    qint64 count = 0;
    if (!text(c, a[0], s) || !integer(c, a[1], index) || !integer(c, a[2], count))
        return false;
    if (index >= 1 && index <= s.size() && count > 0)
        s.remove(qsizetype(index - 1),
                 std::min<qsizetype>(clampedSize(count), s.size() - (index - 1)));
    r = Value::string(s);
    return true;
}

// Insert(Source; var S; Index): the new S.
bool fnInsert(BuiltinContext& c, Args a, Value& r) {
    QString source;
    QString s;
    qint64 index = 0;
    if (!text(c, a[0], source) || !text(c, a[1], s) || !integer(c, a[2], index))
        return false;
    if (s.size() + source.size() > kMaxStringLength)
        return fail(c, stringTooLong());
    const qsizetype at = std::clamp<qsizetype>(clampedSize(index) - 1, 0, s.size());
    s.insert(at, source);
    r = Value::string(s);
    return true;
}

bool trimmed(BuiltinContext& c, Args a, Value& r, bool left, bool right) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (left && begin < end && isBlankOrControl(s[begin]))
        ++begin;
    while (right && end > begin && isBlankOrControl(s[end - 1]))
        --end;
    r = Value::string(s.mid(begin, end - begin));
    return true;
}

bool fnTrim(BuiltinContext& c, Args a, Value& r) {
    return trimmed(c, a, r, true, true);
}
bool fnTrimLeft(BuiltinContext& c, Args a, Value& r) {
    return trimmed(c, a, r, true, false);
}
bool fnTrimRight(BuiltinContext& c, Args a, Value& r) {
    return trimmed(c, a, r, false, true);
}

// UpperCase and LowerCase change only the letters a-z, as the runtime's do; the Ansi variants
// change every letter.
bool fnUpperCase(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::string(asciiUpper(std::move(s)));
    return true;
}

bool fnLowerCase(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::string(asciiLower(std::move(s)));
    return true;
}

bool fnAnsiUpperCase(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::string(s.toUpper());
    return true;
}

bool fnAnsiLowerCase(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    r = Value::string(s.toLower());
    return true;
}

// StringReplace(S, Old, New, Flags): rfReplaceAll (ordinal 0) and rfIgnoreCase (1).
bool fnStringReplace(BuiltinContext& c, Args a, Value& r) {
    QString s;
    QString from;
    QString to;
    if (!text(c, a[0], s) || !text(c, a[1], from) || !text(c, a[2], to))
        return false;
    quint64 flags = 0;
    if (a.size() > 3) {
        if (a[3].kind() != Value::Kind::Set && !a[3].isNull())
            return fail(c, QStringLiteral("Set of replace flags expected"));
        flags = a[3].isNull() ? 0 : a[3].setBits();
    }
    const bool all = flags & 1u;
    const Qt::CaseSensitivity cs = (flags & 2u) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (from.isEmpty()) {
        r = Value::string(s);
        return true;
    }
    if (!all) {
        const qsizetype found = s.indexOf(from, 0, cs);
        if (found >= 0) {
            if (s.size() - from.size() + to.size() > kMaxStringLength)
                return fail(c, stringTooLong());
            s.replace(found, from.size(), to);
        }
        r = Value::string(s);
        return true;
    }
    // The size is known before anything is built, so no replacement can run away with memory.
    const qsizetype count = s.count(from, cs);
    if (s.size() + count * (to.size() - from.size()) > kMaxStringLength)
        return fail(c, stringTooLong());
    // QString::replace moves the tail for every batch of matches: quadratic when the text grows.
    QString out;
    out.reserve(s.size() + count * std::max<qsizetype>(to.size() - from.size(), 0));
    qsizetype pos = 0;
    for (qsizetype found; (found = s.indexOf(from, pos, cs)) >= 0; pos = found + from.size()) {
        out += QStringView(s).mid(pos, found - pos);
        out += to;
    }
    out += QStringView(s).mid(pos);
    r = Value::string(std::move(out));
    return true;
}

bool fnQuotedStr(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    s.replace(u'\'', QStringLiteral("''"));
    if (s.size() + 2 > kMaxStringLength)
        return fail(c, stringTooLong());
    r = Value::string(u'\'' + s + u'\'');
    return true;
}

bool fnStringOfChar(BuiltinContext& c, Args a, Value& r) {
    QString ch;
    qint64 count = 0;
    if (!text(c, a[0], ch) || !integer(c, a[1], count))
        return false;
    if (ch.size() != 1)
        return fail(c, QStringLiteral("Character expected"));
    if (count > kMaxStringLength)
        return fail(c, stringTooLong());
    r = Value::string(QString(qsizetype(std::max<qint64>(count, 0)), ch.front()));
    return true;
}

bool fnCompareStr(BuiltinContext& c, Args a, Value& r) {
    QString x;
    QString y;
    if (!text(c, a[0], x) || !text(c, a[1], y))
        return false;
    r = Value::integer(QStringView(x).compare(QStringView(y), Qt::CaseSensitive));
    return true;
}

bool fnCompareText(BuiltinContext& c, Args a, Value& r) {
    QString x;
    QString y;
    if (!text(c, a[0], x) || !text(c, a[1], y))
        return false;
    r = Value::integer(asciiUpper(x).compare(asciiUpper(y), Qt::CaseSensitive));
    return true;
}

bool fnSameText(BuiltinContext& c, Args a, Value& r) {
    QString x;
    QString y;
    if (!text(c, a[0], x) || !text(c, a[1], y))
        return false;
    r = Value::boolean(asciiUpper(x) == asciiUpper(y));
    return true;
}

bool fnLeftStr(BuiltinContext& c, Args a, Value& r) {
    QString s;
    qint64 n = 0;
    if (!text(c, a[0], s) || !integer(c, a[1], n))
        return false;
    r = Value::string(s.left(std::clamp<qsizetype>(clampedSize(n), 0, s.size())));
    return true;
}

bool fnRightStr(BuiltinContext& c, Args a, Value& r) {
    QString s;
    qint64 n = 0;
    if (!text(c, a[0], s) || !integer(c, a[1], n))
        return false;
    r = Value::string(s.right(std::clamp<qsizetype>(clampedSize(n), 0, s.size())));
    return true;
}

// --- conversions ---------------------------------------------------------------------------

bool fnIntToStr(BuiltinContext& c, Args a, Value& r) {
    qint64 i = 0;
    if (!integer(c, a[0], i))
        return false;
    r = Value::string(intToStr(i));
    return true;
}

bool fnStrToInt(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    return catching(c, [&] {
        r = Value::integer(strToIntChecked(s));
        return true;
    });
}

bool fnStrToIntDef(BuiltinContext& c, Args a, Value& r) {
    QString s;
    qint64 fallback = 0;
    if (!text(c, a[0], s) || !integer(c, a[1], fallback))
        return false;
    bool ok = false;
    const qint32 i = strToInt(s, &ok);
    r = Value::integer(ok ? i : fallback);
    return true;
}

bool fnStrToFloat(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    return catching(c, [&] {
        r = Value::number(strToFloatChecked(s, c.settings));
        return true;
    });
}

bool fnStrToFloatDef(BuiltinContext& c, Args a, Value& r) {
    QString s;
    double fallback = 0;
    if (!text(c, a[0], s) || !number(c, a[1], fallback))
        return false;
    bool ok = false;
    const double d = strToFloat(s, c.settings, &ok);
    r = Value::number(ok ? d : fallback);
    return true;
}

bool fnFloatToStr(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    r = Value::string(floatToStr(d, c.settings));
    return true;
}

bool fnFormatFloat(BuiltinContext& c, Args a, Value& r) {
    QString pattern;
    double d = 0;
    if (!text(c, a[0], pattern) || !number(c, a[1], d))
        return false;
    return catching(c, [&] {
        r = Value::string(formatFloatPattern(pattern, d, c.settings));
        return true;
    });
}

// Format(Pattern, [Args...]): the compiler passes the array's elements as separate arguments.
bool fnFormat(BuiltinContext& c, Args a, Value& r) {
    QString pattern;
    if (!text(c, a[0], pattern))
        return false;
    QVariantList list;
    list.reserve(qsizetype(a.size()) - 1);
    for (size_t i = 1; i < a.size(); ++i) {
        const Value& v = a[i];
        switch (v.kind()) {
        case Value::Kind::DateTime:
            list.append(v.floatValue());
            break;
        case Value::Kind::Null:
            list.append(QString());
            break;
        default:
            list.append(v.toVariant());
            break;
        }
    }
    return catching(c, [&] {
        r = Value::string(formatDelphi(pattern, list, c.settings));
        return true;
    });
}

bool fnIntToHex(BuiltinContext& c, Args a, Value& r) {
    qint64 v = 0;
    qint64 digits = 0;
    if (!integer(c, a[0], v) || !integer(c, a[1], digits))
        return false;
    const quint64 bits =
        (v < 0 && v >= std::numeric_limits<qint32>::min()) ? quint32(v) : quint64(v);
    QString s = QString::number(bits, 16).toUpper();
    const qsizetype wanted = std::clamp<qsizetype>(clampedSize(digits), 0, 32);
    if (s.size() < wanted)
        s.prepend(QString(wanted - s.size(), u'0'));
    r = Value::string(s);
    return true;
}

bool fnVarToStr(BuiltinContext& c, Args a, Value& r) {
    r = Value::string(valueToText(a[0], c.settings));
    return true;
}

bool fnBoolToStr(BuiltinContext& c, Args a, Value& r) {
    const auto b = valueToBoolean(a[0]);
    if (!b)
        return fail(c, QStringLiteral("Boolean expected"));
    const bool words = a.size() > 1 && valueToBoolean(a[1]).value_or(false);
    r = Value::string(words ? (*b ? QStringLiteral("True") : QStringLiteral("False"))
                            : (*b ? QStringLiteral("-1") : QStringLiteral("0")));
    return true;
}

bool fnChr(BuiltinContext& c, Args a, Value& r) {
    qint64 code = 0;
    if (!integer(c, a[0], code))
        return false;
    if (code < 0 || code > 0xFFFF)
        return fail(c, QStringLiteral("Range check error"));
    r = Value::string(QString(QChar(char16_t(code))));
    return true;
}

bool fnOrd(BuiltinContext& c, Args a, Value& r) {
    qint64 ordinal = 0;
    if (!ordinalOf(a[0], ordinal))
        return fail(c,
                    QStringLiteral("Ordinal value expected, got %1").arg(describeForMessage(a[0])));
    r = Value::integer(ordinal);
    return true;
}

bool fnSucc(BuiltinContext& c, Args a, Value& r) {
    qint64 ordinal = 0;
    if (!ordinalOf(a[0], ordinal))
        return fail(c, QStringLiteral("Ordinal value expected"));
    r = Value::integer(qint64(quint64(ordinal) + 1));
    return true;
}

bool fnPred(BuiltinContext& c, Args a, Value& r) {
    qint64 ordinal = 0;
    if (!ordinalOf(a[0], ordinal))
        return fail(c, QStringLiteral("Ordinal value expected"));
    r = Value::integer(qint64(quint64(ordinal) - 1));
    return true;
}

bool fnAssigned(BuiltinContext&, Args a, Value& r) {
    r = Value::boolean(!a[0].isNull());
    return true;
}

bool fnVarIsNull(BuiltinContext&, Args a, Value& r) {
    r = Value::boolean(a[0].isNull());
    return true;
}

// Inc(var X [, N]) and Dec: the new X.
bool fnInc(BuiltinContext& c, Args a, Value& r) {
    const Value step = a.size() > 1 ? a[1] : Value::integer(1);
    return applyBinary(BinaryOp::Add, a[0], step, r, c.error, c.settings);
}

bool fnDec(BuiltinContext& c, Args a, Value& r) {
    const Value step = a.size() > 1 ? a[1] : Value::integer(1);
    return applyBinary(BinaryOp::Subtract, a[0], step, r, c.error, c.settings);
}

// --- numbers -------------------------------------------------------------------------------

bool fnRound(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    const auto i = roundToEven(d);
    if (!i)
        return fail(c, QStringLiteral("Invalid floating point operation"));
    r = Value::integer(*i);
    return true;
}

bool fnTrunc(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    const auto i = truncateToInteger(d);
    if (!i)
        return fail(c, QStringLiteral("Invalid floating point operation"));
    r = Value::integer(*i);
    return true;
}

bool fnFrac(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    r = Value::number(d - std::trunc(d));
    return true;
}

bool fnInt(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    r = Value::number(std::trunc(d));
    return true;
}

bool fnAbs(BuiltinContext& c, Args a, Value& r) {
    if (a[0].kind() == Value::Kind::Integer) {
        const qint64 i = a[0].integerValue();
        r = Value::integer(i < 0 ? qint64(0 - quint64(i)) : i);
        return true;
    }
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    r = Value::number(std::abs(d));
    return true;
}

bool minMax(BuiltinContext& c, Args a, Value& r, bool wantMax) {
    if (a[0].kind() == Value::Kind::Integer && a[1].kind() == Value::Kind::Integer) {
        const qint64 x = a[0].integerValue();
        const qint64 y = a[1].integerValue();
        r = Value::integer(wantMax ? std::max(x, y) : std::min(x, y));
        return true;
    }
    double x = 0;
    double y = 0;
    if (!number(c, a[0], x) || !number(c, a[1], y))
        return false;
    r = Value::number(wantMax ? std::max(x, y) : std::min(x, y));
    return true;
}

bool fnMin(BuiltinContext& c, Args a, Value& r) {
    return minMax(c, a, r, false);
}
bool fnMax(BuiltinContext& c, Args a, Value& r) {
    return minMax(c, a, r, true);
}

bool fnSqrt(BuiltinContext& c, Args a, Value& r) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    if (d < 0)
        return fail(c, QStringLiteral("Invalid floating point operation"));
    r = Value::number(std::sqrt(d));
    return true;
}

bool fnSqr(BuiltinContext& c, Args a, Value& r) {
    return applyBinary(BinaryOp::Multiply, a[0], a[0], r, c.error, c.settings);
}

bool fnPower(BuiltinContext& c, Args a, Value& r) {
    double base = 0;
    double exponent = 0;
    if (!number(c, a[0], base) || !number(c, a[1], exponent))
        return false;
    const double d = std::pow(base, exponent);
    if (!std::isfinite(d))
        return fail(c, QStringLiteral("Invalid floating point operation"));
    r = Value::number(d);
    return true;
}

bool fnOdd(BuiltinContext& c, Args a, Value& r) {
    qint64 i = 0;
    if (!integer(c, a[0], i))
        return false;
    r = Value::boolean(i & 1);
    return true;
}

bool roundTowards(BuiltinContext& c, Args a, Value& r, double (*how)(double)) {
    double d = 0;
    if (!number(c, a[0], d))
        return false;
    const auto i = truncateToInteger(how(d));
    if (!i)
        return fail(c, QStringLiteral("Invalid floating point operation"));
    r = Value::integer(*i);
    return true;
}

bool fnCeil(BuiltinContext& c, Args a, Value& r) {
    return roundTowards(c, a, r, [](double d) { return std::ceil(d); });
}
bool fnFloor(BuiltinContext& c, Args a, Value& r) {
    return roundTowards(c, a, r, [](double d) { return std::floor(d); });
}

// --- dates ---------------------------------------------------------------------------------

bool fromClock(BuiltinContext& c, Value& r, bool date, bool time) {
    const double days = daysFromDateTime(c.host.currentDateTime());
    if (std::isnan(days))
        return fail(c, QStringLiteral("The clock gives no valid date"));
    const double whole = std::trunc(days);
    r = Value::dateTime(date && time ? days : (date ? whole : std::abs(days - whole)));
    return true;
}

bool fnDate(BuiltinContext& c, Args, Value& r) {
    return fromClock(c, r, true, false);
}
bool fnNow(BuiltinContext& c, Args, Value& r) {
    return fromClock(c, r, true, true);
}
bool fnTime(BuiltinContext& c, Args, Value& r) {
    return fromClock(c, r, false, true);
}

bool fnIncDay(BuiltinContext& c, Args a, Value& r) {
    double days = 0;
    double step = 1;
    if (!number(c, a[0], days) || (a.size() > 1 && !number(c, a[1], step)))
        return false;
    const QDateTime result = dateTimeFromDays(days + step);
    if (!result.isValid())
        return fail(c, QStringLiteral("Invalid date"));
    r = Value::dateTime(days + step);
    return true;
}

bool addMonths(BuiltinContext& c, Args a, Value& r, int factor) {
    QDateTime when;
    qint64 step = 1;
    if (!dateArg(c, a[0], when) || (a.size() > 1 && !integer(c, a[1], step)))
        return false;
    if (std::abs(step) > 120000)
        return fail(c, QStringLiteral("Invalid date"));
    const QDate date = when.date().addMonths(int(step) * factor);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return fail(c, QStringLiteral("Invalid date"));
    r = Value::dateTime(daysFromDateTime(QDateTime(date, when.time(), Qt::UTC)));
    return true;
}

bool fnIncMonth(BuiltinContext& c, Args a, Value& r) {
    return addMonths(c, a, r, 1);
}
bool fnIncYear(BuiltinContext& c, Args a, Value& r) {
    return addMonths(c, a, r, 12);
}

bool datePart(BuiltinContext& c, Args a, Value& r, int (*part)(const QDateTime&)) {
    QDateTime when;
    if (!dateArg(c, a[0], when))
        return false;
    r = Value::integer(part(when));
    return true;
}

bool fnYearOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.date().year(); });
}
bool fnMonthOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.date().month(); });
}
bool fnDayOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.date().day(); });
}
bool fnHourOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.time().hour(); });
}
bool fnMinuteOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.time().minute(); });
}
bool fnSecondOf(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.time().second(); });
}
// 1 = Sunday ... 7 = Saturday.
bool fnDayOfWeek(BuiltinContext& c, Args a, Value& r) {
    return datePart(c, a, r, [](const QDateTime& d) { return d.date().dayOfWeek() % 7 + 1; });
}

bool fnEncodeDate(BuiltinContext& c, Args a, Value& r) {
    qint64 y = 0;
    qint64 m = 0;
    qint64 d = 0;
    if (!integer(c, a[0], y) || !integer(c, a[1], m) || !integer(c, a[2], d))
        return false;
    const QDate date(int(std::clamp<qint64>(y, 0, 10000)), int(std::clamp<qint64>(m, 0, 13)),
                     int(std::clamp<qint64>(d, 0, 32)));
    if (y < 1 || y > 9999 || !date.isValid())
        return fail(c, QStringLiteral("Invalid argument to date encode"));
    r = Value::dateTime(daysFromDateTime(QDateTime(date, QTime(0, 0), Qt::UTC)));
    return true;
}

bool fnEncodeTime(BuiltinContext& c, Args a, Value& r) {
    qint64 parts[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        if (!integer(c, a[i], parts[i]))
            return false;
    if (parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 ||
        parts[2] > 59 || parts[3] < 0 || parts[3] > 999)
        return fail(c, QStringLiteral("Invalid argument to time encode"));
    const double ms = double(((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3]);
    r = Value::dateTime(ms / 86400000.0);
    return true;
}

bool formatted(BuiltinContext& c, const QString& pattern, const Value& value, Value& r) {
    QDateTime when;
    if (!dateArg(c, value, when))
        return false;
    return catching(c, [&] {
        r = Value::string(formatDateTime(pattern, when, c.settings));
        return true;
    });
}

bool fnFormatDateTime(BuiltinContext& c, Args a, Value& r) {
    QString pattern;
    if (!text(c, a[0], pattern))
        return false;
    return formatted(c, pattern, a[1], r);
}

bool fnDateToStr(BuiltinContext& c, Args a, Value& r) {
    return formatted(c, QStringLiteral("ddddd"), a[0], r);
}
bool fnTimeToStr(BuiltinContext& c, Args a, Value& r) {
    return formatted(c, QStringLiteral("tt"), a[0], r);
}
bool fnDateTimeToStr(BuiltinContext& c, Args a, Value& r) {
    return formatted(c, QStringLiteral("c"), a[0], r);
}

// --- host and exceptions -------------------------------------------------------------------

bool fnShowMessage(BuiltinContext& c, Args a, Value& r) {
    QString s;
    if (!text(c, a[0], s))
        return false;
    c.host.showMessage(s);
    r = Value();
    return true;
}

bool fnExceptionMessage(BuiltinContext& c, Args, Value& r) {
    r = Value::string(c.exceptionMessage ? *c.exceptionMessage : QString());
    return true;
}

const Builtin kBuiltins[] = {
    {"Length", 1, 1, fnLength},
    {"Copy", 2, 3, fnCopy},
    {"Pos", 2, 3, fnPos},
    {"PosEx", 2, 3, fnPos},
    {"Delete", 3, 3, fnDelete, true, 0},
    {"Insert", 3, 3, fnInsert, true, 1},
    {"Trim", 1, 1, fnTrim},
    {"TrimLeft", 1, 1, fnTrimLeft},
    {"TrimRight", 1, 1, fnTrimRight},
    {"UpperCase", 1, 1, fnUpperCase},
    {"LowerCase", 1, 1, fnLowerCase},
    {"AnsiUpperCase", 1, 1, fnAnsiUpperCase},
    {"AnsiLowerCase", 1, 1, fnAnsiLowerCase},
    {"StringReplace", 3, 4, fnStringReplace},
    {"QuotedStr", 1, 1, fnQuotedStr},
    {"StringOfChar", 2, 2, fnStringOfChar},
    {"CompareStr", 2, 2, fnCompareStr},
    {"CompareText", 2, 2, fnCompareText},
    {"SameText", 2, 2, fnSameText},
    {"LeftStr", 2, 2, fnLeftStr},
    {"RightStr", 2, 2, fnRightStr},
    {"IntToStr", 1, 1, fnIntToStr},
    {"StrToInt", 1, 1, fnStrToInt},
    {"StrToIntDef", 2, 2, fnStrToIntDef},
    {"StrToFloat", 1, 1, fnStrToFloat},
    {"StrToFloatDef", 2, 2, fnStrToFloatDef},
    {"FloatToStr", 1, 1, fnFloatToStr},
    {"FormatFloat", 2, 2, fnFormatFloat},
    {"Format", 1, 2, fnFormat, false, -1, 1},
    {"IntToHex", 2, 2, fnIntToHex},
    {"VarToStr", 1, 1, fnVarToStr},
    {"BoolToStr", 1, 2, fnBoolToStr},
    {"Chr", 1, 1, fnChr},
    {"Ord", 1, 1, fnOrd},
    {"Succ", 1, 1, fnSucc},
    {"Pred", 1, 1, fnPred},
    {"Assigned", 1, 1, fnAssigned},
    {"VarIsNull", 1, 1, fnVarIsNull},
    {"Inc", 1, 2, fnInc, true, 0},
    {"Dec", 1, 2, fnDec, true, 0},
    {"Round", 1, 1, fnRound},
    {"Trunc", 1, 1, fnTrunc},
    {"Frac", 1, 1, fnFrac},
    {"Int", 1, 1, fnInt},
    {"Abs", 1, 1, fnAbs},
    {"Min", 2, 2, fnMin},
    {"Max", 2, 2, fnMax},
    {"Sqrt", 1, 1, fnSqrt},
    {"Sqr", 1, 1, fnSqr},
    {"Power", 2, 2, fnPower},
    {"Odd", 1, 1, fnOdd},
    {"Ceil", 1, 1, fnCeil},
    {"Floor", 1, 1, fnFloor},
    {"Date", 0, 0, fnDate},
    {"Now", 0, 0, fnNow},
    {"Time", 0, 0, fnTime},
    {"IncDay", 1, 2, fnIncDay},
    {"IncMonth", 1, 2, fnIncMonth},
    {"IncYear", 1, 2, fnIncYear},
    {"YearOf", 1, 1, fnYearOf},
    {"MonthOf", 1, 1, fnMonthOf},
    {"DayOf", 1, 1, fnDayOf},
    {"HourOf", 1, 1, fnHourOf},
    {"MinuteOf", 1, 1, fnMinuteOf},
    {"SecondOf", 1, 1, fnSecondOf},
    {"DayOfWeek", 1, 1, fnDayOfWeek},
    {"EncodeDate", 3, 3, fnEncodeDate},
    {"EncodeTime", 4, 4, fnEncodeTime},
    {"FormatDateTime", 2, 2, fnFormatDateTime},
    {"DateToStr", 1, 1, fnDateToStr},
    {"TimeToStr", 1, 1, fnTimeToStr},
    {"DateTimeToStr", 1, 1, fnDateTimeToStr},
    {"ShowMessage", 1, 1, fnShowMessage, true},
    {"ExceptionMessage", 0, 0, fnExceptionMessage},
};

} // namespace

// The language's own functions first, then those a report's texts use (report_functions.h).
int findBuiltin(QStringView name) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> map;
        const int own = int(std::size(kBuiltins));
        for (int i = 0; i < own; ++i)
            map.insert(QString::fromLatin1(kBuiltins[i].name).toLower(), i);
        const auto more = reportFunctions();
        for (int i = 0; i < int(more.size()); ++i)
            map.insert(QString::fromLatin1(more[size_t(i)].name).toLower(), own + i);
        return map;
    }();
    return index.value(name.toString().toLower(), -1);
}

const Builtin& builtinAt(int index) {
    const int own = int(std::size(kBuiltins));
    return index < own ? kBuiltins[index] : reportFunctions()[size_t(index - own)];
}

} // namespace report::script
