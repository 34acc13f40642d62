#include "report/output/identical_pages.h"

#include <QHash>

#include <cstring>

namespace report {

namespace {

// Text blocks are shared by pointer, so the same words on two pages may sit in two resources.
bool sameTextBlock(const TextBlock& a, const TextBlock& b) {
    if (a.text != b.text || a.lines.size() != b.lines.size())
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].start != b.lines[i].start || a.lines[i].length != b.lines[i].length ||
            a.lines[i].width != b.lines[i].width)
            return false;
    return true;
}

bool sameResource(const PreparedReport& report, const DisplayItem& a, const DisplayItem& b) {
    if (a.resource == b.resource)
        return true;
    switch (a.kind) {
    case ItemKind::Text:
        return sameTextBlock(report.textBlock(a.resource), report.textBlock(b.resource));
    case ItemKind::Picture:
        return &report.picture(a.resource) == &report.picture(b.resource);
    default:
        // Styles and barcodes are stored once by value: another index is another drawing.
        return false;
    }
}

bool sameItem(const PreparedReport& report, const DisplayItem& a, const DisplayItem& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.style == b.style && a.kind == b.kind && a.flags == b.flags &&
           a.rotation == b.rotation && sameResource(report, a, b);
}

size_t pageHash(const PreparedReport& report, int index) {
    const PreparedPage& page = report.page(index);
    size_t hash = qHashMulti(0, page.format, page.itemCount);
    for (quint32 i = 0; i < page.itemCount; ++i) {
        const DisplayItem& item = report.item(page.firstItem + i);
        const size_t resource = item.kind == ItemKind::Text
                                    ? qHash(report.textBlock(item.resource).text)
                                    : size_t(item.resource);
        hash = qHashMulti(hash, item.x, item.y, item.width, item.height, item.style,
                          quint8(item.kind), resource);
    }
    return hash;
}

} // namespace

bool pagesDrawAlike(const PreparedReport& report, int a, int b) {
    const PreparedPage& x = report.page(a);
    const PreparedPage& y = report.page(b);
    if (x.itemCount != y.itemCount || !(report.formatOf(a) == report.formatOf(b)))
        return false;
    for (quint32 i = 0; i < x.itemCount; ++i)
        if (!sameItem(report, report.item(x.firstItem + i), report.item(y.firstItem + i)))
            return false;
    return true;
}

bool allPagesDrawAlike(const PreparedReport& report, const std::vector<int>& pages) {
    for (std::size_t i = 1; i < pages.size(); ++i)
        if (!pagesDrawAlike(report, pages.front(), pages[i]))
            return false;
    return true;
}

std::vector<int> firstPagesDrawingAlike(const PreparedReport& report) {
    std::vector<int> first(std::size_t(report.pageCount()));
    QMultiHash<size_t, int> seen;
    for (int page = 0; page < report.pageCount(); ++page) {
        const size_t hash = pageHash(report, page);
        first[std::size_t(page)] = page;
        for (auto it = seen.constFind(hash); it != seen.cend() && it.key() == hash; ++it)
            if (pagesDrawAlike(report, *it, page)) {
                first[std::size_t(page)] = *it;
                break;
            }
        if (first[std::size_t(page)] == page)
            seen.insert(hash, page);
    }
    return first;
}

} // namespace report
