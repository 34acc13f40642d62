/*
 * Executes compiled routines as a stack machine: run() sets up the first frame, then fetches,
 * counts and dispatches one instruction at a time until the outermost Return or a failure. All
 * frames share one value stack, where each frame's parameters and locals start at its base and
 * temporaries sit above them. Parallel stacks hold the objects of open 'with' blocks, the try
 * handlers and the error states of except/finally blocks, and each frame records their sizes at
 * entry so Return can trim them. raise() hands an error to the innermost try handler, or fails the
 * run when there is none, while fatal() ends the run at once for limits and cancellation. Names
 * the compiler left unresolved are looked up at run time, first in the with-objects and then
 * through the host.
 */
#include "report/script/vm.h"

#include "report/script/builtins.h"
#include "report/script/value_conversion.h"
#include "report/script/value_ops.h"

#include <algorithm>

namespace report::script {

namespace {

// Ints are by far the most common operands (loop counters, lengths): skip the general path.
bool fastIntegerBinary(BinaryOp op, qint64 a, qint64 b, Value& out) {
    // Add and Subtract go through quint64, so an overflow wraps around instead of being signed
    // overflow; for example, the largest qint64 plus 1 gives the smallest. Multiply, divide and
    // the other operators return false here and take applyBinary's checked path.
    switch (op) {
    case BinaryOp::Add:
        out = Value::integer(qint64(quint64(a) + quint64(b)));
        return true;
    case BinaryOp::Subtract:
        out = Value::integer(qint64(quint64(a) - quint64(b)));
        return true;
    case BinaryOp::Equal:
        out = Value::boolean(a == b);
        return true;
    case BinaryOp::NotEqual:
        out = Value::boolean(a != b);
        return true;
    case BinaryOp::Less:
        out = Value::boolean(a < b);
        return true;
    case BinaryOp::Greater:
        out = Value::boolean(a > b);
        return true;
    case BinaryOp::LessEqual:
        out = Value::boolean(a <= b);
        return true;
    case BinaryOp::GreaterEqual:
        out = Value::boolean(a >= b);
        return true;
    default:
        return false;
    }
}

// A nil operand gets its own wording because its kind name would read poorly in the message. The
// path is the member part the script tried to reach, not the base name.
QString objectExpected(const QString& path, const Value& got) {
    if (got.isNull())
        return QStringLiteral("Object expected before '.%1', got nil").arg(path);
    return QStringLiteral("Object expected before '.%1', got %2")
        .arg(path, QLatin1StringView(Value::kindName(got.kind())));
}

// The clock is read every this many steps plus one: often enough for steps of milliseconds,
// rarely enough to cost nothing.
constexpr qint64 kClockCheckMask = 0xF;
// Storing a string at least this long makes the run count all it holds.
constexpr qsizetype kLargeStringChars = 64 * 1024;

// Only strings at or above kLargeStringChars make a store check the budget, so the full scan in
// stringsFit stays rare.
bool isLargeString(const Value& v) {
    return v.isString() && v.stringValue().size() >= kLargeStringChars;
}

} // namespace

// The caller must make sure the stack is not empty. The value is moved out rather than copied, so
// a large string is not duplicated on its way off the stack.
Value Vm::pop() {
    Value v = std::move(m_stack.back());
    m_stack.pop_back();
    return v;
}

// Whether the strings the run holds (every variable and the value stack) stay within the
// run's budget. A large string shared by several variables is counted once.
bool Vm::stringsFit() const {
    // Identity is the character buffer's address, so variables that share one implicitly shared
    // QString buffer are counted once. Strings below the threshold are counted at every
    // occurrence, which keeps this list short.
    std::vector<const QChar*> large;
    qsizetype total = 0;
    auto count = [&](const Value& v) {
        if (!v.isString())
            return;
        const QString& text = v.stringValue();
        if (isLargeString(v)) {
            if (std::find(large.begin(), large.end(), text.constData()) != large.end())
                return;
            large.push_back(text.constData());
        }
        total += text.size();
    };
    // Locals and parameters of every frame live on m_stack, so these two passes cover every value
    // the run holds.
    std::for_each(m_env->globals.begin(), m_env->globals.end(), count);
    std::for_each(m_stack.begin(), m_stack.end(), count);
    return total <= m_env->limits.liveStringChars;
}

// Running out of memory is fatal, not raised, so a try block in the script cannot catch it and
// carry on.
Vm::Flow Vm::memoryExceeded() {
    return fatal(QStringLiteral("Memory limit of %1 characters in strings exceeded")
                     .arg(m_env->limits.liveStringChars));
}

// Errors written here bypass every try handler. The routine name is left empty when no frame
// exists yet.
Vm::Flow Vm::fatal(const QString& message) {
    m_failure->message = message;
    m_failure->line = m_line;
    m_failure->routine = m_frames.empty() ? QString() : m_frames.back().routine->name;
    return Flow::Failed;
}

// The error is attributed to the current line and to the routine on top of the frame stack.
Vm::Flow Vm::raise(const QString& message) {
    ErrorState error;
    error.active = true;
    error.message = message;
    error.line = m_line;
    error.routine = m_frames.back().routine->name;
    return raise(std::move(error));
}

// Hands the error to the innermost try block, unwinding the frames above it; without one the
// run fails with it.
Vm::Flow Vm::raise(ErrorState error) {
    // With no handler left, the error becomes the run's failure, keeping the line and routine of
    // the place it was first raised.
    if (m_handlers.empty()) {
        m_failure->message = error.message;
        m_failure->line = error.line;
        m_failure->routine = error.routine;
        return Flow::Failed;
    }
    // The handler's recorded sizes were taken at TryBegin. Cutting each stack back to them drops
    // the frames, temporaries, with-objects and states created inside the try block.
    const Handler handler = m_handlers.back();
    m_handlers.pop_back();
    m_frames.resize(handler.frame + 1);
    m_stack.resize(handler.stackSize);
    m_with.resize(handler.withSize);
    m_states.resize(handler.stateSize);
    // The error is pushed as an active state so the except or finally code, and the builtins
    // through currentExceptionMessage, can see it. ExceptEnd, DropState or FinallyEnd remove it
    // later.
    m_states.push_back(std::move(error));
    m_frames.back().pc = handler.target;
    return Flow::Continue;
}

// Scans all frames' states from the newest, so a routine called from inside an except block still
// sees the exception being handled. It returns null when none is active.
const QString* Vm::currentExceptionMessage() const {
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it)
        if (it->active)
            return &it->message;
    return nullptr;
}

