#pragma once

#include "report/script/ast.h"
#include "report/script/bytecode.h"
#include "report/script/parser.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace report::script {

// Inlined finally blocks could otherwise make a hostile file's code grow without bound.
inline constexpr int kMaxCodeSize = 1 << 20;

// Turns the syntax tree into code, resolving every name it can: locals, globals, constants,
// procedures and builtins. What remains is left to the host at run time.
class Compiler {
public:
    explicit Compiler(CompiledProgram& program);
    ~Compiler();

    // Fills the program; false with the first error.
    bool compileProgram(const Program& source, SyntaxError& error);
    // A routine (not added to the program) that evaluates `expr` against the program's globals
    // and procedures.
    std::optional<CompiledRoutine> compileExpression(const Expr& expr, const QString& name,
                                                     SyntaxError& error);
    // A routine that reads one field reference.
    static CompiledRoutine fieldReader(const QString& dataSet, const QString& field,
                                       const QString& name);

private:
    struct Failure {};
    struct Block;
    struct Local {
        int slot = -1;
        TypeKind type = TypeKind::Variant;
    };

    [[noreturn]] void fail(SourcePos pos, const QString& message);

    void declareGlobals(const Program& source);
    void declareRoutines(const Program& source);
    void compileRoutine(const Routine& routine, CompiledRoutine& out);
    void beginRoutine(CompiledRoutine& out, const QString& name);
    int addTemp();

    // Constant expressions: literals, constants and operators over them.
    bool foldConstant(const Expr& expr, Value& out) const;
    std::optional<Value> lookupConstant(const QString& key) const;
    Value constantOrFail(const Expr& expr);

    int put(Op op, qint32 a = 0, qint32 b = 0, qint32 c = 0, qint32 d = 0);
    int here() const;
    void patch(int at, int target);
    int constant(const Value& value);
    int name(const QString& text);

    void compileStatements(const std::vector<StmtPtr>& list);
    void compileStatement(const Stmt& stmt);
    void compileAssign(const Stmt& stmt);
    void compileCallStatement(const Stmt& stmt);
    void compileIf(const Stmt& stmt);
    void compileCase(const Stmt& stmt);
    void compileFor(const Stmt& stmt);
    void compileWhile(const Stmt& stmt);
    void compileRepeat(const Stmt& stmt);
    void compileWith(const Stmt& stmt);
    void compileTryExcept(const Stmt& stmt);
    void compileTryFinally(const Stmt& stmt);
    void compileRaise(const Stmt& stmt);
    void compileJump(const Stmt& stmt);
    void compileExit(const Stmt& stmt);
    void emitCleanups(size_t downTo);

    void compileExpr(const Expr& expr);
    void compileName(const Expr& expr);
    // Leaves one value when wantValue, nothing otherwise.
    void compileCall(const Expr& expr, bool wantValue);
    void compileRoutineCall(const Expr& expr, int routine, const std::vector<const Expr*>& args,
                            bool wantValue);
    void compileBuiltinCall(const Expr& expr, int builtin, const std::vector<const Expr*>& args,
                            bool wantValue);
    void compileMember(const Expr& expr);
    void compileMethodCall(const Expr& expr, bool wantValue);
    void compileBinary(const Expr& expr);
    void compileIn(const Expr& expr);
    void compileSet(const Expr& expr);
    // Stores the value on top of the stack into an assignable expression.
    void compileStore(const Expr& target);
    void requireAssignable(const Expr& target);

    // A name's meaning at compile time.
    enum class NameKind { Unknown, Local, Global, Constant, Routine, Builtin, Cast };
    struct Resolved {
        NameKind kind = NameKind::Unknown;
        int index = -1;
        TypeKind type = TypeKind::Variant;
        Value value;
    };
    Resolved resolve(const QString& name) const;
    // The object and the dotted member path of a chain a.b.c; `base` is the innermost expression.
    static const Expr& memberChain(const Expr& expr, QString& path);

    CompiledProgram& m_program;
    QHash<QString, int> m_globalSlots;
    QHash<QString, Value> m_globalConsts;
    QHash<QString, int> m_routines;

    // The routine being compiled.
    CompiledRoutine* m_out = nullptr;
    QHash<QString, Local> m_locals;
    QHash<QString, Value> m_localConsts;
    QHash<QString, int> m_nameIndex;
    QString m_functionName; // lower case; assigning to it sets the result
    std::vector<Block> m_blocks;
    int m_line = 0;
    SyntaxError m_error;
};

} // namespace report::script
