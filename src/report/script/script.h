#pragma once

#include "report/format/format_settings.h"
#include "report/script/script_error.h"
#include "report/script/script_host.h"
#include "report/script/value.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <span>

namespace report {

namespace script {
struct CompiledRoutine;
}

// An expression compiled once for repeated evaluation: a [ ] part of a text, an Expression
// property. Made by Script::compileExpression; cheap to copy.
class ScriptExpression {
public:
    ScriptExpression() = default;
    bool isValid() const { return m_routine != nullptr; }
    const QString& text() const { return m_text; }

private:
    friend class Script;
    std::shared_ptr<const script::CompiledRoutine> m_routine;
    QString m_text;
    quint64 m_programId = 0;
};

// An event procedure looked up once (Script::findProcedure) and run per label without a name
// lookup. Invalid when the script has no such procedure.
class ScriptProcedure {
public:
    ScriptProcedure() = default;
    bool isValid() const { return m_index >= 0; }

private:
    friend class Script;
    int m_index = -1;
    quint64 m_programId = 0;
};

// The outcome of a run: the value of an expression or function (Null for a procedure), or the
// error that ended it.
struct ScriptResult {
    Value value;
    std::optional<ScriptError> error;
    bool ok() const { return !error.has_value(); }
};

// A template's script: compiled once, then its main block, its event procedures and the
// expressions of the template's texts run against a host as often as needed.
//
// The script keeps its global variables between runs, as the report's script does between
// events; resetGlobals() starts them afresh.
//
// Every run is bounded: at most stepLimit() instructions (10 million by default),
// callDepthLimit() nested calls (256), five seconds and 32 M characters of strings held at
// once; past any the run ends with "Step limit of N steps exceeded", "Call depth limit of N
// exceeded", "Time limit of N ms exceeded" or "Memory limit of N characters in strings
// exceeded". Neither can be caught by try/except, and no
// script can exhaust the C++ stack (nesting in the source is bounded by the parser).
class Script {
public:
    static constexpr qint64 kDefaultStepLimit = 10'000'000;
    static constexpr int kDefaultCallDepthLimit = 256;

    Script();
    ~Script();
    Script(Script&& other) noexcept;
    Script& operator=(Script&& other) noexcept;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Replaces the program by `source` and resets the globals. Returns the syntax errors (at
    // most one: the first); with an error the script is left empty, so no event runs. An empty
    // source or "begin end." is a valid, empty program.
    ScriptErrors compile(const QString& source);

    // Whether the program has a procedure or function of this name (letter case ignored).
    bool hasProcedure(QStringView name) const;
    QStringList procedureNames() const;

    // The main begin...end. block.
    ScriptResult runMain(ScriptHost& host);
    // An event: the procedure with `args` (usually the sending object). Missing arguments are
    // Null, extra ones are dropped. A name the program lacks runs nothing and reports nothing.
    ScriptResult runProcedure(QStringView name, ScriptHost& host, std::span<const Value> args = {});
    ScriptProcedure findProcedure(QStringView name) const;
    // The same for a procedure found before; one of an earlier program (compile() was called
    // since) runs nothing.
    ScriptResult runProcedure(const ScriptProcedure& procedure, ScriptHost& host,
                              std::span<const Value> args = {});

    // An expression as a text's [ ] part holds it: Pascal syntax, <DS."field"> references, and
    // also DS."field" without angle brackets. It sees the program's globals and functions.
    ScriptExpression compileExpression(const QString& text, ScriptError* error = nullptr) const;
    // The same through the cache evaluate(text) keeps: a text compiled before (by this program)
    // costs a lookup. Failures are not kept; they are compiled again on the next request.
    ScriptExpression expression(const QString& text, ScriptError* error = nullptr);
    ScriptResult evaluate(const ScriptExpression& expression, ScriptHost& host);
    // Compiles on first use and keeps the compiled form for the next evaluation of the same text.
    ScriptResult evaluate(const QString& text, ScriptHost& host);

    // Whether x / 0, x div 0 and x mod 0 give 0 instead of the error "Division by zero".
    void setDivisionByZeroGivesZero(bool zero);

    void setStepLimit(qint64 steps);
    qint64 stepLimit() const;
    void setCallDepthLimit(int depth);
    int callDepthLimit() const;
    void setTimeLimit(qint64 milliseconds);
    qint64 timeLimit() const;

    // Decimal separator, date formats... for conversions between numbers, dates and texts, and
    // for FloatToStr, Format, FormatDateTime and friends. Default: the system locale's.
    void setFormatSettings(const FormatSettings& settings);
    const FormatSettings& formatSettings() const;

    std::optional<Value> globalValue(QStringView name) const;
    // False when there is no such global or the value does not convert to its type.
    bool setGlobalValue(QStringView name, const Value& value);
    void resetGlobals();

private:
    struct Impl;
    ScriptResult run(const script::CompiledRoutine& routine, std::span<const Value> args,
                     ScriptHost& host, bool isExpression);
    std::unique_ptr<Impl> d;
};

} // namespace report
