#include "report/designer/band_arrangement.h"
#include "report/designer/design_units.h"
#include "report/designer/snapping.h"

#include <QtTest>

using namespace report;
using namespace report::designer;

Q_DECLARE_METATYPE(report::designer::Handle)

class TestDesignSnapping : public QObject {
    Q_OBJECT

private slots:
    void gridSnap_data();
    void gridSnap();
    void nextGridLine_data();
    void nextGridLine();
    void moveSnapsToGuidesBeforeGrid_data();
    void moveSnapsToGuidesBeforeGrid();
    void resizeMovesOnlyTheHandlesEdges_data();
    void resizeMovesOnlyTheHandlesEdges();
    void bandsStackInKindOrder();
};

void TestDesignSnapping::gridSnap_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("grid");
    QTest::addColumn<double>("expected");
    QTest::newRow("on a line") << 8.0 << 0.0 << 4.0 << 8.0;
    QTest::newRow("rounds down") << 9.9 << 0.0 << 4.0 << 8.0;
    QTest::newRow("rounds up") << 10.1 << 0.0 << 4.0 << 12.0;
    QTest::newRow("negative") << -5.0 << 0.0 << 4.0 << -4.0;
    QTest::newRow("offset origin") << 10.0 << 1.5 << 4.0 << 9.5;
    QTest::newRow("mm grid") << 20.0 << 0.0 << mmToPx(1) << mmToPx(5);
    QTest::newRow("no grid") << 9.9 << 0.0 << 0.0 << 9.9;
}

void TestDesignSnapping::gridSnap() {
    QFETCH(double, value);
    QFETCH(double, origin);
    QFETCH(double, grid);
    QFETCH(double, expected);
    QCOMPARE(snapToGrid(value, origin, grid), expected);
}

void TestDesignSnapping::nextGridLine_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("expected");
    QTest::newRow("from a line, right") << 8.0 << 1 << 12.0;
    QTest::newRow("from a line, left") << 8.0 << -1 << 4.0;
    QTest::newRow("between, right") << 9.0 << 1 << 12.0;
    QTest::newRow("between, left") << 9.0 << -1 << 8.0;
    QTest::newRow("near a line") << 7.9999999 << 1 << 12.0;
    QTest::newRow("negative") << -2.0 << -1 << -4.0;
}

void TestDesignSnapping::nextGridLine() {
    QFETCH(double, value);
    QFETCH(int, direction);
    QFETCH(double, expected);
    QCOMPARE(report::designer::nextGridLine(value, 0, 4, direction), expected);
}

void TestDesignSnapping::moveSnapsToGuidesBeforeGrid_data() {
    QTest::addColumn<QRectF>("moving");
    QTest::addColumn<QPointF>("raw");
    QTest::addColumn<bool>("guides");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<int>("guideCount");

    // Another object at x 100..150, y 200..220; paper 0..400 x 0..300; grid 10.
    QTest::newRow("grid only") << QRectF(0, 0, 20, 10) << QPointF(33, 47) << false
                               << QPointF(30, 50) << 0;
    QTest::newRow("left edge to other's left")
        << QRectF(0, 0, 20, 10) << QPointF(98, 47) << true << QPointF(100, 50) << 1;
    QTest::newRow("right edge to other's right")
        << QRectF(0, 0, 20, 10) << QPointF(132, 47) << true << QPointF(130, 50) << 1;
    QTest::newRow("centres line up")
        << QRectF(0, 0, 20, 10) << QPointF(114, 207) << true << QPointF(115, 205) << 2;
    QTest::newRow("page centre") << QRectF(0, 0, 20, 10) << QPointF(188, 0) << true
                                 << QPointF(190, 0) << 2;
    QTest::newRow("too far for a guide: grid")
        << QRectF(0, 0, 20, 10) << QPointF(61, 47) << true << QPointF(60, 50) << 0;
}

void TestDesignSnapping::moveSnapsToGuidesBeforeGrid() {
    QFETCH(QRectF, moving);
    QFETCH(QPointF, raw);
    QFETCH(bool, guides);
    QFETCH(QPointF, expected);
    QFETCH(int, guideCount);
    SnapTargets targets;
    targets.others = {QRectF(100, 200, 50, 20)};
    targets.paper = QRectF(0, 0, 400, 300);
    SnapSettings settings;
    settings.gridPx = 10;
    settings.guides = guides;
    settings.tolerancePx = 4;
    const MoveResult result = snapMove(moving, raw, QPointF(0, 0), targets, settings);
    QCOMPARE(result.delta, expected);
    QCOMPARE(int(result.guides.size()), guideCount);
}

void TestDesignSnapping::resizeMovesOnlyTheHandlesEdges_data() {
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QRectF>("expected");
    // From 40..80 x 40..60 on a grid of 10.
    QTest::newRow("right") << Handle::Right << QPointF(103, 0) << QRectF(40, 40, 60, 20);
    QTest::newRow("bottom") << Handle::Bottom << QPointF(0, 87) << QRectF(40, 40, 40, 50);
    QTest::newRow("top-left") << Handle::TopLeft << QPointF(22, 18) << QRectF(20, 20, 60, 40);
    QTest::newRow("left past right stops")
        << Handle::Left << QPointF(140, 0) << QRectF(79, 40, 1, 20);
    QTest::newRow("bottom-right") << Handle::BottomRight << QPointF(118, 92)
                                  << QRectF(40, 40, 80, 50);
}

void TestDesignSnapping::resizeMovesOnlyTheHandlesEdges() {
    QFETCH(Handle, handle);
    QFETCH(QPointF, pointer);
    QFETCH(QRectF, expected);
    SnapTargets targets;
    SnapSettings settings;
    settings.gridPx = 10;
    settings.guides = false;
    const ResizeResult result =
        snapResize(QRectF(40, 40, 40, 20), handle, pointer, QPointF(0, 0), targets, settings);
    QCOMPARE(result.rect, expected);
}

void TestDesignSnapping::bandsStackInKindOrder() {
    ReportPage page;
    page.leftMargin = page.rightMargin = 10;
    auto band = [](BandKind kind, const char* name, double height) {
        Band b;
        b.kind = kind;
        b.name = QString::fromLatin1(name);
        b.height = height;
        return b;
    };
    page.bands = {band(BandKind::PageFooter, "PageFooter1", 30),
                  band(BandKind::MasterData, "MasterData1", 40),
                  band(BandKind::Child, "Child1", 10),
                  band(BandKind::ReportTitle, "ReportTitle1", 50)};
    page.bands[1].child = QStringLiteral("Child1");
    arrangeBands(page);
    QStringList order;
    for (const Band& b : page.bands)
        order << b.name;
    QCOMPARE(order, QStringList({"ReportTitle1", "MasterData1", "Child1", "PageFooter1"}));
    QCOMPARE(page.bands[0].top, kBandCaptionHeight);
    QCOMPARE(page.bands[1].top, 50 + 2 * kBandCaptionHeight);
    QCOMPARE(page.bands[2].top, 90 + 3 * kBandCaptionHeight);
    QCOMPARE(page.bands[3].top, 100 + 4 * kBandCaptionHeight);
    QCOMPARE(page.bands[0].width, mmToPx(190));
}

QTEST_MAIN(TestDesignSnapping)
#include "tst_design_snapping.moc"
