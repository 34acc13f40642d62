#pragma once

#include "report/model/report_definition.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace report::designer {

// Objects lie either on a band or directly on the page's printable area.
inline constexpr int kPageLevel = -1;

struct ObjectLocation {
    int page = 0;
    int band = kPageLevel;
    int index = 0;

    friend bool operator==(const ObjectLocation&, const ObjectLocation&) = default;
};

struct BandLocation {
    int page = 0;
    int band = 0;

    friend bool operator==(const BandLocation&, const BandLocation&) = default;
};

// Names match without regard to letter case, as everywhere in templates.
std::optional<ObjectLocation> locateObject(const ReportDefinition& definition, QStringView name);
std::optional<BandLocation> locateBand(const ReportDefinition& definition, QStringView name);

std::vector<ReportObject>& objectsOf(ReportPage& page, int band);
const std::vector<ReportObject>& objectsOf(const ReportPage& page, int band);
ReportObject& objectAt(ReportDefinition& definition, const ObjectLocation& location);
const ReportObject& objectAt(const ReportDefinition& definition, const ObjectLocation& location);

// Page coordinates: pixels at 96 per inch from the paper's top-left corner.
QRectF paperRect(const ReportPage& page);
QRectF printableRect(const ReportPage& page);
// Where a container's (0, 0) lies on the page: the printable area's corner, or a band's.
QPointF containerOrigin(const ReportPage& page, int band);
QRectF bandRect(const ReportPage& page, int band);
QRectF objectRect(const ReportObject& object); // in its container's coordinates
QRectF objectRectOnPage(const ReportPage& page, int band, const ReportObject& object);
// The band whose area holds `point` (page coordinates), or kPageLevel.
int containerAt(const ReportPage& page, QPointF point);

// Every component name in use: data pages, report pages, bands, objects, dialog pages and their
// controls.
bool isNameTaken(const ReportDefinition& definition, QStringView name);
// `stem` followed by the smallest number from 1 that makes an unused name (Memo1, Memo2...).
QString uniqueName(const ReportDefinition& definition, QStringView stem);
// A name for a copy of `name`: the name itself when free, otherwise its stem (trailing digits
// removed) numbered afresh.
QString nameForCopy(const ReportDefinition& definition, QStringView name);
// A component name: a letter or underscore, then letters, digits or underscores (ASCII).
bool isValidComponentName(QStringView name);

} // namespace report::designer
