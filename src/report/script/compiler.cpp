#include "report/script/compiler.h"

#include "report/script/builtins.h"
#include "report/script/value_ops.h"

#include <algorithm>

namespace report::script {

namespace {

QString key(const QString& name) {
    return name.toLower();
}

Value defaultValue(TypeKind type) {
    switch (type) {
    case TypeKind::String:
        return Value::string(QString());
    case TypeKind::Integer:
        return Value::integer(0);
    case TypeKind::Float:
        return Value::number(0);
    case TypeKind::Boolean:
        return Value::boolean(false);
    case TypeKind::DateTime:
        return Value::dateTime(0);
    case TypeKind::Variant:
    case TypeKind::Object:
        break;
    }
    return Value();
}

std::optional<Value> languageConstant(const QString& lower) {
    if (lower == u"true")
        return Value::boolean(true);
    if (lower == u"false")
        return Value::boolean(false);
    if (lower == u"nil" || lower == u"null" || lower == u"unassigned")
        return Value();
    if (lower == u"maxint")
        return Value::integer(2147483647);
    if (lower == u"pi")
        return Value::number(3.14159265358979323846);
    if (lower == u"rfreplaceall")
        return Value::integer(0);
    if (lower == u"rfignorecase")
        return Value::integer(1);
    return std::nullopt;
}

std::optional<CastKind> castFromName(const QString& lower) {
    static const QHash<QString, CastKind> casts{
        {QStringLiteral("integer"), CastKind::Integer},
        {QStringLiteral("longint"), CastKind::Integer},
        {QStringLiteral("cardinal"), CastKind::Cardinal},
        {QStringLiteral("longword"), CastKind::Cardinal},
        {QStringLiteral("smallint"), CastKind::SmallInt},
        {QStringLiteral("word"), CastKind::Word},
        {QStringLiteral("shortint"), CastKind::ShortInt},
        {QStringLiteral("byte"), CastKind::Byte},
        {QStringLiteral("int64"), CastKind::Int64},
        {QStringLiteral("uint64"), CastKind::Int64},
        {QStringLiteral("string"), CastKind::String},
        {QStringLiteral("ansistring"), CastKind::String},
        {QStringLiteral("widestring"), CastKind::String},
        {QStringLiteral("unicodestring"), CastKind::String},
        {QStringLiteral("char"), CastKind::Char},
        {QStringLiteral("widechar"), CastKind::Char},
        {QStringLiteral("ansichar"), CastKind::Char},
        {QStringLiteral("boolean"), CastKind::Boolean},
        {QStringLiteral("double"), CastKind::Float},
        {QStringLiteral("extended"), CastKind::Float},
        {QStringLiteral("real"), CastKind::Float},
        {QStringLiteral("single"), CastKind::Float},
        {QStringLiteral("currency"), CastKind::Float},
        {QStringLiteral("tdatetime"), CastKind::DateTime},
        {QStringLiteral("tdate"), CastKind::DateTime},
        {QStringLiteral("ttime"), CastKind::DateTime},
        {QStringLiteral("variant"), CastKind::Variant},
    };
    const auto it = casts.constFind(lower);
    if (it == casts.cend())
        return std::nullopt;
    return it.value();
}

// TMemoView(Sender), TObject(x): object typecasts change nothing in a dynamic language.
bool looksLikeObjectType(const QString& name) {
    return name.size() > 1 && (name.front() == u'T' || name.front() == u't');
}

std::optional<BinaryOp> binaryOpFor(TokenKind kind) {
    switch (kind) {
    case TokenKind::Plus:
        return BinaryOp::Add;
    case TokenKind::Minus:
        return BinaryOp::Subtract;
    case TokenKind::Star:
        return BinaryOp::Multiply;
    case TokenKind::Slash:
        return BinaryOp::Divide;
    case TokenKind::Div:
        return BinaryOp::IntDiv;
    case TokenKind::Mod:
        return BinaryOp::Mod;
    case TokenKind::And:
        return BinaryOp::And;
    case TokenKind::Or:
        return BinaryOp::Or;
    case TokenKind::Xor:
        return BinaryOp::Xor;
    case TokenKind::Shl:
        return BinaryOp::Shl;
    case TokenKind::Shr:
        return BinaryOp::Shr;
    case TokenKind::Equal:
        return BinaryOp::Equal;
    case TokenKind::NotEqual:
        return BinaryOp::NotEqual;
    case TokenKind::Less:
        return BinaryOp::Less;
    case TokenKind::Greater:
        return BinaryOp::Greater;
    case TokenKind::LessEqual:
        return BinaryOp::LessEqual;
    case TokenKind::GreaterEqual:
        return BinaryOp::GreaterEqual;
    default:
        return std::nullopt;
    }
}

UnaryOp unaryOpFor(TokenKind kind) {
    switch (kind) {
    case TokenKind::Not:
        return UnaryOp::Not;
    case TokenKind::Plus:
        return UnaryOp::Plus;
    default:
        return UnaryOp::Negate;
    }
}

const FormatSettings& foldingSettings() {
    static const FormatSettings settings;
    return settings;
}

} // namespace

struct Compiler::Block {
    enum class Kind { Loop, With, TryExcept, TryFinally, ExceptHandler, FinallyHandler };
    explicit Block(Kind k)
        : kind(k) {}
    Kind kind;
    int count = 0;                                     // With: objects pushed
    const std::vector<StmtPtr>* finallyBody = nullptr; // TryFinally
    std::vector<int> breaks;
    std::vector<int> continues;
};

Compiler::Compiler(CompiledProgram& program)
    : m_program(program) {}

Compiler::~Compiler() = default;

void Compiler::fail(SourcePos pos, const QString& message) {
    m_error = {pos.line, pos.column, message};
    throw Failure{};
}

// --- declarations --------------------------------------------------------------------------

bool Compiler::compileProgram(const Program& source, SyntaxError& error) {
    try {
        declareGlobals(source);
        declareRoutines(source);
        std::vector<const Routine*> bodies(m_program.routines.size(), nullptr);
        for (const Routine& routine : source.routines)
            if (!routine.forwardOnly)
                bodies[size_t(m_routines.value(key(routine.name)))] = &routine;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]) {
                const auto it = std::find_if(
                    source.routines.begin(), source.routines.end(), [&](const Routine& r) {
                        return key(r.name) == key(m_program.routines[i].name);
                    });
                fail(it->pos, QStringLiteral("Unsatisfied forward declaration '%1'")
                                  .arg(m_program.routines[i].name));
            }
            compileRoutine(*bodies[i], m_program.routines[i]);
        }
        CompiledRoutine main;
        beginRoutine(main, QStringLiteral("Main block"));
        m_line = source.mainPos.line;
        compileStatements(source.main);
        put(Op::Return);
        m_out = nullptr;
        m_program.mainRoutine = int(m_program.routines.size());
        m_program.routines.push_back(std::move(main));
        return true;
    } catch (const Failure&) {
        error = m_error;
        return false;
    }
}

