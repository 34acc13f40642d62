#include "report/model/properties.h"

#include "report/model/color.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <type_traits>

namespace report {

namespace {

// Generous bounds that keep a damaged file's numbers from reaching the layout code.
constexpr double kMaxCoordinate = 1e6; // px, about 26 m
constexpr double kMaxPaper = 1e5;      // mm
constexpr double kIntMax = std::numeric_limits<int>::max();

// Builders. `access` is a generic lambda returning a reference to the field for a const or a
// mutable component: [](auto& o) -> auto& { return o.wordWrap; }.

template <class T, class Access>
Property<T> boolProperty(const char* name, Access access, unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = PropertyType::Bool;
    p.flags = flags;
    p.get = [access](const T& o) { return QVariant(bool(access(o))); };
    p.set = [access](T& o, const QVariant& v) { access(o) = v.toBool(); };
    return p;
}

template <class T, class Access>
Property<T> intProperty(const char* name, double minimum, double maximum, Access access,
                        unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = PropertyType::Int;
    p.flags = flags;
    p.minimum = minimum;
    p.maximum = maximum;
    p.get = [access](const T& o) { return QVariant(int(access(o))); };
    p.set = [access](T& o, const QVariant& v) { access(o) = v.toInt(); };
    return p;
}

template <class T, class Access>
Property<T> doubleProperty(const char* name, double minimum, double maximum, Access access,
                           unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = PropertyType::Double;
    p.flags = flags;
    p.minimum = minimum;
    p.maximum = maximum;
    p.get = [access](const T& o) { return QVariant(double(access(o))); };
    p.set = [access](T& o, const QVariant& v) { access(o) = v.toDouble(); };
    return p;
}

template <class T, class Access>
Property<T> stringProperty(const char* name, Access access, unsigned flags = 0,
                           PropertyType type = PropertyType::String) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = type;
    p.flags = flags;
    p.get = [access](const T& o) { return QVariant(QString(access(o))); };
    p.set = [access](T& o, const QVariant& v) { access(o) = v.toString(); };
    return p;
}

template <class T, class Access>
Property<T> enumProperty(const char* name, const EnumTable& table, Access access,
                         unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = PropertyType::Enum;
    p.enumTable = &table;
    p.flags = flags;
    p.get = [access](const T& o) { return QVariant(static_cast<int>(access(o))); };
    p.set = [access](T& o, const QVariant& v) {
        using E = std::remove_cvref_t<decltype(access(o))>;
        access(o) = static_cast<E>(v.toInt());
    };
    return p;
}

template <class T, class Access>
Property<T> colorProperty(const char* name, Access access, unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = PropertyType::Color;
    p.flags = flags;
    p.get = [access](const T& o) { return QVariant(uint(access(o).value())); };
    p.set = [access](T& o, const QVariant& v) { access(o) = Color::fromValue(v.toUInt()); };
    return p;
}

template <class T> void addGeometry(PropertyTable<T>& t) {
    t.push_back(stringProperty<T>(
        "Name", [](auto& o) -> auto& { return o.name; }));
    t.push_back(doubleProperty<T>(
        "Left", -kMaxCoordinate, kMaxCoordinate, [](auto& o) -> auto& { return o.left; }));
    t.push_back(doubleProperty<T>(
        "Top", -kMaxCoordinate, kMaxCoordinate, [](auto& o) -> auto& { return o.top; }));
    t.push_back(doubleProperty<T>(
        "Width", -kMaxCoordinate, kMaxCoordinate, [](auto& o) -> auto& { return o.width; }));
    t.push_back(doubleProperty<T>(
        "Height", -kMaxCoordinate, kMaxCoordinate, [](auto& o) -> auto& { return o.height; }));
}

template <class T> void addVisibility(PropertyTable<T>& t) {
    t.push_back(boolProperty<T>(
        "Visible", [](auto& o) -> auto& { return o.visible; }));
    t.push_back(boolProperty<T>(
        "Printable", [](auto& o) -> auto& { return o.printable; }));
}

template <class T> void addBinding(PropertyTable<T>& t) {
    t.push_back(stringProperty<T>(
        "DataSet", [](auto& o) -> auto& { return o.binding.dataSet; }));
    t.push_back(stringProperty<T>(
        "DataSetName", [](auto& o) -> auto& { return o.binding.dataSetName; }));
    t.push_back(stringProperty<T>(
        "DataField", [](auto& o) -> auto& { return o.binding.dataField; }));
}

template <class T> void addFont(PropertyTable<T>& t) {
    t.push_back(stringProperty<T>(
        "Font.Name", [](auto& o) -> auto& { return o.font.name; }));
    t.push_back(intProperty<T>(
        "Font.Height", 1, 1000, [](auto& o) -> auto& { return o.font.height; }));
    Property<T> style;
    style.name = QStringLiteral("Font.Style");
    style.type = PropertyType::Set;
    style.enumTable = &fontStyleSetTable();
    style.get = [](const T& o) { return QVariant(o.font.styleBits()); };
    style.set = [](T& o, const QVariant& v) { o.font.setStyleBits(v.toInt()); };
    t.push_back(style);
    t.push_back(colorProperty<T>(
        "Font.Color", [](auto& o) -> auto& { return o.font.color; }));
    t.push_back(intProperty<T>(
        "Font.Charset", 0, 255, [](auto& o) -> auto& { return o.font.charset; }));
}

// Font.Size in points, for scripts; templates store Font.Height.
template <class T> void addFontSizeAlias(PropertyTable<T>& t) {
    Property<T> size;
    size.name = QStringLiteral("Font.Size");
    size.type = PropertyType::Int;
    size.flags = PropertyAlias;
    size.minimum = 1;
    size.maximum = 750;
    size.get = [](const T& o) { return QVariant(int(std::lround(o.font.height * 72.0 / 96.0))); };
    size.set = [](T& o, const QVariant& v) {
        o.font.height = std::max(1, int(std::lround(v.toInt() * 96.0 / 72.0)));
    };
    t.push_back(size);
}

template <class T> void addStyle(PropertyTable<T>& t) {
    t.push_back(stringProperty<T>(
        "Style", [](auto& o) -> auto& { return o.style; }));
}

template <class T> void addFrame(PropertyTable<T>& t, bool withLines = true) {
    if (withLines) {
        Property<T> typ;
        typ.name = QStringLiteral("Frame.Typ");
        typ.type = PropertyType::Set;
        typ.enumTable = &frameLineSetTable();
        typ.get = [](const T& o) { return QVariant(o.frame.lineBits()); };
        typ.set = [](T& o, const QVariant& v) { o.frame.setLineBits(v.toInt()); };
        t.push_back(typ);
    }
    t.push_back(colorProperty<T>(
        "Frame.Color", [](auto& o) -> auto& { return o.frame.color; }));
    t.push_back(doubleProperty<T>(
        "Frame.Width", 0, 1000, [](auto& o) -> auto& { return o.frame.width; }));
    t.push_back(enumProperty<T>(
        "Frame.Style", frameStyleTable(), [](auto& o) -> auto& { return o.frame.style; }));
}

template <class T> void addFill(PropertyTable<T>& t) {
    t.push_back(colorProperty<T>(
        "Fill.BackColor", [](auto& o) -> auto& { return o.fill.backColor; }));
}

template <class T> void addEvents(PropertyTable<T>& t) {
    t.push_back(stringProperty<T>(
        "OnBeforePrint", [](auto& o) -> auto& { return o.onBeforePrint; }));
    t.push_back(stringProperty<T>(
        "OnAfterPrint", [](auto& o) -> auto& { return o.onAfterPrint; }));
}

template <class T> PropertyTable<T> buildMemo() {
    PropertyTable<T> t;
    addGeometry(t);
    addVisibility(t);
    addBinding(t);
    t.push_back(stringProperty<T>(
        "Text", [](auto& o) -> auto& { return o.text; }));
    addFont(t);
    t.push_back(boolProperty<T>(
        "ParentFont", [](auto& o) -> auto& { return o.parentFont; }));
    t.push_back(enumProperty<T>(
        "DisplayFormat.Kind", displayFormatKindTable(),
        [](auto& o) -> auto& { return o.displayFormat.kind; }));
    t.push_back(stringProperty<T>(
        "DisplayFormat.FormatStr", [](auto& o) -> auto& { return o.displayFormat.formatStr; }));
    t.push_back(stringProperty<T>(
        "DisplayFormat.DecimalSeparator",
        [](auto& o) -> auto& { return o.displayFormat.decimalSeparator; }));
    t.push_back(stringProperty<T>(
        "DisplayFormat.ThousandSeparator",
        [](auto& o) -> auto& { return o.displayFormat.thousandSeparator; }));
    t.push_back(enumProperty<T>(
        "HAlign", hAlignTable(), [](auto& o) -> auto& { return o.hAlign; }));
    t.push_back(enumProperty<T>(
        "VAlign", vAlignTable(), [](auto& o) -> auto& { return o.vAlign; }));
    t.push_back(boolProperty<T>(
        "WordWrap", [](auto& o) -> auto& { return o.wordWrap; }));
    t.push_back(boolProperty<T>(
        "Clipped", [](auto& o) -> auto& { return o.clipped; }));
    t.push_back(boolProperty<T>(
        "AllowExpressions", [](auto& o) -> auto& { return o.allowExpressions; }));
    t.push_back(stringProperty<T>(
        "ExpressionDelimiters", [](auto& o) -> auto& { return o.expressionDelimiters; }));
    t.push_back(enumProperty<T>(
        "StretchMode", stretchModeTable(), [](auto& o) -> auto& { return o.stretchMode; }));
    t.push_back(boolProperty<T>(
        "AutoWidth", [](auto& o) -> auto& { return o.autoWidth; }));
    t.push_back(intProperty<T>(
        "Rotation", -3600, 3600, [](auto& o) -> auto& { return o.rotation; }));
    t.push_back(doubleProperty<T>(
        "GapX", 0, 10000, [](auto& o) -> auto& { return o.gapX; }));
    t.push_back(doubleProperty<T>(
        "GapY", 0, 10000, [](auto& o) -> auto& { return o.gapY; }));
    t.push_back(doubleProperty<T>(
        "LineSpacing", -1000, 1000, [](auto& o) -> auto& { return o.lineSpacing; }));
    addStyle(t);
    addFrame(t);
    addFill(t);
    addEvents(t);
    t.push_back(stringProperty<T>(
        "Memo.Text", [](auto& o) -> auto& { return o.text; }, PropertyAlias));
    t.push_back(colorProperty<T>(
        "Color", [](auto& o) -> auto& { return o.fill.backColor; }, PropertyAlias));
    addFontSizeAlias(t);
    return t;
}

template <class T> PropertyTable<T> buildBarcode() {
    PropertyTable<T> t;
    addGeometry(t);
    addVisibility(t);
    addBinding(t);
    t.push_back(stringProperty<T>(
        "BarType", [](auto& o) -> auto& { return o.barType; }, PropertyAlwaysWritten,
        PropertyType::Identifier));
    t.push_back(stringProperty<T>(
        "Expression", [](auto& o) -> auto& { return o.expression; }));
    t.push_back(stringProperty<T>(
        "Text", [](auto& o) -> auto& { return o.text; }));
    t.push_back(boolProperty<T>(
        "ShowText", [](auto& o) -> auto& { return o.showText; }));
    t.push_back(boolProperty<T>(
        "CalcCheckSum", [](auto& o) -> auto& { return o.calcCheckSum; }));
    t.push_back(doubleProperty<T>(
        "Zoom", 0.01, 100, [](auto& o) -> auto& { return o.zoom; }));
    t.push_back(intProperty<T>(
        "Rotation", -3600, 3600, [](auto& o) -> auto& { return o.rotation; }));
    t.push_back(colorProperty<T>(
        "Color", [](auto& o) -> auto& { return o.color; }));
    t.push_back(doubleProperty<T>(
        "WideBarRatio", 1, 10, [](auto& o) -> auto& { return o.wideBarRatio; }));
    t.push_back(boolProperty<T>(
        "AutoSize", [](auto& o) -> auto& { return o.autoSize; }));
    t.push_back(boolProperty<T>(
        "TestLine", [](auto& o) -> auto& { return o.testLine; }));
    addFont(t);
    addStyle(t);
    addFrame(t);
    addFill(t);
    addEvents(t);
    addFontSizeAlias(t);
    return t;
}

template <class T> PropertyTable<T> buildPicture() {
    PropertyTable<T> t;
    addGeometry(t);
    addVisibility(t);
    addBinding(t);
    t.push_back(boolProperty<T>(
        "Stretched", [](auto& o) -> auto& { return o.stretched; }));
    t.push_back(boolProperty<T>(
        "KeepAspectRatio", [](auto& o) -> auto& { return o.keepAspectRatio; }));
    t.push_back(boolProperty<T>(
        "Center", [](auto& o) -> auto& { return o.center; }));
    t.push_back(boolProperty<T>(
        "Transparent", [](auto& o) -> auto& { return o.transparent; }));
    t.push_back(colorProperty<T>(
        "TransparentColor", [](auto& o) -> auto& { return o.transparentColor; }));
    t.push_back(boolProperty<T>(
        "HightQuality", [](auto& o) -> auto& { return o.highQuality; }));
    addStyle(t);
    addFrame(t);
    addFill(t);
    addEvents(t);
    t.push_back(boolProperty<T>(
        "HighQuality", [](auto& o) -> auto& { return o.highQuality; }, PropertyAlias));
    return t;
}

template <class T> PropertyTable<T> buildLine() {
    PropertyTable<T> t;
    addGeometry(t);
    addVisibility(t);
    t.push_back(boolProperty<T>(
        "Diagonal", [](auto& o) -> auto& { return o.diagonal; }));
    addStyle(t);
    addFrame(t, false);
    addEvents(t);
    return t;
}

template <class T> PropertyTable<T> buildShape() {
    PropertyTable<T> t;
    addGeometry(t);
    addVisibility(t);
    t.push_back(enumProperty<T>(
        "Shape", shapeKindTable(), [](auto& o) -> auto& { return o.kind; }));
    t.push_back(doubleProperty<T>(
        "Curve", 0, kMaxCoordinate, [](auto& o) -> auto& { return o.curve; }));
    addStyle(t);
    addFrame(t, false);
    addFill(t);
    addEvents(t);
    return t;
}

PropertyTable<Band> buildBand() {
    using T = Band;
    PropertyTable<T> t;
    addGeometry(t);
    t.push_back(boolProperty<T>(
        "Visible", [](auto& o) -> auto& { return o.visible; }));
    t.push_back(stringProperty<T>(
        "DataSet", [](auto& o) -> auto& { return o.dataSet; }));
    t.push_back(stringProperty<T>(
        "DataSetName", [](auto& o) -> auto& { return o.dataSetName; }));
    t.push_back(intProperty<T>(
        "RowCount", 0, kIntMax, [](auto& o) -> auto& { return o.rowCount; }));
    t.push_back(intProperty<T>(
        "Columns", 0, 1000, [](auto& o) -> auto& { return o.columns; }));
    t.push_back(doubleProperty<T>(
        "ColumnWidth", 0, kMaxCoordinate, [](auto& o) -> auto& { return o.columnWidth; }));
    t.push_back(doubleProperty<T>(
        "ColumnGap", 0, kMaxCoordinate, [](auto& o) -> auto& { return o.columnGap; }));
    t.push_back(stringProperty<T>(
        "Condition", [](auto& o) -> auto& { return o.condition; }));
    t.push_back(boolProperty<T>(
        "StartNewPage", [](auto& o) -> auto& { return o.startNewPage; }));
    t.push_back(boolProperty<T>(
        "Stretched", [](auto& o) -> auto& { return o.stretched; }));
    t.push_back(boolProperty<T>(
        "KeepTogether", [](auto& o) -> auto& { return o.keepTogether; }));
    t.push_back(boolProperty<T>(
        "PrintOnFirstPage", [](auto& o) -> auto& { return o.printOnFirstPage; }));
    t.push_back(boolProperty<T>(
        "PrintOnLastPage", [](auto& o) -> auto& { return o.printOnLastPage; }));
    t.push_back(boolProperty<T>(
        "ReprintOnNewPage", [](auto& o) -> auto& { return o.reprintOnNewPage; }));
    t.push_back(stringProperty<T>(
        "Child", [](auto& o) -> auto& { return o.child; }));
    addFrame(t);
    addFill(t);
    addEvents(t);
    return t;
}

PropertyTable<ReportPage> buildReportPage() {
    using T = ReportPage;
    PropertyTable<T> t;
    t.push_back(stringProperty<T>(
        "Name", [](auto& o) -> auto& { return o.name; }));
    t.push_back(doubleProperty<T>(
        "PaperWidth", 1, kMaxPaper, [](auto& o) -> auto& { return o.paperWidth; },
        PropertyAlwaysWritten));
    t.push_back(doubleProperty<T>(
        "PaperHeight", 1, kMaxPaper, [](auto& o) -> auto& { return o.paperHeight; },
        PropertyAlwaysWritten));
    t.push_back(intProperty<T>(
        "PaperSize", 0, 100000, [](auto& o) -> auto& { return o.paperSize; },
        PropertyAlwaysWritten));
    t.push_back(enumProperty<T>(
        "Orientation", orientationTable(), [](auto& o) -> auto& { return o.orientation; },
        PropertyAlwaysWritten));
    t.push_back(doubleProperty<T>(
        "LeftMargin", 0, kMaxPaper, [](auto& o) -> auto& { return o.leftMargin; },
        PropertyAlwaysWritten));
    t.push_back(doubleProperty<T>(
        "RightMargin", 0, kMaxPaper, [](auto& o) -> auto& { return o.rightMargin; },
        PropertyAlwaysWritten));
    t.push_back(doubleProperty<T>(
        "TopMargin", 0, kMaxPaper, [](auto& o) -> auto& { return o.topMargin; },
        PropertyAlwaysWritten));
    t.push_back(doubleProperty<T>(
        "BottomMargin", 0, kMaxPaper, [](auto& o) -> auto& { return o.bottomMargin; },
        PropertyAlwaysWritten));
    t.push_back(boolProperty<T>(
        "MirrorMargins", [](auto& o) -> auto& { return o.mirrorMargins; }));
    t.push_back(intProperty<T>(
        "Columns", 0, 1000, [](auto& o) -> auto& { return o.columns; }));
    t.push_back(doubleProperty<T>(
        "ColumnWidth", 0, kMaxPaper, [](auto& o) -> auto& { return o.columnWidth; }));
    addFont(t);
    addFrame(t);
    addFill(t);
    t.push_back(boolProperty<T>(
        "LargeDesignHeight", [](auto& o) -> auto& { return o.largeDesignHeight; }));
    t.push_back(stringProperty<T>(
        "MirrorMode", [](auto& o) -> auto& { return o.mirrorMode; }));
    t.push_back(boolProperty<T>(
        "Visible", [](auto& o) -> auto& { return o.visible; }));
    t.push_back(boolProperty<T>(
        "PrintIfEmpty", [](auto& o) -> auto& { return o.printIfEmpty; }));
    t.push_back(stringProperty<T>(
        "DataSet", [](auto& o) -> auto& { return o.dataSet; }));
    t.push_back(stringProperty<T>(
        "DataSetName", [](auto& o) -> auto& { return o.dataSetName; }));
    addEvents(t);
    addFontSizeAlias(t);
    return t;
}

PropertyTable<DataPage> buildDataPage() {
    using T = DataPage;
    PropertyTable<T> t;
    addGeometry(t);
    return t;
}

PropertyTable<ReportDefinition> buildReport() {
    using T = ReportDefinition;
    PropertyTable<T> t;
    t.push_back(stringProperty<T>(
        "ScriptLanguage", [](auto& o) -> auto& { return o.scriptLanguage; },
        PropertyAlwaysWritten));
    t.push_back(stringProperty<T>(
        "OnStartReport", [](auto& o) -> auto& { return o.onStartReport; }));
    t.push_back(stringProperty<T>(
        "OnStopReport", [](auto& o) -> auto& { return o.onStopReport; }));
    t.push_back(stringProperty<T>(
        "PrintOptions.Printer", [](auto& o) -> auto& { return o.print.printer; }));
    t.push_back(intProperty<T>(
        "PrintOptions.Copies", 1, 100000, [](auto& o) -> auto& { return o.print.copies; }));
    t.push_back(boolProperty<T>(
        "PrintOptions.Collate", [](auto& o) -> auto& { return o.print.collate; }));
    t.push_back(stringProperty<T>(
        "PrintOptions.PageNumbers", [](auto& o) -> auto& { return o.print.pageNumbers; }));
    t.push_back(enumProperty<T>(
        "PrintOptions.PrintPages", printPagesTable(),
        [](auto& o) -> auto& { return o.print.printPages; }));
    t.push_back(boolProperty<T>(
        "PrintOptions.ShowDialog", [](auto& o) -> auto& { return o.print.showDialog; }));
    t.push_back(enumProperty<T>(
        "PrintOptions.Duplex", duplexModeTable(), [](auto& o) -> auto& { return o.print.duplex; }));
    t.push_back(boolProperty<T>(
        "EngineOptions.ConvertNulls", [](auto& o) -> auto& { return o.engine.convertNulls; }));
    t.push_back(boolProperty<T>(
        "EngineOptions.DoublePass", [](auto& o) -> auto& { return o.engine.doublePass; }));
    t.push_back(boolProperty<T>(
        "EngineOptions.PrintIfEmpty", [](auto& o) -> auto& { return o.engine.printIfEmpty; }));
    t.push_back(boolProperty<T>(
        "EngineOptions.IgnoreDivisionByZero",
        [](auto& o) -> auto& { return o.engine.ignoreDivisionByZero; }));
    t.push_back(boolProperty<T>(
        "EngineOptions.IgnoreExpressionErrors",
        [](auto& o) -> auto& { return o.engine.ignoreExpressionErrors; }));
    t.push_back(boolProperty<T>(
        "PreviewOptions.OutlineVisible",
        [](auto& o) -> auto& { return o.preview.outlineVisible; }));
    t.push_back(boolProperty<T>(
        "PreviewOptions.ThumbnailVisible",
        [](auto& o) -> auto& { return o.preview.thumbnailVisible; }));
    t.push_back(intProperty<T>(
        "PreviewOptions.OutlineWidth", 0, 10000,
        [](auto& o) -> auto& { return o.preview.outlineWidth; }));
    t.push_back(intProperty<T>(
        "PreviewOptions.PagesInCache", 0, 1000000,
        [](auto& o) -> auto& { return o.preview.pagesInCache; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.Name", [](auto& o) -> auto& { return o.info.name; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.Description", [](auto& o) -> auto& { return o.info.description; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.Author", [](auto& o) -> auto& { return o.info.author; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.Version", [](auto& o) -> auto& { return o.info.version; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.CreateDate", [](auto& o) -> auto& { return o.info.createDate; }));
    t.push_back(stringProperty<T>(
        "ReportOptions.LastChange", [](auto& o) -> auto& { return o.info.lastChange; }));
    return t;
}

PropertyTable<DataSetEntry> buildDataSetEntry() {
    using T = DataSetEntry;
    PropertyTable<T> t;
    t.push_back(stringProperty<T>(
        "DataSet", [](auto& o) -> auto& { return o.dataSet; }));
    t.push_back(stringProperty<T>(
        "DataSetName", [](auto& o) -> auto& { return o.dataSetName; }));
    return t;
}

PropertyTable<Style> buildStyle() {
    using T = Style;
    PropertyTable<T> t;
    t.push_back(stringProperty<T>(
        "Name", [](auto& o) -> auto& { return o.name; }));
    addFont(t);
    addFill(t);
    addFrame(t);
    t.push_back(boolProperty<T>(
        "ApplyFont", [](auto& o) -> auto& { return o.applyFont; }));
    t.push_back(boolProperty<T>(
        "ApplyFill", [](auto& o) -> auto& { return o.applyFill; }));
    t.push_back(boolProperty<T>(
        "ApplyFrame", [](auto& o) -> auto& { return o.applyFrame; }));
    return t;
}

PropertyTable<Variable> buildVariable() {
    using T = Variable;
    PropertyTable<T> t;
    t.push_back(stringProperty<T>(
        "Name", [](auto& o) -> auto& { return o.name; }));
    t.push_back(stringProperty<T>(
        "Category", [](auto& o) -> auto& { return o.category; }));
    t.push_back(stringProperty<T>(
        "Value", [](auto& o) -> auto& { return o.value; }));
    return t;
}

QString fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return message;
}

std::optional<double> toNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return std::nullopt;
    case QMetaType::QString: {
        bool ok = false;
        const double d = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    }
}

QString shortestNumber(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return QStringLiteral("0");
    if (magnitude >= 1e-5 && magnitude < 1e16)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

const PropertyTable<MemoObject>& memoProperties() {
    static const auto t = buildMemo<MemoObject>();
    return t;
}
const PropertyTable<BarcodeObject>& barcodeProperties() {
    static const auto t = buildBarcode<BarcodeObject>();
    return t;
}
const PropertyTable<PictureObject>& pictureProperties() {
    static const auto t = buildPicture<PictureObject>();
    return t;
}
const PropertyTable<LineObject>& lineProperties() {
    static const auto t = buildLine<LineObject>();
    return t;
}
const PropertyTable<ShapeObject>& shapeProperties() {
    static const auto t = buildShape<ShapeObject>();
    return t;
}
const PropertyTable<Band>& bandProperties() {
    static const auto t = buildBand();
    return t;
}
const PropertyTable<ReportPage>& reportPageProperties() {
    static const auto t = buildReportPage();
    return t;
}
const PropertyTable<DataPage>& dataPageProperties() {
    static const auto t = buildDataPage();
    return t;
}
const PropertyTable<ReportDefinition>& reportProperties() {
    static const auto t = buildReport();
    return t;
}
const PropertyTable<DataSetEntry>& dataSetEntryProperties() {
    static const auto t = buildDataSetEntry();
    return t;
}
const PropertyTable<Style>& styleProperties() {
    static const auto t = buildStyle();
    return t;
}
const PropertyTable<Variable>& variableProperties() {
    static const auto t = buildVariable();
    return t;
}

std::optional<QVariant> convertValue(PropertyType type, const EnumTable* enumTable, double minimum,
                                     double maximum, const QVariant& value, QString* error) {
    const bool isText = value.typeId() == QMetaType::QString;
    switch (type) {
    case PropertyType::Bool:
        if (isText)
            return propertyValueFromText(type, enumTable, minimum, maximum, value.toString(),
                                         error);
        if (value.typeId() == QMetaType::Bool || value.canConvert<int>())
            return QVariant(value.toBool());
        break;
    case PropertyType::Int:
    case PropertyType::Double: {
        const auto number = toNumber(value);
        if (!number) {
            fail(error, QStringLiteral("\"%1\" is not a number").arg(value.toString()));
            return std::nullopt;
        }
        if (!std::isfinite(*number) || *number < minimum || *number > maximum) {
            fail(error,
                 QStringLiteral("%1 is outside %2 to %3")
                     .arg(value.toString(), shortestNumber(minimum), shortestNumber(maximum)));
            return std::nullopt;
        }
        if (type == PropertyType::Double)
            return QVariant(*number);
        if (*number != std::trunc(*number)) {
            fail(error, QStringLiteral("%1 is not a whole number").arg(value.toString()));
            return std::nullopt;
        }
        return QVariant(int(*number));
    }
    case PropertyType::String:
    case PropertyType::Identifier:
        if (value.canConvert<QString>())
            return QVariant(value.toString());
        break;
    case PropertyType::Enum:
    case PropertyType::Set:
    case PropertyType::Color:
        if (isText)
            return propertyValueFromText(type, enumTable, minimum, maximum, value.toString(),
                                         error);
        if (type == PropertyType::Color) {
            bool ok = false;
            const uint v = value.toUInt(&ok);
            if (ok)
                return QVariant(v);
        } else {
            bool ok = false;
            const int v = value.toInt(&ok);
            if (ok && type == PropertyType::Enum && enumTable && enumTable->contains(v))
                return QVariant(v);
            if (ok && type == PropertyType::Set && enumTable &&
                enumTable->setFromText(QString::number(v)))
                return QVariant(v);
        }
        break;
    }
    fail(error, QStringLiteral("\"%1\" does not fit this property").arg(value.toString()));
    return std::nullopt;
}

QString propertyValueToText(PropertyType type, const EnumTable* enumTable, const QVariant& value) {
    switch (type) {
    case PropertyType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case PropertyType::Int:
        return QString::number(value.toInt());
    case PropertyType::Double:
        return shortestNumber(value.toDouble());
    case PropertyType::String:
    case PropertyType::Identifier:
        return value.toString();
    case PropertyType::Enum: {
        const QString name = enumTable ? enumTable->nameOf(value.toInt()) : QString();
        return name.isEmpty() ? QString::number(value.toInt()) : name;
    }
    case PropertyType::Set:
        return enumTable ? enumTable->setToText(value.toInt()) : QString::number(value.toInt());
    case PropertyType::Color:
        return colorToText(Color::fromValue(value.toUInt()));
    }
    return value.toString();
}

std::optional<QVariant> propertyValueFromText(PropertyType type, const EnumTable* enumTable,
                                              double minimum, double maximum, QStringView text,
                                              QString* error) {
    switch (type) {
    case PropertyType::Bool: {
        const QStringView t = text.trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1")
            return QVariant(true);
        if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
            return QVariant(false);
        fail(error, QStringLiteral("\"%1\" is neither true nor false").arg(text));
        return std::nullopt;
    }
    case PropertyType::Int:
    case PropertyType::Double:
        return convertValue(type, enumTable, minimum, maximum, QVariant(text.toString()), error);
    case PropertyType::String:
    case PropertyType::Identifier:
        return QVariant(text.toString());
    case PropertyType::Enum: {
        if (enumTable) {
            if (const auto v = enumTable->valueOf(text.trimmed()))
                return QVariant(*v);
            bool isNumber = false;
            const int number = text.trimmed().toInt(&isNumber);
            if (isNumber && enumTable->contains(number))
                return QVariant(number);
        }
        fail(error, QStringLiteral("\"%1\" is not a value of %2")
                        .arg(text, enumTable ? enumTable->typeName() : QString()));
        return std::nullopt;
    }
    case PropertyType::Set: {
        if (enumTable) {
            if (const auto v = enumTable->setFromText(text))
                return QVariant(*v);
        }
        fail(error, QStringLiteral("\"%1\" is not a set of %2")
                        .arg(text, enumTable ? enumTable->typeName() : QString()));
        return std::nullopt;
    }
    case PropertyType::Color:
        if (const auto c = colorFromText(text))
            return QVariant(uint(c->value()));
        fail(error, QStringLiteral("\"%1\" is not a colour").arg(text));
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QVariant> getProperty(const ReportObject& object, QStringView name) {
    return std::visit([name](const auto& o) { return getProperty(o, name); }, object);
}

bool setProperty(ReportObject& object, QStringView name, const QVariant& value, QString* error) {
    return std::visit([&](auto& o) { return setProperty(o, name, value, error); }, object);
}

namespace {

template <class T> std::vector<PropertyInfo> infosOf() {
    std::vector<PropertyInfo> list;
    for (const auto& p : propertiesOf<T>())
        list.push_back({p.name, p.type, p.enumTable, p.flags});
    return list;
}

} // namespace

std::vector<PropertyInfo> propertyInfos(ComponentKind kind) {
    switch (kind) {
    case ComponentKind::Report:
        return infosOf<ReportDefinition>();
    case ComponentKind::DataPage:
        return infosOf<DataPage>();
    case ComponentKind::ReportPage:
        return infosOf<ReportPage>();
    case ComponentKind::Band:
        return infosOf<Band>();
    case ComponentKind::Memo:
        return infosOf<MemoObject>();
    case ComponentKind::Barcode:
        return infosOf<BarcodeObject>();
    case ComponentKind::Picture:
        return infosOf<PictureObject>();
    case ComponentKind::Line:
        return infosOf<LineObject>();
    case ComponentKind::Shape:
        return infosOf<ShapeObject>();
    case ComponentKind::DataSetEntry:
        return infosOf<DataSetEntry>();
    case ComponentKind::Variable:
        return infosOf<Variable>();
    }
    return {};
}

ComponentKind componentKindOf(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Memo:
        return ComponentKind::Memo;
    case ObjectKind::Barcode:
        return ComponentKind::Barcode;
    case ObjectKind::Picture:
        return ComponentKind::Picture;
    case ObjectKind::Line:
        return ComponentKind::Line;
    case ObjectKind::Shape:
        return ComponentKind::Shape;
    }
    return ComponentKind::Memo;
}

} // namespace report
