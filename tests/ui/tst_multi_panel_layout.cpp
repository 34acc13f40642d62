#include "ui/multi_panel_layout.h"
#include "ui/window_rules.h"

#include <QTest>

#include <vector>

using namespace etiket;

namespace {

const std::vector<double> designedPositions = {0.1666666666666667, 0.3333333333333333, 0.5,
                                               0.6666666666666666, 0.8333333333333334, 1.0};
const MultiPanelGeometry column = {427, 522, 10, 0.02};

QList<QPair<int, int>> topsAndBottoms(const std::vector<double>& positions) {
    QList<QPair<int, int>> result;
    for (const QRect& slot : slotRects(positions, column)) {
        result.append({slot.top(), slot.top() + slot.height()});
        if (slot.left() != 0 || slot.width() != 427)
            result.append({-1, -1});
    }
    return result;
}

using Slots = QList<QPair<int, int>>;

} // namespace

class MultiPanelLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("86.99") << 86.99 << 87;
        QTest::newRow("10.44") << 10.44 << 10;
        QTest::newRow("511.56") << 511.56 << 512;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
    }
    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void designedSlots() {
        QCOMPARE(topsAndBottoms(designedPositions),
                 (Slots{{0, 87}, {97, 174}, {184, 261}, {271, 348}, {358, 435}, {445, 522}}));
        QCOMPARE(splitterCount(designedPositions, column), 5);
        QCOMPARE(gapRect(designedPositions, 2, column), QRect(0, 261, 427, 10));
    }

    // The gap is dropped centred on the pointer, then kept 0.02 of the height away from the
    // neighbouring slot edges.
    void dragResult_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("pointerY");
        QTest::addColumn<double>("position");
        QTest::addColumn<Slots>("expectedSlots");

        QTest::newRow("first gap to the very top")
            << 0 << 0 << 0.02
            << Slots{{0, 10}, {20, 174}, {184, 261}, {271, 348}, {358, 435}, {445, 522}};
        QTest::newRow("first gap above the column")
            << 0 << -40 << 0.02
            << Slots{{0, 10}, {20, 174}, {184, 261}, {271, 348}, {358, 435}, {445, 522}};
        QTest::newRow("first gap centred on the pointer")
            << 0 << 135 << 130.0 / 522
            << Slots{{0, 130}, {140, 174}, {184, 261}, {271, 348}, {358, 435}, {445, 522}};
        QTest::newRow("first gap onto the second slot's edge")
            << 0 << 300 << 0.3333333333333333 - 0.02
            << Slots{{0, 164}, {174, 174}, {184, 261}, {271, 348}, {358, 435}, {445, 522}};
        QTest::newRow("third gap up onto the second's edge")
            << 2 << 0 << 0.3333333333333333 + 0.02
            << Slots{{0, 87}, {97, 174}, {184, 184}, {194, 348}, {358, 435}, {445, 522}};
        QTest::newRow("last gap to the very bottom")
            << 4 << 522 << 0.98
            << Slots{{0, 87}, {97, 174}, {184, 261}, {271, 348}, {358, 512}, {522, 522}};
        QTest::newRow("last gap below the column")
            << 4 << 900 << 0.98
            << Slots{{0, 87}, {97, 174}, {184, 261}, {271, 348}, {358, 512}, {522, 522}};
    }
    void dragResult() {
        QFETCH(int, gap);
        QFETCH(int, pointerY);
        QFETCH(double, position);
        QFETCH(Slots, expectedSlots);

        std::vector<double> positions = designedPositions;
        const double dropped = draggedPosition(positions, gap, pointerY, column);
        QVERIFY2(qAbs(dropped - position) < 1e-12, qPrintable(QString::number(dropped, 'g', 17)));
        positions[static_cast<std::size_t>(gap)] = dropped;
        QCOMPARE(topsAndBottoms(positions), expectedSlots);
    }

    void columnCentredOnThePrimaryDisplay_data() {
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<int>("left");
        QTest::newRow("1920") << 1920 << 746;
        QTest::newRow("1366") << 1366 << 469;
        QTest::newRow("400, truncated toward zero") << 400 << -13;
        QTest::newRow("427") << 427 << 0;
    }
    void columnCentredOnThePrimaryDisplay() {
        QFETCH(int, displayWidth);
        QFETCH(int, left);
        QCOMPARE(columnLeftForDisplay(displayWidth, 427), left);
    }
};

QTEST_GUILESS_MAIN(MultiPanelLayoutTest)
#include "tst_multi_panel_layout.moc"