void Compiler::declareGlobals(const Program& source) {
    for (const ConstDecl& decl : source.consts) {
        const QString k = key(decl.name);
        if (m_globalSlots.contains(k) || m_globalConsts.contains(k))
            fail(decl.pos, QStringLiteral("Duplicate identifier '%1'").arg(decl.name));
        Value value = constantOrFail(*decl.value);
        if (decl.typed) {
            QString message;
            if (!convertToType(value, decl.type.kind, message, foldingSettings()))
                fail(decl.value->pos, message);
            m_globalSlots.insert(k, int(m_program.globals.size()));
            m_program.globals.push_back(GlobalVar{decl.name, decl.type.kind, value});
        } else {
            m_globalConsts.insert(k, value);
            m_program.constants.insert(k, value);
        }
    }
    for (const VarDecl& decl : source.globals) {
        const QString k = key(decl.name);
        if (m_globalSlots.contains(k) || m_globalConsts.contains(k))
            fail(decl.pos, QStringLiteral("Duplicate identifier '%1'").arg(decl.name));
        Value value = defaultValue(decl.type.kind);
        if (decl.initializer) {
            value = constantOrFail(*decl.initializer);
            QString message;
            if (!convertToType(value, decl.type.kind, message, foldingSettings()))
                fail(decl.initializer->pos, message);
        }
        m_globalSlots.insert(k, int(m_program.globals.size()));
        m_program.globals.push_back(GlobalVar{decl.name, decl.type.kind, value});
    }
}

void Compiler::declareRoutines(const Program& source) {
    QHash<QString, int> definitions;
    for (const Routine& routine : source.routines) {
        const QString k = key(routine.name);
        if (m_globalSlots.contains(k) || m_globalConsts.contains(k) ||
            (!routine.forwardOnly && ++definitions[k] > 1))
            fail(routine.pos, QStringLiteral("Duplicate identifier '%1'").arg(routine.name));
        int index = m_routines.value(k, -1);
        if (index < 0) {
            index = int(m_program.routines.size());
            m_routines.insert(k, index);
            m_program.routines.emplace_back();
        }
        // The definition's heading counts; a forward heading stands in until it comes.
        CompiledRoutine& out = m_program.routines[size_t(index)];
        if (routine.forwardOnly && !out.name.isEmpty())
            continue;
        out.name = routine.name;
        out.isFunction = routine.isFunction;
        out.paramCount = int(routine.params.size());
        out.byReference.clear();
        for (const Param& param : routine.params)
            out.byReference.push_back(param.byReference);
    }
}

void Compiler::beginRoutine(CompiledRoutine& out, const QString& name) {
    m_out = &out;
    out.name = name;
    out.code.clear();
    out.localTypes.clear();
    out.localInit.clear();
    out.resultSlot = -1;
    out.constants.clear();
    out.names.clear();
    out.fields.clear();
    m_nameIndex.clear();
    m_locals.clear();
    m_localConsts.clear();
    m_blocks.clear();
    m_functionName.clear();
}

