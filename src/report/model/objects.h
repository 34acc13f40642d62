#pragma once

#include "report/model/appearance.h"
#include "report/model/unknown_content.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace report {

// Geometry is in pixels at 96 per inch relative to the parent (band or page area); positions may
// be negative.
struct ObjectBase {
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    bool printable = true;
    Frame frame;
    Fill fill;
    QString style; // a style of the report, applied when the report is prepared; empty: none
    QString onBeforePrint; // script procedure names; empty: none
    QString onAfterPrint;
    UnknownContent unknown;

    friend bool operator==(const ObjectBase&, const ObjectBase&) = default;
};

struct MemoObject : ObjectBase {
    QString text;
    DataBinding binding;
    Font font;
    bool parentFont = false;
    DisplayFormat displayFormat;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool clipped = true;
    bool allowExpressions = true;
    QString expressionDelimiters = QStringLiteral("[,]");
    StretchMode stretchMode = StretchMode::DontStretch;
    bool autoWidth = false;
    int rotation = 0; // degrees, counter-clockwise
    double gapX = 2;  // inner padding, px
    double gapY = 1;
    double lineSpacing = 2; // extra px between lines

    friend bool operator==(const MemoObject&, const MemoObject&) = default;
};

struct BarcodeObject : ObjectBase {
    // The symbology as the script's constant name (bcCodeEAN13, ...). The barcode module owns the
    // list; the model keeps any name it is given.
    QString barType = QStringLiteral("bcCode39");
    QString expression;
    QString text;
    DataBinding binding;
    bool showText = true;
    bool calcCheckSum = false;
    double zoom = 1;
    int rotation = 0;             // 0, 90, 180 or 270
    Color color = Color::black(); // bar colour
    double wideBarRatio = 2;
    bool autoSize = true;
    bool testLine = false;
    Font font = barcodeDefaultFont();

    static Font barcodeDefaultFont() {
        Font f;
        f.height = 12;
        f.color = Color::black();
        return f;
    }
    friend bool operator==(const BarcodeObject&, const BarcodeObject&) = default;
};

struct PictureObject : ObjectBase {
    QByteArray data; // the image file's bytes
    PictureKind kind = PictureKind::None;
    DataBinding binding;
    bool stretched = true;
    bool keepAspectRatio = true;
    bool center = false;
    bool transparent = false;
    Color transparentColor = Color::white();
    bool highQuality = false;

    friend bool operator==(const PictureObject&, const PictureObject&) = default;
};

// A straight line along the object's rectangle: horizontal when Height is 0, vertical when Width
// is 0, from (Left, Top) to (Left + Width, Top + Height) when diagonal. Frame gives the pen.
struct LineObject : ObjectBase {
    bool diagonal = false;

    friend bool operator==(const LineObject&, const LineObject&) = default;
};

// Frame gives the pen (its line flags are not used), Fill the brush.
struct ShapeObject : ObjectBase {
    ShapeKind kind = ShapeKind::Rectangle;
    double curve = 0; // corner radius of a rounded rectangle, px; 0: a small default

    friend bool operator==(const ShapeObject&, const ShapeObject&) = default;
};

using ReportObject =
    std::variant<MemoObject, BarcodeObject, PictureObject, LineObject, ShapeObject>;

enum class ObjectKind { Memo, Barcode, Picture, Line, Shape };

inline ObjectKind objectKind(const ReportObject& object) {
    return static_cast<ObjectKind>(object.index());
}
inline ObjectBase& objectBase(ReportObject& object) {
    return std::visit([](auto& o) -> ObjectBase& { return o; }, object);
}
inline const ObjectBase& objectBase(const ReportObject& object) {
    return std::visit([](const auto& o) -> const ObjectBase& { return o; }, object);
}
// The element name in templates: Memo, BarCode, Picture, Line, Shape.
QString objectElementName(ObjectKind kind);
std::optional<ObjectKind> objectKindFromElementName(QStringView name);

// The data binding of memo, barcode and picture; nullptr for lines and shapes.
const DataBinding* objectBinding(const ReportObject& object);
DataBinding* objectBinding(ReportObject& object);

} // namespace report
