#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace report {

// A text's literal runs and its bracketed expressions: "Fiyat: [DataEtiket."fiyat"] TL".
struct TextPart {
    bool isExpression = false;
    QString text; // an expression without its delimiters
};

// Splits at the delimiters. Brackets nest ([Format('%d', [x])] is one expression), and quoted
// texts inside an expression ('...' and the "..." of a field reference) may hold delimiters.
// A delimiter without its partner, and an empty [], stay literal text. Adjacent literal runs are
// merged; an empty text gives no parts.
QList<TextPart> splitTextExpressions(QStringView text, QStringView open = u"[",
                                     QStringView close = u"]");

// The text with each expression replaced by what `evaluate` makes of it.
QString expandTextExpressions(QStringView text, QStringView open, QStringView close,
                              const std::function<QString(const QString& expression)>& evaluate);
inline QString
expandTextExpressions(QStringView text,
                      const std::function<QString(const QString& expression)>& evaluate) {
    return expandTextExpressions(text, u"[", u"]", evaluate);
}

} // namespace report
