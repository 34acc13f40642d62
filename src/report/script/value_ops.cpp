#include "report/script/value_ops.h"

#include "report/script/value_conversion.h"

#include <cmath>
#include <limits>

namespace report::script {

namespace {

enum class NumKind { Int, Float, Date };

struct Num {
    NumKind kind = NumKind::Int;
    qint64 i = 0;
    double d = 0;

    double asDouble() const { return kind == NumKind::Int ? double(i) : d; }
};

bool integerText(QStringView text, qint64& out) {
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return false;
    for (qsizetype k = 0; k < trimmed.size(); ++k) {
        const QChar c = trimmed[k];
        if (!(c >= u'0' && c <= u'9') && !(k == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    bool ok = false;
    out = trimmed.toLongLong(&ok);
    return ok;
}

bool toNum(const Value& value, Num& num, const Value& other, QString& error,
           const FormatSettings& settings) {
    switch (value.kind()) {
    case Value::Kind::Null:
        num = {NumKind::Int, 0, 0};
        return true;
    case Value::Kind::Integer:
        num = {NumKind::Int, value.integerValue(), 0};
        return true;
    case Value::Kind::Float:
        num = {NumKind::Float, 0, value.floatValue()};
        return true;
    case Value::Kind::DateTime:
        num = {NumKind::Date, 0, value.floatValue()};
        return true;
    case Value::Kind::String: {
        qint64 whole = 0;
        if (integerText(value.stringValue(), whole)) {
            num = {NumKind::Int, whole, 0};
            return true;
        }
        if (auto d = valueToFloat(value, settings)) {
            num = {NumKind::Float, 0, *d};
            return true;
        }
        error = QStringLiteral("Could not convert %1 to a number").arg(describeForMessage(value));
        return false;
    }
    default:
        error = incompatibleTypes(value, other);
        return false;
    }
}

Value fromNum(NumKind kind, double d) {
    return kind == NumKind::Date ? Value::dateTime(d) : Value::number(d);
}

bool finiteOrError(double d, QString& error) {
    if (std::isfinite(d))
        return true;
    error = QStringLiteral("Floating point overflow");
    return false;
}

bool isNonNumericKind(Value::Kind kind) {
    return kind == Value::Kind::Boolean || kind == Value::Kind::Set || kind == Value::Kind::Object;
}

bool arithmetic(BinaryOp op, const Value& left, const Value& right, Value& result, QString& error,
                const FormatSettings& settings) {
    if (isNonNumericKind(left.kind()) || isNonNumericKind(right.kind())) {
        error = incompatibleTypes(left, right);
        return false;
    }
    Num a;
    Num b;
    if (!toNum(left, a, right, error, settings) || !toNum(right, b, left, error, settings))
        return false;
    const bool ints = a.kind == NumKind::Int && b.kind == NumKind::Int;
    const bool anyDate = a.kind == NumKind::Date || b.kind == NumKind::Date;
    double d = 0;
    switch (op) {
    case BinaryOp::Add:
        if (ints) {
            result = Value::integer(qint64(quint64(a.i) + quint64(b.i)));
            return true;
        }
        d = a.asDouble() + b.asDouble();
        if (!finiteOrError(d, error))
            return false;
        result = fromNum(anyDate ? NumKind::Date : NumKind::Float, d);
        return true;
    case BinaryOp::Subtract:
        if (ints) {
            result = Value::integer(qint64(quint64(a.i) - quint64(b.i)));
            return true;
        }
        d = a.asDouble() - b.asDouble();
        if (!finiteOrError(d, error))
            return false;
        result = fromNum(
            a.kind == NumKind::Date && b.kind != NumKind::Date ? NumKind::Date : NumKind::Float, d);
        return true;
    case BinaryOp::Multiply:
        if (ints) {
            result = Value::integer(qint64(quint64(a.i) * quint64(b.i)));
            return true;
        }
        d = a.asDouble() * b.asDouble();
        if (!finiteOrError(d, error))
            return false;
        result = Value::number(d);
        return true;
    case BinaryOp::Divide:
        if (b.asDouble() == 0) {
            error = divisionByZero();
            return false;
        }
        d = a.asDouble() / b.asDouble();
        if (!finiteOrError(d, error))
            return false;
        result = Value::number(d);
        return true;
    default:
        break;
    }
    return false;
}

bool integerOperands(const Value& left, const Value& right, qint64& a, qint64& b, QString& error,
                     const FormatSettings& settings) {
    for (const auto& [value, out] : {std::pair{&left, &a}, std::pair{&right, &b}}) {
        const Value& v = *value;
        if (v.kind() == Value::Kind::Boolean || v.kind() == Value::Kind::Set ||
            v.kind() == Value::Kind::Object) {
            error = incompatibleTypes(left, right);
            return false;
        }
        const auto converted = valueToInteger(v, settings);
        if (!converted) {
            error = QStringLiteral("Could not convert %1 to an integer").arg(describeForMessage(v));
            return false;
        }
        *out = *converted;
    }
    return true;
}

bool logical(BinaryOp op, const Value& left, const Value& right, Value& result, QString& error,
             const FormatSettings& settings) {
    const bool leftBool = left.kind() == Value::Kind::Boolean;
    const bool rightBool = right.kind() == Value::Kind::Boolean;
    if (leftBool || rightBool) {
        const auto a = valueToBoolean(left);
        const auto b = valueToBoolean(right);
        if (!a || !b || (left.kind() != Value::Kind::Boolean && !left.isNull()) ||
            (right.kind() != Value::Kind::Boolean && !right.isNull())) {
            error = incompatibleTypes(left, right);
            return false;
        }
        switch (op) {
        case BinaryOp::And:
            result = Value::boolean(*a && *b);
            break;
        case BinaryOp::Or:
            result = Value::boolean(*a || *b);
            break;
        default:
            result = Value::boolean(*a != *b);
            break;
        }
        return true;
    }
    qint64 a = 0;
    qint64 b = 0;
    if (!integerOperands(left, right, a, b, error, settings))
        return false;
    switch (op) {
    case BinaryOp::And:
        result = Value::integer(a & b);
        break;
    case BinaryOp::Or:
        result = Value::integer(a | b);
        break;
    default:
        result = Value::integer(a ^ b);
        break;
    }
    return true;
}

bool setOperation(BinaryOp op, const Value& left, const Value& right, Value& result,
                  QString& error) {
    const quint64 a = left.isNull() ? 0 : left.setBits();
    const quint64 b = right.isNull() ? 0 : right.setBits();
    switch (op) {
    case BinaryOp::Add:
        result = Value::set(a | b);
        return true;
    case BinaryOp::Subtract:
        result = Value::set(a & ~b);
        return true;
    case BinaryOp::Multiply:
        result = Value::set(a & b);
        return true;
    case BinaryOp::Equal:
        result = Value::boolean(a == b);
        return true;
    case BinaryOp::NotEqual:
        result = Value::boolean(a != b);
        return true;
    case BinaryOp::LessEqual:
        result = Value::boolean((a & ~b) == 0);
        return true;
    case BinaryOp::GreaterEqual:
        result = Value::boolean((b & ~a) == 0);
        return true;
    default:
        error = incompatibleTypes(left, right);
        return false;
    }
}

} // namespace

QString stringTooLong() {
    return QStringLiteral("String too long (more than %1 characters)").arg(kMaxStringLength);
}

QString describeForMessage(const Value& value) {
    if (value.kind() == Value::Kind::String) {
        QString text = value.stringValue();
        if (text.size() > 40)
            text = text.left(40) + QStringLiteral("...");
        return QStringLiteral("'%1'").arg(text);
    }
    return QLatin1StringView(Value::kindName(value.kind()));
}

QString incompatibleTypes(const Value& left, const Value& right) {
    return QStringLiteral("Incompatible types: '%1' and '%2'")
        .arg(QLatin1StringView(Value::kindName(left.kind())),
             QLatin1StringView(Value::kindName(right.kind())));
}

bool ordinalOf(const Value& value, qint64& ordinal) {
    switch (value.kind()) {
    case Value::Kind::Integer:
        ordinal = value.integerValue();
        return true;
    case Value::Kind::Boolean:
        ordinal = value.booleanValue() ? 1 : 0;
        return true;
    case Value::Kind::String:
        if (value.stringValue().size() == 1) {
            ordinal = value.stringValue().front().unicode();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool compareValues(const Value& left, const Value& right, bool orderNeeded, int& result,
                   QString& error, const FormatSettings& settings) {
    using K = Value::Kind;
    const K a = left.kind();
    const K b = right.kind();
    if (a == K::Null && b == K::Null) {
        result = 0;
        return true;
    }
    if (a == K::Object || b == K::Object) {
        if (orderNeeded || (a != K::Object && a != K::Null) || (b != K::Object && b != K::Null)) {
            error = incompatibleTypes(left, right);
            return false;
        }
        result = (a == b && left.objectValue() == right.objectValue()) ? 0 : 1;
        return true;
    }
    if (a == K::Set || b == K::Set) {
        if (orderNeeded || (a != K::Set && a != K::Null) || (b != K::Set && b != K::Null)) {
            error = incompatibleTypes(left, right);
            return false;
        }
        const quint64 x = a == K::Set ? left.setBits() : 0;
        const quint64 y = b == K::Set ? right.setBits() : 0;
        result = x == y ? 0 : 1;
        return true;
    }
    if (a == K::Boolean || b == K::Boolean) {
        if ((a != K::Boolean && a != K::Null) || (b != K::Boolean && b != K::Null)) {
            error = incompatibleTypes(left, right);
            return false;
        }
        const int x = a == K::Boolean && left.booleanValue();
        const int y = b == K::Boolean && right.booleanValue();
        result = x - y;
        return true;
    }
    if ((a == K::String || a == K::Null) && (b == K::String || b == K::Null)) {
        const int c = QStringView(left.stringValue())
                          .compare(QStringView(right.stringValue()), Qt::CaseSensitive);
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
        return true;
    }
    Num x;
    Num y;
    if (!toNum(left, x, right, error, settings) || !toNum(right, y, left, error, settings))
        return false;
    if (x.kind == NumKind::Int && y.kind == NumKind::Int) {
        result = x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
        return true;
    }
    const double dx = x.asDouble();
    const double dy = y.asDouble();
    result = dx < dy ? -1 : (dx > dy ? 1 : 0);
    return true;
}

QString divisionByZero() {
    return QStringLiteral("Division by zero");
}

bool applyBinary(BinaryOp op, const Value& left, const Value& right, Value& result, QString& error,
                 const FormatSettings& settings) {
    using K = Value::Kind;
    const K a = left.kind();
    const K b = right.kind();
    switch (op) {
    case BinaryOp::Add:
        if ((a == K::String || a == K::Null) && (b == K::String || b == K::Null)) {
            if (a == K::Null && b == K::Null) {
                result = Value();
                return true;
            }
            if (left.stringValue().size() + right.stringValue().size() > kMaxStringLength) {
                error = stringTooLong();
                return false;
            }
            result = Value::string(left.stringValue() + right.stringValue());
            return true;
        }
        [[fallthrough]];
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
        if (a == K::Set || b == K::Set) {
            if ((a != K::Set && a != K::Null) || (b != K::Set && b != K::Null)) {
                error = incompatibleTypes(left, right);
                return false;
            }
            return setOperation(op, left, right, result, error);
        }
        [[fallthrough]];
    case BinaryOp::Divide:
        return arithmetic(op, left, right, result, error, settings);
    case BinaryOp::IntDiv:
    case BinaryOp::Mod: {
        qint64 x = 0;
        qint64 y = 0;
        if (!integerOperands(left, right, x, y, error, settings))
            return false;
        if (y == 0) {
            error = divisionByZero();
            return false;
        }
        if (y == -1) // avoids the overflow of the lowest value divided by -1
            result = Value::integer(op == BinaryOp::IntDiv ? qint64(0 - quint64(x)) : 0);
        else
            result = Value::integer(op == BinaryOp::IntDiv ? x / y : x % y);
        return true;
    }
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
        return logical(op, left, right, result, error, settings);
    case BinaryOp::Shl:
    case BinaryOp::Shr: {
        qint64 x = 0;
        qint64 y = 0;
        if (!integerOperands(left, right, x, y, error, settings))
            return false;
        const unsigned shift = unsigned(y) & 63u;
        result = Value::integer(op == BinaryOp::Shl ? qint64(quint64(x) << shift)
                                                    : qint64(quint64(x) >> shift));
        return true;
    }
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessEqual:
    case BinaryOp::GreaterEqual: {
        if ((a == K::Set || b == K::Set) &&
            (op == BinaryOp::LessEqual || op == BinaryOp::GreaterEqual))
            return setOperation(op, left, right, result, error);
        const bool orderNeeded = op != BinaryOp::Equal && op != BinaryOp::NotEqual;
        int c = 0;
        if (!compareValues(left, right, orderNeeded, c, error, settings))
            return false;
        bool truth = false;
        switch (op) {
        case BinaryOp::Equal:
            truth = c == 0;
            break;
        case BinaryOp::NotEqual:
            truth = c != 0;
            break;
        case BinaryOp::Less:
            truth = c < 0;
            break;
        case BinaryOp::Greater:
            truth = c > 0;
            break;
        case BinaryOp::LessEqual:
            truth = c <= 0;
            break;
        default:
            truth = c >= 0;
            break;
        }
        result = Value::boolean(truth);
        return true;
    }
    }
    return false;
}

bool applyUnary(UnaryOp op, const Value& operand, Value& result, QString& error,
                const FormatSettings& settings) {
    using K = Value::Kind;
    if (op == UnaryOp::Not) {
        if (operand.kind() == K::Boolean || operand.isNull()) {
            result = Value::boolean(!(operand.kind() == K::Boolean && operand.booleanValue()));
            return true;
        }
        if (operand.kind() == K::Set || operand.kind() == K::Object) {
            error = QStringLiteral("Incompatible type for 'not': '%1'")
                        .arg(QLatin1StringView(Value::kindName(operand.kind())));
            return false;
        }
        const auto i = valueToInteger(operand, settings);
        if (!i) {
            error = QStringLiteral("Could not convert %1 to an integer")
                        .arg(describeForMessage(operand));
            return false;
        }
        result = Value::integer(~*i);
        return true;
    }
    Num n;
    if (!toNum(operand, n, operand, error, settings))
        return false;
    if (op == UnaryOp::Plus) {
        result = n.kind == NumKind::Int ? Value::integer(n.i) : fromNum(n.kind, n.d);
        return true;
    }
    result =
        n.kind == NumKind::Int ? Value::integer(qint64(0 - quint64(n.i))) : fromNum(n.kind, -n.d);
    return true;
}

bool convertToType(Value& value, TypeKind type, QString& error, const FormatSettings& settings) {
    using K = Value::Kind;
    const K kind = value.kind();
    auto mismatch = [&](const char* target) {
        error = QStringLiteral("Incompatible types: '%1' and '%2'")
                    .arg(QLatin1StringView(Value::kindName(kind)), QLatin1StringView(target));
        return false;
    };
    switch (type) {
    case TypeKind::Variant:
        return true;
    case TypeKind::String:
        if (kind == K::String)
            return true;
        if (kind == K::Set || kind == K::Object)
            return mismatch("String");
        value = Value::string(valueToText(value, settings));
        return true;
    case TypeKind::Integer: {
        if (kind == K::Integer)
            return true;
        if (kind == K::Boolean || kind == K::Set || kind == K::Object)
            return mismatch("Integer");
        const auto i = valueToInteger(value, settings);
        if (!i) {
            error = kind == K::String ? QStringLiteral("%1 is not a valid integer value")
                                            .arg(describeForMessage(value))
                                      : QStringLiteral("Integer overflow");
            return false;
        }
        value = Value::integer(*i);
        return true;
    }
    case TypeKind::Float: {
        if (kind == K::Float)
            return true;
        if (kind == K::Boolean || kind == K::Set || kind == K::Object)
            return mismatch("Float");
        const auto d = valueToFloat(value, settings);
        if (!d) {
            error = QStringLiteral("%1 is not a valid floating point value")
                        .arg(describeForMessage(value));
            return false;
        }
        value = Value::number(*d);
        return true;
    }
    case TypeKind::Boolean: {
        if (kind == K::Boolean)
            return true;
        if (kind == K::Set || kind == K::Object || kind == K::DateTime)
            return mismatch("Boolean");
        const auto b = valueToBoolean(value);
        if (!b) {
            error =
                QStringLiteral("%1 is not a valid boolean value").arg(describeForMessage(value));
            return false;
        }
        value = Value::boolean(*b);
        return true;
    }
    case TypeKind::DateTime: {
        if (kind == K::DateTime)
            return true;
        if (kind == K::Boolean || kind == K::Set || kind == K::Object)
            return mismatch("DateTime");
        const auto d = valueToFloat(value, settings);
        if (!d) {
            error =
                QStringLiteral("%1 is not a valid date and time").arg(describeForMessage(value));
            return false;
        }
        value = Value::dateTime(*d);
        return true;
    }
    case TypeKind::Object:
        if (kind == K::Object || kind == K::Null)
            return true;
        return mismatch("Object");
    }
    return true;
}

bool applyCast(CastKind cast, const Value& value, Value& result, QString& error,
               const FormatSettings& settings) {
    using K = Value::Kind;
    switch (cast) {
    case CastKind::Variant:
        result = value;
        return true;
    case CastKind::String:
        result = value;
        return convertToType(result, TypeKind::String, error, settings);
    case CastKind::Boolean:
        result = value;
        return convertToType(result, TypeKind::Boolean, error, settings);
    case CastKind::Float:
        result = value;
        return convertToType(result, TypeKind::Float, error, settings);
    case CastKind::DateTime:
        result = value;
        return convertToType(result, TypeKind::DateTime, error, settings);
    case CastKind::Char: {
        if (value.kind() == K::String && value.stringValue().size() == 1) {
            result = value;
            return true;
        }
        qint64 code = 0;
        if (!ordinalOf(value, code) || value.kind() == K::String) {
            error = QStringLiteral("Invalid typecast of %1 to Char").arg(describeForMessage(value));
            return false;
        }
        result = Value::string(QString(QChar(char16_t(quint16(code)))));
        return true;
    }
    default:
        break;
    }
    qint64 i = 0;
    if (value.kind() == K::Boolean) {
        i = value.booleanValue() ? 1 : 0;
    } else {
        Value converted = value;
        if (!convertToType(converted, TypeKind::Integer, error, settings))
            return false;
        i = converted.integerValue();
    }
    switch (cast) {
    case CastKind::Integer:
        i = qint32(quint32(quint64(i)));
        break;
    case CastKind::Cardinal:
        i = quint32(quint64(i));
        break;
    case CastKind::SmallInt:
        i = qint16(quint16(quint64(i)));
        break;
    case CastKind::Word:
        i = quint16(quint64(i));
        break;
    case CastKind::ShortInt:
        i = qint8(quint8(quint64(i)));
        break;
    case CastKind::Byte:
        i = quint8(quint64(i));
        break;
    default:
        break;
    }
    result = Value::integer(i);
    return true;
}

} // namespace report::script
