#pragma once

#include "report/engine/aggregate_calls.h"
#include "report/model/report_definition.h"
#include "report/script/value.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <functional>
#include <vector>

namespace report {

class Script;
class ScriptHost;

// The aggregates (SUM, COUNT, AVG, MIN, MAX) of a run's texts. Each call in a text is rewritten
// to read its own running value, which its data band feeds with every record it prints and
// which is reset after the band showing the text has printed, unless it is a running total.
class Aggregates {
public:
    using ErrorSink = std::function<void(const QString& source, const QString& message)>;

    // Finds the calls in the memo texts of the working copy. `warn` hears of calls that name
    // no data band and whose text lies on no data band's header or footer either.
    void prepare(ReportDefinition& definition, const ErrorSink& warn);
    bool isEmpty() const { return m_calls.empty(); }

    // The expression as a memo's text holds it, with its aggregate calls rewritten.
    QString rewritten(const void* memo, const QString& expression) const;

    // A data band's record: its band printed, or hidden by its event when `shown` is false.
    void accumulate(const Band& dataBand, bool shown, Script& script, ScriptHost& host,
                    const ErrorSink& error);
    // The band that shows aggregates has printed: start them again.
    void bandPrinted(const Band& band);
    // A new pass starts from nothing.
    void resetAll();

    Value value(qint64 id) const;

    // The name of the engine method the rewritten expressions call.
    static QString methodName() { return QStringLiteral("AggregateValue"); }

private:
    struct Running {
        AggregateCall call;
        const Band* dataBand = nullptr;
        const Band* shownOn = nullptr; // null: an object on the page
        Value total;
        Value extreme;
        qint64 count = 0;
        qint64 valueCount = 0;
    };
    void reset(Running& r);

    std::vector<Running> m_calls;
    QHash<QPair<const void*, QString>, QString> m_rewritten;
};

} // namespace report
