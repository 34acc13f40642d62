#pragma once

#include "report/model/report_definition.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace report::designer {

// An object of the page that reaches past its paper: the printer would cut it.
struct EdgeCut {
    QString object;
    QRectF box;     // the object, in page px
    QRectF outside; // the part of it beyond the paper
};

// The objects of `page` (on the page and in its bands, where they stand in the designer) that
// the paper's edge cuts.
std::vector<EdgeCut> edgeCuts(const ReportPage& page);

// Marks each cut on the canvas: the part beyond the paper hatched red, the object outlined.
// `toView` maps page px to the canvas.
void paintEdgeMarkers(QPainter& painter, const std::vector<EdgeCut>& cuts,
                      const std::function<QRectF(const QRectF&)>& toView);

} // namespace report::designer
