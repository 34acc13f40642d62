/*
 * Finds report objects and bands by name, and turns a found location into a reference and into
 * geometry in page pixels. A location is a page, band and index triple, where band kPageLevel
 * means the page's own object list. objectsOf picks that list and objectAt indexes into it with no
 * range check, so the location must come from locateObject or from a selection that is still
 * current. Geometry builds outward: the printable rectangle comes from the margins, a container
 * origin adds a band's offset to it, and object rectangles are translated by that origin. The name
 * helpers search every kind of component and number fresh names for new or copied objects.
 */
#include "report/designer/object_location.h"

#include "report/designer/design_units.h"
#include "report/model/lookup.h"

namespace report::designer {

namespace {

// An empty query never matches, not even a component whose own name is empty.
bool sameName(const QString& a, QStringView b) {
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Returns the first match, so when names are duplicated the earlier object in the list wins.
std::optional<int> indexIn(const std::vector<ReportObject>& objects, QStringView name) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (sameName(objectBase(objects[i]).name, name))
            return int(i);
    return std::nullopt;
}

} // namespace

// Pages are searched in order; within a page, the objects of every band come before the page-level
// objects, and the first match is returned.
std::optional<ObjectLocation> locateObject(const ReportDefinition& definition, QStringView name) {
    for (size_t p = 0; p < definition.pages.size(); ++p) {
        const ReportPage& page = definition.pages[p];
        for (size_t b = 0; b < page.bands.size(); ++b)
            if (const auto i = indexIn(page.bands[b].objects, name))
                return ObjectLocation{int(p), int(b), *i};
        if (const auto i = indexIn(page.objects, name))
            return ObjectLocation{int(p), kPageLevel, *i};
    }
    return std::nullopt;
}

// Only band names are compared here; an object with the same name is never returned.
std::optional<BandLocation> locateBand(const ReportDefinition& definition, QStringView name) {
    for (size_t p = 0; p < definition.pages.size(); ++p)
        for (size_t b = 0; b < definition.pages[p].bands.size(); ++b)
            if (sameName(definition.pages[p].bands[b].name, name))
                return BandLocation{int(p), int(b)};
    return std::nullopt;
}

// kPageLevel (-1) selects page.objects; any other value indexes page.bands and must be in range.
std::vector<ReportObject>& objectsOf(ReportPage& page, int band) {
    return band == kPageLevel ? page.objects : page.bands[size_t(band)].objects;
}

const std::vector<ReportObject>& objectsOf(const ReportPage& page, int band) {
    return band == kPageLevel ? page.objects : page.bands[size_t(band)].objects;
}

ReportObject& objectAt(ReportDefinition& definition, const ObjectLocation& location) {
    return objectsOf(definition.pages[size_t(location.page)],
                     location.band)[size_t(location.index)];
}

const ReportObject& objectAt(const ReportDefinition& definition, const ObjectLocation& location) {
    return objectsOf(definition.pages[size_t(location.page)],
                     location.band)[size_t(location.index)];
}

QRectF paperRect(const ReportPage& page) {
    return QRectF(0, 0, mmToPx(page.paperWidth), mmToPx(page.paperHeight));
}

QRectF printableRect(const ReportPage& page) {
    return QRectF(mmToPx(page.leftMargin), mmToPx(page.topMargin), mmToPx(page.contentWidth()),
                  mmToPx(page.contentHeight()));
}

// A band's left and top are offsets in page pixels from the printable corner, so an object at (0,
// 0) in a band sits at that band's top-left.
QPointF containerOrigin(const ReportPage& page, int band) {
    const QPointF area = printableRect(page).topLeft();
    if (band == kPageLevel)
        return area;
    const Band& b = page.bands[size_t(band)];
    return area + QPointF(b.left, b.top);
}

QRectF bandRect(const ReportPage& page, int band) {
    const Band& b = page.bands[size_t(band)];
    // A band width of zero or less means the band spans the whole printable width.
    const double width = b.width > 0 ? b.width : printableRect(page).width();
    return QRectF(containerOrigin(page, band), QSizeF(width, b.height));
}

QRectF objectRect(const ReportObject& object) {
    const ObjectBase& o = objectBase(object);
    return QRectF(o.left, o.top, o.width, o.height);
}

QRectF objectRectOnPage(const ReportPage& page, int band, const ReportObject& object) {
    return objectRect(object).translated(containerOrigin(page, band));
}

// Bands are tested in list order and the first hit wins. Horizontally the test allows one pixel of
// slack on each side. A point outside every band falls to the page level.
int containerAt(const ReportPage& page, QPointF point) {
    for (size_t b = 0; b < page.bands.size(); ++b) {
        const QRectF r = bandRect(page, int(b));
        // Half-open vertically, so a point on the line between two bands belongs to the lower.
        if (point.y() >= r.top() && point.y() < r.bottom() && point.x() >= r.left() - 1 &&
            point.x() <= r.right() + 1)
            return int(b);
    }
    return kPageLevel;
}

bool isNameTaken(const ReportDefinition& definition, QStringView name) {
    auto& mutableDefinition = const_cast<ReportDefinition&>(definition); // lookup only reads
    // Any result other than monostate from findComponent means the name is already in use.
    if (!std::holds_alternative<std::monostate>(findComponent(mutableDefinition, name)))
        return true;
    // Scripts reach dialog pages and their controls by the same names.
    bool taken = false;
    // The loop does not stop at a match; taken only accumulates through ||, so once true it stays
    // true.
    for (const DialogPage& page : definition.dialogPages) {
        taken = taken || page.name.compare(name, Qt::CaseInsensitive) == 0;
        forEachDialogControl(page.controls, [&](const DialogControl& control) {
            taken = taken || control.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    }
    return taken;
}

// Numbers count up from 1, so gaps are filled first: with only Memo2 taken, stem "Memo" gives
// Memo1, and with Memo1 and Memo2 taken it gives Memo3. The loop ends only when a free name is
// found.
QString uniqueName(const ReportDefinition& definition, QStringView stem) {
    for (int n = 1;; ++n) {
        const QString candidate = stem.toString() + QString::number(n);
        if (!isNameTaken(definition, candidate))
            return candidate;
    }
}

// Trace: "Memo12" is taken, so its trailing digits are cut, giving stem "Memo" and a result such
// as "Memo1". A name of only digits, such as "123", or an empty name leaves an empty stem, which
// falls back to "Object".
QString nameForCopy(const ReportDefinition& definition, QStringView name) {
    if (!name.isEmpty() && !isNameTaken(definition, name))
        return name.toString();
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].isDigit())
        --end;
    const QStringView stem = name.left(end);
    return uniqueName(definition, stem.isEmpty() ? QStringView(u"Object") : stem);
}

// Digits are refused only in the first position: "a1" and "_x9" pass, "1abc" fails, and any
// non-ASCII letter fails.
bool isValidComponentName(QStringView name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

} // namespace report::designer