void Compiler::compileRoutine(const Routine& routine, CompiledRoutine& out) {
    const bool isFunction = out.isFunction;
    const int paramCount = out.paramCount;
    const std::vector<bool> byReference = out.byReference;
    beginRoutine(out, routine.name);
    out.isFunction = isFunction;
    out.paramCount = paramCount;
    out.byReference = byReference;
    m_line = routine.pos.line;

    auto declare = [&](const QString& name, SourcePos pos, TypeKind type) {
        const QString k = key(name);
        if (m_locals.contains(k) || m_localConsts.contains(k))
            fail(pos, QStringLiteral("Duplicate identifier '%1'").arg(name));
        const int slot = int(out.localTypes.size());
        out.localTypes.push_back(type);
        m_locals.insert(k, Local{slot, type});
        return slot;
    };
    for (const Param& param : routine.params)
        declare(param.name, param.pos, param.type.kind);
    if (routine.isFunction) {
        out.resultSlot = declare(QStringLiteral("Result"), routine.pos, routine.resultType.kind);
        out.localInit.push_back(defaultValue(routine.resultType.kind));
        m_functionName = key(routine.name);
    }
    for (const ConstDecl& decl : routine.consts) {
        Value value = constantOrFail(*decl.value);
        if (decl.typed) {
            QString message;
            if (!convertToType(value, decl.type.kind, message, foldingSettings()))
                fail(decl.value->pos, message);
            declare(decl.name, decl.pos, decl.type.kind);
            out.localInit.push_back(value);
        } else {
            const QString k = key(decl.name);
            if (m_locals.contains(k) || m_localConsts.contains(k))
                fail(decl.pos, QStringLiteral("Duplicate identifier '%1'").arg(decl.name));
            m_localConsts.insert(k, value);
        }
    }
    for (const VarDecl& decl : routine.locals) {
        Value value = defaultValue(decl.type.kind);
        if (decl.initializer) {
            value = constantOrFail(*decl.initializer);
            QString message;
            if (!convertToType(value, decl.type.kind, message, foldingSettings()))
                fail(decl.initializer->pos, message);
        }
        declare(decl.name, decl.pos, decl.type.kind);
        out.localInit.push_back(value);
    }
    compileStatements(routine.body);
    put(Op::Return);
    m_out = nullptr;
}

std::optional<CompiledRoutine> Compiler::compileExpression(const Expr& expr, const QString& name,
                                                           SyntaxError& error) {
    // The program's names, as compileProgram left them.
    m_globalSlots.clear();
    m_globalConsts.clear();
    m_routines.clear();
    m_globalConsts = m_program.constants;
    for (size_t i = 0; i < m_program.globals.size(); ++i)
        m_globalSlots.insert(key(m_program.globals[i].name), int(i));
    for (size_t i = 0; i < m_program.routines.size(); ++i)
        if (int(i) != m_program.mainRoutine)
            m_routines.insert(key(m_program.routines[i].name), int(i));
    try {
        CompiledRoutine routine;
        beginRoutine(routine, name);
        routine.isFunction = true;
        routine.resultSlot = 0;
        routine.localTypes.push_back(TypeKind::Variant);
        routine.localInit.push_back(Value());
        m_line = expr.pos.line;
        compileExpr(expr);
        put(Op::StoreLocal, 0);
        put(Op::Return);
        m_out = nullptr;
        return routine;
    } catch (const Failure&) {
        m_out = nullptr;
        error = m_error;
        return std::nullopt;
    }
}

CompiledRoutine Compiler::fieldReader(const QString& dataSet, const QString& field,
                                      const QString& name) {
    CompiledRoutine routine;
    routine.name = name;
    routine.isFunction = true;
    routine.resultSlot = 0;
    routine.localTypes.push_back(TypeKind::Variant);
    routine.localInit.push_back(Value());
    routine.fields.push_back(FieldRef{dataSet, field});
    routine.code.push_back(Instr{Op::LoadField, 0, 0, 0, 0, 1});
    routine.code.push_back(Instr{Op::StoreLocal, 0, 0, 0, 0, 1});
    routine.code.push_back(Instr{Op::Return, 0, 0, 0, 0, 1});
    return routine;
}

int Compiler::addTemp() {
    const int slot = int(m_out->localTypes.size());
    m_out->localTypes.push_back(TypeKind::Variant);
    m_out->localInit.push_back(Value());
    return slot;
}

// --- constants -----------------------------------------------------------------------------

std::optional<Value> Compiler::lookupConstant(const QString& k) const {
    if (const auto it = m_localConsts.constFind(k); it != m_localConsts.cend())
        return it.value();
    if (m_locals.contains(k))
        return std::nullopt;
    if (const auto it = m_globalConsts.constFind(k); it != m_globalConsts.cend())
        return it.value();
    if (m_globalSlots.contains(k) || m_routines.contains(k) || findBuiltin(k) >= 0)
        return std::nullopt;
    return languageConstant(k);
}

bool Compiler::foldConstant(const Expr& expr, Value& out) const {
    switch (expr.kind) {
    case ExprKind::Literal:
        out = expr.literal;
        return true;
    case ExprKind::Name:
        if (auto value = lookupConstant(key(expr.name))) {
            out = *value;
            return true;
        }
        return false;
    case ExprKind::Unary: {
        Value operand;
        if (!foldConstant(*expr.args[0], operand) || operand.isString())
            return false;
        QString error;
        return applyUnary(unaryOpFor(expr.op), operand, out, error, foldingSettings());
    }
    case ExprKind::Binary: {
        const auto op = binaryOpFor(expr.op);
        Value left;
        Value right;
        if (!op || !foldConstant(*expr.args[0], left) || !foldConstant(*expr.args[1], right))
            return false;
        // Texts read as numbers depend on the run's decimal separator: leave those to the run.
        if (left.isString() != right.isString())
            return false;
        QString error;
        return applyBinary(*op, left, right, out, error, foldingSettings());
    }
    case ExprKind::SetLiteral: {
        quint64 bits = 0;
        for (const auto& element : expr.args) {
            Value low;
            Value high;
            const bool range = element->kind == ExprKind::Range;
            if (!foldConstant(range ? *element->args[0] : *element, low) ||
                !foldConstant(range ? *element->args[1] : *element, high))
                return false;
            qint64 from = 0;
            qint64 to = 0;
            if (!ordinalOf(low, from) || !ordinalOf(high, to) || from < 0 || to > 63)
                return false;
            for (qint64 i = from; i <= to; ++i)
                bits |= quint64(1) << i;
        }
        out = Value::set(bits);
        return true;
    }
    default:
        return false;
    }
}

