#pragma once

#include "report/model/appearance.h"
#include "report/model/objects.h"
#include "report/model/unknown_content.h"

#include <QString>

#include <vector>

namespace report {

// A band of a report page. Geometry in pixels at 96 per inch; Top is the band's place in the
// designer, the engine lays bands out by kind and order.
struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;

    // Data bands: the dataset walked, one print per record (component and report-side name).
    QString dataSet;
    QString dataSetName;
    // Data bands: 0 = no limit; without a dataset, the number of times the band prints.
    int rowCount = 0;

    // Label grid: records laid out across Columns columns of ColumnWidth, ColumnGap apart (px).
    // 0 or 1 column: the band spans its width.
    int columns = 0;
    double columnWidth = 0;
    double columnGap = 0;

    QString condition; // group header: the expression whose change starts a new group
    bool startNewPage = false;
    bool stretched = false;
    bool keepTogether = false;
    bool printOnFirstPage = true; // page header / footer
    bool printOnLastPage = true;
    bool reprintOnNewPage = false; // header / group header
    QString child;                 // name of the Child band printed after this one

    Frame frame;
    Fill fill;
    QString onBeforePrint;
    QString onAfterPrint;

    std::vector<ReportObject> objects; // in stored (drawing) order
    UnknownContent unknown;

    friend bool operator==(const Band&, const Band&) = default;
};

} // namespace report
