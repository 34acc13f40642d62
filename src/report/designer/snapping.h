#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

namespace report::designer {

struct SnapSettings {
    bool snapToGrid = true;
    double gridPx = 0;      // grid step in page pixels; 0: no grid
    bool guides = true;     // snap to edges and centres of other objects and of the page
    double tolerancePx = 4; // how near (page pixels) an edge must come to be caught
};

// A guide shown while dragging: a line across the page through the edge or centre that caught.
struct Guide {
    Qt::Orientation orientation = Qt::Vertical; // Vertical: a line x = position
    double position = 0;
    friend bool operator==(const Guide&, const Guide&) = default;
};

// What moving objects may line up with, in page coordinates.
struct SnapTargets {
    std::vector<QRectF> others; // objects not being moved
    QRectF paper;
    QRectF printable;
};

// The nearest grid line to `value`, counting the grid from `origin`.
double snapToGrid(double value, double origin, double grid);
// The next grid line after `value` in `direction` (+1 or -1), never `value` itself.
double nextGridLine(double value, double origin, double grid, int direction);

struct MoveResult {
    QPointF delta;
    std::vector<Guide> guides;
};

// Where a drag of `moving` (the bounds of what moves) by `rawDelta` ends: on each axis a guide
// within the tolerance wins, otherwise the grid (counted from `gridOrigin`) takes the moving
// left or top edge.
MoveResult snapMove(const QRectF& moving, QPointF rawDelta, QPointF gridOrigin,
                    const SnapTargets& targets, const SnapSettings& settings);

// The eight handles of a selected object, and its body.
enum class Handle {
    None,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    Body
};

QPointF handlePoint(const QRectF& rect, Handle handle);

struct ResizeResult {
    QRectF rect;
    std::vector<Guide> guides;
};

// The rectangle after dragging `handle` of `rect` to `pointer` (page coordinates): the edges the
// handle holds follow the pointer, snapped like a move; the opposite edges stay. An edge never
// passes its opposite one (the size stays at least `minimumSize`, 0 for lines).
ResizeResult snapResize(const QRectF& rect, Handle handle, QPointF pointer, QPointF gridOrigin,
                        const SnapTargets& targets, const SnapSettings& settings,
                        double minimumSize = 1);

} // namespace report::designer
