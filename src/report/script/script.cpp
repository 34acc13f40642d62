#include "report/script/script.h"

#include "report/script/bytecode.h"
#include "report/script/compiler.h"
#include "report/script/lexer.h"
#include "report/script/parser.h"
#include "report/script/value_ops.h"
#include "report/script/vm.h"

#include <QHash>

#include <QLocale>

#include <atomic>
#include <new>
#include <vector>

namespace report {

namespace {

quint64 nextProgramId() {
    static std::atomic<quint64> counter{0};
    return ++counter;
}

// Runs nest when a host answers a request by evaluating an expression; one that refers to
// itself would otherwise recurse until the C++ stack is gone.
constexpr int kMaxNestedRuns = 32;

// Label scripts are a few kilobytes; the bound keeps a hostile file's syntax tree small.
constexpr qsizetype kMaxSourceLength = qsizetype(1) << 20;

QString tooLong(const QString& what) {
    return QStringLiteral("%1 too long (more than %2 characters)").arg(what).arg(kMaxSourceLength);
}

// The expression cache holds the texts of one template; a bound keeps a host that evaluates
// ever-new texts from growing it without end.
constexpr qsizetype kExpressionCacheLimit = 4096;

QString expressionContext(const QString& text) {
    QString shown = text.simplified();
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return QStringLiteral("Expression '%1'").arg(shown);
}

// DS."field" as the whole text: the dataset part is everything before the first ." (blanks
// allowed), the field part everything up to the closing quote at the end.
std::optional<std::pair<QString, QString>> wholeFieldReference(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype dot = trimmed.indexOf(QStringLiteral(".\""));
    if (dot <= 0 || !trimmed.endsWith(u'"') || trimmed.size() < dot + 3)
        return std::nullopt;
    const QString field = trimmed.mid(dot + 2, trimmed.size() - dot - 3);
    if (field.contains(u'"'))
        return std::nullopt;
    // Names only: a dataset part with operators or calls is an expression that merely ends in a
    // field reference.
    const QString dataSet = trimmed.left(dot);
    if (!script::isIdentifierStart(dataSet.front()))
        return std::nullopt;
    for (const QChar c : dataSet)
        if (!script::isIdentifierPart(c) && c != u' ' && c != u'.')
            return std::nullopt;
    return std::pair{dataSet, field};
}

} // namespace

struct Script::Impl {
    script::CompiledProgram program;
    quint64 programId = nextProgramId();
    QHash<QString, int> procedures; // lower-case name -> routine
    std::vector<Value> globals;
    FormatSettings settings = FormatSettings::fromLocale(QLocale());
    script::RunLimits limits{kDefaultStepLimit, kDefaultCallDepthLimit};
    QHash<QString, ScriptExpression> expressions;
    std::vector<std::unique_ptr<script::Vm>> idleMachines;
    int activeRuns = 0;
    qint64 stepsLeft = 0; // shared by a run and the runs nested in it
    bool divisionByZeroGivesZero = false;
    QDeadlineTimer deadline;
};

Script::Script()
    : d(std::make_unique<Impl>()) {
    compile(QString());
}

Script::~Script() = default;
Script::Script(Script&& other) noexcept = default;
Script& Script::operator=(Script&& other) noexcept = default;

ScriptErrors Script::compile(const QString& source) {
    d->program = script::CompiledProgram{};
    d->programId = nextProgramId();
    d->procedures.clear();
    d->expressions.clear();

    ScriptErrors errors;
    script::SyntaxError syntax;
    bool ok = false;
    if (source.size() > kMaxSourceLength) {
        syntax = {1, 1, tooLong(QStringLiteral("Script"))};
    } else {
        script::Parser parser(source);
        std::optional<script::Program> program = parser.parseProgram(syntax);
        ok = program.has_value();
        if (ok) {
            script::Compiler compiler(d->program);
            ok = compiler.compileProgram(*program, syntax);
        }
    }
    if (!ok) {
        errors.append(ScriptError{ScriptError::Kind::Syntax, QString(), syntax.line, syntax.column,
                                  syntax.message});
        // A script that does not compile runs nothing: keep an empty program.
        d->program = script::CompiledProgram{};
        script::Compiler compiler(d->program);
        script::SyntaxError ignored;
        compiler.compileProgram(script::Program{}, ignored);
    }
    for (size_t i = 0; i < d->program.routines.size(); ++i)
        if (int(i) != d->program.mainRoutine)
            d->procedures.insert(d->program.routines[i].name.toLower(), int(i));
    resetGlobals();
    return errors;
}

bool Script::hasProcedure(QStringView name) const {
    return d->procedures.contains(name.toString().toLower());
}

QStringList Script::procedureNames() const {
    QStringList names;
    for (size_t i = 0; i < d->program.routines.size(); ++i)
        if (int(i) != d->program.mainRoutine)
            names.append(d->program.routines[i].name);
    return names;
}

ScriptResult Script::run(const script::CompiledRoutine& routine, std::span<const Value> args,
                         ScriptHost& host, bool isExpression) {
    // Runs may nest (a host answering a property by evaluating an expression): each takes a
    // machine of its own.
    if (d->activeRuns >= kMaxNestedRuns) {
        ScriptResult result;
        result.error = ScriptError{ScriptError::Kind::Runtime, routine.name, 0, 0,
                                   QStringLiteral("Evaluations nested more than %1 deep (does "
                                                  "a variable refer to itself?)")
                                       .arg(kMaxNestedRuns)};
        return result;
    }
    // All nested runs share the outermost run's step and time budget.
    if (d->activeRuns == 0) {
        d->stepsLeft = d->limits.steps;
        // Started by the machine at its first look at the clock: the few steps of a text's
        // expression or a label's event then never read it.
        d->deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    }
    ++d->activeRuns;
    std::unique_ptr<script::Vm> machine;
    if (d->idleMachines.empty()) {
        machine = std::make_unique<script::Vm>();
    } else {
        machine = std::move(d->idleMachines.back());
        d->idleMachines.pop_back();
    }
    const script::Vm::Environment environment{
        d->program, d->globals,   host,        d->settings,
        d->limits,  d->stepsLeft, d->deadline, d->divisionByZeroGivesZero};
    ScriptResult result;
    script::RunFailure failure;
    bool ran = false;
    try {
        ran = machine->run(environment, routine, args, result.value, failure);
    } catch (const std::bad_alloc&) {
        // The budgets keep a script well below this; should the machine still run out, the
        // run ends like any failed one instead of ending the program.
        failure = {routine.name, 0, QStringLiteral("Out of memory")};
    }
    if (!ran) {
        ScriptError error;
        error.kind = ScriptError::Kind::Runtime;
        error.context = failure.routine;
        error.line = (isExpression && failure.routine == routine.name) ? 0 : failure.line;
        error.message = failure.message;
        result.error = std::move(error);
        result.value = Value();
    }
    d->idleMachines.push_back(std::move(machine));
    --d->activeRuns;
    return result;
}

ScriptResult Script::runMain(ScriptHost& host) {
    return run(d->program.routines[size_t(d->program.mainRoutine)], {}, host, false);
}

ScriptResult Script::runProcedure(QStringView name, ScriptHost& host, std::span<const Value> args) {
    const auto it = d->procedures.constFind(name.toString().toLower());
    if (it == d->procedures.cend())
        return {};
    return run(d->program.routines[size_t(it.value())], args, host, false);
}

ScriptProcedure Script::findProcedure(QStringView name) const {
    ScriptProcedure procedure;
    procedure.m_index = d->procedures.value(name.toString().toLower(), -1);
    procedure.m_programId = d->programId;
    return procedure;
}

ScriptResult Script::runProcedure(const ScriptProcedure& procedure, ScriptHost& host,
                                  std::span<const Value> args) {
    if (!procedure.isValid() || procedure.m_programId != d->programId)
        return {};
    return run(d->program.routines[size_t(procedure.m_index)], args, host, false);
}

ScriptExpression Script::compileExpression(const QString& text, ScriptError* error) const {
    const QString context = expressionContext(text);
    ScriptExpression expression;
    expression.m_text = text;
    expression.m_programId = d->programId;
    if (const auto field = wholeFieldReference(text)) {
        expression.m_routine = std::make_shared<script::CompiledRoutine>(
            script::Compiler::fieldReader(field->first, field->second, context));
        return expression;
    }
    script::SyntaxError syntax;
    std::optional<script::CompiledRoutine> routine;
    if (text.size() > kMaxSourceLength) {
        syntax = {1, 1, tooLong(QStringLiteral("Expression"))};
    } else {
        script::Parser parser(text);
        script::ExprPtr expr = parser.parseStandaloneExpression(syntax);
        if (expr) {
            script::Compiler compiler(d->program);
            routine = compiler.compileExpression(*expr, context, syntax);
        }
    }
    if (!routine) {
        if (error)
            *error = ScriptError{ScriptError::Kind::Syntax, context, syntax.line, syntax.column,
                                 syntax.message};
        return expression;
    }
    expression.m_routine = std::make_shared<script::CompiledRoutine>(std::move(*routine));
    return expression;
}

ScriptResult Script::evaluate(const ScriptExpression& expression, ScriptHost& host) {
    if (expression.m_programId != d->programId || !expression.isValid()) {
        // Compiled against another program (or not at all): compile it for this one.
        ScriptError error;
        const ScriptExpression fresh = compileExpression(expression.text(), &error);
        if (!fresh.isValid())
            return ScriptResult{Value(), error};
        return run(*fresh.m_routine, {}, host, true);
    }
    return run(*expression.m_routine, {}, host, true);
}

ScriptExpression Script::expression(const QString& text, ScriptError* error) {
    if (const auto it = d->expressions.constFind(text); it != d->expressions.cend())
        return it.value();
    ScriptExpression expression = compileExpression(text, error);
    if (!expression.isValid())
        return expression;
    if (d->expressions.size() >= kExpressionCacheLimit)
        d->expressions.clear();
    d->expressions.insert(text, expression);
    return expression;
}

ScriptResult Script::evaluate(const QString& text, ScriptHost& host) {
    ScriptError error;
    const ScriptExpression compiled =
        expression(text, &error); // a copy: the run may clear the cache
    if (!compiled.isValid())
        return ScriptResult{Value(), error};
    return evaluate(compiled, host);
}

void Script::setStepLimit(qint64 steps) {
    d->limits.steps = std::max<qint64>(steps, 1);
}

qint64 Script::stepLimit() const {
    return d->limits.steps;
}

void Script::setCallDepthLimit(int depth) {
    d->limits.callDepth = std::max(depth, 1);
}

int Script::callDepthLimit() const {
    return d->limits.callDepth;
}

void Script::setDivisionByZeroGivesZero(bool zero) {
    d->divisionByZeroGivesZero = zero;
}

void Script::setTimeLimit(qint64 milliseconds) {
    d->limits.milliseconds = std::max<qint64>(milliseconds, 1);
}

qint64 Script::timeLimit() const {
    return d->limits.milliseconds;
}

void Script::setFormatSettings(const FormatSettings& settings) {
    d->settings = settings;
}

const FormatSettings& Script::formatSettings() const {
    return d->settings;
}

std::optional<Value> Script::globalValue(QStringView name) const {
    for (size_t i = 0; i < d->program.globals.size(); ++i)
        if (d->program.globals[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return d->globals[i];
    return std::nullopt;
}

bool Script::setGlobalValue(QStringView name, const Value& value) {
    for (size_t i = 0; i < d->program.globals.size(); ++i) {
        if (d->program.globals[i].name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        Value converted = value;
        QString error;
        if (!script::convertToType(converted, d->program.globals[i].type, error, d->settings))
            return false;
        d->globals[i] = std::move(converted);
        return true;
    }
    return false;
}

void Script::resetGlobals() {
    d->globals.clear();
    for (const auto& global : d->program.globals)
        d->globals.push_back(global.initial);
}

} // namespace report
