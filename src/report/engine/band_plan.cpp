#include "report/engine/band_plan.h"

#include <algorithm>

namespace report {

namespace {

void placeSingle(Band*& slot, Band* band, BandPlan& plan) {
    if (slot)
        plan.unplaced.push_back(band);
    else
        slot = band;
}

} // namespace

BandPlan planBands(ReportPage& page) {
    std::vector<Band*> order;
    for (auto& band : page.bands)
        if (band.kind != BandKind::Child)
            order.push_back(&band);
    std::stable_sort(order.begin(), order.end(),
                     [](const Band* a, const Band* b) { return a->top < b->top; });

    BandPlan plan;
    Band* pendingHeader = nullptr;
    std::vector<Band*> pendingGroups;
    DataBandNode* lastData = nullptr;
    auto attachPending = [&](DataBandNode& node) {
        node.header = pendingHeader;
        node.groupHeaders = std::move(pendingGroups);
        pendingHeader = nullptr;
        pendingGroups.clear();
    };

    for (Band* band : order) {
        switch (band->kind) {
        case BandKind::ReportTitle:
            placeSingle(plan.reportTitle, band, plan);
            break;
        case BandKind::ReportSummary:
            placeSingle(plan.reportSummary, band, plan);
            break;
        case BandKind::PageHeader:
            placeSingle(plan.pageHeader, band, plan);
            break;
        case BandKind::PageFooter:
            placeSingle(plan.pageFooter, band, plan);
            break;
        case BandKind::ColumnHeader:
            placeSingle(plan.columnHeader, band, plan);
            break;
        case BandKind::ColumnFooter:
            placeSingle(plan.columnFooter, band, plan);
            break;
        case BandKind::Overlay:
            placeSingle(plan.overlay, band, plan);
            break;
        case BandKind::Header:
            if (pendingHeader)
                plan.unplaced.push_back(pendingHeader);
            pendingHeader = band;
            break;
        case BandKind::GroupHeader:
            pendingGroups.push_back(band);
            break;
        case BandKind::MasterData:
        case BandKind::DetailData:
        case BandKind::SubdetailData: {
            DataBandNode node;
            node.band = band;
            attachPending(node);
            // A detail hangs under the master above it, a subdetail under that master's last
            // detail; with nothing above, a band walks on its own.
            std::vector<DataBandNode>* siblings = &plan.masters;
            if (band->kind != BandKind::MasterData && !plan.masters.empty()) {
                DataBandNode* parent = &plan.masters.back();
                if (band->kind == BandKind::SubdetailData && !parent->details.empty())
                    parent = &parent->details.back();
                siblings = &parent->details;
            }
            siblings->push_back(std::move(node));
            lastData = &siblings->back();
            break;
        }
        case BandKind::Footer:
            if (lastData && !lastData->footer)
                lastData->footer = band;
            else
                plan.unplaced.push_back(band);
            break;
        case BandKind::GroupFooter:
            if (lastData && lastData->groupFooters.size() < lastData->groupHeaders.size())
                lastData->groupFooters.push_back(band);
            else
                plan.unplaced.push_back(band);
            break;
        case BandKind::Child:
            break;
        }
    }
    if (pendingHeader)
        plan.unplaced.push_back(pendingHeader);
    for (Band* g : pendingGroups)
        plan.unplaced.push_back(g);
    return plan;
}

Band* childOf(ReportPage& page, const Band& band) {
    if (band.child.isEmpty())
        return nullptr;
    for (auto& b : page.bands)
        if (&b != &band && b.kind == BandKind::Child &&
            b.name.compare(band.child, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

} // namespace report