Value Compiler::constantOrFail(const Expr& expr) {
    Value value;
    if (!foldConstant(expr, value))
        fail(expr.pos, QStringLiteral("Constant expression expected"));
    return value;
}

// --- emission ------------------------------------------------------------------------------

int Compiler::put(Op op, qint32 a, qint32 b, qint32 c, qint32 d) {
    if (m_out->code.size() >= size_t(kMaxCodeSize))
        fail({m_line, 1}, QStringLiteral("Program too large"));
    m_out->code.push_back(Instr{op, a, b, c, d, m_line});
    return int(m_out->code.size()) - 1;
}

int Compiler::here() const {
    return int(m_out->code.size());
}

void Compiler::patch(int at, int target) {
    m_out->code[size_t(at)].a = target;
}

int Compiler::constant(const Value& value) {
    m_out->constants.push_back(value);
    return int(m_out->constants.size()) - 1;
}

int Compiler::name(const QString& text) {
    const auto it = m_nameIndex.constFind(text);
    if (it != m_nameIndex.cend())
        return it.value();
    m_out->names.push_back(text);
    const int index = int(m_out->names.size()) - 1;
    m_nameIndex.insert(text, index);
    return index;
}

// --- names ---------------------------------------------------------------------------------

Compiler::Resolved Compiler::resolve(const QString& text) const {
    const QString k = key(text);
    if (const auto it = m_locals.constFind(k); it != m_locals.cend())
        return {NameKind::Local, it->slot, it->type, {}};
    if (const auto it = m_localConsts.constFind(k); it != m_localConsts.cend())
        return {NameKind::Constant, -1, TypeKind::Variant, it.value()};
    if (const auto it = m_globalSlots.constFind(k); it != m_globalSlots.cend())
        return {NameKind::Global, it.value(), m_program.globals[size_t(it.value())].type, {}};
    if (const auto it = m_globalConsts.constFind(k); it != m_globalConsts.cend())
        return {NameKind::Constant, -1, TypeKind::Variant, it.value()};
    if (const auto it = m_routines.constFind(k); it != m_routines.cend())
        return {NameKind::Routine, it.value(), TypeKind::Variant, {}};
    if (const int builtin = findBuiltin(k); builtin >= 0)
        return {NameKind::Builtin, builtin, TypeKind::Variant, {}};
    if (auto value = languageConstant(k))
        return {NameKind::Constant, -1, TypeKind::Variant, *value};
    if (auto cast = castFromName(k))
        return {NameKind::Cast, int(*cast), TypeKind::Variant, {}};
    return {};
}

const Expr& Compiler::memberChain(const Expr& expr, QString& path) {
    const Expr* node = &expr;
    while (node->kind == ExprKind::Member) {
        path = path.isEmpty() ? node->name : node->name + u'.' + path;
        node = node->args[0].get();
    }
    return *node;
}

// --- statements ----------------------------------------------------------------------------

void Compiler::compileStatements(const std::vector<StmtPtr>& list) {
    for (const auto& stmt : list)
        compileStatement(*stmt);
}

void Compiler::compileStatement(const Stmt& stmt) {
    if (stmt.pos.line > 0)
        m_line = stmt.pos.line;
    switch (stmt.kind) {
    case StmtKind::Empty:
        return;
    case StmtKind::Assign:
        return compileAssign(stmt);
    case StmtKind::Call:
        return compileCallStatement(stmt);
    case StmtKind::Compound:
        return compileStatements(stmt.body);
    case StmtKind::If:
        return compileIf(stmt);
    case StmtKind::Case:
        return compileCase(stmt);
    case StmtKind::For:
        return compileFor(stmt);
    case StmtKind::While:
        return compileWhile(stmt);
    case StmtKind::Repeat:
        return compileRepeat(stmt);
    case StmtKind::Break:
    case StmtKind::Continue:
        return compileJump(stmt);
    case StmtKind::Exit:
        return compileExit(stmt);
    case StmtKind::With:
        return compileWith(stmt);
    case StmtKind::TryExcept:
        return compileTryExcept(stmt);
    case StmtKind::TryFinally:
        return compileTryFinally(stmt);
    case StmtKind::Raise:
        return compileRaise(stmt);
    }
}

void Compiler::compileAssign(const Stmt& stmt) {
    requireAssignable(*stmt.target);
    compileExpr(*stmt.value);
    m_line = stmt.pos.line;
    compileStore(*stmt.target);
}

void Compiler::compileCallStatement(const Stmt& stmt) {
    const Expr& expr = *stmt.value;
    switch (expr.kind) {
    case ExprKind::Name: {
        const Resolved r = resolve(expr.name);
        if (r.kind == NameKind::Routine) {
            compileRoutineCall(expr, r.index, {}, false);
        } else if (r.kind == NameKind::Builtin) {
            compileBuiltinCall(expr, r.index, {}, false);
        } else if (r.kind == NameKind::Unknown) {
            const int n = name(expr.name);
            put(Op::NameCall, n, -1, n, 0);
            put(Op::Pop);
        } else {
            fail(expr.pos, QStringLiteral("Statement expected"));
        }
        return;
    }
    case ExprKind::Call:
        return compileCall(expr, false);
    case ExprKind::MethodCall:
        return compileMethodCall(expr, false);
    case ExprKind::Member: {
        // Engine.Stop; a bare member access as a statement calls a method without arguments.
        QString path;
        const Expr& base = memberChain(expr, path);
        if (base.kind == ExprKind::Name && resolve(base.name).kind == NameKind::Unknown) {
            put(Op::NameCall, name(base.name), name(path), name(base.name + u'.' + path), 0);
        } else {
            compileExpr(base);
            put(Op::CallMethod, name(path), 0, 0, 0);
        }
        put(Op::Pop);
        return;
    }
    default:
        fail(expr.pos, QStringLiteral("Statement expected"));
    }
}