Vm::Flow Vm::enterRoutine(const CompiledRoutine& routine, size_t argc) {
    // The arguments are already on the stack, and the new frame's slots start at the first of
    // them. Conversion failures here are raised, so a caller's try block can catch a mismatched
    // argument, unlike the first routine's parameters in run.
    const size_t base = m_stack.size() - argc;
    for (int i = 0; i < routine.paramCount; ++i) {
        QString error;
        if (!convertToType(m_stack[base + size_t(i)], routine.localTypes[size_t(i)], error,
                           m_env->settings)) {
            return raise(QStringLiteral("Parameter %1 of '%2': %3")
                             .arg(QString::number(i + 1), routine.name, error));
        }
    }
    // Locals follow the parameters, each initialised from the routine's prepared values, so slot i
    // of the frame is m_stack[base + i].
    m_stack.insert(m_stack.end(), routine.localInit.begin(), routine.localInit.end());
    // The frame starts at pc 0 and records the current sizes of the with, state and handler
    // stacks, which Return trims back to.
    m_frames.push_back(Frame{&routine, 0, base, m_with.size(), m_states.size(), m_handlers.size()});
    return Flow::Continue;
}

// The lookup order decides precedence when a name is taken twice: host objects, then variables,
// then constants.
bool Vm::findHostName(const QString& name, Value& out) {
    ScriptHost& host = m_env->host;
    if (const auto object = host.findObject(name)) {
        out = Value::object(*object);
        return true;
    }
    if (auto value = host.variable(name)) {
        out = std::move(*value);
        return true;
    }
    if (auto value = host.constant(name)) {
        out = std::move(*value);
        return true;
    }
    return false;
}

