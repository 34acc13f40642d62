#pragma once

#include "report/engine/prepared_report.h"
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

// The objects of `page` (on the page and in its bands) that the paper's edge cuts. The
// designer stacks bands below captions of their own, so a band stands lower on the canvas than
// on paper: with `printed`, the bands' places on the first printed page, a band's objects are
// judged where they print (a band that printed nothing there is not judged); without it, where
// they stand in the designer. Boxes are always given where the objects stand in the designer.
std::vector<EdgeCut> edgeCuts(const ReportPage& page,
                              const std::vector<BandPlacement>* printed = nullptr);

// Marks each cut on the canvas: the part beyond the paper hatched red, the object outlined.
// `toView` maps page px to the canvas.
void paintEdgeMarkers(QPainter& painter, const std::vector<EdgeCut>& cuts,
                      const std::function<QRectF(const QRectF&)>& toView);

} // namespace report::designer
