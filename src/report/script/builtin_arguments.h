#pragma once

#include "report/script/builtins.h"

#include <QDateTime>

// Argument readers of the built-in functions: each converts as a variant would and, when the
// value does not convert, sets the context's error and returns false.
namespace report::script {

bool fail(BuiltinContext& context, QString message);
bool text(BuiltinContext& context, const Value& value, QString& out);
bool integer(BuiltinContext& context, const Value& value, qint64& out);
bool number(BuiltinContext& context, const Value& value, double& out);
bool dateArg(BuiltinContext& context, const Value& value, QDateTime& out, double* days = nullptr);

} // namespace report::script