Vm::Flow Vm::hostAnswer(const HostResult& answer, const QString& what, const QString& name,
                        size_t popCount) {
    // On success the popCount operands (arguments, and the object for CallMethod) are replaced by
    // the single answer.
    switch (answer.status) {
    case HostResult::Status::Ok:
        m_stack.resize(m_stack.size() - popCount);
        m_stack.push_back(answer.value);
        return Flow::Continue;
    // The with-scope callers pass empty texts here, but they only call this for answers other than
    // NotFound.
    case HostResult::Status::NotFound:
        return raise(QStringLiteral("Unknown %1 '%2'").arg(what, name));
    case HostResult::Status::Failed:
        break;
    }
    return raise(answer.message);
}

// a: base name, b: member path below it or -1, c: the whole dotted path.
Vm::Flow Vm::nameGet(const Instr& in) {
    // Each with-object, from the innermost down to those opened in this frame, is asked for the
    // whole dotted path. The first answer other than NotFound wins, even a failure.
    const auto& names = m_frames.back().routine->names;
    ScriptHost& host = m_env->host;
    for (size_t w = m_with.size(); w > m_frames.back().withBase; --w) {
        HostResult answer = host.getProperty(m_with[w - 1], names[size_t(in.c)]);
        if (answer.status != HostResult::Status::NotFound)
            return hostAnswer(answer, QString(), QString(), 0);
    }
    const QString& base = names[size_t(in.a)];
    Value value;
    if (!findHostName(base, value))
        return raise(QStringLiteral("Unknown identifier '%1'").arg(base));
    // A plain name with no member path pushes the host value itself.
    if (in.b < 0) {
        m_stack.push_back(std::move(value));
        return Flow::Continue;
    }
    const QString& path = names[size_t(in.b)];
    if (!value.isObject())
        return raise(objectExpected(path, value));
    return hostAnswer(host.getProperty(value.objectValue(), path), QStringLiteral("property"), path,
                      0);
}

// The value is popped before any lookup because it sits on top of the stack. A with-object that
// does not know the name lets the search continue, while one that fails stops it.
Vm::Flow Vm::nameSet(const Instr& in) {
    const auto& names = m_frames.back().routine->names;
    ScriptHost& host = m_env->host;
    const Value value = pop();
    for (size_t w = m_with.size(); w > m_frames.back().withBase; --w) {
        HostResult answer = host.setProperty(m_with[w - 1], names[size_t(in.c)], value);
        if (answer.status == HostResult::Status::Ok)
            return Flow::Continue;
        if (answer.status == HostResult::Status::Failed)
            return raise(answer.message);
    }
    const QString& base = names[size_t(in.a)];
    // A plain name can only be a host variable. Host objects are refused explicitly instead of
    // falling through to setVariable.
    if (in.b < 0) {
        if (host.findObject(base))
            return raise(QStringLiteral("Cannot assign to object '%1'").arg(base));
        if (host.setVariable(base, value))
            return Flow::Continue;
        return raise(QStringLiteral("Unknown identifier '%1'").arg(base));
    }
    Value object;
    if (!findHostName(base, object))
        return raise(QStringLiteral("Unknown identifier '%1'").arg(base));
    const QString& path = names[size_t(in.b)];
    if (!object.isObject())
        return raise(objectExpected(path, object));
    const HostResult answer = host.setProperty(object.objectValue(), path, value);
    if (answer.status == HostResult::Status::Ok)
        return Flow::Continue;
    if (answer.status == HostResult::Status::NotFound)
        return raise(QStringLiteral("Unknown property '%1'").arg(path));
    return raise(answer.message);
}

