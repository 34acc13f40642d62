#pragma once

#include "report/format/format_settings.h"
#include "report/script/script_host.h"
#include "report/script/value.h"

#include <QString>
#include <QStringView>

#include <span>

// The built-in functions and procedures. None touches files, processes, the network or the
// registry: the language reaches the outside world only through its host.
namespace report::script {

struct BuiltinContext {
    const FormatSettings& settings;
    ScriptHost& host;
    const QString* exceptionMessage = nullptr; // inside an except block
    QString error;                             // set by a failing builtin
};

using BuiltinFunction = bool (*)(BuiltinContext& context, std::span<const Value> args,
                                 Value& result);

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    BuiltinFunction function;
    // Procedures give no value. A var argument (Inc, Delete...) takes the function's result
    // back: the compiler stores it into that argument, which must be assignable.
    bool isProcedure = false;
    int varArgument = -1;
    // Format: the argument at this position is an open array [a, b, ...] whose elements are
    // passed as separate arguments.
    int arrayArgument = -1;
};

// -1 when no builtin has the name (letter case ignored).
int findBuiltin(QStringView name);
const Builtin& builtinAt(int index);

} // namespace report::script
