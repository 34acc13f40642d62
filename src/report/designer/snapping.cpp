#include "report/designer/snapping.h"

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

// Two positions this close are the same line (floating point from mm conversions).
constexpr double kSameLine = 0.01;

std::vector<double> targetLines(const SnapTargets& targets, Qt::Orientation orientation) {
    std::vector<double> lines;
    auto add = [&](const QRectF& r) {
        if (r.isNull())
            return;
        if (orientation == Qt::Vertical) {
            lines.push_back(r.left());
            lines.push_back(r.center().x());
            lines.push_back(r.right());
        } else {
            lines.push_back(r.top());
            lines.push_back(r.center().y());
            lines.push_back(r.bottom());
        }
    };
    for (const QRectF& r : targets.others)
        add(r);
    add(targets.paper);
    add(targets.printable);
    return lines;
}

// The correction (added to the edges) that brings one of `edges` onto the nearest line within
// the tolerance, or nothing.
std::optional<double> nearestLine(std::span<const double> edges, const std::vector<double>& lines,
                                  double tolerance) {
    std::optional<double> best;
    for (double edge : edges)
        for (double line : lines) {
            const double d = line - edge;
            if (std::fabs(d) <= tolerance && (!best || std::fabs(d) < std::fabs(*best)))
                best = d;
        }
    return best;
}

void addGuides(std::span<const double> edges, const std::vector<double>& lines,
               Qt::Orientation orientation, std::vector<Guide>& guides) {
    for (double line : lines)
        for (double edge : edges)
            if (std::fabs(line - edge) <= kSameLine) {
                const Guide g{orientation, line};
                if (std::find(guides.begin(), guides.end(), g) == guides.end())
                    guides.push_back(g);
            }
}

struct AxisResult {
    double offset;
    bool onGuide;
};

AxisResult snapAxis(double lo, double hi, double raw, double origin,
                    const std::vector<double>& lines, const SnapSettings& settings) {
    if (settings.guides) {
        const double edges[] = {lo + raw, (lo + hi) / 2 + raw, hi + raw};
        if (const auto d = nearestLine(edges, lines, settings.tolerancePx))
            return {raw + *d, true};
    }
    if (settings.snapToGrid && settings.gridPx > 0)
        return {snapToGrid(lo + raw, origin, settings.gridPx) - lo, false};
    return {raw, false};
}

// One moving edge: a guide within the tolerance, else the grid, else the pointer.
double snapEdge(double value, double origin, const std::vector<double>& lines,
                const SnapSettings& settings) {
    if (settings.guides) {
        const double edges[] = {value};
        if (const auto d = nearestLine(edges, lines, settings.tolerancePx))
            return value + *d;
    }
    if (settings.snapToGrid && settings.gridPx > 0)
        return snapToGrid(value, origin, settings.gridPx);
    return value;
}

} // namespace

double snapToGrid(double value, double origin, double grid) {
    if (grid <= 0)
        return value;
    return origin + std::round((value - origin) / grid) * grid;
}

double nextGridLine(double value, double origin, double grid, int direction) {
    if (grid <= 0)
        return value + direction;
    const double steps = (value - origin) / grid;
    // A value already on a line (within rounding) moves a whole step.
    const double nearest = std::round(steps);
    const double base = std::fabs(steps - nearest) < 1e-6 ? nearest : steps;
    const double next = direction > 0 ? std::floor(base + 1 + 1e-9) : std::ceil(base - 1 - 1e-9);
    return origin + next * grid;
}

MoveResult snapMove(const QRectF& moving, QPointF rawDelta, QPointF gridOrigin,
                    const SnapTargets& targets, const SnapSettings& settings) {
    const auto xLines = targetLines(targets, Qt::Vertical);
    const auto yLines = targetLines(targets, Qt::Horizontal);
    const AxisResult x =
        snapAxis(moving.left(), moving.right(), rawDelta.x(), gridOrigin.x(), xLines, settings);
    const AxisResult y =
        snapAxis(moving.top(), moving.bottom(), rawDelta.y(), gridOrigin.y(), yLines, settings);
    MoveResult result{QPointF(x.offset, y.offset), {}};
    if (settings.guides) {
        const QRectF moved = moving.translated(result.delta);
        const double xs[] = {moved.left(), moved.center().x(), moved.right()};
        const double ys[] = {moved.top(), moved.center().y(), moved.bottom()};
        addGuides(xs, xLines, Qt::Vertical, result.guides);
        addGuides(ys, yLines, Qt::Horizontal, result.guides);
    }
    return result;
}

QPointF handlePoint(const QRectF& rect, Handle handle) {
    switch (handle) {
    case Handle::TopLeft:
        return rect.topLeft();
    case Handle::Top:
        return QPointF(rect.center().x(), rect.top());
    case Handle::TopRight:
        return rect.topRight();
    case Handle::Right:
        return QPointF(rect.right(), rect.center().y());
    case Handle::BottomRight:
        return rect.bottomRight();
    case Handle::Bottom:
        return QPointF(rect.center().x(), rect.bottom());
    case Handle::BottomLeft:
        return rect.bottomLeft();
    case Handle::Left:
        return QPointF(rect.left(), rect.center().y());
    case Handle::None:
    case Handle::Body:
        break;
    }
    return rect.center();
}

ResizeResult snapResize(const QRectF& rect, Handle handle, QPointF pointer, QPointF gridOrigin,
                        const SnapTargets& targets, const SnapSettings& settings,
                        double minimumSize) {
    const bool left =
        handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool right =
        handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool top =
        handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool bottom =
        handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    const auto xLines = targetLines(targets, Qt::Vertical);
    const auto yLines = targetLines(targets, Qt::Horizontal);

    double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom();
    if (left)
        l = std::min(snapEdge(pointer.x(), gridOrigin.x(), xLines, settings), r - minimumSize);
    if (right)
        r = std::max(snapEdge(pointer.x(), gridOrigin.x(), xLines, settings), l + minimumSize);
    if (top)
        t = std::min(snapEdge(pointer.y(), gridOrigin.y(), yLines, settings), b - minimumSize);
    if (bottom)
        b = std::max(snapEdge(pointer.y(), gridOrigin.y(), yLines, settings), t + minimumSize);

    ResizeResult result{QRectF(QPointF(l, t), QPointF(r, b)), {}};
    if (settings.guides) {
        std::vector<double> xs, ys;
        if (left)
            xs.push_back(l);
        if (right)
            xs.push_back(r);
        if (top)
            ys.push_back(t);
        if (bottom)
            ys.push_back(b);
        addGuides(xs, xLines, Qt::Vertical, result.guides);
        addGuides(ys, yLines, Qt::Horizontal, result.guides);
    }
    return result;
}

} // namespace report::designer
