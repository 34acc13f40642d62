#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace report {

// Paper for printing from the preview. Without a paper of its own each prepared page prints on
// paper of its own size; with one, every page is placed inside the margins of that paper.
struct PageSetup {
    std::optional<QPageSize> paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm;

    bool usesPageSizes() const { return !paper.has_value(); }
    // The printer layout for a page of `pageSizeMm`.
    QPageLayout layoutFor(QSizeF pageSizeMm) const;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// Where a page of `pageSizeMm` goes inside `areaMm`: at the top-left corner, at its true size,
// or shrunk to fit with its proportions kept. Never enlarged.
QRectF placePage(QSizeF pageSizeMm, const QRectF& areaMm);

} // namespace report