void Compiler::compileIf(const Stmt& stmt) {
    compileExpr(*stmt.cond);
    const int toElse = put(Op::JumpIfFalse);
    compileStatement(*stmt.body[0]);
    if (stmt.elseBody.empty()) {
        patch(toElse, here());
        return;
    }
    const int toEnd = put(Op::Jump);
    patch(toElse, here());
    compileStatement(*stmt.elseBody[0]);
    patch(toEnd, here());
}

void Compiler::compileCase(const Stmt& stmt) {
    const int selector = addTemp();
    compileExpr(*stmt.cond);
    put(Op::StoreLocal, selector);
    std::vector<std::vector<int>> toBranch(stmt.branches.size());
    for (size_t i = 0; i < stmt.branches.size(); ++i) {
        for (const auto& label : stmt.branches[i].labels) {
            m_line = label->pos.line;
            put(Op::LoadLocal, selector);
            if (label->kind == ExprKind::Range) {
                compileExpr(*label->args[0]);
                compileExpr(*label->args[1]);
                put(Op::InRange);
            } else {
                compileExpr(*label);
                put(Op::Binary, int(BinaryOp::Equal));
            }
            toBranch[i].push_back(put(Op::JumpIfTrue));
        }
    }
    const int toElse = put(Op::Jump);
    std::vector<int> toEnd;
    for (size_t i = 0; i < stmt.branches.size(); ++i) {
        for (int at : toBranch[i])
            patch(at, here());
        compileStatement(*stmt.branches[i].body);
        toEnd.push_back(put(Op::Jump));
    }
    patch(toElse, here());
    compileStatements(stmt.elseBody);
    for (int at : toEnd)
        patch(at, here());
}

void Compiler::compileFor(const Stmt& stmt) {
    const Expr& variable = *stmt.target;
    const Resolved r = resolve(variable.name);
    if (r.kind != NameKind::Local && r.kind != NameKind::Global)
        fail(variable.pos,
             QStringLiteral("Loop variable '%1' must be a declared variable").arg(variable.name));
    compileExpr(*stmt.value);
    compileStore(variable);
    const int limit = addTemp();
    compileExpr(*stmt.limit);
    put(Op::StoreLocal, limit);
    const int top = here();
    compileExpr(variable);
    put(Op::LoadLocal, limit);
    put(Op::Binary, int(stmt.downto ? BinaryOp::Less : BinaryOp::Greater));
    const int toEnd = put(Op::JumpIfTrue);
    m_blocks.push_back(Block{Block::Kind::Loop});
    compileStatement(*stmt.body[0]);
    Block loop = std::move(m_blocks.back());
    m_blocks.pop_back();
    m_line = stmt.pos.line;
    for (int at : loop.continues)
        patch(at, here());
    compileExpr(variable);
    put(Op::PushConst, constant(Value::integer(1)));
    put(Op::Binary, int(stmt.downto ? BinaryOp::Subtract : BinaryOp::Add));
    compileStore(variable);
    put(Op::Jump, top);
    patch(toEnd, here());
    for (int at : loop.breaks)
        patch(at, here());
}

void Compiler::compileWhile(const Stmt& stmt) {
    const int top = here();
    compileExpr(*stmt.cond);
    const int toEnd = put(Op::JumpIfFalse);
    m_blocks.push_back(Block{Block::Kind::Loop});
    compileStatement(*stmt.body[0]);
    Block loop = std::move(m_blocks.back());
    m_blocks.pop_back();
    put(Op::Jump, top);
    patch(toEnd, here());
    for (int at : loop.continues)
        patch(at, top);
    for (int at : loop.breaks)
        patch(at, here());
}

void Compiler::compileRepeat(const Stmt& stmt) {
    const int top = here();
    m_blocks.push_back(Block{Block::Kind::Loop});
    compileStatements(stmt.body);
    Block loop = std::move(m_blocks.back());
    m_blocks.pop_back();
    for (int at : loop.continues)
        patch(at, here());
    m_line = stmt.cond->pos.line;
    compileExpr(*stmt.cond);
    put(Op::JumpIfFalse, top);
    for (int at : loop.breaks)
        patch(at, here());
}

void Compiler::compileWith(const Stmt& stmt) {
    for (const auto& object : stmt.objects) {
        compileExpr(*object);
        put(Op::WithPush);
    }
    Block block{Block::Kind::With};
    block.count = int(stmt.objects.size());
    m_blocks.push_back(std::move(block));
    compileStatement(*stmt.body[0]);
    m_blocks.pop_back();
    for (size_t i = 0; i < stmt.objects.size(); ++i)
        put(Op::WithPop);
}

void Compiler::compileTryExcept(const Stmt& stmt) {
    const int begin = put(Op::TryBegin, 0, 0);
    m_blocks.push_back(Block{Block::Kind::TryExcept});
    compileStatements(stmt.body);
    m_blocks.pop_back();
    put(Op::TryEnd);
    const int toEnd = put(Op::Jump);
    patch(begin, here());
    m_blocks.push_back(Block{Block::Kind::ExceptHandler});
    compileStatements(stmt.elseBody);
    m_blocks.pop_back();
    put(Op::ExceptEnd);
    patch(toEnd, here());
}

