#include "report/preview/page_ranges.h"

#include <QRegularExpression>

#include <numeric>
#include <set>

namespace report {

std::vector<int> allPages(int pageCount) {
    std::vector<int> pages(std::max(0, pageCount));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

std::optional<std::vector<int>> parsePageRanges(const QString& text, int pageCount) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression range(
        QStringLiteral(R"(^\s*(\d{1,9})\s*(?:-\s*(\d{1,9})\s*)?$)"));
    std::set<int> pages;
    for (const QString& part : text.split(separators)) {
        const auto match = range.match(part);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        if (first < 1 || last < first || last > pageCount) {
            return std::nullopt;
        }
        for (int page = first; page <= last; ++page) {
            pages.insert(page - 1);
        }
    }
    return std::vector<int>(pages.begin(), pages.end());
}

} // namespace report
