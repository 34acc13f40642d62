#pragma once

#include "report/format/format_settings.h"
#include "report/script/ast.h"
#include "report/script/bytecode.h"
#include "report/script/value.h"

#include <QString>

// The language's operators over dynamic values. Each returns false with a message for the
// template's author when the operands do not fit.
namespace report::script {

// A loop that doubles a text would otherwise exhaust memory long before the step budget.
inline constexpr qsizetype kMaxStringLength = qsizetype(1) << 24;
QString stringTooLong();
QString divisionByZero();

bool applyBinary(BinaryOp op, const Value& left, const Value& right, Value& result, QString& error,
                 const FormatSettings& settings);
bool applyUnary(UnaryOp op, const Value& operand, Value& result, QString& error,
                const FormatSettings& settings);

// Three-way comparison for = <> < > <= >=; `orderNeeded` false allows kinds that only know
// equality (objects, sets).
bool compareValues(const Value& left, const Value& right, bool orderNeeded, int& result,
                   QString& error, const FormatSettings& settings);

// What a store into a variable of a declared type makes of a value.
bool convertToType(Value& value, TypeKind type, QString& error, const FormatSettings& settings);

// Explicit typecasts: Integer(x), String(x), Byte(x)...
bool applyCast(CastKind cast, const Value& value, Value& result, QString& error,
               const FormatSettings& settings);

// The ordinal of a set element: an integer, a Boolean (0/1) or a one-character string.
bool ordinalOf(const Value& value, qint64& ordinal);

QString incompatibleTypes(const Value& left, const Value& right);
QString describeForMessage(const Value& value);

} // namespace report::script