// The arguments stay on the stack until an answer arrives. hostAnswer then pops argc of them;
// there is no object below them to remove.
Vm::Flow Vm::nameCall(const Instr& in) {
    const auto& names = m_frames.back().routine->names;
    ScriptHost& host = m_env->host;
    const size_t argc = size_t(in.d);
    const std::span<const Value> args(m_stack.data() + (m_stack.size() - argc), argc);
    for (size_t w = m_with.size(); w > m_frames.back().withBase; --w) {
        HostResult answer = host.callMethod(m_with[w - 1], names[size_t(in.c)], args);
        if (answer.status != HostResult::Status::NotFound)
            return hostAnswer(answer, QString(), QString(), argc);
    }
    const QString& base = names[size_t(in.a)];
    Value object;
    if (!findHostName(base, object))
        return raise(QStringLiteral("Unknown identifier '%1'").arg(base));
    // A bare name cannot be called through the host: only a member path of an object can name a
    // method.
    if (in.b < 0)
        return raise(QStringLiteral("'%1' is not a procedure or method").arg(base));
    const QString& path = names[size_t(in.b)];
    if (!object.isObject())
        return raise(objectExpected(path, object));
    return hostAnswer(host.callMethod(object.objectValue(), path, args), QStringLiteral("method"),
                      path, argc);
}

