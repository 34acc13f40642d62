#include "report/barcode/barcode_painter.h"

#include "report/barcode/barcode_text_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

constexpr double matrixPixelsPerModule = 2.0;
constexpr double errorFontPixelHeight = 9.0;

// The object's box, upright, measured in device pixels: x runs along the bars, y down them.
struct Frame {
    QTransform toDevice; // box pixels -> device pixels
    double width = 0;    // box size in device pixels
    double height = 0;
    double pixelsPerUnitX = 1; // device pixels per logical unit along the box's axes
    double pixelsPerUnitY = 1;
    bool snapped = false;
};

int quarterTurns(int rotation) {
    const int normalised = ((rotation % 360) + 360) % 360;
    return ((normalised + 45) / 90) % 4;
}

// Where the upright box's corner and axes land in logical coordinates for each rotation.
QTransform placement(const QRectF& target, int turns) {
    switch (turns) {
    case 1: // counter-clockwise: the bars read upwards
        return QTransform(0, -1, 1, 0, target.left(), target.bottom());
    case 2:
        return QTransform(-1, 0, 0, -1, target.right(), target.bottom());
    case 3:
        return QTransform(0, 1, -1, 0, target.right(), target.top());
    default:
        return QTransform(1, 0, 0, 1, target.left(), target.top());
    }
}

Frame makeFrame(const QPainter& painter, const QRectF& target, int rotation, bool snap) {
    const int turns = quarterTurns(rotation);
    const bool sideways = turns % 2 == 1;
    const QTransform toDevice = placement(target, turns) * painter.combinedTransform();
    Frame frame;
    frame.pixelsPerUnitX = std::hypot(toDevice.m11(), toDevice.m12());
    frame.pixelsPerUnitY = std::hypot(toDevice.m21(), toDevice.m22());
    if (frame.pixelsPerUnitX <= 0 || frame.pixelsPerUnitY <= 0)
        return frame;
    constexpr double eps = 1e-9;
    const bool axisAligned = (std::abs(toDevice.m12()) < eps && std::abs(toDevice.m21()) < eps) ||
                             (std::abs(toDevice.m11()) < eps && std::abs(toDevice.m22()) < eps);
    frame.snapped = snap && axisAligned;
    QTransform unit =
        QTransform::fromScale(1 / frame.pixelsPerUnitX, 1 / frame.pixelsPerUnitY) * toDevice;
    if (frame.snapped) {
        unit.setMatrix(unit.m11(), unit.m12(), 0, unit.m21(), unit.m22(), 0, std::round(unit.dx()),
                       std::round(unit.dy()), 1);
    }
    frame.toDevice = unit;
    frame.width = (sideways ? target.height() : target.width()) * frame.pixelsPerUnitX;
    frame.height = (sideways ? target.width() : target.height()) * frame.pixelsPerUnitY;
    return frame;
}

// Runs the painter in the frame's device pixels until it goes out of scope.
class FrameScope {
public:
    FrameScope(QPainter& painter, const Frame& frame)
        : painter_(painter) {
        painter_.save();
        painter_.resetTransform();
        painter_.setTransform(frame.toDevice);
        painter_.setRenderHint(QPainter::Antialiasing, !frame.snapped);
        painter_.setPen(Qt::NoPen);
    }
    ~FrameScope() { painter_.restore(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    QPainter& painter_;
};

double snapIf(bool snapped, double value) {
    return snapped ? std::round(value) : value;
}

// Device pixels per module along the bars: whole pixels when snapping, preferring to round
// down when rounding up would push the bars past the object's edge.
double linearModule(const Frame& frame, const BarcodeSymbol& symbol, double zoom) {
    const double exact = zoom * frame.pixelsPerUnitX;
    if (!frame.snapped)
        return exact;
    double module = std::max(1.0, std::round(exact));
    if (module * symbol.width > frame.width + 0.5 && std::floor(exact) >= 1)
        module = std::floor(exact);
    return module;
}

void paintTexts(QPainter& painter, const std::vector<PlacedBarcodeText>& texts, const QColor& color,
                double baseline) {
    painter.setPen(color);
    for (const PlacedBarcodeText& text : texts) {
        painter.setFont(text.font);
        painter.drawText(QPointF(text.left, baseline), text.text);
    }
}

void paintLinear(QPainter& painter, const Frame& frame, const BarcodeSymbol& symbol,
                 const BarcodePaintOptions& options) {
    const double module = linearModule(frame, symbol, options.zoom);
    const double moduleDown = module * frame.pixelsPerUnitY / frame.pixelsPerUnitX;
    const bool snapped = frame.snapped;

    const bool withText = options.showText && !symbol.texts.empty();
    std::vector<PlacedBarcodeText> texts;
    double ascent = 0;
    double textLine = 0;
    if (withText) {
        texts =
            placeBarcodeTexts(symbol, options.font, options.fontPixelHeight * frame.pixelsPerUnitY,
                              module, painter.device());
        // The line is as high as the largest piece (UPC's outer digits are smaller).
        for (const PlacedBarcodeText& text : texts) {
            const QFontMetricsF metrics(text.font, painter.device());
            ascent = std::max(ascent, metrics.ascent());
            const double height = metrics.ascent() + metrics.descent();
            textLine = std::max(textLine, snapped ? std::ceil(height) : height);
        }
    }
    double lowest = symbol.height;
    for (const BarcodeRect& r : symbol.rects)
        lowest = std::max(lowest, r.y + r.height);
    const double guardDescent = (lowest - symbol.height) * moduleDown;

    double barArea = frame.height - std::max(textLine, guardDescent);
    barArea = std::max(snapped ? std::floor(barArea) : barArea, 1.0);
    const double nominal = symbol.height > 0 ? symbol.height : 1.0;
    auto down = [&](double y) {
        const double mapped =
            y <= nominal ? y / nominal * barArea : barArea + (y - nominal) * moduleDown;
        return snapIf(snapped, mapped);
    };

    for (const BarcodeRect& r : symbol.rects) {
        const double x0 = snapIf(snapped, r.x * module);
        const double x1 = snapIf(snapped, (r.x + r.width) * module);
        const double y0 = down(r.y);
        const double y1 = down(r.y + r.height);
        painter.fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), options.barColor);
    }
    if (withText) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        paintTexts(painter, texts, options.textColor, barArea + ascent);
    }
}

