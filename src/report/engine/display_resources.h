#pragma once

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"
#include "report/engine/scaled_picture_versions.h"
#include "report/model/appearance.h"
#include "report/model/enums.h"

#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QSvgRenderer;

namespace report {

// The immutable things display items refer to by index. Prepared pages share them: a label
// printed 100,000 times holds its texts, fonts, pictures and barcode geometry once.

struct FontSpec {
    QString family;
    float pixelHeight = 13; // character height in px at 96 per inch
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// How a text item is drawn. Line positions come from the reference metrics measured at
// preparation, so every device puts the lines at the same millimetres.
struct TextStyle {
    quint32 font = 0;
    QRgb color = 0xFF000000;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool clipped = true;
    float gapX = 2;
    float gapY = 1;
    float lineHeight = 0; // baseline to baseline, px
    float ascent = 0;     // top of a line to its baseline, px

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextLine {
    quint32 start = 0;
    quint32 length = 0;
    float width = 0; // px at the reference resolution
};

// A text broken into lines for one width and style.
struct TextBlock {
    QString text;
    std::vector<TextLine> lines;
    float width = 0;  // the widest line
    float height = 0; // all lines, without the gaps

    QStringView line(const TextLine& l) const { return QStringView(text).mid(l.start, l.length); }
};

// Frame and fill of an object or band.
struct BoxStyle {
    Frame frame;
    Fill fill;

    friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

// Pen and brush of a line or shape.
struct ShapeStyle {
    ShapeKind kind = ShapeKind::Rectangle;
    QRgb penColor = 0xFF000000; // fully transparent: no outline
    float penWidth = 1;
    FrameStyle penStyle = FrameStyle::Solid;
    QRgb brushColor = 0; // fully transparent: no fill
    float curve = 0;

    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

// A decoded picture: a raster image, or an SVG drawn as vectors.
struct Picture {
    QImage image;
    std::shared_ptr<QSvgRenderer> svg;
    QByteArray svgSource; // the SVG document the renderer was made from
    QSizeF naturalSize;   // px at 96 per inch
    QString error;        // why nothing could be decoded; empty when it could
    // Device-sized copies of a raster image, shared by every job that draws the picture; made
    // by the first renderer that needs them.
    mutable std::shared_ptr<ScaledPictureVersions> scaled;

    bool isNull() const { return image.isNull() && !svg; }
};
using PicturePtr = std::shared_ptr<const Picture>;

struct BarcodeResource {
    BarcodeSymbolPtr symbol;
    BarcodePaintOptions options; // snapping is decided by the output device
    QString objectName;          // for warnings that only the output device can tell
};

} // namespace report