bool Vm::run(const Environment& env, const CompiledRoutine& routine, std::span<const Value> args,
             Value& result, RunFailure& failure) {
    // Every stack is cleared, so a Vm can be reused for another run. The environment and failure
    // must outlive this call because later steps write through these pointers.
    m_env = &env;
    m_failure = &failure;
    m_stack.clear();
    m_frames.clear();
    m_with.clear();
    m_handlers.clear();
    m_states.clear();
    // Errors raised before the first instruction, such as a bad parameter, are reported at the
    // routine's first line.
    m_line = routine.code.empty() ? 0 : routine.code.front().line;

    for (int i = 0; i < routine.paramCount; ++i)
        m_stack.push_back(size_t(i) < args.size() ? args[size_t(i)] : Value());
    m_frames.push_back(Frame{&routine, 0, 0, 0, 0, 0});
    for (int i = 0; i < routine.paramCount; ++i) {
        QString error;
        if (!convertToType(m_stack[size_t(i)], routine.localTypes[size_t(i)], error,
                           env.settings)) {
            // For the first routine a parameter that does not convert is fatal: no try handler
            // exists yet.
            fatal(QStringLiteral("Parameter %1: %2").arg(QString::number(i + 1), error));
            return false;
        }
    }
    m_stack.insert(m_stack.end(), routine.localInit.begin(), routine.localInit.end());

    const FormatSettings& settings = env.settings;
    // The budget is a reference into the environment, so steps used here stay used for later runs
    // sharing the same environment.
    qint64& stepsLeft = env.stepsLeft;
    QString error;
    for (;;) {
        Frame& frame = m_frames.back();
        // pc is advanced before dispatch, so jumps, calls and handlers simply overwrite it, and a
        // Return resumes the caller after its Call.
        const Instr& in = frame.routine->code[size_t(frame.pc++)];
        m_line = in.line;
        // With 0 steps left the first instruction already fails. The check comes before dispatch,
        // so the failing instruction never runs.
        if (--stepsLeft < 0) {
            fatal(QStringLiteral("Step limit of %1 steps exceeded").arg(env.limits.steps));
            return false;
        }
        // One step can take milliseconds (a long string's UpperCase): the clock and the
        // host's cancel are looked at every few steps, not only every few thousand.
        if ((stepsLeft & kClockCheckMask) == 0) {
            // The mask makes this true once every 16 steps, for example at 992, 976 and 960 steps
            // left.
            if (env.host.cancelRequested()) {
                fatal(QStringLiteral("Cancelled"));
                return false;
            }
            // A deadline still set to forever means the clock has not started. The first check
            // arms it, so the time limit counts from there rather than from when the environment
            // was built.
            if (env.deadline.isForever()) {
                env.deadline.setRemainingTime(env.limits.milliseconds);
            } else if (env.deadline.hasExpired()) {
                fatal(QStringLiteral("Time limit of %1 ms exceeded").arg(env.limits.milliseconds));
                return false;
            }
        }

        Flow flow = Flow::Continue;
        switch (in.op) {
        case Op::PushConst:
            m_stack.push_back(frame.routine->constants[size_t(in.a)]);
            break;
        case Op::PushNull:
            m_stack.emplace_back();
            break;
        case Op::Pop:
            m_stack.pop_back();
            break;
        case Op::Dup: {
            Value copy = m_stack.back();
            m_stack.push_back(std::move(copy));
            break;
        }
        case Op::LoadLocal: {
            Value copy = m_stack[frame.base + size_t(in.a)];
            m_stack.push_back(std::move(copy));
            break;
        }
        case Op::StoreLocal: {
            Value value = pop();
            // The value takes the local's declared type before being stored. On failure the raise
            // leaves the slot unchanged.
            if (!convertToType(value, frame.routine->localTypes[size_t(in.a)], error, settings)) {
                flow = raise(error);
                break;
            }
            const bool large = isLargeString(value);
            m_stack[frame.base + size_t(in.a)] = std::move(value);
            // The budget is checked after the store, so the new string is counted along with
            // everything else.
            if (large && !stringsFit())
                flow = memoryExceeded();
            break;
        }
        case Op::LoadGlobal:
            m_stack.push_back(env.globals[size_t(in.a)]);
            break;
        case Op::StoreGlobal: {
            Value value = pop();
            // Globals get their declared types from the program's table, not from the routine.
            if (!convertToType(value, env.program.globals[size_t(in.a)].type, error, settings)) {
                flow = raise(error);
                break;
            }
            const bool large = isLargeString(value);
            env.globals[size_t(in.a)] = std::move(value);
            if (large && !stringsFit())
                flow = memoryExceeded();
            break;
        }
        case Op::NameGet:
            flow = nameGet(in);
            break;
        case Op::NameSet:
            flow = nameSet(in);
            break;
        case Op::NameCall:
            flow = nameCall(in);
            break;
        case Op::LoadField: {
            const FieldRef& field = frame.routine->fields[size_t(in.a)];
            // A NotFound answer is reported as an unknown dataset named after the field's dataset.
            flow = hostAnswer(env.host.fieldValue(field.dataSet, field.field),
                              QStringLiteral("dataset"), field.dataSet, 0);
            break;
        }
        case Op::LoadVariable: {
            const QString& name = frame.routine->names[size_t(in.a)];
            // Only host variables are consulted, unlike NameGet, which also finds host objects and
            // constants.
            if (auto value = env.host.variable(name))
                m_stack.push_back(std::move(*value));
            else
                flow = raise(QStringLiteral("Unknown variable '%1'").arg(name));
            break;
        }
        case Op::GetProperty: {
            const QString& path = frame.routine->names[size_t(in.a)];
            // The object is on top and the value below it, so the value is pushed first by the
            // code that assigns.
            const Value object = pop();
            if (!object.isObject()) {
                flow = raise(objectExpected(path, object));
                break;
            }
            flow = hostAnswer(env.host.getProperty(object.objectValue(), path),
                              QStringLiteral("property"), path, 0);
            break;
        }
        case Op::SetProperty: {
            const QString& path = frame.routine->names[size_t(in.a)];
            const Value object = pop();
            const Value value = pop();
            if (!object.isObject()) {
                flow = raise(objectExpected(path, object));
                break;
            }
            const HostResult answer = env.host.setProperty(object.objectValue(), path, value);
            // Ok needs no action: a property store pushes nothing.
            if (answer.status == HostResult::Status::NotFound)
                flow = raise(QStringLiteral("Unknown property '%1'").arg(path));
            else if (answer.status == HostResult::Status::Failed)
                flow = raise(answer.message);
            break;
        }
        case Op::CallMethod: {
            const QString& path = frame.routine->names[size_t(in.a)];
            const size_t argc = size_t(in.d);
            // The object sits just below the argc arguments. Popping argc + 1 on success removes
            // it along with them.
            const Value& object = m_stack[m_stack.size() - argc - 1];
            if (!object.isObject()) {
                flow = raise(objectExpected(path, object));
                break;
            }
            const std::span<const Value> args(m_stack.data() + (m_stack.size() - argc), argc);
            flow = hostAnswer(env.host.callMethod(object.objectValue(), path, args),
                              QStringLiteral("method"), path, argc + 1);
            break;
        }
        case Op::Call: {
            // Exceeding the depth is fatal rather than raised, so deep recursion cannot be caught
            // and retried.
            if (m_frames.size() >= size_t(env.limits.callDepth)) {
                fatal(QStringLiteral("Call depth limit of %1 exceeded").arg(env.limits.callDepth));
                return false;
            }
            flow = enterRoutine(env.program.routines[size_t(in.a)], size_t(in.d));
            break;
        }
        case Op::CallBuiltin: {
            const Builtin& builtin = builtinAt(in.a);
            const size_t argc = size_t(in.d);
            // The builtin gets the message of the exception currently being handled, or null
            // outside any except block.
            BuiltinContext context{settings, env.host, currentExceptionMessage(), {}};
            Value value;
            const bool ok = builtin.function(
                context, std::span<const Value>(m_stack.data() + (m_stack.size() - argc), argc),
                value);
            // The arguments are popped whether or not the builtin succeeded, so a raised error
            // leaves no operands behind for the handler's stack trim to deal with.
            m_stack.resize(m_stack.size() - argc);
            if (!ok)
                flow = raise(context.error);
            else
                m_stack.push_back(std::move(value));
            break;
        }
        case Op::Binary: {
            const auto op = BinaryOp(in.a);
            const Value right = pop();
            // The left operand stays in place on the stack and is overwritten with the result,
            // which saves a pop and a push.
            Value& left = m_stack.back();
            Value value;
            if (left.kind() == Value::Kind::Integer && right.kind() == Value::Kind::Integer &&
                fastIntegerBinary(op, left.integerValue(), right.integerValue(), value)) {
                left = std::move(value);
                break;
            }
            if (!applyBinary(op, left, right, value, error, settings)) {
                // Only the exact division-by-zero message is turned into integer 0 when the
                // environment asks for it; every other error is raised.
                if (env.divisionByZeroGivesZero && error == divisionByZero()) {
                    left = Value::integer(0);
                    break;
                }
                flow = raise(error);
                break;
            }
            left = std::move(value);
            break;
        }
        case Op::Unary: {
            Value value;
            if (!applyUnary(UnaryOp(in.a), m_stack.back(), value, error, settings)) {
                flow = raise(error);
                break;
            }
            m_stack.back() = std::move(value);
            break;
        }
        case Op::Cast: {
            Value value;
            if (!applyCast(CastKind(in.a), m_stack.back(), value, error, settings)) {
                flow = raise(error);
                break;
            }
            m_stack.back() = std::move(value);
            break;
        }
        case Op::Index: {
            const Value index = pop();
            const Value base = pop();
            if (!base.isString()) {
                flow = raise(QStringLiteral("Only strings can be indexed, not %1")
                                 .arg(QLatin1StringView(Value::kindName(base.kind()))));
                break;
            }
            const auto i = valueToInteger(index, settings);
            // Indexing is 1-based: for "abc", index 2 gives "b", while 0 or 4 is out of range
            // 1..3. An index that does not convert to an integer is reported the same way.
            if (!i || *i < 1 || *i > base.stringValue().size()) {
                flow = raise(QStringLiteral("String index %1 out of range 1..%2")
                                 .arg(valueToText(index, settings),
                                      QString::number(base.stringValue().size())));
                break;
            }
            m_stack.push_back(Value::string(QString(base.stringValue()[qsizetype(*i - 1)])));
            break;
        }
        case Op::SetIndex: {
            // The index is on top, the string below it and the new character below that.
            const Value index = pop();
            const Value base = pop();
            const Value value = pop();
            if (!base.isString()) {
                flow = raise(QStringLiteral("Only strings can be indexed, not %1")
                                 .arg(QLatin1StringView(Value::kindName(base.kind()))));
                break;
            }
            const auto i = valueToInteger(index, settings);
            if (!i || *i < 1 || *i > base.stringValue().size()) {
                flow = raise(QStringLiteral("String index %1 out of range 1..%2")
                                 .arg(valueToText(index, settings),
                                      QString::number(base.stringValue().size())));
                break;
            }
            if (!value.isString() || value.stringValue().size() != 1) {
                flow = raise(
                    QStringLiteral("Character expected, got %1").arg(describeForMessage(value)));
                break;
            }
            // The string on the stack is not changed in place. A copy with the character replaced
            // is pushed as the result.
            QString text = base.stringValue();
            text[qsizetype(*i - 1)] = value.stringValue().front();
            m_stack.push_back(Value::string(std::move(text)));
            break;
        }
        case Op::EmptySet:
            m_stack.push_back(Value::set(0));
            break;
        case Op::SetInclude:
        case Op::SetIncludeRange: {
            const Value high = pop();
            // A single element is treated as the range from that element to itself, so both
            // opcodes share the loop below.
            const Value low = in.op == Op::SetIncludeRange ? pop() : high;
            qint64 from = 0;
            qint64 to = 0;
            if (!ordinalOf(low, from) || !ordinalOf(high, to)) {
                flow = raise(QStringLiteral("Ordinal value expected in a set, got %1")
                                 .arg(describeForMessage(ordinalOf(low, from) ? high : low)));
                break;
            }
            // Sets are 64-bit masks. For [2..4] bits 2, 3 and 4 are set, giving 28; a range whose
            // low end is above its high end adds nothing.
            if (from < 0 || to > 63) {
                flow = raise(QStringLiteral("Set element out of range 0..63"));
                break;
            }
            quint64 bits = m_stack.back().setBits();
            for (qint64 i = from; i <= to; ++i)
                bits |= quint64(1) << i;
            m_stack.back() = Value::set(bits);
            break;
        }
        case Op::InSet: {
            const Value set = pop();
            const Value element = pop();
            quint64 bits = 0;
            // An integer operand is read as a raw bit mask, and null as the empty set.
            if (set.kind() == Value::Kind::Set)
                bits = set.setBits();
            else if (set.kind() == Value::Kind::Integer)
                bits = quint64(set.integerValue());
            else if (!set.isNull()) {
                flow = raise(QStringLiteral("Set expected after 'in', got %1")
                                 .arg(QLatin1StringView(Value::kindName(set.kind()))));
                break;
            }
            qint64 ordinal = 0;
            if (!ordinalOf(element, ordinal)) {
                flow = raise(QStringLiteral("Ordinal value expected before 'in', got %1")
                                 .arg(describeForMessage(element)));
                break;
            }
            // Ordinals outside 0..63 are simply not members instead of raising, which also keeps
            // the shift within the 64 bits.
            m_stack.push_back(
                Value::boolean(ordinal >= 0 && ordinal <= 63 && (bits >> ordinal) & 1u));
            break;
        }
        case Op::InRange: {
            const Value high = pop();
            const Value low = pop();
            const Value element = pop();
            int above = 0;
            int below = 0;
            // Each comparison needs an order. The element is in range when it is at least low and
            // at most high, both ends included.
            if (!compareValues(element, low, true, above, error, settings) ||
                !compareValues(element, high, true, below, error, settings)) {
                flow = raise(error);
                break;
            }
            m_stack.push_back(Value::boolean(above >= 0 && below <= 0));
            break;
        }
        case Op::Jump:
            frame.pc = in.a;
            break;
        case Op::JumpIfFalse:
        case Op::JumpIfTrue: {
            const Value condition = pop();
            const auto truth = valueToBoolean(condition);
            // DateTime is rejected even when valueToBoolean converts it, so a date cannot serve as
            // a condition.
            if (!truth || condition.kind() == Value::Kind::DateTime) {
                flow = raise(
                    QStringLiteral("Boolean expected, got %1").arg(describeForMessage(condition)));
                break;
            }
            if (*truth == (in.op == Op::JumpIfTrue))
                frame.pc = in.a;
            break;
        }
        case Op::AndJump:
        case Op::OrJump: {
            // The operand stays on the stack for the code that follows. Only a Boolean false (And)
            // or true (Or) jumps; other kinds never short-circuit.
            const Value& top = m_stack.back();
            if (top.kind() == Value::Kind::Boolean && top.booleanValue() == (in.op == Op::OrJump))
                frame.pc = in.a;
            break;
        }
        case Op::WithPush: {
            const Value object = pop();
            if (!object.isObject()) {
                flow = raise(QStringLiteral("Object expected in 'with', got %1")
                                 .arg(describeForMessage(object)));
                break;
            }
            // Name lookups in this frame now try this object before any with-object opened
            // earlier.
            m_with.push_back(object.objectValue());
            break;
        }
        case Op::WithPop:
            m_with.pop_back();
            break;
        case Op::TryBegin:
            // Records the frame index, the catch target and the sizes of the stacks, which raise
            // restores before jumping to the target.
            m_handlers.push_back(
                Handler{m_frames.size() - 1, in.a, m_stack.size(), m_with.size(), m_states.size()});
            break;
        case Op::TryEnd:
            m_handlers.pop_back();
            break;
        case Op::ExceptEnd:
        case Op::DropState:
            m_states.pop_back();
            break;
        case Op::FinallyNormal:
            // An inactive state marks the finally block as entered without an error, so FinallyEnd
            // has something to pop and raises nothing.
            m_states.emplace_back();
            break;
        case Op::FinallyEnd: {
            ErrorState state = std::move(m_states.back());
            m_states.pop_back();
            // An error that reached the finally block is raised again once the block is done, now
            // to the next outer handler.
            if (state.active)
                flow = raise(std::move(state));
            break;
        }
        case Op::Raise:
            flow = raise(valueToText(pop(), settings));
            break;
        case Op::Reraise: {
            const ErrorState* current = nullptr;
            // Only states of the current frame are searched, so a bare 'raise' in a routine does
            // not pick up its caller's exception.
            for (size_t s = m_states.size(); s > frame.stateBase; --s)
                if (m_states[s - 1].active) {
                    current = &m_states[s - 1];
                    break;
                }
            if (!current) {
                flow = raise(QStringLiteral("'raise' without an exception"));
                break;
            }
            // A copy is taken because raise resizes and pushes onto m_states, which can move the
            // state the pointer refers to.
            ErrorState copy = *current;
            flow = raise(std::move(copy));
            break;
        }
        case Op::Return: {
            const CompiledRoutine& done = *frame.routine;
            const size_t base = frame.base;
            Value value =
                done.isFunction ? std::move(m_stack[base + size_t(done.resultSlot)]) : Value();
            m_with.resize(frame.withBase);
            m_states.resize(frame.stateBase);
            m_handlers.resize(frame.handlerBase);
            // Leaving the first frame ends the run with its result and leaves the stacks empty.
            if (m_frames.size() == 1) {
                result = std::move(value);
                m_frames.clear();
                m_stack.clear();
                return true;
            }
            // By-reference parameters are collected before the frame's slots are dropped. They are
            // pushed after the function value, in parameter order.
            std::vector<Value> outs;
            for (int i = 0; i < done.paramCount; ++i)
                if (done.byReference[size_t(i)])
                    outs.push_back(std::move(m_stack[base + size_t(i)]));
            // Shrinking to base removes the arguments, locals and temporaries of the finished
            // routine.
            m_stack.resize(base);
            m_frames.pop_back();
            if (done.isFunction)
                m_stack.push_back(std::move(value));
            for (auto& out : outs)
                m_stack.push_back(std::move(out));
            break;
        }
        }
        // Only Failed stops the loop. Continue, which raise also returns after jumping to a
        // handler, goes on with the next instruction.
        if (flow == Flow::Failed)
            return false;
    }
}

} // namespace report::script
