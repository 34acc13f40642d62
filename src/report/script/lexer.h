#pragma once

#include "report/script/token.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace report::script {

struct LexError {
    int line = 0;
    int column = 0;
    QString message;
};

// Splits source text into tokens. Keywords and identifiers are matched without regard to letter
// case; positions are 1-based lines and columns (UTF-16 code units).
class Lexer {
public:
    explicit Lexer(QStringView source);

    // The next token (EndOfText at the end, again and again); false with `error` filled when the
    // text cannot be split there.
    bool next(Token& token, LexError& error);

private:
    bool skipBlanksAndComments(LexError& error);
    bool readNumber(Token& token, LexError& error);
    bool readString(Token& token, LexError& error);
    bool readAngleReference(Token& token);
    bool readBareFieldReference(Token& token);
    void readIdentifier(Token& token);

    QChar peek(qsizetype offset = 0) const;
    void advance(qsizetype count = 1);

    QStringView m_source;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

bool isIdentifierStart(QChar c);
bool isIdentifierPart(QChar c);

} // namespace report::script
