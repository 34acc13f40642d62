#pragma once

#include <QString>
#include <QtGlobal>

namespace report::script {

enum class TokenKind : quint8 {
    EndOfText,
    Identifier,
    IntegerLiteral,
    FloatLiteral,
    StringLiteral,
    FieldReference,    // <DS."field">, or DS."field" without the angle brackets
    VariableReference, // <Name>: a report variable or an engine value such as <Page#>
    // Symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Assign,
    LeftParen,
    RightParen,
    LeftBracket,
    RightBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    Caret,
    At,
    // Reserved words
    And,
    Array,
    Begin,
    Case,
    Const,
    Div,
    Do,
    Downto,
    Else,
    End,
    Except,
    Finally,
    For,
    Function,
    If,
    In,
    Mod,
    Not,
    Of,
    Or,
    Procedure,
    Program,
    Raise,
    Record,
    Repeat,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Type,
    Until,
    Uses,
    Var,
    While,
    With,
    Xor,
};

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 1;
    int column = 1;
    // Identifier: as written; string literal: the decoded text; field reference: the dataset part;
    // variable reference: the name; numbers: the literal as written.
    QString text;
    QString field; // field reference: the field part, exactly as written
    qint64 integer = 0;
    double number = 0;
};

// How a token kind is named in "... expected" messages: ';', 'end', identifier...
QString describeTokenKind(TokenKind kind);

} // namespace report::script
