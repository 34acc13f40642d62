#include "ui/multi_panel_column.h"

#include <QMouseEvent>
#include <QPainter>

namespace etiket {

// An unpainted strip over one gap: it owns the cursor and the mouse while dragging.
class MultiPanelColumn::Splitter : public QWidget {
public:
    Splitter(MultiPanelColumn* column, int gapIndex)
        : QWidget(column)
        , column_(column)
        , gapIndex_(gapIndex) {
        setObjectName(QStringLiteral("splitter%1").arg(gapIndex + 1));
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            column_->beginDrag(gapIndex_, columnY(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            column_->moveDrag(columnY(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            column_->endDrag(columnY(event));
    }

private:
    int columnY(const QMouseEvent* event) const {
        return mapToParent(event->position().toPoint()).y();
    }

    MultiPanelColumn* column_;
    int gapIndex_;
};

// Inverts whatever lies beneath it, like the classic XOR drag feedback.
class MultiPanelColumn::DragBar : public QWidget {
public:
    explicit DragBar(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("dragBar"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rect(), Qt::white);
    }
};

MultiPanelColumn::MultiPanelColumn(QWidget* parent)
    : QWidget(parent)
    , dragBar_(new DragBar(this)) {}

void MultiPanelColumn::addPanel(QWidget* panel, double position) {
    panel->setParent(this);
    panels_.push_back(panel);
    positions_.push_back(position);
    syncSplitters();
    relayout();
}

MultiPanelGeometry MultiPanelColumn::geometryRules() const {
    return {width(), height(), splitterSize_, minPosition_};
}

void MultiPanelColumn::syncSplitters() {
    while (splitters_.size() + 1 < panels_.size())
        splitters_.push_back(new Splitter(this, static_cast<int>(splitters_.size())));
    dragBar_->raise();
}

void MultiPanelColumn::relayout() {
    const MultiPanelGeometry rules = geometryRules();
    const std::vector<QRect> slotRectangles = slotRects(positions_, rules);
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setGeometry(slotRectangles[i]);
    for (std::size_t i = 0; i < splitters_.size(); ++i) {
        const QRect gap = gapRect(positions_, static_cast<int>(i), rules);
        splitters_[i]->setGeometry(gap);
        splitters_[i]->setVisible(gap.top() < rules.height);
        splitters_[i]->raise();
    }
    dragBar_->raise();
}

void MultiPanelColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MultiPanelColumn::beginDrag(int gapIndex, int pointerY) {
    draggedGap_ = gapIndex;
    moveDrag(pointerY);
    dragBar_->show();
}

void MultiPanelColumn::moveDrag(int pointerY) {
    if (draggedGap_ < 0)
        return;
    std::vector<double> preview = positions_;
    const MultiPanelGeometry rules = geometryRules();
    preview[static_cast<std::size_t>(draggedGap_)] =
        draggedPosition(positions_, draggedGap_, pointerY, rules);
    dragBar_->setGeometry(gapRect(preview, draggedGap_, rules));
}

void MultiPanelColumn::endDrag(int pointerY) {
    if (draggedGap_ < 0)
        return;
    const auto gap = static_cast<std::size_t>(draggedGap_);
    positions_[gap] = draggedPosition(positions_, draggedGap_, pointerY, geometryRules());
    draggedGap_ = -1;
    dragBar_->hide();
    relayout();
}

} // namespace etiket