void Compiler::compileTryFinally(const Stmt& stmt) {
    const int begin = put(Op::TryBegin, 0, 1);
    Block block{Block::Kind::TryFinally};
    block.finallyBody = &stmt.elseBody;
    m_blocks.push_back(std::move(block));
    compileStatements(stmt.body);
    m_blocks.pop_back();
    put(Op::TryEnd);
    put(Op::FinallyNormal);
    patch(begin, here());
    m_blocks.push_back(Block{Block::Kind::FinallyHandler});
    compileStatements(stmt.elseBody);
    m_blocks.pop_back();
    put(Op::FinallyEnd);
}

// Leaving blocks early (break, continue, exit) undoes what they set up, innermost first, and
// runs the finally parts on the way.
void Compiler::emitCleanups(size_t downTo) {
    for (size_t i = m_blocks.size(); i-- > downTo;) {
        switch (m_blocks[i].kind) {
        case Block::Kind::Loop:
            break;
        case Block::Kind::With:
            for (int k = 0; k < m_blocks[i].count; ++k)
                put(Op::WithPop);
            break;
        case Block::Kind::TryExcept:
            put(Op::TryEnd);
            break;
        case Block::Kind::TryFinally: {
            put(Op::TryEnd);
            put(Op::FinallyNormal);
            std::vector<Block> inner(std::make_move_iterator(m_blocks.begin() + long(i)),
                                     std::make_move_iterator(m_blocks.end()));
            m_blocks.erase(m_blocks.begin() + long(i), m_blocks.end());
            m_blocks.push_back(Block{Block::Kind::FinallyHandler});
            const int line = m_line;
            compileStatements(*inner.front().finallyBody);
            m_line = line;
            m_blocks.pop_back();
            for (auto& block : inner)
                m_blocks.push_back(std::move(block));
            put(Op::FinallyEnd);
            break;
        }
        case Block::Kind::ExceptHandler:
        case Block::Kind::FinallyHandler:
            put(Op::DropState);
            break;
        }
    }
}

void Compiler::compileJump(const Stmt& stmt) {
    const bool isBreak = stmt.kind == StmtKind::Break;
    size_t loop = m_blocks.size();
    while (loop > 0 && m_blocks[loop - 1].kind != Block::Kind::Loop)
        --loop;
    if (loop == 0)
        fail(stmt.pos, isBreak ? QStringLiteral("'Break' outside of a loop")
                               : QStringLiteral("'Continue' outside of a loop"));
    emitCleanups(loop);
    const int at = put(Op::Jump);
    (isBreak ? m_blocks[loop - 1].breaks : m_blocks[loop - 1].continues).push_back(at);
}

void Compiler::compileExit(const Stmt& stmt) {
    if (stmt.value) {
        if (m_out->resultSlot < 0)
            fail(stmt.value->pos, QStringLiteral("'Exit' with a value outside of a function"));
        compileExpr(*stmt.value);
        put(Op::StoreLocal, m_out->resultSlot);
    }
    emitCleanups(0);
    put(Op::Return);
}

void Compiler::compileRaise(const Stmt& stmt) {
    if (!stmt.value) {
        const bool inHandler =
            std::any_of(m_blocks.begin(), m_blocks.end(), [](const Block& block) {
                return block.kind == Block::Kind::ExceptHandler;
            });
        if (!inHandler)
            fail(stmt.pos,
                 QStringLiteral("'raise' without an exception outside of an except block"));
        put(Op::Reraise);
        return;
    }
    const Expr& value = *stmt.value;
    // raise Exception.Create('message'): the message is what counts.
    if (value.kind == ExprKind::MethodCall && value.args.size() == 2 &&
        value.name.compare(QLatin1StringView("create"), Qt::CaseInsensitive) == 0)
        compileExpr(*value.args[1]);
    else
        compileExpr(value);
    put(Op::Raise);
}

// --- expressions ---------------------------------------------------------------------------

void Compiler::compileExpr(const Expr& expr) {
    if (expr.pos.line > 0)
        m_line = expr.pos.line;
    if (expr.kind == ExprKind::Unary || expr.kind == ExprKind::Binary ||
        expr.kind == ExprKind::SetLiteral) {
        Value folded;
        if (foldConstant(expr, folded)) {
            put(Op::PushConst, constant(folded));
            return;
        }
    }
    switch (expr.kind) {
    case ExprKind::Literal:
        put(Op::PushConst, constant(expr.literal));
        return;
    case ExprKind::Name:
        return compileName(expr);
    case ExprKind::Call:
        return compileCall(expr, true);
    case ExprKind::FieldRef:
        m_out->fields.push_back(FieldRef{expr.name, expr.field});
        put(Op::LoadField, int(m_out->fields.size()) - 1);
        return;
    case ExprKind::VariableRef:
        put(Op::LoadVariable, name(expr.name));
        return;
    case ExprKind::Unary:
        compileExpr(*expr.args[0]);
        put(Op::Unary, int(unaryOpFor(expr.op)));
        return;
    case ExprKind::Binary:
        return compileBinary(expr);
    case ExprKind::Member:
        return compileMember(expr);
    case ExprKind::MethodCall:
        return compileMethodCall(expr, true);
    case ExprKind::Index:
        if (expr.args.size() != 2)
            fail(expr.pos, QStringLiteral("Only one index is supported"));
        compileExpr(*expr.args[0]);
        compileExpr(*expr.args[1]);
        put(Op::Index);
        return;
    case ExprKind::SetLiteral:
        return compileSet(expr);
    case ExprKind::Range:
        fail(expr.pos, QStringLiteral("Unexpected '..'"));
    }
}

