#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace report {

class PreviewDocument;

struct SearchHit {
    int page = 0;
    QRectF rectMm;

    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// Text as compared when letter case does not matter. Turkish dotted and dotless i fold together
// with I and İ, so "indirim" finds "İNDİRİM" and "FIYAT" finds "fiyat".
QString foldForSearch(const QString& text);

// Every piece of text that holds `needle`, in page order and, on a page, in reading order.
std::vector<SearchHit> findText(const PreviewDocument& document, const QString& needle,
                                bool matchCase);

// The hit to go to from `current` (an index into `hits`, or -1 for none yet) when moving forward
// or back from page `page`; wraps around. -1 when there are no hits.
int nextHit(const std::vector<SearchHit>& hits, int current, int page, bool forward);

// The texts inside `areaMm` of a page, in reading order, one per line.
QString textInArea(const PreviewDocument& document, int page, const QRectF& areaMm);

} // namespace report
