#include "report/barcode/barcode_painter.h"

#include "report/barcode/barcode_text_layout.h"
#include "report/barcode/module_size.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>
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

Frame makeFrame(const QTransform& logicalToDevice, const QRectF& target, int rotation, bool snap) {
    const int turns = quarterTurns(rotation);
    const bool sideways = turns % 2 == 1;
    const QTransform toDevice = placement(target, turns) * logicalToDevice;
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

// Device pixels per module along the bars (zero when the symbol cannot be drawn in its box).
ModuleFit linearModule(const Frame& frame, const BarcodeSymbol& symbol,
                       const BarcodePaintOptions& options) {
    return fitModule(options.zoom * frame.pixelsPerUnitX, symbol.width, frame.width,
                     options.autoSize, frame.snapped);
}

// Every bar edge in whole device pixels, each bar and space at least one pixel and each the same
// width wherever it stands: a wide element of 2.5 modules on a one-pixel module takes 3 pixels
// everywhere, not 2 or 3 as its position happens to round.
std::map<double, double> deviceEdges(const BarcodeSymbol& symbol, double module) {
    std::map<double, double> edges;
    for (const BarcodeRect& r : symbol.rects) {
        edges.emplace(r.x, 0);
        edges.emplace(r.x + r.width, 0);
    }
    double previous = 0;
    double placed = 0;
    bool first = true;
    for (auto& [x, device] : edges) {
        placed = first ? std::round(x * module)
                       : placed + std::max(1.0, std::round((x - previous) * module));
        device = placed;
        previous = x;
        first = false;
    }
    return edges;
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
                 const BarcodePaintOptions& options, double module) {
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

    const std::map<double, double> edges =
        snapped ? deviceEdges(symbol, module) : std::map<double, double>();
    auto across = [&](double x) { return snapped ? edges.at(x) : x * module; };
    for (const BarcodeRect& r : symbol.rects) {
        const double x0 = across(r.x);
        const double x1 = across(r.x + r.width);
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

// The matrix module in device pixels across: the zoom's when the object sizes itself, else the
// largest that fits the box (whole pixels when snapped; zero when not one pixel fits).
ModuleFit matrixModule(const Frame& frame, const BarcodeSymbol& symbol,
                       const BarcodePaintOptions& options, bool snapped) {
    if (symbol.width <= 0 || symbol.height <= 0)
        return {};
    const double aspect = frame.pixelsPerUnitY / frame.pixelsPerUnitX;
    const double fit =
        std::min(frame.width / symbol.width, frame.height / (symbol.height * aspect));
    const double exact =
        options.autoSize ? options.zoom * matrixPixelsPerModule * frame.pixelsPerUnitX : fit;
    if (!snapped)
        return {exact, {}};
    if (options.autoSize)
        return {std::max(1.0, std::round(exact)), {}};
    return fitModule(std::floor(fit), symbol.width, frame.width, false, true);
}

void paintMatrix(QPainter& painter, const BarcodeSymbol& symbol, const BarcodePaintOptions& options,
                 bool snapped, double moduleX, double aspect) {
    const double moduleY = snapped ? std::max(1.0, std::round(moduleX * aspect)) : moduleX * aspect;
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
    const Frame frame = makeFrame(painter.combinedTransform(), target, options.rotation,
                                  options.snapToDevicePixels);
    if (frame.width <= 0 || frame.height <= 0)
        return;
    const bool matrix = symbol.layout == BarcodeLayout::Matrix;
    const bool snappedMatrix = frame.snapped && symbol.hexagons.empty();
    const ModuleFit module = matrix ? matrixModule(frame, symbol, options, snappedMatrix)
                                    : linearModule(frame, symbol, options);
    if (module.pixels <= 0) {
        if (!module.problem.isEmpty())
            paintBarcodeError(painter, target, module.problem, options);
        return;
    }
    FrameScope scope(painter, frame);
    if (matrix)
        paintMatrix(painter, symbol, options, snappedMatrix, module.pixels,
                    frame.pixelsPerUnitY / frame.pixelsPerUnitX);
    else
        paintLinear(painter, frame, symbol, options, module.pixels);
}

double deviceModulePixels(const QTransform& toDevice, const QRectF& target,
                          const BarcodeSymbol& symbol, const BarcodePaintOptions& options) {
    if (!symbol.isValid())
        return 0;
    const Frame frame = makeFrame(toDevice, target, options.rotation, options.snapToDevicePixels);
    if (frame.width <= 0 || frame.height <= 0)
        return 0;
    if (symbol.layout == BarcodeLayout::Matrix)
        return matrixModule(frame, symbol, options, frame.snapped && symbol.hexagons.empty())
            .pixels;
    return linearModule(frame, symbol, options).pixels;
}

void paintBarcodeError(QPainter& painter, const QRectF& target, const QString& reason,
                       const BarcodePaintOptions& options) {
    const Frame frame = makeFrame(painter.combinedTransform(), target, 0, false);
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
