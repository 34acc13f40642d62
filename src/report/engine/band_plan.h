#pragma once

#include "report/model/page.h"

#include <vector>

namespace report {

// A data band with what belongs to it: its header and footer, its group headers (outermost
// first) and group footers (innermost first), and the data bands nested under it.
struct DataBandNode {
    Band* band = nullptr;
    Band* header = nullptr;
    Band* footer = nullptr;
    std::vector<Band*> groupHeaders;
    std::vector<Band*> groupFooters;
    std::vector<DataBandNode> details;
};

// How a page's bands fit together. Bands are linked by their place on the design page (Top):
// a header, group header or detail band belongs to the data band below it, a footer or group
// footer to the data band above it, as the designer shows them.
struct BandPlan {
    Band* reportTitle = nullptr;
    Band* reportSummary = nullptr;
    Band* pageHeader = nullptr;
    Band* pageFooter = nullptr;
    Band* columnHeader = nullptr;
    Band* columnFooter = nullptr;
    Band* overlay = nullptr;
    std::vector<DataBandNode> masters;
    // Bands that could not be placed (a footer with no data band above it...), for a warning.
    std::vector<Band*> unplaced;
};

BandPlan planBands(ReportPage& page);

// The Child band named by `band`, if the page has it (letter case ignored).
Band* childOf(ReportPage& page, const Band& band);

} // namespace report
