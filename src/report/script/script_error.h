#pragma once

#include <QList>
#include <QString>

namespace report {

// A problem found in a script: a syntax error when compiling, or a run-time error of an event,
// the main block or an expression. Never thrown: the script API returns them.
struct ScriptError {
    enum class Kind { Syntax, Runtime };

    Kind kind = Kind::Runtime;
    // Where it happened: the procedure or function for run-time errors ("BarCode1OnBeforePrint",
    // "Main block"), "Expression '...'" for expressions; empty for syntax errors of the program.
    QString context;
    int line = 0;   // 1-based; 0 when unknown
    int column = 0; // syntax errors only
    QString message;

    // Syntax:  "Line 3, column 5: ';' expected" (prefixed by the context when there is one).
    // Runtime: "BarCode1OnBeforePrint: line 7: Division by zero" ("context: message" when the
    //          line is unknown).
    QString text() const;
};

using ScriptErrors = QList<ScriptError>;

} // namespace report
