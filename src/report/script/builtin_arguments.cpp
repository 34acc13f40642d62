#include "report/script/builtin_arguments.h"

#include "report/script/date_time.h"
#include "report/script/value_conversion.h"
#include "report/script/value_ops.h"

namespace report::script {

bool fail(BuiltinContext& context, QString message) {
    context.error = std::move(message);
    return false;
}

// Argument readers: each converts as a variant would and reports what did not convert.
bool text(BuiltinContext& context, const Value& value, QString& out) {
    if (value.kind() == Value::Kind::Object || value.kind() == Value::Kind::Set)
        return fail(context, QStringLiteral("String expected, got %1")
                                 .arg(QLatin1StringView(Value::kindName(value.kind()))));
    out = valueToText(value, context.settings);
    return true;
}

bool integer(BuiltinContext& context, const Value& value, qint64& out) {
    if (value.kind() == Value::Kind::Boolean || value.kind() == Value::Kind::Object ||
        value.kind() == Value::Kind::Set)
        return fail(context, QStringLiteral("Integer expected, got %1")
                                 .arg(QLatin1StringView(Value::kindName(value.kind()))));
    const auto converted = valueToInteger(value, context.settings);
    if (!converted)
        return fail(
            context,
            QStringLiteral("Could not convert %1 to an integer").arg(describeForMessage(value)));
    out = *converted;
    return true;
}

bool number(BuiltinContext& context, const Value& value, double& out) {
    if (value.kind() == Value::Kind::Boolean || value.kind() == Value::Kind::Object ||
        value.kind() == Value::Kind::Set)
        return fail(context, QStringLiteral("Number expected, got %1")
                                 .arg(QLatin1StringView(Value::kindName(value.kind()))));
    const auto converted = valueToFloat(value, context.settings);
    if (!converted)
        return fail(
            context,
            QStringLiteral("Could not convert %1 to a number").arg(describeForMessage(value)));
    out = *converted;
    return true;
}

bool dateArg(BuiltinContext& context, const Value& value, QDateTime& out, double* days) {
    double d = 0;
    if (!number(context, value, d))
        return false;
    out = dateTimeFromDays(d);
    if (!out.isValid())
        return fail(context, QStringLiteral("Invalid date"));
    if (days)
        *days = d;
    return true;
}

} // namespace report::script
