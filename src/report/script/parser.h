#pragma once

#include "report/script/ast.h"
#include "report/script/lexer.h"
#include "report/script/token.h"

#include <QString>
#include <QStringView>

#include <deque>
#include <optional>

namespace report::script {

struct SyntaxError {
    int line = 0;
    int column = 0;
    QString message;
};

// A hostile file may nest parentheses or blocks without end; past this depth the parser gives a
// syntax error instead of recursing further.
inline constexpr int kMaxNestingDepth = 200;

// Recursive-descent parser for the Pascal subset. Stops at the first error. Tokens are read
// as the parser needs them, so a hostile text fails before it is all split up.
class Parser {
public:
    explicit Parser(QStringView source);

    std::optional<Program> parseProgram(SyntaxError& error);
    // A single expression and nothing after it, as memo texts hold inside [ ].
    ExprPtr parseStandaloneExpression(SyntaxError& error);

private:
    struct Failure {};

    const Token& current() { return tokenAt(m_pos); }
    const Token& lookahead(int offset = 1) { return tokenAt(m_pos + size_t(offset)); }
    const Token& tokenAt(size_t index);
    bool at(TokenKind kind) { return current().kind == kind; }
    bool accept(TokenKind kind);
    const Token& expect(TokenKind kind);
    [[noreturn]] void fail(const QString& message);
    [[noreturn]] void failAt(const Token& token, const QString& message);
    [[noreturn]] void failExpected(const QString& what);

    void enter();
    void leave() { --m_depth; }

    void parseVarSection(std::vector<VarDecl>& into);
    void parseConstSection(std::vector<ConstDecl>& into);
    void parseRoutine(Program& program, bool isFunction);
    void parseParams(Routine& routine);
    TypeRef parseType();
    std::vector<StmtPtr> parseStatementList(std::initializer_list<TokenKind> terminators);
    StmtPtr parseCompound();
    StmtPtr parseStatement();
    StmtPtr parseIf();
    StmtPtr parseCase();
    StmtPtr parseFor();
    StmtPtr parseWhile();
    StmtPtr parseRepeat();
    StmtPtr parseWith();
    StmtPtr parseTry();
    StmtPtr parseRaise();
    StmtPtr parseSimpleStatement();

    ExprPtr parseExpression();
    ExprPtr parseSimpleExpression();
    ExprPtr parseTerm();
    ExprPtr parseFactor();
    ExprPtr parseDesignator();
    ExprPtr parseSetLiteral();
    ExprPtr parseCaseLabel();
    std::vector<ExprPtr> parseArguments(TokenKind closing);

    ExprPtr finish(ExprPtr expr);
    StmtPtr finish(StmtPtr stmt);
    ExprPtr makeBinary(const Token& op, ExprPtr left, ExprPtr right);

    Lexer m_lexer;
    std::deque<Token> m_tokens; // a deque keeps references to read tokens valid
    bool m_ended = false;
    size_t m_pos = 0;
    int m_depth = 0;
    SyntaxError m_error;
};

} // namespace report::script
