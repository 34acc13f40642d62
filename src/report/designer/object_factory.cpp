/*
 * Creates the designer's new objects with default sizes in px, converted from millimetres by
 * mmToPx, and builds the field expressions and kind captions used with them. Barcodes get their
 * size by encoding their kind's sample data. Pictures get theirs from the natural size of the
 * decoded bytes, capped at 40 mm.
 */
#include "report/designer/object_factory.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"
#include "report/designer/barcode_samples.h"
#include "report/designer/design_units.h"
#include "report/model/picture_kind.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

#include <algorithm>

namespace report::designer {

namespace {

constexpr double kLinearBarcodeHeight = 60; // px, about 16 mm: bars and the text line

} // namespace

MemoObject newTextObject() {
    MemoObject memo;
    memo.width = mmToPx(25);
    memo.height = mmToPx(5);
    return memo;
}

// The sample data is encoded so the width matches the bars drawn at the default zoom. A symbol
// with no size falls back to 30 mm wide. Linear symbols always take the fixed height, whatever
// their natural height.
BarcodeObject newBarcodeObject(BarcodeKind kind) {
    BarcodeObject barcode;
    barcode.barType = QString(barcodeKindInfo(kind).name);
    barcode.text = barcodeSampleData(kind);
    const BarcodeSymbolPtr symbol = encodeBarcode(kind, barcode.text);
    QSizeF size = naturalSize(*symbol, barcode.zoom);
    if (size.isEmpty())
        size = QSizeF(mmToPx(30), kLinearBarcodeHeight);
    if (symbol->layout == BarcodeLayout::Linear)
        size.setHeight(kLinearBarcodeHeight);
    barcode.width = size.width();
    barcode.height = size.height();
    return barcode;
}

LineObject newLineObject() {
    LineObject line;
    line.width = mmToPx(25);
    line.height = 0;
    return line;
}

ShapeObject newShapeObject(ShapeKind kind) {
    ShapeObject shape;
    shape.kind = kind;
    shape.width = mmToPx(25);
    shape.height = kind == ShapeKind::Ellipse ? mmToPx(25) : mmToPx(12.5);
    return shape;
}

// For raster images the size comes from QImageReader::size, and canRead must also accept the data.
// A valid SVG with no default size is treated as a square of the maximum. The scale never exceeds
// 1, so small pictures keep their size, while a 600×300 image with a maximum of 150 becomes
// 150×75.
std::optional<QSizeF> pictureDisplaySize(const QByteArray& bytes, double maximum) {
    const PictureKind kind = detectPictureKind(bytes);
    QSizeF natural;
    if (kind == PictureKind::Svg) {
        QSvgRenderer svg(bytes);
        if (!svg.isValid())
            return std::nullopt;
        natural = svg.defaultSize();
    } else if (kind != PictureKind::None) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || !reader.canRead())
            return std::nullopt;
        natural = size;
    } else {
        return std::nullopt;
    }
    if (natural.isEmpty())
        natural = QSizeF(maximum, maximum);
    const double scale = std::min(1.0, maximum / std::max(natural.width(), natural.height()));
    return natural * scale;
}

std::optional<PictureObject> newPictureObject(const QByteArray& bytes, QString* error) {
    const PictureKind kind = detectPictureKind(bytes);
    const auto size = pictureDisplaySize(bytes, mmToPx(40));
    // An unknown kind and an undecodable picture both give the same message.
    if (kind == PictureKind::None || !size) {
        if (error)
            *error = QStringLiteral("Resim okunamadı: PNG, JPEG, BMP ya da SVG bekleniyordu.");
        return std::nullopt;
    }
    PictureObject picture;
    picture.data = bytes;
    picture.kind = kind;
    picture.width = size->width();
    picture.height = size->height();
    return picture;
}

// The field name is wrapped in double quotes inside the brackets; for example ("Stok", "Adi")
// gives [Stok."Adi"].
QString fieldExpression(const QString& dataSetName, const QString& field) {
    return QStringLiteral("[%1.\"%2\"]").arg(dataSetName, field);
}

MemoObject newFieldTextObject(const QString& dataSetComponent, const QString& dataSetName,
                              const QString& field) {
    MemoObject memo = newTextObject();
    memo.text = fieldExpression(dataSetName, field);
    memo.binding.dataSet = dataSetComponent;
    memo.binding.dataSetName = dataSetName;
    memo.binding.dataField = field;
    return memo;
}

QString nameStem(ObjectKind kind) {
    return objectElementName(kind);
}

QString objectKindCaption(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Memo:
        return QStringLiteral("metin");
    case ObjectKind::Barcode:
        return QStringLiteral("barkod");
    case ObjectKind::Picture:
        return QStringLiteral("resim");
    case ObjectKind::Line:
        return QStringLiteral("çizgi");
    case ObjectKind::Shape:
        return QStringLiteral("şekil");
    }
    // Reached only for a value outside the enumerators, which gives an empty caption.
    return {};
}

} // namespace report::designer
