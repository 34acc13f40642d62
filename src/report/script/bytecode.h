#pragma once

#include "report/script/ast.h"
#include "report/script/value.h"

#include <QHash>
#include <QString>

#include <vector>

// The compiled form: one flat instruction list per routine, run by the VM's loop with its own
// value and frame stacks, so a script can never drive the C++ stack.
namespace report::script {

enum class Op : quint8 {
    PushConst,   // a: constant
    PushNull,    //
    Pop,         //
    Dup,         //
    LoadLocal,   // a: slot
    StoreLocal,  // a: slot; converts to the slot's declared type
    LoadGlobal,  // a: slot
    StoreGlobal, // a: slot
    // Names left to the run: with-objects, then host objects, variables, constants.
    // a: base name, b: rest of the member path or -1, c: full dotted path.
    NameGet,         //
    NameSet,         // pops the value
    NameCall,        // d: argument count; pops the arguments
    LoadField,       // a: field reference
    LoadVariable,    // a: name (<Name>)
    GetProperty,     // a: path; pops the object
    SetProperty,     // a: path; pops the object, then the value
    CallMethod,      // a: path, d: argument count; pops the arguments, then the object
    Call,            // a: routine, d: argument count
    CallBuiltin,     // a: builtin, d: argument count
    Binary,          // a: BinaryOp
    Unary,           // a: UnaryOp
    Cast,            // a: CastKind
    Index,           // pops the index, then the base
    SetIndex,        // pops the index, the base, then the value; pushes the new base
    EmptySet,        //
    SetInclude,      // pops the element, then the set
    SetIncludeRange, // pops high, low, then the set
    InSet,           // pops the set, then the element
    InRange,         // pops high, low, then the element; pushes low <= element <= high
    Jump,            // a: target
    JumpIfFalse,     // a: target; pops a condition
    JumpIfTrue,      // a: target; pops a condition
    AndJump,         // a: target; jumps, keeping it, when the top is False
    OrJump,          // a: target; jumps, keeping it, when the top is True
    WithPush,        // pops an object
    WithPop,         //
    TryBegin,        // a: handler, b: 0 except / 1 finally
    TryEnd,          //
    ExceptEnd,       // leaves an except block
    FinallyNormal,   // enters a finally block without an exception
    FinallyEnd,      // leaves a finally block, raising again what brought it there
    DropState,       // leaves an except or finally block early (break, continue, exit)
    Raise,           // pops the message
    Reraise,         //
    Return,          //
};

enum class BinaryOp : quint8 {
    Add,
    Subtract,
    Multiply,
    Divide,
    IntDiv,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
};

enum class UnaryOp : quint8 { Negate, Plus, Not };

enum class CastKind : quint8 {
    Variant,
    String,
    Char,
    Boolean,
    Float,
    DateTime,
    Int64,
    Integer,  // 32 bits, signed
    Cardinal, // 32 bits, unsigned
    SmallInt,
    Word,
    ShortInt,
    Byte,
};

struct Instr {
    Op op = Op::PushNull;
    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
    qint32 d = 0;
    qint32 line = 0;
};

struct FieldRef {
    QString dataSet;
    QString field;
};

struct CompiledRoutine {
    QString name;
    bool isFunction = false;
    int paramCount = 0;
    std::vector<bool> byReference;    // per parameter
    std::vector<TypeKind> localTypes; // parameters first, then result, locals and temporaries
    std::vector<Value> localInit;     // initial values of the non-parameter slots
    int resultSlot = -1;
    std::vector<Instr> code;
    std::vector<Value> constants;
    std::vector<QString> names;
    std::vector<FieldRef> fields;
};

struct GlobalVar {
    QString name;
    TypeKind type = TypeKind::Variant;
    Value initial;
};

struct CompiledProgram {
    QHash<QString, Value> constants; // by lower-case name; folded into the code
    std::vector<GlobalVar> globals;
    std::vector<CompiledRoutine> routines;
    int mainRoutine = -1;
};

} // namespace report::script
