#pragma once

#include "report/model/appearance.h"
#include "report/model/band.h"
#include "report/model/objects.h"
#include "report/model/unknown_content.h"

#include <QString>

#include <vector>

namespace report {

// Paper size code for a size given in millimetres.
inline constexpr int kCustomPaperSize = 256;
inline constexpr int kA4PaperSize = 9;

// A page of the report. Paper and margins are in millimetres; the paper width and height are
// as the page is printed (already swapped for landscape).
struct ReportPage {
    QString name;
    double paperWidth = 210;
    double paperHeight = 297;
    int paperSize = kA4PaperSize;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10;
    double rightMargin = 10;
    double topMargin = 10;
    double bottomMargin = 10;
    bool mirrorMargins = false;
    int columns = 0;        // page columns; 0 or 1: one
    double columnWidth = 0; // mm
    Font font;              // the page font that objects with ParentFont take
    Frame frame;
    Fill fill;
    bool largeDesignHeight = false; // designer only: a taller design area
    QString mirrorMode;             // kept as written; empty: no mirroring
    bool visible = true;
    bool printIfEmpty = true;
    // A page bound to a dataset prints once per record.
    QString dataSet;
    QString dataSetName;
    QString onBeforePrint;
    QString onAfterPrint;

    std::vector<Band> bands;
    std::vector<ReportObject> objects; // objects lying directly on the page, in drawing order
    UnknownContent unknown;

    // Printable area in mm.
    double contentWidth() const { return paperWidth - leftMargin - rightMargin; }
    double contentHeight() const { return paperHeight - topMargin - bottomMargin; }

    friend bool operator==(const ReportPage&, const ReportPage&) = default;
};

// The page that holds data components in the designer. Dataset components unknown to this
// program stay in `unknown`.
struct DataPage {
    QString name = QStringLiteral("Data");
    double left = 0;
    double top = 0;
    double width = 1000;
    double height = 1000;
    UnknownContent unknown;

    friend bool operator==(const DataPage&, const DataPage&) = default;
};

} // namespace report