void Compiler::compileName(const Expr& expr) {
    const Resolved r = resolve(expr.name);
    switch (r.kind) {
    case NameKind::Local:
        put(Op::LoadLocal, r.index);
        return;
    case NameKind::Global:
        put(Op::LoadGlobal, r.index);
        return;
    case NameKind::Constant:
        put(Op::PushConst, constant(r.value));
        return;
    case NameKind::Routine:
        return compileRoutineCall(expr, r.index, {}, true);
    case NameKind::Builtin:
        return compileBuiltinCall(expr, r.index, {}, true);
    case NameKind::Cast:
        fail(expr.pos, QStringLiteral("Expression expected, but type '%1' found").arg(expr.name));
    case NameKind::Unknown: {
        const int n = name(expr.name);
        put(Op::NameGet, n, -1, n);
        return;
    }
    }
}

void Compiler::compileCall(const Expr& expr, bool wantValue) {
    std::vector<const Expr*> args;
    for (const auto& arg : expr.args)
        args.push_back(arg.get());
    const Resolved r = resolve(expr.name);
    switch (r.kind) {
    case NameKind::Routine:
        return compileRoutineCall(expr, r.index, args, wantValue);
    case NameKind::Builtin:
        return compileBuiltinCall(expr, r.index, args, wantValue);
    case NameKind::Cast:
        if (args.size() != 1)
            fail(expr.pos, QStringLiteral("A typecast takes one value"));
        if (!wantValue)
            fail(expr.pos, QStringLiteral("Statement expected"));
        compileExpr(*args[0]);
        put(Op::Cast, r.index);
        return;
    case NameKind::Local:
    case NameKind::Global:
    case NameKind::Constant:
        fail(expr.pos, QStringLiteral("'%1' is not a procedure or function").arg(expr.name));
    case NameKind::Unknown:
        break;
    }
    if (args.size() == 1 && looksLikeObjectType(expr.name) && wantValue) {
        compileExpr(*args[0]);
        return;
    }
    for (const Expr* arg : args)
        compileExpr(*arg);
    const int n = name(expr.name);
    put(Op::NameCall, n, -1, n, int(args.size()));
    if (!wantValue)
        put(Op::Pop);
}

void Compiler::compileRoutineCall(const Expr& expr, int index, const std::vector<const Expr*>& args,
                                  bool wantValue) {
    const CompiledRoutine& callee = m_program.routines[size_t(index)];
    const QString calleeName = callee.name;
    const bool isFunction = callee.isFunction;
    const std::vector<bool> byReference = callee.byReference;
    if (int(args.size()) < callee.paramCount)
        fail(expr.pos, QStringLiteral("Not enough actual parameters for '%1'").arg(calleeName));
    if (int(args.size()) > callee.paramCount)
        fail(expr.pos, QStringLiteral("Too many actual parameters for '%1'").arg(calleeName));
    if (wantValue && !isFunction)
        fail(expr.pos, QStringLiteral("'%1' is a procedure and gives no value").arg(calleeName));
    for (size_t i = 0; i < args.size(); ++i) {
        if (byReference[i])
            requireAssignable(*args[i]);
        compileExpr(*args[i]);
    }
    m_line = expr.pos.line;
    put(Op::Call, index, 0, 0, int(args.size()));
    // Var parameters travel in and out: their final values come back above the result.
    for (size_t i = args.size(); i-- > 0;)
        if (byReference[i])
            compileStore(*args[i]);
    if (isFunction && !wantValue)
        put(Op::Pop);
}

void Compiler::compileBuiltinCall(const Expr& expr, int index, const std::vector<const Expr*>& args,
                                  bool wantValue) {
    const Builtin& builtin = builtinAt(index);
    const QString builtinName = QString::fromLatin1(builtin.name);
    if (int(args.size()) < builtin.minArgs)
        fail(expr.pos, QStringLiteral("Not enough actual parameters for '%1'").arg(builtinName));
    if (int(args.size()) > builtin.maxArgs)
        fail(expr.pos, QStringLiteral("Too many actual parameters for '%1'").arg(builtinName));
    if (wantValue && builtin.isProcedure)
        fail(expr.pos, QStringLiteral("'%1' is a procedure and gives no value").arg(builtinName));
    if (builtin.varArgument >= 0)
        requireAssignable(*args[size_t(builtin.varArgument)]);
    int argc = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (int(i) == builtin.arrayArgument) {
            if (args[i]->kind != ExprKind::SetLiteral)
                fail(args[i]->pos, QStringLiteral("Array of values [...] expected"));
            for (const auto& element : args[i]->args) {
                if (element->kind == ExprKind::Range)
                    fail(element->pos, QStringLiteral("Unexpected '..'"));
                compileExpr(*element);
                ++argc;
            }
            continue;
        }
        compileExpr(*args[i]);
        ++argc;
    }
    m_line = expr.pos.line;
    put(Op::CallBuiltin, index, 0, 0, argc);
    if (builtin.varArgument >= 0)
        compileStore(*args[size_t(builtin.varArgument)]);
    else if (!wantValue)
        put(Op::Pop);
}

void Compiler::compileMember(const Expr& expr) {
    QString path;
    const Expr& base = memberChain(expr, path);
    if (base.kind == ExprKind::Name && resolve(base.name).kind == NameKind::Unknown) {
        put(Op::NameGet, name(base.name), name(path), name(base.name + u'.' + path));
        return;
    }
    compileExpr(base);
    m_line = expr.pos.line;
    put(Op::GetProperty, name(path));
}

