#pragma once

#include "report/format/format_settings.h"
#include "report/script/bytecode.h"
#include "report/script/script_host.h"
#include "report/script/value.h"

#include <QDeadlineTimer>
#include <QString>

#include <span>
#include <vector>

namespace report::script {

struct RunLimits {
    qint64 steps = 10'000'000;
    int callDepth = 256;
    // Wall-clock time of a run: a label's script takes milliseconds, and a step may take
    // milliseconds too (a long string's UpperCase), so steps alone could last hours. Five
    // seconds is a hung script to a shop worker.
    qint64 milliseconds = 5'000;
    // Characters in the strings a run holds at once (variables and the value stack): two
    // strings of the largest size (kMaxStringLength), 64 MB.
    qsizetype liveStringChars = qsizetype(32) << 20;
};

struct RunFailure {
    QString routine;
    int line = 0;
    QString message;
};

// Runs compiled code with explicit value, frame and handler stacks: a script's recursion or
// nesting never reaches the C++ stack. One run at a time per instance; the stacks keep their
// capacity between runs.
class Vm {
public:
    struct Environment {
        const CompiledProgram& program;
        std::vector<Value>& globals;
        ScriptHost& host;
        const FormatSettings& settings;
        RunLimits limits;
        // Steps left for this run and the runs nested in it (a host evaluating an expression
        // while it answers): they share one budget, and one deadline.
        qint64& stepsLeft;
        // Forever until the first look at the clock, which starts it with limits.milliseconds.
        QDeadlineTimer& deadline;
        // A division by zero gives 0 instead of failing (the report's engine option).
        bool divisionByZeroGivesZero = false;
    };

    // Runs `routine` with `args` (missing ones are Null, extra ones dropped). On success the
    // function result (Null for a procedure) is in `result`.
    bool run(const Environment& env, const CompiledRoutine& routine, std::span<const Value> args,
             Value& result, RunFailure& failure);

private:
    struct Frame {
        const CompiledRoutine* routine;
        qint32 pc;
        size_t base;
        size_t withBase;
        size_t stateBase;
        size_t handlerBase;
    };
    struct Handler {
        size_t frame;
        qint32 target;
        size_t stackSize;
        size_t withSize;
        size_t stateSize;
    };
    // An exception being handled (except block) or carried through a finally block; inactive
    // for a finally block entered normally.
    struct ErrorState {
        bool active = false;
        QString message;
        QString routine;
        int line = 0;
    };

    enum class Flow { Continue, Failed };

    Flow raise(const QString& message);
    Flow raise(ErrorState error);
    Flow fatal(const QString& message);
    const QString* currentExceptionMessage() const;
    Flow enterRoutine(const CompiledRoutine& routine, size_t argc);
    bool findHostName(const QString& name, Value& out);
    Flow nameGet(const Instr& in);
    Flow nameSet(const Instr& in);
    Flow nameCall(const Instr& in);
    bool stringsFit() const;
    Flow memoryExceeded();
    Flow hostAnswer(const HostResult& answer, const QString& what, const QString& name,
                    size_t popCount);
    Value pop();

    const Environment* m_env = nullptr;
    RunFailure* m_failure = nullptr;
    std::vector<Value> m_stack;
    std::vector<Frame> m_frames;
    std::vector<ObjectHandle> m_with;
    std::vector<Handler> m_handlers;
    std::vector<ErrorState> m_states;
    int m_line = 0;
};

} // namespace report::script
