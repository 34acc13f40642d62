#include "report/engine/aggregate_calls.h"

#include <optional>

namespace report {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

std::optional<AggregateKind> kindOf(QStringView name) {
    struct Entry {
        QStringView name;
        AggregateKind kind;
    };
    static constexpr Entry kNames[] = {{u"SUM", AggregateKind::Sum},
                                       {u"COUNT", AggregateKind::Count},
                                       {u"AVG", AggregateKind::Avg},
                                       {u"MIN", AggregateKind::Min},
                                       {u"MAX", AggregateKind::Max}};
    for (const Entry& e : kNames)
        if (name.compare(e.name, Qt::CaseInsensitive) == 0)
            return e.kind;
    return std::nullopt;
}

// From the index after a quote, the index after its closing partner (the end when missing).
qsizetype skipQuoted(QStringView text, qsizetype i, QChar quote) {
    const qsizetype end = text.indexOf(quote, i);
    return end < 0 ? text.size() : end + 1;
}

// The arguments between the '(' at `open` and its ')', split at top-level commas; the index
// after the ')' in `end`. Nothing when the parenthesis is not closed.
std::optional<std::vector<QString>> arguments(QStringView text, qsizetype open, qsizetype& end) {
    std::vector<QString> args;
    int depth = 0;
    qsizetype argStart = open + 1;
    for (qsizetype i = open; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(text, i + 1, c);
            continue;
        }
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (--depth == 0) {
                args.push_back(text.mid(argStart, i - argStart).trimmed().toString());
                end = i + 1;
                if (args.size() == 1 && args[0].isEmpty())
                    args.clear();
                return args;
            }
        } else if (c == u',' && depth == 1) {
            args.push_back(text.mid(argStart, i - argStart).trimmed().toString());
            argStart = i + 1;
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<AggregateCall> callFrom(AggregateKind kind, const std::vector<QString>& args,
                                      const std::function<bool(QStringView)>& isDataBand) {
    AggregateCall call;
    call.kind = kind;
    std::size_t next = 0;
    if (kind != AggregateKind::Count) {
        if (args.empty() || args[0].isEmpty())
            return std::nullopt;
        call.expression = args[next++];
    }
    if (next < args.size()) {
        if (!isDataBand(args[next]))
            return std::nullopt;
        call.band = args[next++];
    }
    if (next < args.size()) {
        bool ok = false;
        call.flags = args[next++].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (next < args.size())
        return std::nullopt;
    return call;
}

} // namespace

std::vector<AggregateCall> findAggregateCalls(QStringView text,
                                              const std::function<bool(QStringView)>& isDataBand) {
    std::vector<AggregateCall> calls;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(text, i + 1, c);
            continue;
        }
        if (!c.isLetter() || (i > 0 && (isNameChar(text[i - 1]) || text[i - 1] == u'.'))) {
            ++i;
            continue;
        }
        qsizetype nameEnd = i;
        while (nameEnd < text.size() && isNameChar(text[nameEnd]))
            ++nameEnd;
        const auto kind = kindOf(text.mid(i, nameEnd - i));
        qsizetype open = nameEnd;
        while (open < text.size() && text[open].isSpace())
            ++open;
        if (!kind || open >= text.size() || text[open] != u'(') {
            i = nameEnd;
            continue;
        }
        qsizetype end = 0;
        const auto args = arguments(text, open, end);
        if (!args)
            break;
        if (auto call = callFrom(*kind, *args, isDataBand)) {
            call->start = i;
            call->length = end - i;
            calls.push_back(std::move(*call));
            i = end;
        } else {
            i = nameEnd;
        }
    }
    return calls;
}

} // namespace report