QPolygonF hexagon(const BarcodeHexagon& h, double moduleX, double moduleY) {
    const double r = h.diameter / 2;
    const double halfWidth = r * std::sqrt(3.0) / 2;
    const QPointF corners[] = {{0, -r}, {halfWidth, -r / 2}, {halfWidth, r / 2},
                               {0, r},  {-halfWidth, r / 2}, {-halfWidth, -r / 2}};
    QPolygonF polygon;
    for (const QPointF& c : corners)
        polygon << QPointF((h.x + c.x()) * moduleX, (h.y + c.y()) * moduleY);
    return polygon;
}

void paintMatrix(QPainter& painter, const Frame& frame, const BarcodeSymbol& symbol,
                 const BarcodePaintOptions& options) {
    if (symbol.width <= 0 || symbol.height <= 0)
        return;
    const double aspect = frame.pixelsPerUnitY / frame.pixelsPerUnitX;
    double moduleX = std::min(frame.width / symbol.width, frame.height / (symbol.height * aspect));
    double moduleY = moduleX * aspect;
    const bool snapped = frame.snapped && symbol.hexagons.empty();
    if (snapped) {
        moduleX = std::max(1.0, std::floor(moduleX));
        moduleY = std::max(1.0, std::round(moduleX * aspect));
    }
    for (const BarcodeRect& r : symbol.rects) {
        const double x0 = snapIf(snapped, r.x * moduleX);
        const double x1 = snapIf(snapped, (r.x + r.width) * moduleX);
        const double y0 = snapIf(snapped, r.y * moduleY);
        const double y1 = snapIf(snapped, (r.y + r.height) * moduleY);
        painter.fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), options.barColor);
    }
    if (symbol.hexagons.empty() && symbol.circles.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(options.barColor);
    for (const BarcodeHexagon& h : symbol.hexagons)
        painter.drawPolygon(hexagon(h, moduleX, moduleY));
    painter.setBrush(Qt::NoBrush);
    for (const BarcodeCircle& c : symbol.circles) {
        QPen pen(options.barColor);
        pen.setWidthF(c.lineWidth * moduleX);
        painter.setPen(pen);
        painter.drawEllipse(QPointF(c.x * moduleX, c.y * moduleY), c.diameter / 2 * moduleX,
                            c.diameter / 2 * moduleY);
    }
}

} // namespace

QSizeF naturalSize(const BarcodeSymbol& symbol, double zoom) {
    if (!symbol.isValid())
        return {};
    const double perModule =
        symbol.layout == BarcodeLayout::Matrix ? matrixPixelsPerModule * zoom : zoom;
    return {symbol.width * perModule, symbol.height * perModule};
}

void paintBarcode(QPainter& painter, const QRectF& target, const BarcodeSymbol& symbol,
                  const BarcodePaintOptions& options) {
    if (!symbol.isValid()) {
        paintBarcodeError(painter, target, symbol.error, options);
        return;
    }
    const Frame frame = makeFrame(painter, target, options.rotation, options.snapToDevicePixels);
    if (frame.width <= 0 || frame.height <= 0)
        return;
    FrameScope scope(painter, frame);
    if (symbol.layout == BarcodeLayout::Matrix)
        paintMatrix(painter, frame, symbol, options);
    else
        paintLinear(painter, frame, symbol, options);
}

void paintBarcodeError(QPainter& painter, const QRectF& target, const QString& reason,
                       const BarcodePaintOptions& options) {
    const Frame frame = makeFrame(painter, target, 0, false);
    if (frame.width <= 0 || frame.height <= 0)
        return;
    FrameScope scope(painter, frame);
    const QRectF box(0, 0, frame.width, frame.height);
    painter.setClipRect(box);
    painter.fillRect(box, QColor(255, 228, 228));
    painter.fillRect(box, QBrush(QColor(235, 150, 150), Qt::BDiagPattern));

    const double line = std::max(1.0, 1.5 * frame.pixelsPerUnitX);
    QPen pen{QColor(Qt::red)};
    pen.setWidthF(line);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.drawRect(inner);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());

    const double em =
        std::min(errorFontPixelHeight, options.fontPixelHeight) * frame.pixelsPerUnitY;
    painter.setFont(fontForDevice(options.font, em, painter.device()));
    const double margin = 2 * frame.pixelsPerUnitX;
    const QRectF textBox = box.adjusted(margin, margin, -margin, -margin);
    constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
    painter.fillRect(painter.boundingRect(textBox, flags, reason), QColor(255, 240, 240));
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(textBox, flags, reason);
}

} // namespace report
