#pragma once

#include "report/model/objects.h"
#include "report/script/script.h"

#include <QString>

#include <optional>
#include <vector>

namespace report {

class Aggregates;

// An expression compiled once for the labels of a run, or the error that kept it from compiling:
// the error is reported again on every evaluation, as a text parsed anew each time would.
struct CompiledExpression {
    QString source; // as written, before any rewriting
    ScriptExpression expression;
    std::optional<ScriptError> error;

    static CompiledExpression compile(const QString& source, const QString& rewritten,
                                      Script& script);
};

// A memo's text split into literal runs and [ ] expressions, the expressions compiled: a label
// prints it without splitting or parsing the text again. It remembers what it was made from,
// since an event may change the text, its delimiters or whether it holds expressions at all.
class CompiledText {
public:
    struct Part {
        QString literal;                        // a literal run
        std::optional<CompiledExpression> code; // an expression
    };

    static CompiledText compile(const MemoObject& memo, Script& script,
                                const Aggregates& aggregates);

    bool isFor(const MemoObject& memo) const {
        return memo.allowExpressions == m_allowExpressions && memo.text == m_text &&
               memo.expressionDelimiters == m_delimiters;
    }
    // False for a text printed as it stands.
    bool hasExpressions() const { return m_hasExpressions; }
    const std::vector<Part>& parts() const { return m_parts; }

private:
    QString m_text;
    QString m_delimiters;
    bool m_allowExpressions = false;
    bool m_hasExpressions = false;
    std::vector<Part> m_parts;
};

// "[,]" gives "[" and "]"; anything unusable gives the brackets.
std::pair<QString, QString> expressionDelimitersOf(const QString& delimiters);

} // namespace report
