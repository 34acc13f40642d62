#include "report/preview/text_search.h"

#include "report/preview/preview_document.h"

#include <QStringList>

#include <algorithm>

namespace report {
namespace {

// Sorted top to bottom, then gathered into lines (middles within half a line height of the
// line's first piece) that read left to right.
std::vector<PageText> inReadingOrder(std::vector<PageText> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const PageText& a, const PageText& b) {
        return a.rectMm.center().y() < b.rectMm.center().y();
    });
    auto lineStart = texts.begin();
    while (lineStart != texts.end()) {
        const double middle = lineStart->rectMm.center().y();
        const double tolerance = lineStart->rectMm.height() / 2;
        auto lineEnd = std::find_if(lineStart, texts.end(), [&](const PageText& piece) {
            return piece.rectMm.center().y() - middle > tolerance;
        });
        std::stable_sort(lineStart, lineEnd, [](const PageText& a, const PageText& b) {
            return a.rectMm.left() < b.rectMm.left();
        });
        lineStart = lineEnd;
    }
    return texts;
}

} // namespace

QString foldForSearch(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        switch (c.unicode()) {
        case 0x0130: // İ
        case 0x0131: // ı
        case u'I':
            c = QLatin1Char('i');
            break;
        default:
            break;
        }
    }
    return folded.toCaseFolded();
}

std::vector<SearchHit> findText(const PreviewDocument& document, const QString& needle,
                                bool matchCase) {
    std::vector<SearchHit> hits;
    if (needle.isEmpty()) {
        return hits;
    }
    const QString wanted = matchCase ? needle : foldForSearch(needle);
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const PageText& piece : inReadingOrder(document.pageTexts(page))) {
            const QString text = matchCase ? piece.text : foldForSearch(piece.text);
            if (text.contains(wanted)) {
                hits.push_back({page, piece.rectMm});
            }
        }
    }
    return hits;
}

int nextHit(const std::vector<SearchHit>& hits, int current, int page, bool forward) {
    const int count = int(hits.size());
    if (count == 0) {
        return -1;
    }
    if (current >= 0 && current < count && hits[current].page == page) {
        return forward ? (current + 1) % count : (current + count - 1) % count;
    }
    // Not on the last hit's page any more: start from the page the reader is on.
    if (forward) {
        const auto it = std::find_if(hits.begin(), hits.end(),
                                     [page](const SearchHit& hit) { return hit.page >= page; });
        return it == hits.end() ? 0 : int(it - hits.begin());
    }
    const auto it = std::find_if(hits.rbegin(), hits.rend(),
                                 [page](const SearchHit& hit) { return hit.page <= page; });
    return it == hits.rend() ? count - 1 : int(hits.rend() - it) - 1;
}

QString textInArea(const PreviewDocument& document, int page, const QRectF& areaMm) {
    QStringList lines;
    for (const PageText& piece : inReadingOrder(document.pageTexts(page))) {
        if (areaMm.intersects(piece.rectMm)) {
            lines << piece.text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace report
