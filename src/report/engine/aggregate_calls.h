#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace report {

enum class AggregateKind { Sum, Count, Avg, Min, Max };

// Flags of an aggregate call's last argument.
enum AggregateFlag : int {
    AggregateCountInvisible = 1, // records whose band an event hid count too
    AggregateRunningTotal = 2,   // not reset when the band showing it is printed
};

// SUM(<DS."f">, MasterData1, 2) as written in a text's expression: what is summed, over which
// data band (empty: the one the text belongs to), the flags, and where the call stands.
struct AggregateCall {
    AggregateKind kind = AggregateKind::Sum;
    QString expression; // empty for COUNT
    QString band;
    int flags = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};

// The aggregate calls of an expression, outermost only, in order. MIN and MAX with two
// arguments are aggregates only when the second names a data band (`isDataBand`); otherwise
// they are the language's Min(a, b) and Max(a, b).
std::vector<AggregateCall> findAggregateCalls(QStringView expression,
                                              const std::function<bool(QStringView)>& isDataBand);

} // namespace report
