#include "report/barcode/code128.h"

#include <array>
#include <limits>
#include <optional>

namespace report {

namespace {

// Bar/space widths of symbol values 0..106; the stop pattern carries its final bar.
constexpr std::array<const char*, 107> patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int shiftValue = 98;
constexpr int codeC = 99;
constexpr int codeBFromAOrC = 100;
constexpr int codeAFromBOrC = 101;
constexpr int fnc4InA = 101;
constexpr int fnc4InB = 100;
constexpr int fnc1Value = 102;
constexpr int startA = 103;
constexpr int stopValue = 106;

enum Set { A = 0, B = 1, C = 2 };
constexpr int setCount = 3;

bool inSet(int set, int c) {
    if (set == A)
        return c >= 0 && c <= 95;
    if (set == B)
        return c >= 32 && c <= 127;
    return false;
}

int valueIn(int set, int c) {
    if (set == A)
        return c >= 32 ? c - 32 : c + 64;
    return c - 32;
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// How one step of the encoding moved: what it consumed and what it wrote.
enum class Step { None, Start, Switch, Plain, Shift };

struct Node {
    int cost = std::numeric_limits<int>::max();
    Step step = Step::None;
    int fromPos = 0;
    int fromSet = 0;
};

// Symbols needed to write data[pos] in `set` without leaving it, or nothing when it cannot.
std::optional<int> plainCost(const std::vector<int>& data, std::size_t pos, int set) {
    const int c = data[pos];
    if (c == code128Fnc1)
        return 1;
    if (set == C)
        return std::nullopt; // digit pairs are handled by the caller
    if (inSet(set, c))
        return 1;
    if (c >= 128 && inSet(set, c - 128))
        return 2; // FNC4 + the character's lower half
    return std::nullopt;
}

QString describe(int c) {
    if (c < 32 || c == 127)
        return QStringLiteral("control character 0x%1").arg(c, 2, 16, QLatin1Char('0'));
    return QStringLiteral("'%1'").arg(QChar(c));
}

// A forced set that cannot take the data: say why, in terms of the data.
QString forcedSetError(const std::vector<int>& data, int set) {
    if (set == C) {
        int run = 0;
        for (std::size_t i = 0; i <= data.size(); ++i) {
            const bool digit = i < data.size() && isDigit(data[i]);
            if (digit) {
                ++run;
                continue;
            }
            if (run % 2 != 0)
                return QStringLiteral("Code 128 set C needs an even number of digits, got %1")
                    .arg(run);
            run = 0;
            if (i < data.size() && data[i] != code128Fnc1)
                return QStringLiteral("Code 128 set C takes digits only, found %1")
                    .arg(describe(data[i]));
        }
        return {};
    }
    for (int c : data) {
        if (c == code128Fnc1 || inSet(set, c) || (c >= 128 && inSet(set, c - 128)))
            continue;
        if (set == A && c >= 'a' && c <= 'z')
            return QStringLiteral("Code 128 set A has no lower-case letters, found %1")
                .arg(describe(c));
        return QStringLiteral("Code 128 set %1 cannot encode %2")
            .arg(set == A ? QLatin1Char('A') : QLatin1Char('B'))
            .arg(describe(c));
    }
    return {};
}

void relax(Node& to, int cost, Step step, int fromPos, int fromSet) {
    if (cost < to.cost)
        to = Node{cost, step, fromPos, fromSet};
}

int switchValue(int to) {
    if (to == A)
        return codeAFromBOrC;
    if (to == B)
        return codeBFromAOrC;
    return codeC;
}

void writePlain(std::vector<int>& out, const std::vector<int>& data, int pos, int set) {
    const int c = data[static_cast<std::size_t>(pos)];
    if (c == code128Fnc1) {
        out.push_back(fnc1Value);
    } else if (set == C) {
        out.push_back((c - '0') * 10 + (data[static_cast<std::size_t>(pos) + 1] - '0'));
    } else if (c >= 128) {
        out.push_back(set == A ? fnc4InA : fnc4InB);
        out.push_back(valueIn(set, c - 128));
    } else {
        out.push_back(valueIn(set, c));
    }
}

} // namespace

Code128Codes encodeCode128(const std::vector<int>& data, Code128Set forced) {
    for (int c : data) {
        if (c != code128Fnc1 && (c < 0 || c > 255))
            return {{},
                    QStringLiteral("Code 128 cannot encode the character U+%1")
                        .arg(c, 4, 16, QLatin1Char('0'))
                        .toUpper()};
    }
    std::array<bool, setCount> allowed{true, true, true};
    if (forced != Code128Set::Auto) {
        const int only = forced == Code128Set::A ? A : forced == Code128Set::B ? B : C;
        if (QString error = forcedSetError(data, only); !error.isEmpty())
            return {{}, error};
        allowed = {only == A, only == B, only == C};
    }
    const bool mayShift = forced == Code128Set::Auto;

    // Shortest path over (position, current set). `arrive` is the state after writing the data
    // before a position; `ready` allows one code set switch there (two in a row never pay).
    const std::size_t n = data.size();
    std::vector<std::array<Node, setCount>> arrive(n + 1);
    std::vector<std::array<Node, setCount>> ready(n + 1);
    for (int s = 0; s < setCount; ++s) {
        if (allowed[s])
            arrive[0][s] = Node{1, Step::Start, 0, s};
    }
    for (std::size_t pos = 0; pos <= n; ++pos) {
        for (int to = 0; to < setCount; ++to) {
            if (arrive[pos][to].step != Step::None)
                ready[pos][to] = Node{arrive[pos][to].cost, Step::None, static_cast<int>(pos), to};
            for (int from = 0; from < setCount; ++from) {
                if (from != to && allowed[to] && arrive[pos][from].step != Step::None)
                    relax(ready[pos][to], arrive[pos][from].cost + 1, Step::Switch,
                          static_cast<int>(pos), from);
            }
        }
        if (pos == n)
            break;
        for (int s = 0; s < setCount; ++s) {
            const Node& here = ready[pos][s];
            if (here.cost == std::numeric_limits<int>::max())
                continue;
            const int at = static_cast<int>(pos);
            if (s == C && pos + 1 < n && isDigit(data[pos]) && isDigit(data[pos + 1]))
                relax(arrive[pos + 2][s], here.cost + 1, Step::Plain, at, s);
            if (auto c = plainCost(data, pos, s))
                relax(arrive[pos + 1][s], here.cost + *c, Step::Plain, at, s);
            else if (mayShift && s != C && data[pos] >= 0 && data[pos] < 128 &&
                     inSet(1 - s, data[pos]))
                relax(arrive[pos + 1][s], here.cost + 2, Step::Shift, at, s);
        }
    }

    int endSet = -1;
    for (int s = 0; s < setCount; ++s) {
        if (arrive[n][s].step != Step::None &&
            (endSet < 0 || arrive[n][s].cost < arrive[n][endSet].cost))
            endSet = s;
    }
    if (endSet < 0) // only reachable through a forced set, whose check above explains it
        return {{}, QStringLiteral("Code 128 cannot encode this data")};

    // Walk back to the start, then write the steps forwards.
    struct Taken {
        Step step;
        int pos;
        int set;
    };
    std::vector<Taken> path;
    int pos = static_cast<int>(n);
    int set = endSet;
    while (true) {
        const Node& node = arrive[static_cast<std::size_t>(pos)][set];
        path.push_back({node.step, node.fromPos, set});
        if (node.step == Step::Start)
            break;
        pos = node.fromPos;
        const Node& before = ready[static_cast<std::size_t>(pos)][set];
        if (before.step == Step::Switch) {
            path.push_back({Step::Switch, pos, set});
            set = before.fromSet;
        }
    }

    std::vector<int> values;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        switch (it->step) {
        case Step::Start:
            values.push_back(startA + it->set);
            break;
        case Step::Switch:
            values.push_back(switchValue(it->set));
            break;
        case Step::Plain:
            writePlain(values, data, it->pos, it->set);
            break;
        case Step::Shift:
            values.push_back(shiftValue);
            values.push_back(valueIn(1 - it->set, data[static_cast<std::size_t>(it->pos)]));
            break;
        case Step::None:
            break;
        }
    }
    int sum = values.front();
    for (std::size_t i = 1; i < values.size(); ++i)
        sum += static_cast<int>(i) * values[i];
    values.push_back(sum % 103);
    values.push_back(stopValue);
    return {values, {}};
}

std::vector<int> code128Widths(const std::vector<int>& values) {
    std::vector<int> widths;
    widths.reserve(values.size() * 6 + 1);
    for (int v : values) {
        for (const char* w = patterns[static_cast<std::size_t>(v)]; *w; ++w)
            widths.push_back(*w - '0');
    }
    return widths;
}

BarcodeSymbol code128Symbol(const std::vector<int>& values, const QString& humanReadable) {
    constexpr double nominalBarHeight = 50; // only the proportions of guard bars use it
    BarcodeSymbol symbol;
    symbol.layout = BarcodeLayout::Linear;
    symbol.height = nominalBarHeight;
    symbol.humanReadable = humanReadable;
    int x = 0;
    bool bar = true;
    for (int w : code128Widths(values)) {
        if (bar)
            symbol.rects.push_back({double(x), 0, double(w), nominalBarHeight});
        x += w;
        bar = !bar;
    }
    symbol.width = x;
    if (!humanReadable.isEmpty())
        symbol.texts.push_back({x / 2.0, BarcodeText::Align::Centre, 1.0, humanReadable});
    return symbol;
}

} // namespace report
