#pragma once

#include "ui/multi_panel_layout.h"

#include <QWidget>

#include <vector>

namespace etiket {

// A vertical column of panels at fractional slot positions with draggable gaps between
// them. A hidden panel keeps its slot, which then shows the column's background. The gaps
// are never painted; over a gap the pointer turns into the north-south resize cursor, and
// dragging one shows an inverted bar where the gap will go until the button is released.
// Positions live only as long as the widget: nothing stores them.
class MultiPanelColumn : public QWidget {
    Q_OBJECT

public:
    explicit MultiPanelColumn(QWidget* parent = nullptr);

    // Appends `panel` (reparented to the column) with the bottom edge of its slot at
    // `position`, a fraction of the column's height; the last position should be 1.
    void addPanel(QWidget* panel, double position);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QWidget* panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
    double position(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    const std::vector<double>& positions() const { return positions_; }

    int splitterSize() const { return splitterSize_; }
    double minPosition() const { return minPosition_; }

    // The geometry rules applied to the column's current size.
    MultiPanelGeometry geometryRules() const;

    // Places every panel in its slot and every splitter in its gap.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Splitter;
    class DragBar;

    void beginDrag(int gapIndex, int pointerY);
    void moveDrag(int pointerY);
    void endDrag(int pointerY);
    void syncSplitters();

    std::vector<QWidget*> panels_;
    std::vector<double> positions_;
    std::vector<Splitter*> splitters_;
    DragBar* dragBar_ = nullptr;
    int draggedGap_ = -1;
    int splitterSize_ = 10;
    double minPosition_ = 0.02;
};

} // namespace etiket
