/*
 * Draws report objects as the designer shows them, in page-pixel coordinates that the caller's
 * painter transform maps to the screen. paintDesignObject switches on the object's kind and hands
 * it to a painter for that kind. Memos, barcodes and pictures paint their fill first and their
 * frame last, so the frame lies over the content. Pictures go through PictureStore, which decodes
 * each distinct byte array once, either as a raster image or as an SVG renderer, and reuses the
 * result on later paints. fontForPainter turns a pixel height into a point size for the painter's
 * device, so text keeps its size in page pixels.
 */
#include "report/designer/object_painter.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"
#include "report/designer/barcode_samples.h"
#include "report/model/pen_style.h"
#include "report/model/picture_kind.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

QColor toQColor(Color color) {
    return QColor::fromRgba(color.toRgba());
}

// A negative width is clamped to 0, which QPainter draws as a one-pixel cosmetic pen. Flat caps
// make each line end exactly at the rectangle's corner instead of overshooting by half the pen
// width.
QPen framePen(const Frame& frame) {
    QPen pen(toQColor(frame.color));
    pen.setWidthF(std::max(0.0, frame.width));
    pen.setStyle(penStyleOf(frame.style));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A back colour of "none" leaves the area transparent, so whatever lies below shows through.
void paintFill(QPainter& painter, const Fill& fill, const QRectF& rect) {
    if (!fill.backColor.isNone())
        painter.fillRect(rect, toQColor(fill.backColor));
}

// Each side is drawn as its own line, so any combination of sides works. save/restore keeps the
// caller's pen unchanged.
void paintFrame(QPainter& painter, const Frame& frame, const QRectF& rect) {
    if (!frame.hasLines())
        return;
    painter.save();
    painter.setPen(framePen(frame));
    if (frame.top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (frame.bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

// Block alignment is drawn as left alignment; the two switches combine one horizontal flag and one
// vertical flag.
int alignmentFlags(HAlign h, VAlign v) {
    int flags = 0;
    switch (h) {
    case HAlign::Left:
    case HAlign::Block:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    switch (v) {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    case VAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    }
    return flags;
}

// The memo's own text wins. Failing that, a bound field is shown as [DataSet."Field"]; for
// example, data set Customers and field Name give [Customers."Name"]. With neither, the result is
// empty, and paintMemo then draws only the fill and the frame.
QString memoShownText(const MemoObject& memo) {
    if (!memo.text.isEmpty())
        return memo.text;
    if (memo.binding.hasField())
        return QStringLiteral("[%1.\"%2\"]").arg(memo.binding.dataSetName, memo.binding.dataField);
    return {};
}

void paintMemo(QPainter& painter, const MemoObject& memo, const QRectF& rect) {
    paintFill(painter, memo.fill, rect);
    const QString text = memoShownText(memo);
    if (!text.isEmpty()) {
        painter.save();
        if (memo.clipped)
            painter.setClipRect(rect, Qt::IntersectClip);
        // The font height is taken as pixels in page coordinates, which the painter's transform
        // then scales.
        painter.setFont(fontForPainter(painter, memo.font, memo.font.height));
        painter.setPen(toQColor(memo.font.color));
        // gapX and gapY inset the text from both sides of the box.
        QRectF inner = rect.adjusted(memo.gapX, memo.gapY, -memo.gapX, -memo.gapY);
        // Rounds any rotation, negative ones included, to the nearest quarter turn. For example,
        // 30 gives (30+45)/90 = 0, so no turn; 46 gives 1; -100 normalises to 260, and (260+45)/90
        // gives 3; 315 gives 360/90 = 4, and % 4 turns that into 0.
        const int turns = ((memo.rotation % 360 + 360) % 360 + 45) / 90 % 4;
        // Rotates about the box centre, counter-clockwise on screen. For odd turns, the inner
        // box's width and height swap, so text wraps along the rotated side and is re-centred on
        // the origin.
        if (turns != 0) {
            painter.translate(rect.center());
            painter.rotate(-90.0 * turns);
            const QSizeF size = turns % 2 ? QSizeF(inner.height(), inner.width()) : inner.size();
            inner = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
        }
        int flags = alignmentFlags(memo.hAlign, memo.vAlign);
        if (memo.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(inner, flags, text);
        painter.restore();
    }
    paintFrame(painter, memo.frame, rect);
}

void paintBarcodeObject(QPainter& painter, const BarcodeObject& barcode, const QRectF& rect) {
    paintFill(painter, barcode.fill, rect);
    // An unknown bar type name gives no kind. Its error is drawn and the function returns before
    // the frame.
    const auto kind = barcodeKindFromName(barcode.barType);
    BarcodePaintOptions options;
    options.zoom = barcode.zoom;
    options.rotation = barcode.rotation;
    options.showText = barcode.showText;
    options.barColor = toQColor(barcode.color);
    options.textColor = toQColor(barcode.font.color);
    options.font = QFont(barcode.font.name);
    options.font.setBold(barcode.font.bold);
    options.font.setItalic(barcode.font.italic);
    options.fontPixelHeight = barcode.font.height;
    if (!kind) {
        paintBarcodeError(painter, rect,
                          QStringLiteral("Bilinmeyen barkod türü: %1").arg(barcode.barType),
                          options);
        return;
    }
    // Text that does not encode for this kind is replaced by the kind's sample data, so the
    // designer still shows a symbol of the right kind.
    BarcodeSymbolPtr symbol = encodeBarcode(
        *kind, barcode.text, BarcodeOptions{barcode.calcCheckSum, barcode.wideBarRatio});
    if (!symbol->isValid())
        symbol = encodeBarcode(*kind, barcodeSampleData(*kind));
    paintBarcode(painter, rect, *symbol, options);
    paintFrame(painter, barcode.frame, rect);
}

// Only the frame's pen is used; its side flags are ignored. A non-diagonal line is horizontal
// along the top edge when the height is near zero or no larger than the width, and vertical along
// the left edge otherwise. For example, a 100×5 box gives a horizontal line and a 5×100 box a
// vertical one. fabs keeps this right for lines drawn backwards with negative sizes.
void paintLine(QPainter& painter, const LineObject& line, const QRectF& rect) {
    painter.save();
    painter.setPen(framePen(line.frame));
    if (line.diagonal)
        painter.drawLine(rect.topLeft(), rect.bottomRight());
    else if (std::fabs(rect.height()) < 1e-9 || std::fabs(rect.width()) >= std::fabs(rect.height()))
        painter.drawLine(rect.topLeft(), QPointF(rect.right(), rect.top()));
    else
        painter.drawLine(rect.topLeft(), QPointF(rect.left(), rect.bottom()));
    painter.restore();
}

void paintShape(QPainter& painter, const ShapeObject& shape, const QRectF& rect) {
    painter.save();
    QPen pen = framePen(shape.frame);
    // A zero-width frame pen would still draw a one-pixel cosmetic outline, so it is swapped for
    // NoPen and an unframed shape shows no outline.
    painter.setPen(pen.widthF() > 0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(shape.fill.backColor.isNone() ? QBrush(Qt::NoBrush)
                                                   : QBrush(toQColor(shape.fill.backColor)));
    switch (shape.kind) {
    case ShapeKind::Rectangle:
        painter.drawRect(rect);
        break;
    case ShapeKind::RoundRectangle: {
        // A curve of zero or less uses a quarter of the shorter side, so an 80×40 box gets a
        // radius of 10.
        const double radius =
            shape.curve > 0 ? shape.curve : std::min(rect.width(), rect.height()) / 4;
        painter.drawRoundedRect(rect, radius, radius);
        break;
    }
    case ShapeKind::Ellipse:
        painter.drawEllipse(rect);
        break;
    case ShapeKind::Triangle:
        painter.drawPolygon(QPolygonF(
            {QPointF(rect.center().x(), rect.top()), rect.bottomRight(), rect.bottomLeft()}));
        break;
    case ShapeKind::Diamond:
        painter.drawPolygon(QPolygonF(
            {QPointF(rect.center().x(), rect.top()), QPointF(rect.right(), rect.center().y()),
             QPointF(rect.center().x(), rect.bottom()), QPointF(rect.left(), rect.center().y())}));
        break;
    }
    painter.restore();
}

// Draws a dashed grey box with centred, wrapped text in a fixed 10-pixel font, for a picture that
// has no data or does not decode.
void paintMissingPicture(QPainter& painter, const QRectF& rect, const QString& text) {
    painter.save();
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawRect(rect);
    painter.setPen(QColor(120, 120, 120));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    painter.setFont(f);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

} // namespace

// Converts pixels to points for the painter's device: 12 pixels at 96 dpi give 9 pt, and at 192
// dpi give 4.5 pt. Heights below 0.5 pixels are raised to 0.5. A painter with no device is treated
// as 96 dpi.
QFont fontForPainter(const QPainter& painter, const Font& font, double pixels) {
    QFont f(font.name);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    f.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

PictureStore::PictureStore() = default;
PictureStore::~PictureStore() = default;

// Entries are keyed by the full picture bytes. Empty data returns nullptr without adding an entry.
// A failed decode is stored too, so broken data is not decoded again on each paint, and it keeps
// returning nullptr.
const PictureStore::Entry* PictureStore::find(const QByteArray& data) {
    if (data.isEmpty())
        return nullptr;
    auto it = m_entries.find(data);
    if (it == m_entries.end()) {
        Entry entry;
        if (detectPictureKind(data) == PictureKind::Svg) {
            auto svg = std::make_shared<QSvgRenderer>(data);
            // An SVG that does not parse stays out of the entry, leaving both the image and the
            // renderer empty.
            if (svg->isValid())
                entry.svg = svg;
        } else {
            entry.image = QImage::fromData(data);
        }
        // A designer session sees few pictures; keep the store from growing without bound.
        if (m_entries.size() > 64)
            m_entries.clear();
        it = m_entries.insert(data, entry);
    }
    // The returned pointer points into m_entries, and paint uses it at once before any other find.
    return (it->image.isNull() && !it->svg) ? nullptr : &*it;
}

// Without stretching, the picture keeps its natural size at the target's top-left. When stretched
// with keepAspectRatio, it is scaled to fit inside the target; when stretched without it, it fills
// the target. Centring then moves whatever size resulted. For example, a 200×100 image stretched
// with aspect kept into a 100×100 target becomes 100×50, and centring puts its top 25 pixels down.
// Drawing is always clipped to the target.
bool PictureStore::paint(QPainter& painter, const PictureObject& picture, const QRectF& target) {
    const Entry* entry = find(picture.data);
    if (!entry)
        return false;
    // An SVG's natural size is its default size; a raster image's is its pixel size.
    const QSizeF natural =
        entry->svg ? QSizeF(entry->svg->defaultSize()) : QSizeF(entry->image.size());
    QRectF drawn = target;
    if (!picture.stretched) {
        drawn.setSize(natural);
    } else if (picture.keepAspectRatio && !natural.isEmpty()) {
        drawn.setSize(natural.scaled(target.size(), Qt::KeepAspectRatio));
    }
    if (picture.center)
        drawn.moveCenter(target.center());
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (entry->svg)
        entry->svg->render(&painter, drawn);
    else
        painter.drawImage(drawn, entry->image);
    painter.restore();
    return true;
}

// Dispatches on the object's kind. A picture that does not paint gets a placeholder showing its
// bound field in the same [DataSet."Field"] form as memos, or a fixed caption when it is unbound.
void paintDesignObject(QPainter& painter, const ReportObject& object, const QRectF& rect,
                       PictureStore& pictures) {
    switch (objectKind(object)) {
    case ObjectKind::Memo:
        paintMemo(painter, std::get<MemoObject>(object), rect);
        break;
    case ObjectKind::Barcode:
        paintBarcodeObject(painter, std::get<BarcodeObject>(object), rect);
        break;
    case ObjectKind::Picture: {
        const auto& picture = std::get<PictureObject>(object);
        paintFill(painter, picture.fill, rect);
        if (!pictures.paint(painter, picture, rect))
            paintMissingPicture(painter, rect,
                                picture.binding.hasField() ? QStringLiteral("[%1.\"%2\"]")
                                                                 .arg(picture.binding.dataSetName,
                                                                      picture.binding.dataField)
                                                           : QStringLiteral("Resim"));
        paintFrame(painter, picture.frame, rect);
        break;
    }
    case ObjectKind::Line:
        paintLine(painter, std::get<LineObject>(object), rect);
        break;
    case ObjectKind::Shape:
        paintShape(painter, std::get<ShapeObject>(object), rect);
        break;
    }
}

} // namespace report::designer
