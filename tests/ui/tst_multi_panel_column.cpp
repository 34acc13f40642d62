#include "ui/multi_panel_column.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace etiket;

namespace {

const QColor panelColour(0x81, 0xA2, 0xC9);
const QColor columnColour(0xC4, 0xCF, 0xD0);

QColor inverted(const QColor& colour) {
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

} // namespace

// The column as a widget: panels in their slots, splitters in the gaps, dragging.
class MultiPanelColumnTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        host_ = std::make_unique<QWidget>();
        host_->setAutoFillBackground(true);
        QPalette palette = host_->palette();
        palette.setColor(QPalette::Window, columnColour);
        host_->setPalette(palette);
        host_->resize(500, 600);
        column_ = new MultiPanelColumn(host_.get());
        column_->setGeometry(30, 40, 427, 522);
        for (const double position : {0.1666666666666667, 0.3333333333333333, 0.5,
                                      0.6666666666666666, 0.8333333333333334, 1.0}) {
            auto* panel = new QWidget;
            panel->setAutoFillBackground(true);
            QPalette own = panel->palette();
            own.setColor(QPalette::Window, panelColour);
            panel->setPalette(own);
            column_->addPanel(panel, position);
        }
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    }
    void cleanup() { host_.reset(); }

    void hiddenPanelsKeepTheirSlots() {
        column_->panel(0)->hide();
        column_->panel(3)->hide();
        column_->relayout();
        QCOMPARE(column_->panel(1)->geometry(), QRect(0, 97, 427, 77));
        QCOMPARE(column_->panel(4)->geometry(), QRect(0, 358, 427, 77));
        QCOMPARE(column_->panel(0)->geometry(), QRect(0, 0, 427, 87));

        const QImage shot = column_->grab().toImage();
        QCOMPARE(QColor(shot.pixel(200, 40)), columnColour);  // empty first slot
        QCOMPARE(QColor(shot.pixel(200, 130)), panelColour);  // second slot
        QCOMPARE(QColor(shot.pixel(200, 92)), columnColour);  // a gap is never painted
        QCOMPARE(QColor(shot.pixel(200, 300)), columnColour); // empty fourth slot
    }

    void gapsAreSplittersWithTheResizeCursor() {
        for (const int gapMiddle : {92, 179, 266, 353, 440}) {
            QWidget* splitter = column_->childAt(200, gapMiddle);
            QVERIFY(splitter);
            QCOMPARE(splitter->cursor().shape(), Qt::SizeVerCursor);
            QCOMPARE(splitter->geometry(), QRect(0, gapMiddle - 5, 427, 10));
        }
        QCOMPARE(column_->childAt(200, 40), column_->panel(0));
    }

    // Dragging shows an inverted bar where the gap will go; the release places the gap.
    void draggingAGap() {
        column_->panel(1)->hide(); // a gap next to an empty slot drags all the same
        QWidget* splitter = column_->childAt(200, 92);
        QVERIFY(splitter);
        auto* bar = column_->findChild<QWidget*>(QStringLiteral("dragBar"));
        QVERIFY(bar);
        QVERIFY(bar->isHidden());

        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(200, 5));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->geometry(), QRect(0, 87, 427, 10));

        QMouseEvent move(QEvent::MouseMove, QPointF(200, 135 - 87),
                         splitter->mapToGlobal(QPointF(200, 135 - 87)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &move);
        QCOMPARE(bar->geometry(), QRect(0, 130, 427, 10));
        const QImage during = column_->grab().toImage();
        QCOMPARE(QColor(during.pixel(200, 40)), panelColour);
        QCOMPARE(QColor(during.pixel(200, 135)), inverted(columnColour)); // over the empty slot
        QCOMPARE(column_->panel(0)->geometry(), QRect(0, 0, 427, 87));    // nothing moved yet

        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(200, 135 - 87));
        QVERIFY(bar->isHidden());
        QCOMPARE(column_->position(0), 130.0 / 522);
        QCOMPARE(column_->panel(0)->geometry(), QRect(0, 0, 427, 130));
        QCOMPARE(column_->panel(1)->geometry(), QRect(0, 140, 427, 34));
        QCOMPARE(splitter->geometry(), QRect(0, 130, 427, 10));
    }

    void dragLimits_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("releaseY");
        QTest::addColumn<QRect>("slotAbove");
        QTest::addColumn<QRect>("slotBelow");
        QTest::newRow("first gap to the top")
            << 0 << -60 << QRect(0, 0, 427, 10) << QRect(0, 20, 427, 154);
        QTest::newRow("fifth gap to the bottom")
            << 4 << 700 << QRect(0, 358, 427, 154) << QRect(0, 522, 427, 0);
        QTest::newRow("third gap onto the fourth slot's edge")
            << 2 << 345 << QRect(0, 184, 427, 154) << QRect(0, 348, 427, 0);
    }
    void dragLimits() {
        QFETCH(int, gap);
        QFETCH(int, releaseY);
        QFETCH(QRect, slotAbove);
        QFETCH(QRect, slotBelow);
        const int gapTop = column_->panel(gap)->geometry().bottom() + 1;
        QWidget* splitter = column_->childAt(200, gapTop + 5);
        QVERIFY(splitter);
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(200, 5));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(200, releaseY - gapTop));
        QCOMPARE(column_->panel(gap)->geometry(), slotAbove);
        QCOMPARE(column_->panel(gap + 1)->geometry(), slotBelow);
    }

    void otherButtonsDoNotDrag() {
        QWidget* splitter = column_->childAt(200, 92);
        QTest::mousePress(splitter, Qt::RightButton, {}, QPoint(200, 5));
        QTest::mouseRelease(splitter, Qt::RightButton, {}, QPoint(200, 300));
        QCOMPARE(column_->panel(0)->geometry(), QRect(0, 0, 427, 87));
    }

private:
    std::unique_ptr<QWidget> host_;
    MultiPanelColumn* column_ = nullptr;
};

QTEST_MAIN(MultiPanelColumnTest)
#include "tst_multi_panel_column.moc"
