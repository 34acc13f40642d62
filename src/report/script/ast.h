#pragma once

#include "report/script/token.h"
#include "report/script/value.h"

#include <QString>

#include <memory>
#include <vector>

// The syntax tree the parser builds and the compiler turns into code. Depth is bounded by the
// parser, so walking it recursively is safe.
namespace report::script {

struct SourcePos {
    int line = 0;
    int column = 0;
};

enum class ExprKind : quint8 {
    Literal,     // value
    Name,        // name; may turn out to be a call without parentheses
    Call,        // name(args)
    FieldRef,    // <name."field">
    VariableRef, // <name>
    Unary,       // op args[0]
    Binary,      // args[0] op args[1]
    Member,      // args[0].name
    MethodCall,  // args[0].name(args[1..])
    Index,       // args[0][args[1], ...]
    SetLiteral,  // [args...], elements may be Range
    Range,       // args[0]..args[1] inside a set literal or a case label
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    ExprKind kind = ExprKind::Literal;
    SourcePos pos;
    TokenKind op = TokenKind::EndOfText;
    int depth = 1; // height of the subtree; the parser bounds it
    Value literal;
    QString name;
    QString field;
    std::vector<ExprPtr> args;
};

enum class StmtKind : quint8 {
    Empty,
    Assign,   // target := value
    Call,     // expression used as a statement
    Compound, // body
    If,       // cond then body[0] else elseBody[0]
    Case,     // cond: branches, elseBody
    For,      // target := value to/downto limit do body[0]
    While,    // cond do body[0]
    Repeat,   // body until cond
    Break,
    Continue,
    Exit, // value (optional)
    With, // objects do body[0]
    TryExcept,
    TryFinally,
    Raise, // value (optional: re-raise)
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct CaseBranch {
    std::vector<ExprPtr> labels; // values or Range
    StmtPtr body;
};

struct Stmt {
    StmtKind kind = StmtKind::Empty;
    SourcePos pos;
    int depth = 1; // height of the subtree, expressions included; the parser bounds it
    ExprPtr target;
    ExprPtr value;
    ExprPtr cond;
    ExprPtr limit;
    bool downto = false;
    std::vector<ExprPtr> objects; // with
    std::vector<StmtPtr> body;
    std::vector<StmtPtr> elseBody; // if/case else; except handler; finally block
    std::vector<CaseBranch> branches;
};

// A declared type, kept by name: the language checks types by converting values, not statically.
enum class TypeKind : quint8 { Variant, String, Integer, Float, Boolean, DateTime, Object };

struct TypeRef {
    TypeKind kind = TypeKind::Variant;
    QString name;
};

TypeKind typeKindFromName(const QString& name);

struct VarDecl {
    QString name;
    SourcePos pos;
    TypeRef type;
    ExprPtr initializer; // var X: Integer = 5;
};

struct ConstDecl {
    QString name;
    SourcePos pos;
    TypeRef type; // typed constants act as initialised variables
    bool typed = false;
    ExprPtr value;
};

struct Param {
    QString name;
    SourcePos pos;
    TypeRef type;
    bool byReference = false; // var / out
};

struct Routine {
    QString name;
    SourcePos pos;
    bool isFunction = false;
    TypeRef resultType;
    std::vector<Param> params;
    std::vector<VarDecl> locals;
    std::vector<ConstDecl> consts;
    std::vector<StmtPtr> body;
    bool forwardOnly = false; // a forward declaration without a body
};

struct Program {
    std::vector<VarDecl> globals;
    std::vector<ConstDecl> consts;
    std::vector<Routine> routines;
    std::vector<StmtPtr> main;
    SourcePos mainPos;
};

} // namespace report::script
