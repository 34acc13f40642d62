#include "report/engine/compiled_text.h"

#include "report/engine/aggregates.h"
#include "report/script/text_expressions.h"

namespace report {

std::pair<QString, QString> expressionDelimitersOf(const QString& delimiters) {
    const qsizetype comma = delimiters.indexOf(u',');
    if (comma > 0 && comma + 1 < delimiters.size())
        return {delimiters.left(comma), delimiters.mid(comma + 1)};
    return {QStringLiteral("["), QStringLiteral("]")};
}

CompiledExpression CompiledExpression::compile(const QString& source, const QString& rewritten,
                                               Script& script) {
    CompiledExpression compiled;
    compiled.source = source;
    ScriptError error;
    // Through the script's own cache: the next run of the same template compiles nothing.
    compiled.expression = script.expression(rewritten, &error);
    if (!compiled.expression.isValid())
        compiled.error = std::move(error);
    return compiled;
}

CompiledText CompiledText::compile(const MemoObject& memo, Script& script,
                                   const Aggregates& aggregates) {
    CompiledText compiled;
    compiled.m_text = memo.text;
    compiled.m_delimiters = memo.expressionDelimiters;
    compiled.m_allowExpressions = memo.allowExpressions;
    if (!memo.allowExpressions)
        return compiled;
    const auto [open, close] = expressionDelimitersOf(memo.expressionDelimiters);
    if (!memo.text.contains(open))
        return compiled;
    for (TextPart& part : splitTextExpressions(memo.text, open, close)) {
        Part p;
        if (part.isExpression) {
            p.code = CompiledExpression::compile(part.text, aggregates.rewritten(&memo, part.text),
                                                 script);
            compiled.m_hasExpressions = true;
        } else {
            p.literal = std::move(part.text);
        }
        compiled.m_parts.push_back(std::move(p));
    }
    return compiled;
}

} // namespace report
