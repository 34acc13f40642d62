#include "report/barcode/gs1_elements.h"

#include "report/barcode/code128.h"

namespace report {

namespace {

// AIs whose values have a length fixed by the GS1 standard, by their first two digits:
// no separator follows them.
bool hasPredefinedLength(QStringView ai) {
    static constexpr const char16_t* fixed[] = {
        u"00", u"01", u"02", u"03", u"04", u"11", u"12", u"13", u"14", u"15", u"16",
        u"17", u"18", u"19", u"20", u"31", u"32", u"33", u"34", u"35", u"36", u"41"};
    const QStringView head = ai.left(2);
    for (const char16_t* f : fixed) {
        if (head == QStringView(f))
            return true;
    }
    return false;
}

} // namespace

Gs1Brackets gs1Brackets(QStringView data) {
    if (data.isEmpty())
        return Gs1Brackets::None;
    const QChar open = data.front();
    if (open != u'[' && open != u'(')
        return Gs1Brackets::None;
    const QChar close = open == u'[' ? u']' : u')';
    qsizetype digits = 0;
    while (1 + digits < data.size() && data[1 + digits].isDigit() &&
           data[1 + digits].unicode() < 128)
        ++digits;
    if (digits < 2 || digits > 4 || 1 + digits >= data.size() || data[1 + digits] != close)
        return Gs1Brackets::None;
    return open == u'[' ? Gs1Brackets::Square : Gs1Brackets::Round;
}

std::vector<int> gs1Code128Data(QStringView data, Gs1Brackets brackets) {
    const QChar open = brackets == Gs1Brackets::Round ? u'(' : u'[';
    const QChar close = brackets == Gs1Brackets::Round ? u')' : u']';
    std::vector<int> out{code128Fnc1};
    qsizetype pos = 0;
    while (pos < data.size()) {
        if (data[pos] != open)
            break;
        const qsizetype aiEnd = data.indexOf(close, pos + 1);
        if (aiEnd < 0)
            break;
        const QStringView ai = data.mid(pos + 1, aiEnd - pos - 1);
        qsizetype valueEnd = data.indexOf(open, aiEnd + 1);
        if (valueEnd < 0)
            valueEnd = data.size();
        for (QChar c : ai)
            out.push_back(c.unicode());
        for (QChar c : data.mid(aiEnd + 1, valueEnd - aiEnd - 1))
            out.push_back(c.unicode());
        pos = valueEnd;
        if (pos < data.size() && !hasPredefinedLength(ai))
            out.push_back(code128Fnc1);
    }
    return out;
}

} // namespace report