void Compiler::compileMethodCall(const Expr& expr, bool wantValue) {
    QString path;
    const Expr& base = memberChain(*expr.args[0], path);
    path = path.isEmpty() ? expr.name : path + u'.' + expr.name;
    const int argc = int(expr.args.size()) - 1;
    if (base.kind == ExprKind::Name && resolve(base.name).kind == NameKind::Unknown) {
        for (size_t i = 1; i < expr.args.size(); ++i)
            compileExpr(*expr.args[i]);
        m_line = expr.pos.line;
        put(Op::NameCall, name(base.name), name(path), name(base.name + u'.' + path), argc);
    } else {
        compileExpr(base);
        for (size_t i = 1; i < expr.args.size(); ++i)
            compileExpr(*expr.args[i]);
        m_line = expr.pos.line;
        put(Op::CallMethod, name(path), 0, 0, argc);
    }
    if (!wantValue)
        put(Op::Pop);
}

void Compiler::compileBinary(const Expr& expr) {
    if (expr.op == TokenKind::In)
        return compileIn(expr);
    const BinaryOp op = *binaryOpFor(expr.op);
    compileExpr(*expr.args[0]);
    // Boolean and/or stop early; on integers they work bitwise on both operands.
    int skip = -1;
    if (op == BinaryOp::And)
        skip = put(Op::AndJump);
    else if (op == BinaryOp::Or)
        skip = put(Op::OrJump);
    compileExpr(*expr.args[1]);
    m_line = expr.pos.line;
    put(Op::Binary, int(op));
    if (skip >= 0)
        patch(skip, here());
}

// x in [a, b..c] against a literal tests the members one by one, so any ordinal, character or
// string works; against any other set value it tests the ordinal's bit.
void Compiler::compileIn(const Expr& expr) {
    const Expr& set = *expr.args[1];
    Value folded;
    if (set.kind != ExprKind::SetLiteral || foldConstant(set, folded)) {
        compileExpr(*expr.args[0]);
        compileExpr(set);
        m_line = expr.pos.line;
        put(Op::InSet);
        return;
    }
    compileExpr(*expr.args[0]);
    std::vector<int> toFound;
    for (const auto& element : set.args) {
        put(Op::Dup);
        if (element->kind == ExprKind::Range) {
            compileExpr(*element->args[0]);
            compileExpr(*element->args[1]);
            put(Op::InRange);
        } else {
            compileExpr(*element);
            put(Op::Binary, int(BinaryOp::Equal));
        }
        toFound.push_back(put(Op::JumpIfTrue));
    }
    put(Op::Pop);
    put(Op::PushConst, constant(Value::boolean(false)));
    const int toEnd = put(Op::Jump);
    for (int at : toFound)
        patch(at, here());
    put(Op::Pop);
    put(Op::PushConst, constant(Value::boolean(true)));
    patch(toEnd, here());
}

void Compiler::compileSet(const Expr& expr) {
    put(Op::EmptySet);
    for (const auto& element : expr.args) {
        if (element->kind == ExprKind::Range) {
            compileExpr(*element->args[0]);
            compileExpr(*element->args[1]);
            put(Op::SetIncludeRange);
        } else {
            compileExpr(*element);
            put(Op::SetInclude);
        }
    }
}

void Compiler::requireAssignable(const Expr& target) {
    switch (target.kind) {
    case ExprKind::Name: {
        if (!m_functionName.isEmpty() && key(target.name) == m_functionName)
            return;
        const Resolved r = resolve(target.name);
        if (r.kind == NameKind::Local || r.kind == NameKind::Global || r.kind == NameKind::Unknown)
            return;
        break;
    }
    case ExprKind::Member:
        return;
    case ExprKind::Index:
        if (target.args.size() == 2)
            return requireAssignable(*target.args[0]);
        break;
    default:
        break;
    }
    fail(target.pos, QStringLiteral("Left side cannot be assigned to"));
}

void Compiler::compileStore(const Expr& target) {
    if (target.pos.line > 0)
        m_line = target.pos.line;
    switch (target.kind) {
    case ExprKind::Name: {
        if (!m_functionName.isEmpty() && key(target.name) == m_functionName) {
            put(Op::StoreLocal, m_out->resultSlot);
            return;
        }
        const Resolved r = resolve(target.name);
        if (r.kind == NameKind::Local) {
            put(Op::StoreLocal, r.index);
        } else if (r.kind == NameKind::Global) {
            put(Op::StoreGlobal, r.index);
        } else if (r.kind == NameKind::Unknown) {
            const int n = name(target.name);
            put(Op::NameSet, n, -1, n);
        } else {
            fail(target.pos, QStringLiteral("Left side cannot be assigned to"));
        }
        return;
    }
    case ExprKind::Member: {
        QString path;
        const Expr& base = memberChain(target, path);
        if (base.kind == ExprKind::Name && resolve(base.name).kind == NameKind::Unknown) {
            put(Op::NameSet, name(base.name), name(path), name(base.name + u'.' + path));
            return;
        }
        compileExpr(base);
        put(Op::SetProperty, name(path));
        return;
    }
    case ExprKind::Index:
        if (target.args.size() != 2)
            fail(target.pos, QStringLiteral("Only one index is supported"));
        compileExpr(*target.args[0]);
        compileExpr(*target.args[1]);
        put(Op::SetIndex);
        compileStore(*target.args[0]);
        return;
    default:
        fail(target.pos, QStringLiteral("Left side cannot be assigned to"));
    }
}

} // namespace report::script
