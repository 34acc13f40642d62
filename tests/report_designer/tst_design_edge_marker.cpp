/*
 * Builds a 60 x 30 mm page with no margins and three barcodes. It checks that edgeCuts reports
 * only the barcode that reaches past the right edge, together with the part lying outside the
 * paper as a rectangle in pixels.
 */
#include "report/designer/edge_marker.h"

#include <QTest>

using namespace report;
using namespace report::designer;

// The designer marks what the paper's edge would cut: only objects past the paper, by name.
class TestDesignEdgeMarker : public QObject {
    Q_OBJECT
private slots:
    void objectsPastThePaperAreMarked();
};

namespace {

// Every barcode gets a height of 40 px, well inside the 30 mm (about 113.4 px) paper height, so
// only the horizontal edge is tested.
BarcodeObject barcodeAt(const char* name, double left, double top, double width) {
    BarcodeObject b;
    b.name = QString::fromLatin1(name);
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = 40;
    return b;
}

} // namespace

void TestDesignEdgeMarker::objectsPastThePaperAreMarked() {
    ReportPage page;
    page.paperWidth = 60; // 226.8 px
    page.paperHeight = 30;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    page.objects.push_back(barcodeAt("Icerde", 10, 10, 100));
    page.objects.push_back(barcodeAt("Tasan", 150, 10, 150));
    page.objects.push_back(barcodeAt("Kenarda", 0, 0, 226.77)); // up to the edge, not past it

    const std::vector<EdgeCut> cuts = edgeCuts(page);
    QCOMPARE(cuts.size(), std::size_t(1));
    QCOMPARE(cuts.front().object, QStringLiteral("Tasan"));
    // The outside part starts at the paper edge, 60 / 25.4 * 96 = 226.77 px, and ends at Tasan's
    // right side, 150 + 150 = 300 px.
    QVERIFY(std::abs(cuts.front().outside.left() - 60 / 25.4 * 96) < 0.01);
    QVERIFY(std::abs(cuts.front().outside.right() - 300) < 0.01);
}

QTEST_GUILESS_MAIN(TestDesignEdgeMarker)
#include "tst_design_edge_marker.moc"
