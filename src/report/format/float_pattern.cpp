#include "report/format/float_pattern.h"

#include "report/format/decimal_digits.h"
#include "report/format/number_text.h"

#include <cmath>
#include <string>
#include <vector>

namespace report {

namespace {

struct Token {
    enum class Kind { Literal, IntegerPlace, DecimalPoint, FractionPlace, Exponent };
    Kind kind;
    QString text;          // Literal: the text; Exponent: the 'E' or 'e' as written
    int index = 0;         // IntegerPlace, FractionPlace: position from the left
    bool plusSign = false; // Exponent: "E+"
    int minDigits = 0;     // Exponent

    static Token literal(const QString& text) { return {Kind::Literal, text, 0, false, 0}; }
    static Token place(Kind kind, int index) { return {kind, {}, index, false, 0}; }
    static Token exponent(QChar letter, bool plusSign, int minDigits) {
        return {Kind::Exponent, QString(letter), 0, plusSign, minDigits};
    }
};

struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    bool grouped = false;
    bool scientific = false;
};

// The digits one section shows, before they are laid into its tokens.
struct Rendering {
    std::string integer;
    std::string fraction; // already cut to the digits shown
    int exponent = 0;
    bool zero = true;
};

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

std::vector<QString> splitSections(const QString& pattern) {
    std::vector<QString> sections(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            if (sections.size() == 3)
                break;
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Section parseSection(const QString& text) {
    Section section;
    int firstIntegerZero = -1;
    int lastFractionZero = -1;
    bool seenPoint = false;
    const qsizetype n = text.size();
    auto addLiteral = [&](const QString& literal) {
        if (!section.tokens.empty() && section.tokens.back().kind == Token::Kind::Literal)
            section.tokens.back().text += literal;
        else
            section.tokens.push_back(Token::literal(literal));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (isQuote(c)) {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            addLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (!seenPoint) {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = section.integerPlaces;
                section.tokens.push_back(
                    Token::place(Token::Kind::IntegerPlace, section.integerPlaces++));
            } else {
                if (c == u'0')
                    lastFractionZero = section.fractionPlaces;
                section.tokens.push_back(
                    Token::place(Token::Kind::FractionPlace, section.fractionPlaces++));
            }
        } else if (c == u'.') {
            if (!seenPoint) {
                seenPoint = true;
                section.tokens.push_back(Token::place(Token::Kind::DecimalPoint, 0));
            }
        } else if (c == u',') {
            section.grouped = true;
        } else if ((c == u'E' || c == u'e') && !section.scientific && i + 1 < n &&
                   (text.at(i + 1) == u'+' || text.at(i + 1) == u'-')) {
            section.scientific = true;
            const bool plusSign = text.at(i + 1) == u'+';
            qsizetype end = i + 2;
            while (end < n && text.at(end) == u'0')
                ++end;
            const int zeros = int(end - (i + 2));
            section.tokens.push_back(Token::exponent(c, plusSign, qMin(zeros, 4)));
            i = end - 1;
        } else {
            addLiteral(QString(c));
        }
    }
    section.minIntegerDigits = firstIntegerZero < 0 ? 0 : section.integerPlaces - firstIntegerZero;
    section.minFractionDigits = lastFractionZero + 1;
    return section;
}

void cutTrailingZeros(std::string& fraction, int minDigits) {
    while (int(fraction.size()) > minDigits && fraction.back() == '0')
        fraction.pop_back();
}

Rendering render(const Section& section, double magnitude) {
    Rendering r;
    const DecimalDigits exact = DecimalDigits::fromDouble(magnitude);
    if (section.scientific) {
        const int significant = qMax(1, section.integerPlaces + section.fractionPlaces);
        const DecimalDigits d = exact.roundedToSignificant(significant);
        r.zero = d.isZero();
        if (!r.zero) {
            std::string all = d.digits();
            all.resize(std::size_t(significant), '0');
            const auto integerCount = std::size_t(section.integerPlaces);
            r.integer = all.substr(0, integerCount);
            r.fraction = all.substr(integerCount, std::size_t(section.fractionPlaces));
            r.exponent = d.exponent() - section.integerPlaces;
        }
    } else {
        const DecimalDigits d = exact.roundedToFraction(section.fractionPlaces);
        r.zero = d.isZero();
        r.integer = d.integerDigits();
        r.fraction = d.fractionDigits(section.fractionPlaces);
    }
    r.fraction.resize(std::size_t(section.fractionPlaces), '0');
    cutTrailingZeros(r.fraction, section.minFractionDigits);
    if (int(r.integer.size()) < section.minIntegerDigits)
        r.integer.insert(0, std::size_t(section.minIntegerDigits) - r.integer.size(), '0');
    return r;
}

QString layOut(const Section& section, const Rendering& r, const FormatSettings& settings) {
    QString out;
    const int count = int(r.integer.size());
    const QString& separator = settings.thousandSeparator;
    // Emits the integer digit with the given place value (0 = units).
    auto emitPlace = [&](int place) {
        out += QChar(r.integer[std::size_t(count - 1 - place)]);
        if (section.grouped && !section.scientific && place > 0 && place % 3 == 0)
            out += separator;
    };
    auto emitPlacesFrom = [&](int lowestPlace) {
        for (int place = count - 1; place >= lowestPlace; --place)
            emitPlace(place);
    };
    for (const Token& token : section.tokens) {
        switch (token.kind) {
        case Token::Kind::Literal:
            out += token.text;
            break;
        case Token::Kind::IntegerPlace: {
            const int place = section.integerPlaces - 1 - token.index;
            if (token.index == 0)
                emitPlacesFrom(place + 1); // digits beyond the placeholders
            if (place < count)
                emitPlace(place);
            break;
        }
        case Token::Kind::DecimalPoint:
            if (section.integerPlaces == 0)
                emitPlacesFrom(0);
            if (!r.fraction.empty())
                out += settings.decimalSeparator;
            break;
        case Token::Kind::FractionPlace:
            if (token.index < int(r.fraction.size()))
                out += QChar(r.fraction[std::size_t(token.index)]);
            break;
        case Token::Kind::Exponent: {
            out += token.text;
            if (r.exponent < 0)
                out += u'-';
            else if (token.plusSign)
                out += u'+';
            QString digits = QString::number(std::abs(r.exponent));
            if (digits.size() < token.minDigits)
                digits.prepend(QString(token.minDigits - digits.size(), u'0'));
            out += digits;
            break;
        }
        }
    }
    return out;
}

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString formatFloatPattern(const QString& pattern, double value, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::vector<QString> sections = splitSections(pattern);
    auto usable = [&](std::size_t index) {
        return index < sections.size() && !sections[index].isEmpty();
    };
    const std::size_t wanted = value > 0 ? 0 : value < 0 ? 1 : 2;
    const std::size_t chosen = usable(wanted) ? wanted : 0;
    if (sections[chosen].isEmpty())
        return floatToStr(value, settings);

    const Section section = parseSection(sections[chosen]);
    const Rendering rendering = render(section, std::fabs(value));
    if (rendering.zero) {
        const std::size_t zeroSection = usable(2) ? 2 : 0;
        if (zeroSection == chosen)
            return layOut(section, rendering, settings);
        if (sections[zeroSection].isEmpty())
            return floatToStr(0.0, settings);
        const Section zero = parseSection(sections[zeroSection]);
        return layOut(zero, render(zero, 0.0), settings);
    }
    const QString text = layOut(section, rendering, settings);
    return value < 0 && chosen == 0 ? u'-' + text : text;
}

} // namespace report
