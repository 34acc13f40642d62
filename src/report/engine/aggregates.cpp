#include "report/engine/aggregates.h"

#include "report/engine/band_plan.h"
#include "report/engine/compiled_text.h"
#include "report/model/lookup.h"
#include "report/script/script.h"
#include "report/script/text_expressions.h"
#include "report/script/value_conversion.h"
#include "report/script/value_ops.h"

namespace report {

namespace {

const DataBandNode* nodeShowing(const std::vector<DataBandNode>& nodes, const Band* band) {
    for (const DataBandNode& node : nodes) {
        if (node.band == band || node.header == band || node.footer == band)
            return &node;
        for (const Band* b : node.groupHeaders)
            if (b == band)
                return &node;
        for (const Band* b : node.groupFooters)
            if (b == band)
                return &node;
        if (const DataBandNode* inner = nodeShowing(node.details, band))
            return inner;
    }
    return nullptr;
}

// A call without a band counts the data band the text's band belongs to, else the page's
// first master band.
const Band* defaultDataBand(const BandPlan& plan, const Band* shownOn) {
    if (const DataBandNode* node = nodeShowing(plan.masters, shownOn))
        return node->band;
    return plan.masters.empty() ? nullptr : plan.masters.front().band;
}

} // namespace

void Aggregates::prepare(ReportDefinition& definition, const ErrorSink& warn) {
    m_calls.clear();
    m_rewritten.clear();
    auto isDataBandName = [&](QStringView name) {
        const Band* band = findBand(definition, name.trimmed());
        return band && isDataBand(band->kind);
    };
    for (ReportPage& page : definition.pages) {
        const BandPlan plan = planBands(page);
        auto scanMemo = [&](MemoObject& memo, const Band* shownOn) {
            if (!memo.allowExpressions)
                return;
            const auto [open, close] = expressionDelimitersOf(memo.expressionDelimiters);
            for (const TextPart& part : splitTextExpressions(memo.text, open, close)) {
                if (!part.isExpression)
                    continue;
                const auto calls = findAggregateCalls(part.text, isDataBandName);
                if (calls.empty())
                    continue;
                QString text = part.text;
                for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
                    Running r;
                    r.call = *it;
                    r.shownOn = shownOn;
                    r.dataBand = it->band.isEmpty() ? defaultDataBand(plan, shownOn)
                                                    : findBand(definition, it->band);
                    if (!r.dataBand)
                        warn(memo.name, QStringLiteral("The aggregate has no data band to count; "
                                                       "it gives 0"));
                    reset(r);
                    const qint64 id = qint64(m_calls.size());
                    m_calls.push_back(std::move(r));
                    text.replace(it->start, it->length,
                                 QStringLiteral("Engine.%1(%2)").arg(methodName()).arg(id));
                }
                m_rewritten.insert({&memo, part.text}, text);
            }
        };
        for (Band& band : page.bands)
            for (ReportObject& object : band.objects)
                if (auto* memo = std::get_if<MemoObject>(&object))
                    scanMemo(*memo, &band);
        for (ReportObject& object : page.objects)
            if (auto* memo = std::get_if<MemoObject>(&object))
                scanMemo(*memo, nullptr);
    }
}

QString Aggregates::rewritten(const void* memo, const QString& expression) const {
    if (m_rewritten.isEmpty())
        return expression;
    return m_rewritten.value({memo, expression}, expression);
}

void Aggregates::reset(Running& r) {
    r.total = Value();
    r.extreme = Value();
    r.count = 0;
    r.valueCount = 0;
}

void Aggregates::resetAll() {
    for (Running& r : m_calls)
        reset(r);
}

void Aggregates::bandPrinted(const Band& band) {
    for (Running& r : m_calls)
        if (r.shownOn == &band && !(r.call.flags & AggregateRunningTotal))
            reset(r);
}

void Aggregates::accumulate(const Band& dataBand, bool shown, Script& script, ScriptHost& host,
                            const ErrorSink& error) {
    for (Running& r : m_calls) {
        if (r.dataBand != &dataBand || (!shown && !(r.call.flags & AggregateCountInvisible)))
            continue;
        ++r.count;
        if (r.call.kind == AggregateKind::Count)
            continue;
        const ScriptResult result = script.evaluate(r.call.expression, host);
        if (!result.ok()) {
            error(dataBand.name, result.error->text());
            continue;
        }
        Value v = result.value;
        if (v.isNull())
            continue;
        QString problem;
        const FormatSettings& settings = script.formatSettings();
        // Datasets often give numbers as texts ("12,50"): a sum adds them, it does not join them.
        const bool adds = r.call.kind == AggregateKind::Sum || r.call.kind == AggregateKind::Avg;
        if (adds && v.kind() == Value::Kind::String) {
            const auto number = valueToFloat(v, settings);
            if (!number) {
                error(dataBand.name,
                      QStringLiteral("Could not convert %1 to a number").arg(v.stringValue()));
                continue;
            }
            v = Value::number(*number);
        }
        if (adds) {
            Value sum;
            if (!script::applyBinary(script::BinaryOp::Add,
                                     r.valueCount == 0 ? Value::integer(0) : r.total, v, sum,
                                     problem, settings)) {
                error(dataBand.name, problem);
                continue;
            }
            r.total = std::move(sum);
        } else {
            int order = 0;
            if (r.valueCount > 0 &&
                !script::compareValues(v, r.extreme, true, order, problem, settings)) {
                error(dataBand.name, problem);
                continue;
            }
            const bool better = r.call.kind == AggregateKind::Min ? order < 0 : order > 0;
            if (r.valueCount == 0 || better)
                r.extreme = v;
        }
        ++r.valueCount;
    }
}

Value Aggregates::value(qint64 id) const {
    if (id < 0 || id >= qint64(m_calls.size()))
        return Value();
    const Running& r = m_calls[size_t(id)];
    switch (r.call.kind) {
    case AggregateKind::Count:
        return Value::integer(r.count);
    case AggregateKind::Sum:
        return r.valueCount == 0 ? Value::integer(0) : r.total;
    case AggregateKind::Avg: {
        if (r.valueCount == 0)
            return Value::integer(0);
        const double total = valueToFloat(r.total, FormatSettings()).value_or(0);
        return Value::number(total / double(r.valueCount));
    }
    case AggregateKind::Min:
    case AggregateKind::Max:
        return r.extreme;
    }
    return Value();
}

} // namespace report
