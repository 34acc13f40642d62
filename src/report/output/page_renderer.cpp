#include "report/output/page_renderer.h"

#include "report/engine/text_line_placement.h"
#include "report/engine/text_measurer.h"
#include "report/model/pen_style.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace report {

namespace {

QRectF rectOf(const DisplayItem& item) {
    return QRectF(item.x, item.y, item.width, item.height);
}

QPen penOf(QRgb color, double width, FrameStyle style) {
    QPen pen(QColor::fromRgba(color), width, penStyleOf(style), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void drawFrameLine(QPainter& painter, QPointF a, QPointF b, const Frame& frame, QPointF inward) {
    if (frame.style != FrameStyle::Double) {
        painter.drawLine(a, b);
        return;
    }
    // Two thin lines, the frame's width apart, the second one inside.
    const QPointF step = inward * frame.width;
    painter.drawLine(a - step / 2, b - step / 2);
    painter.drawLine(a + step, b + step);
}

void drawFrame(QPainter& painter, const QRectF& r, const Frame& frame) {
    const double width = frame.style == FrameStyle::Double ? frame.width / 2 : frame.width;
    painter.setPen(penOf(frame.color.toRgba(), width, frame.style));
    painter.setBrush(Qt::NoBrush);
    if (frame.left)
        drawFrameLine(painter, r.topLeft(), r.bottomLeft(), frame, QPointF(1, 0));
    if (frame.right)
        drawFrameLine(painter, r.topRight(), r.bottomRight(), frame, QPointF(-1, 0));
    if (frame.top)
        drawFrameLine(painter, r.topLeft(), r.topRight(), frame, QPointF(0, 1));
    if (frame.bottom)
        drawFrameLine(painter, r.bottomLeft(), r.bottomRight(), frame, QPointF(0, -1));
}

void drawShape(QPainter& painter, const QRectF& r, const ShapeStyle& style) {
    if (qAlpha(style.penColor) == 0 || style.penWidth <= 0)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(penOf(style.penColor, style.penWidth, style.penStyle));
    if (qAlpha(style.brushColor) == 0)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor::fromRgba(style.brushColor));
    switch (style.kind) {
    case ShapeKind::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeKind::RoundRectangle: {
        const double radius = style.curve > 0 ? style.curve : std::min(r.width(), r.height()) / 4;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeKind::Ellipse:
        painter.drawEllipse(r);
        break;
    case ShapeKind::Triangle: {
        const QPointF points[] = {{r.center().x(), r.top()}, r.bottomRight(), r.bottomLeft()};
        painter.drawPolygon(points, 3);
        break;
    }
    case ShapeKind::Diamond: {
        const QPointF points[] = {{r.center().x(), r.top()},
                                  {r.right(), r.center().y()},
                                  {r.center().x(), r.bottom()},
                                  {r.left(), r.center().y()}};
        painter.drawPolygon(points, 4);
        break;
    }
    }
}

bool isRaster(const QPainter& painter) {
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

// The text of a line ends its paragraph when only blanks stand between it and a line end.
bool endsParagraph(const TextBlock& block, std::size_t index) {
    const TextLine& line = block.lines[index];
    for (qsizetype i = line.start + line.length; i < block.text.size(); ++i) {
        const QChar c = block.text[i];
        if (c == u'\n' || c == u'\r')
            return true;
        if (c != u' ')
            return false;
    }
    return true;
}

// Spreads the room left on a justified line over its blanks.
void drawJustified(QPainter& painter, QStringView text, QPointF origin, double room) {
    const auto words = text.split(u' ');
    const qsizetype gaps = words.size() - 1;
    if (gaps <= 0 || room <= 0) {
        painter.drawText(origin, text.toString());
        return;
    }
    const QFontMetricsF fm(painter.font(), painter.device());
    const double extra = room / double(gaps);
    double x = origin.x();
    const double blank = fm.horizontalAdvance(u' ');
    for (const QStringView word : words) {
        painter.drawText(QPointF(x, origin.y()), word.toString());
        x += fm.horizontalAdvance(word.toString()) + blank + extra;
    }
}

} // namespace

PageRenderer::PageRenderer(PreparedReportPtr report)
    : m_report(std::move(report)) {}

void PageRenderer::setReport(PreparedReportPtr report) {
    m_report = std::move(report);
    m_fonts.clear();
    m_fontDpi = 0;
}

void PageRenderer::setUpPainter(QPainter& painter) {
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / 96.0, device->logicalDpiY() / 96.0);
}

const QFont& PageRenderer::fontFor(quint32 fontId, double deviceDpi) {
    if (deviceDpi != m_fontDpi) {
        m_fonts.clear();
        m_fontDpi = deviceDpi;
    }
    if (m_fonts.empty()) {
        m_fonts.reserve(m_report->fontCount());
        for (std::size_t i = 0; i < m_report->fontCount(); ++i)
            m_fonts.push_back(TextMeasurer::qfont(m_report->font(quint32(i)), deviceDpi));
    }
    return m_fonts[fontId];
}

void PageRenderer::renderPage(QPainter& painter, int pageIndex, const RenderOptions& options) {
    if (pageIndex < 0 || pageIndex >= m_report->pageCount())
        return;
    const PreparedPage& page = m_report->page(pageIndex);
    renderItems(painter, page.firstItem, page.itemCount, options);
}

void PageRenderer::renderItems(QPainter& painter, std::size_t first, std::size_t count,
                               const RenderOptions& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (std::size_t i = first; i < first + count && i < m_report->itemCount(); ++i)
        drawItem(painter, m_report->item(i), options);
    painter.restore();
}

void PageRenderer::drawItem(QPainter& painter, const DisplayItem& item,
                            const RenderOptions& options) {
    if (options.printing && (item.flags & ItemNotPrintable))
        return;
    const bool picture = item.kind == ItemKind::Picture;
    if ((options.items == RenderOptions::Items::PicturesOnly && !picture) ||
        (options.items == RenderOptions::Items::AllButPictures && picture))
        return;
    const QRectF rect = rectOf(item);
    switch (item.kind) {
    case ItemKind::Fill: {
        const Color color = m_report->boxStyle(item.resource).fill.backColor;
        painter.fillRect(rect, QColor::fromRgba(color.toRgba()));
        break;
    }
    case ItemKind::Frame:
        drawFrame(painter, rect, m_report->boxStyle(item.resource).frame);
        break;
    case ItemKind::Text:
        drawText(painter, item);
        break;
    case ItemKind::Picture:
        drawPicture(painter, item);
        break;
    case ItemKind::Barcode: {
        const BarcodeResource& barcode = m_report->barcode(item.resource);
        BarcodePaintOptions paint = barcode.options;
        paint.snapToDevicePixels = options.snapToDevicePixels;
        painter.save();
        if (!barcode.symbol)
            paintBarcodeError(painter, rect, QStringLiteral("no barcode"), paint);
        else if (barcode.symbol->isValid())
            paintBarcode(painter, rect, *barcode.symbol, paint);
        else
            paintBarcodeError(painter, rect, barcode.symbol->error, paint);
        painter.restore();
        break;
    }
    case ItemKind::Line: {
        const ShapeStyle& style = m_report->shapeStyle(item.resource);
        painter.setPen(penOf(style.penColor, style.penWidth, style.penStyle));
        painter.drawLine(QPointF(item.x, item.y),
                         QPointF(item.x + item.width, item.y + item.height));
        break;
    }
    case ItemKind::Shape:
        drawShape(painter, rect, m_report->shapeStyle(item.resource));
        break;
    }
}

void PageRenderer::drawText(QPainter& painter, const DisplayItem& item) {
    const TextStyle& style = m_report->textStyle(item.style);
    const TextBlock& block = m_report->textBlock(item.resource);
    painter.save();
    QRectF box = rectOf(item);
    if (item.rotation != 0) {
        // Turn the painter about the box's centre; the text then flows in the turned box.
        const QPointF centre = box.center();
        painter.translate(centre);
        painter.rotate(-item.rotation);
        if (item.rotation == 90 || item.rotation == 270)
            box = QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        else
            box.moveCenter(QPointF(0, 0));
    }
    if (style.clipped)
        painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(fontFor(style.font, painter.device()->logicalDpiY()));
    painter.setPen(QColor::fromRgba(style.color));

    for (const PlacedTextLine& placed : placeTextLines(style, block, box)) {
        const QStringView text = block.line(block.lines[placed.index]);
        if (style.hAlign == HAlign::Block && !endsParagraph(block, placed.index))
            drawJustified(painter, text, placed.origin, placed.spare);
        else
            painter.drawText(placed.origin, text.toString());
    }
    painter.restore();
}

const QImage& PageRenderer::scaledPicture(const Picture& picture, QSize deviceSize) {
    if (!picture.scaled)
        picture.scaled = std::make_shared<ScaledPictureVersions>();
    return picture.scaled->scaledTo(picture.image, deviceSize);
}

// Part of a picture scaled to a device size, kept per renderer: a picture box partly off the
// page or behind a clip.
const QImage& PageRenderer::scaledPart(const QImage& image, const QRect& source, QSize deviceSize) {
    const ScaledKey key{image.cacheKey(), source, deviceSize};
    auto it = m_scaled.find(key);
    if (it == m_scaled.end()) {
        if (m_scaled.size() > 64)
            m_scaled.clear();
        it = m_scaled.insert(key, image.copy(source).scaled(deviceSize, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
    }
    return *it;
}

// Scaling a large picture down for every label costs more than the rest of the page: it is
// scaled down once per device size, whole, so that every device and clip shows the same pixels
// (a copy smaller than the picture itself). Enlarged, only the part that can show is scaled, so
// a picture box far larger than the page costs no more than the page.
void PageRenderer::drawRasterPicture(QPainter& painter, const Picture& picture,
                                     const QRectF& target) {
    const QImage& image = picture.image;
    const QTransform transform = painter.transform();
    const QRectF onDevice = transform.mapRect(target);
    const QRect deviceArea(0, 0, painter.device()->width(), painter.device()->height());
    QRectF visible = onDevice & QRectF(deviceArea);
    if (painter.hasClipping())
        visible &= transform.mapRect(painter.clipBoundingRect());
    const QRect deviceRect = visible.toAlignedRect() & deviceArea;
    if (deviceRect.isEmpty() || onDevice.width() <= 0 || onDevice.height() <= 0)
        return;
    const QSize wholeSize(std::max(1, int(std::lround(onDevice.width()))),
                          std::max(1, int(std::lround(onDevice.height()))));
    if (wholeSize.width() <= image.width() && wholeSize.height() <= image.height()) {
        painter.save();
        painter.resetTransform();
        painter.drawImage(onDevice, scaledPicture(picture, wholeSize));
        painter.restore();
        return;
    }
    // The part of the picture behind those device pixels, a pixel of margin for smoothing.
    const double sx = image.width() / onDevice.width();
    const double sy = image.height() / onDevice.height();
    const QRectF wanted((deviceRect.left() - onDevice.left()) * sx,
                        (deviceRect.top() - onDevice.top()) * sy, deviceRect.width() * sx,
                        deviceRect.height() * sy);
    // Within the picture before whole pixels: a sliver of a box can ask for far more than an int.
    const QRectF inPicture = wanted & QRectF(image.rect());
    if (!inPicture.isValid())
        return;
    const QRect source = inPicture.toAlignedRect().adjusted(-1, -1, 1, 1) & image.rect();
    if (source.isEmpty())
        return;
    // Where that part lands on the device, and how many device pixels it covers.
    const QRectF sourceOnDevice(onDevice.left() + source.left() / sx,
                                onDevice.top() + source.top() / sy, source.width() / sx,
                                source.height() / sy);
    const QSize deviceSize(std::max(1, int(std::lround(sourceOnDevice.width()))),
                           std::max(1, int(std::lround(sourceOnDevice.height()))));
    painter.save();
    painter.resetTransform();
    if (deviceSize.width() <= source.width() && deviceSize.height() <= source.height()) {
        painter.drawImage(sourceOnDevice, scaledPart(image, source, deviceSize));
    } else {
        // Enlarged, a few picture pixels may cover the whole page: the painter draws them
        // within its clip, where a scaled copy would take the whole enlarged size.
        painter.drawImage(sourceOnDevice, image, source);
    }
    painter.restore();
}

// Printers and PDF files get the picture as it is unless it has more pixels than the device
// can show there: a small picture on a label from a large file would otherwise cost the job
// (compressed and sent whole) far more than the label.
void PageRenderer::drawDevicePicture(QPainter& painter, const Picture& picture,
                                     const QRectF& target) {
    const QRectF onDevice = painter.transform().mapRect(target);
    const QSize deviceSize(std::max(1, int(std::lround(onDevice.width()))),
                           std::max(1, int(std::lround(onDevice.height()))));
    const bool finerThanDevice =
        deviceSize.width() < picture.image.width() && deviceSize.height() < picture.image.height();
    painter.drawImage(target, finerThanDevice ? scaledPicture(picture, deviceSize) : picture.image);
}

void PageRenderer::drawPicture(QPainter& painter, const DisplayItem& item) {
    const Picture& picture = m_report->picture(item.resource);
    const QRectF box = rectOf(item);
    QSizeF size = picture.naturalSize;
    if (item.flags & PictureStretched) {
        if ((item.flags & PictureKeepAspect) && size.width() > 0 && size.height() > 0)
            size.scale(box.size(), Qt::KeepAspectRatio);
        else
            size = box.size();
    }
    QRectF target(box.topLeft(), size);
    if (item.flags & PictureCenter)
        target.moveCenter(box.center());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    if (picture.svg)
        picture.svg->render(&painter, target);
    else if (painter.transform().isRotating())
        painter.drawImage(target, picture.image);
    else if (isRaster(painter))
        drawRasterPicture(painter, picture, target);
    else
        drawDevicePicture(painter, picture, target);
    painter.restore();
}

void renderPage(QPainter& painter, const PreparedReportPtr& report, int pageIndex,
                const RenderOptions& options) {
    PageRenderer renderer(report);
    renderer.renderPage(painter, pageIndex, options);
}

} // namespace report
