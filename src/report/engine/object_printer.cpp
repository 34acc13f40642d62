/*
 * Turns one report object into display items for its band. Events run around it, its data comes
 * from a bound dataset, a compiled expression or the object's own text, and fonts, styles and
 * barcodes are registered with the run's builder only when they differ from what that object used
 * last time. Each object keeps a StyleMemo keyed by its address, so later labels reuse ids,
 * compiled texts and resolved datasets. print dispatches on the variant's type; each typed printer
 * appends fill, content and frame items in that order and returns the object's bottom edge.
 */
#include "report/engine/object_printer.h"

#include "report/barcode/barcode_kind.h"
#include "report/barcode/module_size.h"
#include "report/script/text_expressions.h"
#include "report/script/value_conversion.h"

#include <QRectF>

#include <cmath>

namespace report {

namespace {

// Coordinates narrow to float and rotation to qint16, which a normalised rotation (0..359) fits.
DisplayItem itemAt(ItemKind kind, const QRectF& r, quint32 resource, quint32 style = 0,
                   quint8 flags = 0, int rotation = 0) {
    DisplayItem item;
    item.x = float(r.x());
    item.y = float(r.y());
    item.width = float(r.width());
    item.height = float(r.height());
    item.resource = resource;
    item.style = style;
    item.kind = kind;
    item.flags = flags;
    item.rotation = qint16(rotation);
    return item;
}

int normalisedRotation(int degrees) {
    // C++ % keeps the dividend's sign, so adding 360 and taking % again maps any input into
    // 0..359: -90 gives 270, 450 gives 90.
    const int r = ((degrees % 360) + 360) % 360;
    return r;
}

// Only quarter turns count as sideways; 45 degrees is treated as upright when choosing between
// width and height.
bool isSideways(int rotation) {
    const int r = normalisedRotation(rotation);
    return r == 90 || r == 270;
}

FontSpec fontSpecOf(const Font& font) {
    return FontSpec{font.name,   float(font.height), font.bold,
                    font.italic, font.underline,     font.strikeOut};
}

// The enum kind goes in as its int value, in the spec that the value memo and the formatter key
// on.
DisplayFormatSpec formatSpecOf(const DisplayFormat& f) {
    return DisplayFormatSpec{int(f.kind), f.formatStr, f.decimalSeparator, f.thousandSeparator};
}

quint8 printableFlag(const ObjectBase& o) {
    return o.printable ? 0 : ItemNotPrintable;
}

// The symbol's quiet zones in page px, turned with the object: the bars' clear margins that
// the symbol's own geometry does not already hold.
QMarginsF quietZoneReach(const BarcodeSymbol& symbol, double zoom, int rotation) {
    // An invalid or empty symbol has no bars to measure, so it asks for no extra room.
    if (!symbol.isValid() || symbol.rects.empty())
        return {};
    const QuietZone zone = quietZoneModules(symbol.kind);
    // Starting firstBar at the full width and lastBar at 0 lets the loop find the leftmost bar
    // start and the rightmost bar end, in the symbol's module units.
    double firstBar = symbol.width;
    double lastBar = 0;
    for (const BarcodeRect& r : symbol.rects) {
        firstBar = std::min(firstBar, r.x);
        lastBar = std::max(lastBar, r.x + r.width);
    }
    // A matrix module spans 2 * zoom page px, a linear one zoom.
    const double perModule = symbol.layout == BarcodeLayout::Matrix ? 2 * zoom : zoom;
    // Only the part of the required zone the symbol's own white space lacks is added: a 10-module
    // zone with the first bar at 4 leaves 6 modules, 12 px for a linear code at zoom 2.
    const double before = std::max(0.0, zone.before - firstBar) * perModule;
    const double after = std::max(0.0, zone.after - (symbol.width - lastBar)) * perModule;
    // A linear code needs clear space only along its reading direction; a matrix needs it on all
    // four sides, using the leading width.
    const double around = symbol.layout == BarcodeLayout::Matrix ? before : 0.0;
    // Margins are left, top, right, bottom, so each quarter turn moves before and after to the
    // sides the bars now face; any rotation other than 90, 180 or 270 is laid out upright.
    switch (rotation) {
    case 90: // bars read upwards: the leading quiet zone lies below
        return {around, after, around, before};
    case 180:
        return {after, around, before, around};
    case 270:
        return {around, before, around, after};
    default:
        return {before, around, after, around};
    }
}

// A symbol holding only an error, so an unknown type goes through the same warning and placement
// path as a failed encoding.
std::shared_ptr<const BarcodeSymbol> errorSymbol(const QString& reason) {
    auto symbol = std::make_shared<BarcodeSymbol>();
    symbol->error = reason;
    return symbol;
}

// Event names an object can give are bounded by the template, unless a script makes up new ones
// label after label; past this many the handles are looked up afresh.
constexpr qsizetype kProcedureCacheLimit = 256;

} // namespace

// The value memo keeps a reference to the run's settings, so the printer must not outlive the
// RunState.
ObjectPrinter::ObjectPrinter(RunState& state, EngineScriptHost& host)
    : m_state(state)
    , m_host(host)
    , m_formatted(state.settings) {}

void ObjectPrinter::runEvent(const QString& procedure, const void* sender, const QString& owner) {
    if (procedure.isEmpty())
        return;
    // Each name is looked up in the script once, a missing procedure being kept as an invalid
    // handle; past kProcedureCacheLimit names the whole cache is dropped rather than grown.
    auto found = m_procedures.constFind(procedure);
    if (found == m_procedures.cend()) {
        if (m_procedures.size() >= kProcedureCacheLimit)
            m_procedures.clear();
        found = m_procedures.insert(procedure, m_state.script.findProcedure(procedure));
    }
    const ScriptProcedure handle = *found; // the run may clear the cache
    if (!handle.isValid())
        return;
    // The event's only argument is the sender's handle, so the script can read and change the
    // object that fired it.
    const Value args[] = {Value::object(m_host.handleOf(sender))};
    const ScriptResult result = m_state.script.runProcedure(handle, m_host, args);
    // A failing event is recorded under owner; the caller is not told and printing goes on.
    if (!result.ok())
        m_state.error(owner, result.error->text());
}

std::optional<float> ObjectPrinter::print(ReportObject& object, const Font& parentFont,
                                          std::vector<PendingItem>& out) {
    ObjectBase& base = objectBase(object);
    // The before-print event runs first so a script can change the object's properties, text or
    // visibility before any of them is read.
    runEvent(base.onBeforePrint, &object, base.name);
    // An object hidden by its event is neither asked for data nor printed.
    if (!base.visible || m_state.isCancelled())
        return std::nullopt;
    // Created on an object's first print and keyed by its address, so a moved object would start
    // over with an empty memo.
    StyleMemo& cache = m_memos[&object];
    // Remembering where this object's items begin lets the owner be stamped on just those items
    // afterwards.
    const std::size_t firstItem = out.size();
    std::optional<float> bottom;
    // An object of none of these five kinds adds no items and returns nullopt like a hidden one,
    // yet its after-print event still runs.
    if (auto* memo = std::get_if<MemoObject>(&object))
        bottom = printMemo(*memo, parentFont, cache, out);
    else if (auto* barcode = std::get_if<BarcodeObject>(&object))
        bottom = printBarcode(*barcode, cache, out);
    else if (auto* picture = std::get_if<PictureObject>(&object))
        bottom = printPicture(*picture, cache, out);
    else if (auto* line = std::get_if<LineObject>(&object))
        bottom = printLine(*line, cache, out);
    else if (auto* shape = std::get_if<ShapeObject>(&object))
        bottom = printShape(*shape, cache, out);
    // owner points at the object's name, so the name must outlive the pending items.
    for (std::size_t i = firstItem; i < out.size(); ++i)
        out[i].owner = &base.name;
    runEvent(base.onAfterPrint, &object, base.name);
    return bottom;
}

// The dataset found for a binding is kept in the object's memo and asked of the resolver again
// only when the binding's names or the resolver's binding generation change.
DataSet* ObjectPrinter::boundDataSet(const DataBinding& binding, StyleMemo& cache) {
    if (!binding.hasField())
        return nullptr;
    auto& known = cache.binding;
    const quint64 generation = m_state.resolver.bindingGeneration();
    if (!known.known || known.generation != generation || known.dataSet != binding.dataSet ||
        known.dataSetName != binding.dataSetName) {
        known.dataSet = binding.dataSet;
        known.dataSetName = binding.dataSetName;
        known.generation = generation;
        known.dataSetFound = m_state.resolver.forBinding(binding);
        known.known = true;
    }
    // Null when the names match no dataset; callers then fall back to the expression or text as
    // for an unbound object.
    return known.dataSetFound;
}

QString ObjectPrinter::displayText(const QVariant& value, const MemoObject& memo) {
    // Text kind converts directly with the run's settings; any other kind goes through the value
    // memo, which reuses the text for a repeated value and format.
    if (memo.displayFormat.kind == DisplayFormatKind::Text)
        return valueToText(Value::fromVariant(value), m_state.settings);
    // A value the format cannot take is shown as it is; that is no error of the template.
    return m_formatted.format(value, formatSpecOf(memo.displayFormat));
}

// On a compile or run error the message goes under owner as an expression error and an empty text
// is returned, so one bad expression blanks only its own part.
QString ObjectPrinter::evaluateToText(const CompiledExpression& code, const QString& owner,
                                      const MemoObject* format) {
    if (code.error) {
        m_state.expressionError(owner, code.error->text());
        return QString();
    }
    const ScriptResult r = m_state.script.evaluate(code.expression, m_host);
    if (!r.ok()) {
        m_state.expressionError(owner, r.error->text());
        return QString();
    }
    // format is null for barcode data, which is always converted plainly.
    if (format && format->displayFormat.kind != DisplayFormatKind::Text)
        return m_formatted.format(r.value.toVariant(), formatSpecOf(format->displayFormat));
    return valueToText(r.value, m_state.settings);
}

QString ObjectPrinter::memoText(MemoObject& memo, StyleMemo& cache) {
    // Bound by field: the dataset is asked directly, no expression is involved.
    if (DataSet* d = boundDataSet(memo.binding, cache))
        return displayText(m_state.fieldValue(d->value(memo.binding.dataField)), memo);
    // Recompiled only when nothing is compiled yet or isFor reports that the memo no longer
    // matches, which an event may cause.
    if (!cache.text || !cache.text->isFor(memo))
        cache.text = CompiledText::compile(memo, m_state.script, m_state.aggregates);
    // Scripts change objects but never print them: the cache entry stays put while it runs.
    const CompiledText& compiled = *cache.text;
    if (!compiled.hasExpressions())
        return memo.text;
    // Literal parts are copied and expression parts evaluated in order; a failing one adds an
    // empty string and the rest still prints.
    QString text;
    for (const CompiledText::Part& part : compiled.parts())
        text += part.code ? evaluateToText(*part.code, memo.name, &memo) : part.literal;
    return text;
}

quint32 ObjectPrinter::boxStyleId(const ObjectBase& object, StyleMemo& cache) {
    BoxStyle style{object.frame, object.fill};
    // The builder is asked for an id only when frame and fill differ from what this object used
    // last; otherwise the cached id is returned.
    if (!cache.box || !(*cache.box == style)) {
        cache.boxId = m_state.builder.boxStyle(style);
        cache.box = style;
    }
    return cache.boxId;
}

void ObjectPrinter::addBox(const ObjectBase& object, const QRectF& rect, bool growToBottom,
                           StyleMemo& cache, quint8 flags, std::vector<PendingItem>& out,
                           bool frame) {
    // frame selects which item is made: a frame without lines or a fill without back colour adds
    // nothing. Callers add the fill before the content and the frame after it.
    if (frame ? !object.frame.hasLines() : object.fill.backColor.isNone())
        return;
    out.push_back({itemAt(frame ? ItemKind::Frame : ItemKind::Fill, rect, boxStyleId(object, cache),
                          0, flags),
                   growToBottom});
}

float ObjectPrinter::printMemo(MemoObject& memo, const Font& parentFont, StyleMemo& cache,
                               std::vector<PendingItem>& out) {
    const QString text = memoText(memo, cache);
    const Font& font = memo.parentFont ? parentFont : memo.font;
    const FontSpec spec = fontSpecOf(font);
    // Builder id and metrics are fetched again only when the font spec changes.
    if (!cache.fontSpec || !(*cache.fontSpec == spec)) {
        cache.fontId = m_state.builder.font(spec);
        cache.metrics = m_state.measurer.metrics(spec);
        cache.fontSpec = spec;
    }
    const auto gapX = float(memo.gapX);
    const auto gapY = float(memo.gapY);
    const auto spacing = float(memo.lineSpacing);
    // Line height is the font metrics' height plus the memo's extra line spacing.
    TextStyle style{cache.fontId,
                    font.color.toRgba(),
                    memo.hAlign,
                    memo.vAlign,
                    memo.clipped,
                    gapX,
                    gapY,
                    cache.metrics.height + spacing,
                    cache.metrics.ascent};
    if (!cache.textStyle || !(*cache.textStyle == style)) {
        cache.textStyleId = m_state.builder.textStyle(style);
        cache.textStyle = style;
    }

    const int rotation = normalisedRotation(memo.rotation);
    const bool sideways = isSideways(rotation);
    QRectF rect(memo.left, memo.top, memo.width, memo.height);
    // Sideways text runs along the rect's height, so wrapping uses it: a 40x100 memo at 90 degrees
    // with gapX 2 wraps at 96.
    const double along = sideways ? rect.height() : rect.width();
    std::optional<float> wrap;
    // Auto width disables wrapping: the text keeps its natural lines and the rect is sized to
    // them.
    if (memo.wordWrap && !memo.autoWidth)
        wrap = float(along - 2 * memo.gapX);
    const auto block = m_state.measurer.layout(text, spec, spacing, wrap);

    if (memo.autoWidth && !sideways) {
        // The width follows the text; the side the text is aligned to stays where it was.
        const double width = block->width + 2 * memo.gapX;
        // Right align: a box at left 10, width 50, needing width 30 moves its left to 30 and keeps
        // its right at 60; centre moves it to 20.
        if (memo.hAlign == HAlign::Right)
            rect.setLeft(rect.right() - width);
        else if (memo.hAlign == HAlign::Center)
            rect.setLeft(rect.center().x() - width / 2);
        rect.setWidth(width);
    }
    // MaxHeight leaves the rect alone here; the items are flagged to take the band's final height
    // later.
    const bool growToBottom = memo.stretchMode == StretchMode::MaxHeight;
    // ActualHeight sizes the extent across the lines to the laid-out height plus both gaps, which
    // for sideways text is the rect's width.
    if (memo.stretchMode == StretchMode::ActualHeight) {
        const double needed = block->height + 2 * memo.gapY;
        if (sideways)
            rect.setWidth(needed);
        else
            rect.setHeight(needed);
    }

    const quint8 flags = printableFlag(memo);
    addBox(memo, rect, growToBottom, cache, flags, out, false);
    // An empty layout adds no text item, but fill and frame are still emitted.
    if (!block->lines.empty())
        out.push_back({itemAt(ItemKind::Text, rect, m_state.builder.textBlock(block),
                              cache.textStyleId, flags, rotation),
                       growToBottom});
    addBox(memo, rect, growToBottom, cache, flags, out, true);
    return float(rect.bottom());
}

QString ObjectPrinter::barcodeData(BarcodeObject& barcode, StyleMemo& cache) {
    // Bound by field: the dataset answers and the expression is never evaluated.
    if (DataSet* d = boundDataSet(barcode.binding, cache))
        return valueToText(
            Value::fromVariant(m_state.fieldValue(d->value(barcode.binding.dataField))),
            m_state.settings);
    // Bound field first, then a non-blank expression, else the stored text; a whitespace-only
    // expression counts as none.
    if (!barcode.expression.trimmed().isEmpty()) {
        // The compiled expression is kept while its source matches the object's current
        // expression.
        if (!cache.barcodeExpression || cache.barcodeExpression->source != barcode.expression)
            cache.barcodeExpression =
                CompiledExpression::compile(barcode.expression, barcode.expression, m_state.script);
        return evaluateToText(*cache.barcodeExpression, barcode.name, nullptr);
    }
    return barcode.text;
}

float ObjectPrinter::printBarcode(BarcodeObject& barcode, StyleMemo& cache,
                                  std::vector<PendingItem>& out) {
    const QString data = barcodeData(barcode, cache);
    // The name is resolved to a kind only when it changes; an unknown name yields no kind and an
    // error symbol.
    if (cache.barType != barcode.barType) {
        cache.barcodeKind = barcodeKindFromName(barcode.barType);
        cache.barType = barcode.barType;
    }
    BarcodeSymbolPtr symbol;
    if (const auto kind = cache.barcodeKind)
        symbol =
            encodeBarcode(*kind, data, BarcodeOptions{barcode.calcCheckSum, barcode.wideBarRatio});
    else
        symbol = errorSymbol(QStringLiteral("unknown barcode type \"%1\"").arg(barcode.barType));
    // A failed encoding is only a warning: the invalid symbol is still registered and placed.
    if (!symbol->isValid())
        m_state.warning(barcode.name, symbol->error);
    for (const QString& w : symbol->warnings)
        m_state.warning(barcode.name, w);

    const int rotation = normalisedRotation(barcode.rotation);
    QRectF rect(barcode.left, barcode.top, barcode.width, barcode.height);
    // Only a valid symbol is auto-sized. A linear code changes just its length along the reading
    // direction, keeping the set bar height; a matrix takes its whole natural size.
    if (barcode.autoSize && symbol->isValid()) {
        QSizeF size = naturalSize(*symbol, barcode.zoom);
        if (isSideways(rotation))
            size.transpose();
        if (symbol->layout == BarcodeLayout::Linear) {
            if (isSideways(rotation))
                rect.setHeight(size.height());
            else
                rect.setWidth(size.width());
        } else {
            rect.setSize(size);
        }
    }

    BarcodePaintOptions options;
    options.zoom = barcode.zoom;
    options.rotation = rotation;
    options.showText = barcode.showText;
    options.barColor = QColor::fromRgba(barcode.color.toRgba());
    options.textColor = QColor::fromRgba(barcode.font.color.toRgba());
    options.font = QFont(barcode.font.name);
    options.font.setBold(barcode.font.bold);
    options.font.setItalic(barcode.font.italic);
    options.fontPixelHeight = barcode.font.height;
    options.autoSize = barcode.autoSize;
    // Options are compared field by field and the symbol by pointer, so a new symbol from the
    // encoder registers a new barcode resource.
    const bool sameOptions = cache.barcodeOptions && cache.barcodeOptions->zoom == options.zoom &&
                             cache.barcodeOptions->rotation == options.rotation &&
                             cache.barcodeOptions->showText == options.showText &&
                             cache.barcodeOptions->barColor == options.barColor &&
                             cache.barcodeOptions->textColor == options.textColor &&
                             cache.barcodeOptions->font == options.font &&
                             cache.barcodeOptions->fontPixelHeight == options.fontPixelHeight &&
                             cache.barcodeOptions->autoSize == options.autoSize;
    if (!sameOptions || cache.symbol != symbol) {
        cache.barcodeId = m_state.builder.barcode(BarcodeResource{symbol, options, barcode.name});
        cache.symbol = symbol;
        cache.barcodeOptions = options;
    }

    const quint8 flags = printableFlag(barcode);
    addBox(barcode, rect, false, cache, flags, out, false);
    // The item carries its quiet-zone reach for later placement and never grows to the band's
    // bottom.
    out.push_back({itemAt(ItemKind::Barcode, rect, cache.barcodeId, 0, flags, rotation), false,
                   quietZoneReach(*symbol, barcode.zoom, rotation)});
    addBox(barcode, rect, false, cache, flags, out, true);
    return float(rect.bottom());
}

float ObjectPrinter::printPicture(PictureObject& picture, StyleMemo& cache,
                                  std::vector<PendingItem>& out) {
    PicturePtr decoded;
    // A bound picture is decoded from the field's bytes with kind None; otherwise the stored data
    // and kind are used, with the transparency settings in both cases.
    if (DataSet* d = boundDataSet(picture.binding, cache))
        decoded =
            m_state.pictures.get(d->value(picture.binding.dataField).toByteArray(),
                                 PictureKind::None, picture.transparent, picture.transparentColor);
    else
        decoded = m_state.pictures.get(picture.data, picture.kind, picture.transparent,
                                       picture.transparentColor);
    // A decoding problem is a warning; a null picture then adds only fill and frame.
    if (!decoded->error.isEmpty())
        m_state.warning(picture.name, decoded->error);

    const QRectF rect(picture.left, picture.top, picture.width, picture.height);
    const quint8 flags = printableFlag(picture);
    addBox(picture, rect, false, cache, flags, out, false);
    if (!decoded->isNull()) {
        quint8 pictureFlags = flags;
        if (picture.stretched)
            pictureFlags |= PictureStretched;
        if (picture.keepAspectRatio)
            pictureFlags |= PictureKeepAspect;
        if (picture.center)
            pictureFlags |= PictureCenter;
        out.push_back(
            {itemAt(ItemKind::Picture, rect, m_state.builder.picture(decoded), 0, pictureFlags),
             false});
    }
    addBox(picture, rect, false, cache, flags, out, true);
    return float(rect.bottom());
}

float ObjectPrinter::printLine(LineObject& line, StyleMemo& cache, std::vector<PendingItem>& out) {
    ShapeStyle style;
    style.penColor = line.frame.color.toRgba();
    style.penWidth = float(line.frame.width);
    style.penStyle = line.frame.style;
    if (!cache.shape || !(*cache.shape == style)) {
        cache.shapeId = m_state.builder.shapeStyle(style);
        cache.shape = style;
    }
    QRectF geometry(line.left, line.top, line.width, line.height);
    // A non-diagonal line collapses onto its longer side: 100 wide by 3 high becomes horizontal
    // with height 0, and a tie goes horizontal.
    if (!line.diagonal) {
        // A straight line runs along its longer side.
        if (std::fabs(line.width) >= std::fabs(line.height))
            geometry.setHeight(0);
        else
            geometry.setWidth(0);
    }
    out.push_back({itemAt(ItemKind::Line, geometry, cache.shapeId, 0, printableFlag(line)), false});
    // A diagonal line may have a negative height, so the bottom is the larger of top and top plus
    // height.
    return float(std::max(line.top, line.top + geometry.height()));
}

float ObjectPrinter::printShape(ShapeObject& shape, StyleMemo& cache,
                                std::vector<PendingItem>& out) {
    // Kind, pen, brush and corner curve form one style, registered only when it changes.
    ShapeStyle style;
    style.kind = shape.kind;
    style.penColor = shape.frame.color.toRgba();
    style.penWidth = float(shape.frame.width);
    style.penStyle = shape.frame.style;
    style.brushColor = shape.fill.backColor.toRgba();
    style.curve = float(shape.curve);
    if (!cache.shape || !(*cache.shape == style)) {
        cache.shapeId = m_state.builder.shapeStyle(style);
        cache.shape = style;
    }
    const QRectF rect(shape.left, shape.top, shape.width, shape.height);
    out.push_back({itemAt(ItemKind::Shape, rect, cache.shapeId, 0, printableFlag(shape)), false});
    return float(rect.bottom());
}

} // namespace report
