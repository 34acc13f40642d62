#pragma once

#include "report/barcode/barcode_kind.h"
#include "report/model/objects.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <optional>

namespace report::designer {

// New objects as the palette makes them, unnamed and at (0, 0). Texts take the designer's
// default font: Arial 10 pt (13 px), regular, window-text colour.
MemoObject newTextObject();
BarcodeObject newBarcodeObject(BarcodeKind kind);
LineObject newLineObject();
ShapeObject newShapeObject(ShapeKind kind);

// A picture embedding `bytes` (PNG, JPEG, BMP or SVG); nullopt, with a reason, when the bytes
// are none of those or do not decode.
std::optional<PictureObject> newPictureObject(const QByteArray& bytes, QString* error = nullptr);
// The size the picture shows at, in px, fitted within a square of `maximum` px.
std::optional<QSizeF> pictureDisplaySize(const QByteArray& bytes, double maximum);

// A text bound to a dataset field: Text [DataSetName."field"] and the binding.
MemoObject newFieldTextObject(const QString& dataSetComponent, const QString& dataSetName,
                              const QString& field);
QString fieldExpression(const QString& dataSetName, const QString& field);

// The stem of generated names of a kind: Memo, BarCode, Picture, Line, Shape.
QString nameStem(ObjectKind kind);
// What the user calls a kind: metin, barkod, resim, çizgi, şekil.
QString objectKindCaption(ObjectKind kind);

} // namespace report::designer
