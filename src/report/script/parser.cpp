#include "report/script/parser.h"

#include <algorithm>
#include <utility>

namespace report::script {

namespace {

bool nameIs(const Token& token, const char* word) {
    return token.kind == TokenKind::Identifier &&
           token.text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

SourcePos posOf(const Token& token) {
    return {token.line, token.column};
}

ExprPtr makeExpr(ExprKind kind, const Token& at) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->pos = posOf(at);
    return expr;
}

StmtPtr makeStmt(StmtKind kind, const Token& at) {
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = kind;
    stmt->pos = posOf(at);
    return stmt;
}

bool isRelational(TokenKind kind) {
    switch (kind) {
    case TokenKind::Equal:
    case TokenKind::NotEqual:
    case TokenKind::Less:
    case TokenKind::Greater:
    case TokenKind::LessEqual:
    case TokenKind::GreaterEqual:
    case TokenKind::In:
        return true;
    default:
        return false;
    }
}

bool isAdditive(TokenKind kind) {
    return kind == TokenKind::Plus || kind == TokenKind::Minus || kind == TokenKind::Or ||
           kind == TokenKind::Xor;
}

bool isMultiplicative(TokenKind kind) {
    switch (kind) {
    case TokenKind::Star:
    case TokenKind::Slash:
    case TokenKind::Div:
    case TokenKind::Mod:
    case TokenKind::And:
    case TokenKind::Shl:
    case TokenKind::Shr:
        return true;
    default:
        return false;
    }
}

} // namespace

TypeKind typeKindFromName(const QString& name) {
    static const struct {
        const char* name;
        TypeKind kind;
    } kTypes[] = {
        {"string", TypeKind::String},      {"ansistring", TypeKind::String},
        {"widestring", TypeKind::String},  {"unicodestring", TypeKind::String},
        {"shortstring", TypeKind::String}, {"char", TypeKind::String},
        {"ansichar", TypeKind::String},    {"widechar", TypeKind::String},
        {"integer", TypeKind::Integer},    {"longint", TypeKind::Integer},
        {"cardinal", TypeKind::Integer},   {"longword", TypeKind::Integer},
        {"byte", TypeKind::Integer},       {"word", TypeKind::Integer},
        {"smallint", TypeKind::Integer},   {"shortint", TypeKind::Integer},
        {"int64", TypeKind::Integer},      {"uint64", TypeKind::Integer},
        {"boolean", TypeKind::Boolean},    {"bool", TypeKind::Boolean},
        {"extended", TypeKind::Float},     {"double", TypeKind::Float},
        {"real", TypeKind::Float},         {"single", TypeKind::Float},
        {"currency", TypeKind::Float},     {"tdatetime", TypeKind::DateTime},
        {"tdate", TypeKind::DateTime},     {"ttime", TypeKind::DateTime},
        {"variant", TypeKind::Variant},    {"olevariant", TypeKind::Variant},
    };
    for (const auto& type : kTypes)
        if (name.compare(QLatin1StringView(type.name), Qt::CaseInsensitive) == 0)
            return type.kind;
    // Any other type name is an object type of the host (TObject, a view class...).
    return TypeKind::Object;
}

Parser::Parser(QStringView source)
    : m_lexer(source) {}

const Token& Parser::tokenAt(size_t index) {
    while (m_tokens.size() <= index && !m_ended) {
        Token token;
        LexError error;
        if (!m_lexer.next(token, error)) {
            m_error = {error.line, error.column, error.message};
            throw Failure{};
        }
        m_ended = token.kind == TokenKind::EndOfText;
        m_tokens.push_back(std::move(token));
    }
    return m_tokens[std::min(index, m_tokens.size() - 1)];
}

bool Parser::accept(TokenKind kind) {
    if (!at(kind))
        return false;
    if (kind != TokenKind::EndOfText)
        ++m_pos;
    return true;
}

const Token& Parser::expect(TokenKind kind) {
    if (!at(kind))
        failExpected(describeTokenKind(kind));
    const Token& token = current();
    if (kind != TokenKind::EndOfText)
        ++m_pos;
    return token;
}

void Parser::fail(const QString& message) {
    failAt(current(), message);
}

void Parser::failAt(const Token& token, const QString& message) {
    m_error = {token.line, token.column, message};
    throw Failure{};
}

void Parser::failExpected(const QString& what) {
    fail(QStringLiteral("%1 expected").arg(what));
}

void Parser::enter() {
    if (++m_depth > kMaxNestingDepth)
        fail(QStringLiteral("Nesting too deep"));
}

ExprPtr Parser::finish(ExprPtr expr) {
    int depth = 0;
    for (const auto& arg : expr->args)
        depth = std::max(depth, arg->depth);
    expr->depth = depth + 1;
    if (expr->depth > kMaxNestingDepth)
        failAt(current(), QStringLiteral("Expression too complex"));
    return expr;
}

StmtPtr Parser::finish(StmtPtr stmt) {
    int depth = 0;
    for (const ExprPtr* e : {&stmt->target, &stmt->value, &stmt->cond, &stmt->limit})
        if (*e)
            depth = std::max(depth, (*e)->depth);
    for (const auto& e : stmt->objects)
        depth = std::max(depth, e->depth);
    for (const auto* list : {&stmt->body, &stmt->elseBody})
        for (const auto& s : *list)
            depth = std::max(depth, s->depth);
    for (const auto& branch : stmt->branches) {
        for (const auto& label : branch.labels)
            depth = std::max(depth, label->depth);
        if (branch.body)
            depth = std::max(depth, branch.body->depth);
    }
    stmt->depth = depth + 1;
    if (stmt->depth > kMaxNestingDepth)
        failAt(current(), QStringLiteral("Nesting too deep"));
    return stmt;
}

std::optional<Program> Parser::parseProgram(SyntaxError& error) {
    try {
        Program program;
        if (accept(TokenKind::Program)) {
            expect(TokenKind::Identifier);
            expect(TokenKind::Semicolon);
        }
        if (accept(TokenKind::Uses)) {
            do
                expect(TokenKind::Identifier);
            while (accept(TokenKind::Comma));
            expect(TokenKind::Semicolon);
        }
        for (;;) {
            if (accept(TokenKind::Var)) {
                parseVarSection(program.globals);
            } else if (accept(TokenKind::Const)) {
                parseConstSection(program.consts);
            } else if (at(TokenKind::Procedure) || at(TokenKind::Function)) {
                const bool isFunction = at(TokenKind::Function);
                accept(current().kind);
                parseRoutine(program, isFunction);
            } else if (at(TokenKind::Type)) {
                fail(QStringLiteral("Type declarations are not supported"));
            } else {
                break;
            }
        }
        if (at(TokenKind::Begin)) {
            program.mainPos = posOf(current());
            StmtPtr block = parseCompound();
            program.main = std::move(block->body);
            expect(TokenKind::Dot);
            // Text after the closing "end." is not part of the program.
            return program;
        }
        if (!at(TokenKind::EndOfText))
            failExpected(QStringLiteral("'begin'"));
        return program;
    } catch (const Failure&) {
        error = m_error;
        return std::nullopt;
    }
}

ExprPtr Parser::parseStandaloneExpression(SyntaxError& error) {
    try {
        ExprPtr expr = parseExpression();
        if (!at(TokenKind::EndOfText))
            fail(QStringLiteral("Unexpected %1").arg(describeTokenKind(current().kind)));
        return expr;
    } catch (const Failure&) {
        error = m_error;
        return nullptr;
    }
}

TypeRef Parser::parseType() {
    if (at(TokenKind::Array) || at(TokenKind::Record) || at(TokenKind::Caret))
        fail(QStringLiteral("Only simple types are supported here"));
    const Token& name = expect(TokenKind::Identifier);
    TypeRef type{typeKindFromName(name.text), name.text};
    if (type.kind == TypeKind::String && accept(TokenKind::LeftBracket)) {
        // string[20]: the length limit is of no concern to a dynamic string.
        parseExpression();
        expect(TokenKind::RightBracket);
    }
    return type;
}

void Parser::parseVarSection(std::vector<VarDecl>& into) {
    do {
        std::vector<VarDecl> group;
        do {
            const Token& name = expect(TokenKind::Identifier);
            group.push_back(VarDecl{name.text, posOf(name), {}, nullptr});
        } while (accept(TokenKind::Comma));
        expect(TokenKind::Colon);
        const TypeRef type = parseType();
        for (auto& decl : group)
            decl.type = type;
        if (accept(TokenKind::Equal)) {
            if (group.size() != 1)
                fail(QStringLiteral("Only one variable can be initialised at a time"));
            group.front().initializer = parseExpression();
        }
        expect(TokenKind::Semicolon);
        for (auto& decl : group)
            into.push_back(std::move(decl));
    } while (at(TokenKind::Identifier));
}

void Parser::parseConstSection(std::vector<ConstDecl>& into) {
    do {
        const Token& name = expect(TokenKind::Identifier);
        ConstDecl decl;
        decl.name = name.text;
        decl.pos = posOf(name);
        if (accept(TokenKind::Colon)) {
            decl.type = parseType();
            decl.typed = true;
        }
        expect(TokenKind::Equal);
        decl.value = parseExpression();
        expect(TokenKind::Semicolon);
        into.push_back(std::move(decl));
    } while (at(TokenKind::Identifier));
}

void Parser::parseParams(Routine& routine) {
    if (!accept(TokenKind::LeftParen))
        return;
    if (accept(TokenKind::RightParen))
        return;
    do {
        bool byReference = false;
        if (accept(TokenKind::Var)) {
            byReference = true;
        } else if (accept(TokenKind::Const)) {
        } else if (nameIs(current(), "out") && lookahead().kind == TokenKind::Identifier) {
            accept(TokenKind::Identifier);
            byReference = true;
        }
        std::vector<Param> group;
        do {
            const Token& name = expect(TokenKind::Identifier);
            group.push_back(Param{name.text, posOf(name), {}, byReference});
        } while (accept(TokenKind::Comma));
        TypeRef type;
        if (accept(TokenKind::Colon)) {
            if (accept(TokenKind::Array)) {
                // "array of const" and friends: the argument is passed as one value.
                expect(TokenKind::Of);
                if (!accept(TokenKind::Const))
                    parseType();
            } else {
                type = parseType();
            }
        }
        for (auto& param : group) {
            param.type = type;
            routine.params.push_back(std::move(param));
        }
    } while (accept(TokenKind::Semicolon));
    expect(TokenKind::RightParen);
}

void Parser::parseRoutine(Program& program, bool isFunction) {
    const Token& name = expect(TokenKind::Identifier);
    Routine routine;
    routine.name = name.text;
    routine.pos = posOf(name);
    routine.isFunction = isFunction;
    parseParams(routine);
    if (isFunction) {
        expect(TokenKind::Colon);
        routine.resultType = parseType();
    }
    expect(TokenKind::Semicolon);
    if (nameIs(current(), "forward")) {
        accept(TokenKind::Identifier);
        expect(TokenKind::Semicolon);
        routine.forwardOnly = true;
        program.routines.push_back(std::move(routine));
        return;
    }
    for (;;) {
        if (accept(TokenKind::Var))
            parseVarSection(routine.locals);
        else if (accept(TokenKind::Const))
            parseConstSection(routine.consts);
        else if (at(TokenKind::Procedure) || at(TokenKind::Function))
            fail(QStringLiteral("Nested procedures are not supported"));
        else
            break;
    }
    if (!at(TokenKind::Begin))
        failExpected(QStringLiteral("'begin'"));
    StmtPtr block = parseCompound();
    routine.body = std::move(block->body);
    expect(TokenKind::Semicolon);
    program.routines.push_back(std::move(routine));
}

std::vector<StmtPtr> Parser::parseStatementList(std::initializer_list<TokenKind> terminators) {
    std::vector<StmtPtr> list;
    auto atTerminator = [&] {
        return std::find(terminators.begin(), terminators.end(), current().kind) !=
               terminators.end();
    };
    for (;;) {
        if (atTerminator())
            return list;
        StmtPtr stmt = parseStatement();
        if (stmt->kind != StmtKind::Empty)
            list.push_back(std::move(stmt));
        if (accept(TokenKind::Semicolon))
            continue;
        if (atTerminator())
            return list;
        if (at(TokenKind::EndOfText))
            failExpected(describeTokenKind(*terminators.begin()));
        failExpected(describeTokenKind(TokenKind::Semicolon));
    }
}

StmtPtr Parser::parseCompound() {
    StmtPtr stmt = makeStmt(StmtKind::Compound, expect(TokenKind::Begin));
    stmt->body = parseStatementList({TokenKind::End});
    expect(TokenKind::End);
    return finish(std::move(stmt));
}

StmtPtr Parser::parseStatement() {
    enter();
    StmtPtr stmt;
    switch (current().kind) {
    case TokenKind::Begin:
        stmt = parseCompound();
        break;
    case TokenKind::If:
        stmt = parseIf();
        break;
    case TokenKind::Case:
        stmt = parseCase();
        break;
    case TokenKind::For:
        stmt = parseFor();
        break;
    case TokenKind::While:
        stmt = parseWhile();
        break;
    case TokenKind::Repeat:
        stmt = parseRepeat();
        break;
    case TokenKind::With:
        stmt = parseWith();
        break;
    case TokenKind::Try:
        stmt = parseTry();
        break;
    case TokenKind::Raise:
        stmt = parseRaise();
        break;
    case TokenKind::EndOfText:
    case TokenKind::Semicolon:
    case TokenKind::End:
    case TokenKind::Else:
    case TokenKind::Until:
    case TokenKind::Except:
    case TokenKind::Finally:
        stmt = makeStmt(StmtKind::Empty, current());
        break;
    default:
        stmt = parseSimpleStatement();
        break;
    }
    leave();
    return stmt;
}

StmtPtr Parser::parseIf() {
    StmtPtr stmt = makeStmt(StmtKind::If, expect(TokenKind::If));
    stmt->cond = parseExpression();
    expect(TokenKind::Then);
    stmt->body.push_back(parseStatement());
    if (accept(TokenKind::Else))
        stmt->elseBody.push_back(parseStatement());
    return finish(std::move(stmt));
}

ExprPtr Parser::parseCaseLabel() {
    ExprPtr low = parseExpression();
    if (!at(TokenKind::DotDot))
        return low;
    const Token& dots = expect(TokenKind::DotDot);
    ExprPtr range = makeExpr(ExprKind::Range, dots);
    range->pos = low->pos;
    range->args.push_back(std::move(low));
    range->args.push_back(parseExpression());
    return finish(std::move(range));
}

StmtPtr Parser::parseCase() {
    StmtPtr stmt = makeStmt(StmtKind::Case, expect(TokenKind::Case));
    stmt->cond = parseExpression();
    expect(TokenKind::Of);
    while (!at(TokenKind::Else) && !at(TokenKind::End)) {
        CaseBranch branch;
        do
            branch.labels.push_back(parseCaseLabel());
        while (accept(TokenKind::Comma));
        expect(TokenKind::Colon);
        branch.body = parseStatement();
        stmt->branches.push_back(std::move(branch));
        if (!accept(TokenKind::Semicolon))
            break;
    }
    if (accept(TokenKind::Else))
        stmt->elseBody = parseStatementList({TokenKind::End});
    expect(TokenKind::End);
    return finish(std::move(stmt));
}

StmtPtr Parser::parseFor() {
    StmtPtr stmt = makeStmt(StmtKind::For, expect(TokenKind::For));
    const Token& name = expect(TokenKind::Identifier);
    stmt->target = makeExpr(ExprKind::Name, name);
    stmt->target->name = name.text;
    expect(TokenKind::Assign);
    stmt->value = parseExpression();
    if (accept(TokenKind::Downto))
        stmt->downto = true;
    else
        expect(TokenKind::To);
    stmt->limit = parseExpression();
    expect(TokenKind::Do);
    stmt->body.push_back(parseStatement());
    return finish(std::move(stmt));
}

StmtPtr Parser::parseWhile() {
    StmtPtr stmt = makeStmt(StmtKind::While, expect(TokenKind::While));
    stmt->cond = parseExpression();
    expect(TokenKind::Do);
    stmt->body.push_back(parseStatement());
    return finish(std::move(stmt));
}

StmtPtr Parser::parseRepeat() {
    StmtPtr stmt = makeStmt(StmtKind::Repeat, expect(TokenKind::Repeat));
    stmt->body = parseStatementList({TokenKind::Until});
    expect(TokenKind::Until);
    stmt->cond = parseExpression();
    return finish(std::move(stmt));
}

StmtPtr Parser::parseWith() {
    StmtPtr stmt = makeStmt(StmtKind::With, expect(TokenKind::With));
    do
        stmt->objects.push_back(parseExpression());
    while (accept(TokenKind::Comma));
    expect(TokenKind::Do);
    stmt->body.push_back(parseStatement());
    return finish(std::move(stmt));
}

StmtPtr Parser::parseTry() {
    const Token& tryToken = expect(TokenKind::Try);
    std::vector<StmtPtr> body = parseStatementList({TokenKind::Except, TokenKind::Finally});
    StmtPtr stmt;
    if (accept(TokenKind::Except)) {
        stmt = makeStmt(StmtKind::TryExcept, tryToken);
        if (nameIs(current(), "on"))
            fail(QStringLiteral("'on' handlers are not supported; use ExceptionMessage"));
        stmt->elseBody = parseStatementList({TokenKind::End});
    } else if (accept(TokenKind::Finally)) {
        stmt = makeStmt(StmtKind::TryFinally, tryToken);
        stmt->elseBody = parseStatementList({TokenKind::End});
    } else {
        failExpected(QStringLiteral("'except' or 'finally'"));
    }
    stmt->body = std::move(body);
    expect(TokenKind::End);
    return finish(std::move(stmt));
}

StmtPtr Parser::parseRaise() {
    StmtPtr stmt = makeStmt(StmtKind::Raise, expect(TokenKind::Raise));
    if (!at(TokenKind::Semicolon) && !at(TokenKind::End) && !at(TokenKind::Else) &&
        !at(TokenKind::Until) && !at(TokenKind::Except) && !at(TokenKind::Finally))
        stmt->value = parseExpression();
    return finish(std::move(stmt));
}

StmtPtr Parser::parseSimpleStatement() {
    const Token& first = current();
    if (first.kind == TokenKind::Identifier && lookahead().kind != TokenKind::Assign &&
        lookahead().kind != TokenKind::Dot && lookahead().kind != TokenKind::LeftBracket) {
        if (nameIs(first, "break") || nameIs(first, "continue")) {
            StmtPtr stmt =
                makeStmt(nameIs(first, "break") ? StmtKind::Break : StmtKind::Continue, first);
            accept(TokenKind::Identifier);
            return finish(std::move(stmt));
        }
        if (nameIs(first, "exit")) {
            StmtPtr stmt = makeStmt(StmtKind::Exit, first);
            accept(TokenKind::Identifier);
            if (accept(TokenKind::LeftParen)) {
                if (!at(TokenKind::RightParen))
                    stmt->value = parseExpression();
                expect(TokenKind::RightParen);
            }
            return finish(std::move(stmt));
        }
    }
    if (first.kind != TokenKind::Identifier && first.kind != TokenKind::LeftParen)
        fail(QStringLiteral("Statement expected"));
    ExprPtr target = parseDesignator();
    if (at(TokenKind::Assign)) {
        StmtPtr stmt = makeStmt(StmtKind::Assign, first);
        stmt->pos = posOf(current());
        accept(TokenKind::Assign);
        stmt->target = std::move(target);
        stmt->value = parseExpression();
        return finish(std::move(stmt));
    }
    if (at(TokenKind::Equal))
        failExpected(describeTokenKind(TokenKind::Assign));
    StmtPtr stmt = makeStmt(StmtKind::Call, first);
    stmt->value = std::move(target);
    return finish(std::move(stmt));
}

ExprPtr Parser::makeBinary(const Token& op, ExprPtr left, ExprPtr right) {
    ExprPtr expr = makeExpr(ExprKind::Binary, op);
    expr->op = op.kind;
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return finish(std::move(expr));
}

ExprPtr Parser::parseExpression() {
    enter();
    ExprPtr left = parseSimpleExpression();
    if (isRelational(current().kind)) {
        const Token& op = current();
        accept(op.kind);
        left = makeBinary(op, std::move(left), parseSimpleExpression());
    }
    leave();
    return left;
}

ExprPtr Parser::parseSimpleExpression() {
    ExprPtr left = parseTerm();
    while (isAdditive(current().kind)) {
        const Token& op = current();
        accept(op.kind);
        left = makeBinary(op, std::move(left), parseTerm());
    }
    return left;
}

ExprPtr Parser::parseTerm() {
    ExprPtr left = parseFactor();
    while (isMultiplicative(current().kind)) {
        const Token& op = current();
        accept(op.kind);
        left = makeBinary(op, std::move(left), parseFactor());
    }
    return left;
}

ExprPtr Parser::parseFactor() {
    enter();
    const Token& token = current();
    ExprPtr expr;
    switch (token.kind) {
    case TokenKind::IntegerLiteral:
        expr = makeExpr(ExprKind::Literal, token);
        expr->literal = Value::integer(token.integer);
        accept(token.kind);
        break;
    case TokenKind::FloatLiteral:
        expr = makeExpr(ExprKind::Literal, token);
        expr->literal = Value::number(token.number);
        accept(token.kind);
        break;
    case TokenKind::StringLiteral:
        expr = makeExpr(ExprKind::Literal, token);
        expr->literal = Value::string(token.text);
        accept(token.kind);
        break;
    case TokenKind::FieldReference:
        expr = makeExpr(ExprKind::FieldRef, token);
        expr->name = token.text;
        expr->field = token.field;
        accept(token.kind);
        break;
    case TokenKind::VariableReference:
        expr = makeExpr(ExprKind::VariableRef, token);
        expr->name = token.text;
        accept(token.kind);
        break;
    case TokenKind::Not:
    case TokenKind::Minus:
    case TokenKind::Plus: {
        accept(token.kind);
        expr = makeExpr(ExprKind::Unary, token);
        expr->op = token.kind;
        expr->args.push_back(parseFactor());
        expr = finish(std::move(expr));
        break;
    }
    case TokenKind::LeftBracket:
        expr = parseSetLiteral();
        break;
    case TokenKind::Identifier:
    case TokenKind::LeftParen:
        expr = parseDesignator();
        break;
    case TokenKind::At:
    case TokenKind::Caret:
        fail(QStringLiteral("Pointers are not supported"));
    default:
        failExpected(QStringLiteral("Expression"));
    }
    leave();
    return expr;
}

ExprPtr Parser::parseSetLiteral() {
    ExprPtr set = makeExpr(ExprKind::SetLiteral, expect(TokenKind::LeftBracket));
    if (!at(TokenKind::RightBracket)) {
        do
            set->args.push_back(parseCaseLabel());
        while (accept(TokenKind::Comma));
    }
    expect(TokenKind::RightBracket);
    return finish(std::move(set));
}

std::vector<ExprPtr> Parser::parseArguments(TokenKind closing) {
    std::vector<ExprPtr> args;
    if (at(closing))
        return args;
    do
        args.push_back(parseExpression());
    while (accept(TokenKind::Comma));
    return args;
}

// A name or a parenthesised expression, followed by .member, (arguments) and [index] parts.
ExprPtr Parser::parseDesignator() {
    ExprPtr expr;
    if (at(TokenKind::LeftParen)) {
        accept(TokenKind::LeftParen);
        expr = parseExpression();
        expect(TokenKind::RightParen);
    } else {
        const Token& name = expect(TokenKind::Identifier);
        expr = makeExpr(ExprKind::Name, name);
        expr->name = name.text;
    }
    for (;;) {
        if (at(TokenKind::Dot)) {
            accept(TokenKind::Dot);
            const Token& member = current();
            // Members may bear reserved words' names (Engine.Stop is fine, but so is X.Type).
            if (member.kind == TokenKind::Identifier ||
                (member.kind >= TokenKind::And && member.kind <= TokenKind::Xor)) {
                accept(member.kind);
            } else {
                failExpected(describeTokenKind(TokenKind::Identifier));
            }
            ExprPtr access = makeExpr(ExprKind::Member, member);
            access->name = member.text;
            access->args.push_back(std::move(expr));
            expr = finish(std::move(access));
        } else if (at(TokenKind::LeftParen)) {
            const Token& paren = current();
            ExprPtr call;
            if (expr->kind == ExprKind::Name) {
                call = makeExpr(ExprKind::Call, paren);
                call->pos = expr->pos;
                call->name = expr->name;
            } else if (expr->kind == ExprKind::Member) {
                call = makeExpr(ExprKind::MethodCall, paren);
                call->pos = expr->pos;
                call->name = expr->name;
                call->args.push_back(std::move(expr->args.front()));
            } else {
                fail(QStringLiteral("Only procedures and methods can be called"));
            }
            accept(TokenKind::LeftParen);
            enter();
            for (auto& arg : parseArguments(TokenKind::RightParen))
                call->args.push_back(std::move(arg));
            leave();
            expect(TokenKind::RightParen);
            expr = finish(std::move(call));
        } else if (at(TokenKind::LeftBracket)) {
            ExprPtr index = makeExpr(ExprKind::Index, current());
            accept(TokenKind::LeftBracket);
            index->args.push_back(std::move(expr));
            enter();
            for (auto& arg : parseArguments(TokenKind::RightBracket))
                index->args.push_back(std::move(arg));
            leave();
            if (index->args.size() < 2)
                failExpected(QStringLiteral("Expression"));
            expect(TokenKind::RightBracket);
            expr = finish(std::move(index));
        } else {
            return expr;
        }
    }
}

} // namespace report::script
