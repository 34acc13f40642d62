/*
 * Builds and drives the designer's two-column property grid for the selected objects, else a
 * selected band, else the current page. propertyRows turns the chosen component names into
 * PropertyRow records: it keeps only properties that every target has, blanks values that differ,
 * records which properties a script procedure changes, and puts a heading row before each group.
 * PropertyPanel::rebuild refills a QTreeWidget from m_rows, and each item stores its row's index
 * under kRowRole. The delegate builds one kind of widget per PropertyRow::Editor and sends edits
 * back through commit and commitValues, which write to every target at once. Commits and rebuilds
 * wait for a zero-delay timer, because a commit changes the definition and the rebuild that
 * follows replaces the rows the editors read.
 */
#include "report/designer/property_panel.h"

#include "report/barcode/barcode_kind.h"
#include "report/data/dataset_registry.h"
#include "report/designer/design_commands.h"
#include "report/designer/design_numbers.h"
#include "report/designer/design_units.h"
#include "report/designer/display_format_dialog.h"
#include "report/designer/event_procedures.h"
#include "report/designer/font_choice.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/designer/script_set_properties.h"
#include "report/model/lookup.h"
#include "report/model/paper.h"
#include "report/model/picture_kind.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace report::designer {

namespace {

// Item data role on column 0 that holds the item's index into m_rows; rowOf and the itemChanged
// handler read it to find the item's PropertyRow.
constexpr int kRowRole = Qt::UserRole;
// Rows the script overrides stand out in pale amber, the colour of the designer's notices.
const QColor kScriptMarkBackground(0xff, 0xf4, 0xce);

// A small "ƒ" badge: the script's mark on a property.
QIcon scriptMarkIcon() {
    // Draws a fresh 14×14 pixmap on each call: a filled circle with a bold italic glyph centred on
    // it. fillItem calls this once for each row that a script sets.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x7a, 0x00));
    p.drawEllipse(0, 0, 14, 14);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QStringLiteral("ƒ"));
    return QIcon(pixmap);
}
// Sentinel last entry of the Event combo: choosing it calls panel->createEvent instead of
// committing, and setModelData skips a commit when the combo is left showing it.
const QString kNewProcedure = QStringLiteral("(yeni olay yordamı)");

// A component of the definition as the property panel sees it.
struct Target {
    // targetOf sets exactly one of object, band or page and always overwrites this default kind.
    ComponentKind kind = ComponentKind::Memo;
    const ReportObject* object = nullptr;
    const Band* band = nullptr;
    const ReportPage* page = nullptr;

    // Asks object, then band, then page, and returns whatever getProperty gives for the first
    // non-null one; with none set the result is nullopt.
    std::optional<QVariant> get(QStringView name) const {
        if (object)
            return getProperty(*object, name);
        if (band)
            return getProperty(*band, name);
        if (page)
            return getProperty(*page, name);
        return std::nullopt;
    }
};

std::optional<Target> targetOf(const ReportDefinition& definition, const QString& name) {
    auto& d = const_cast<ReportDefinition&>(definition); // lookup only
    // A name that matches no object, band or page falls to the final branch and yields nullopt, so
    // propertyRows drops it without any row.
    const ComponentRef ref = findComponent(d, name);
    Target t;
    if (auto* object = std::get_if<ReportObject*>(&ref)) {
        t.object = *object;
        // The object kind is mapped into ComponentKind so that editorFor and rangeOf can switch on
        // one enum for objects, bands and pages alike.
        t.kind = componentKindOf(objectKind(**object));
    } else if (auto* band = std::get_if<Band*>(&ref)) {
        t.band = *band;
        t.kind = ComponentKind::Band;
    } else if (auto* page = std::get_if<ReportPage*>(&ref)) {
        t.page = *page;
        t.kind = ComponentKind::ReportPage;
    } else {
        return std::nullopt;
    }
    return t;
}

// Reads the declared minimum and maximum from T's property table; a name T does not declare gives
// {0, 0}.
template <class T> std::pair<double, double> rangeIn(QStringView name) {
    if (const Property<T>* p = findProperty<T>(name))
        return {p->minimum, p->maximum};
    return {0, 0};
}

// Kinds not listed here fall to default and also give {0, 0}.
std::pair<double, double> rangeOf(ComponentKind kind, QStringView name) {
    switch (kind) {
    case ComponentKind::Memo:
        return rangeIn<MemoObject>(name);
    case ComponentKind::Barcode:
        return rangeIn<BarcodeObject>(name);
    case ComponentKind::Picture:
        return rangeIn<PictureObject>(name);
    case ComponentKind::Line:
        return rangeIn<LineObject>(name);
    case ComponentKind::Shape:
        return rangeIn<ShapeObject>(name);
    case ComponentKind::Band:
        return rangeIn<Band>(name);
    case ComponentKind::ReportPage:
        return rangeIn<ReportPage>(name);
    default:
        return {0, 0};
    }
}

// Case-insensitive against an ASCII literal, so "left", "LEFT" and "Left" all match "Left".
bool same(const QString& a, const char* b) {
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

// Marks values stored in pixels but shown and edited in millimetres: for objects the four geometry
// names, for bands also ColumnWidth and ColumnGap, and for pages none.
bool isLengthInPixels(const Target& t, const QString& name) {
    const bool geometry =
        same(name, "Left") || same(name, "Top") || same(name, "Width") || same(name, "Height");
    if (t.object)
        return geometry;
    if (t.band)
        return geometry || same(name, "ColumnWidth") || same(name, "ColumnGap");
    return false;
}

// Page lengths are stored in millimetres already and are shown as they are with a " mm" suffix;
// ColumnWidth counts here for a page but is pixels for a band.
bool isLengthInMm(const Target& t, const QString& name) {
    return t.page &&
           (same(name, "PaperWidth") || same(name, "PaperHeight") || same(name, "LeftMargin") ||
            same(name, "RightMargin") || same(name, "TopMargin") || same(name, "BottomMargin") ||
            same(name, "ColumnWidth"));
}

// Checks by name come before the type switch. With several targets, Name and the print events turn
// ReadOnly, because commit writes one value to every target.
PropertyRow::Editor editorFor(const Target& t, const PropertyInfo& info, int targetCount) {
    using E = PropertyRow::Editor;
    const QString& n = info.name;
    if (same(n, "Name"))
        return targetCount > 1 ? E::ReadOnly : E::Text;
    if (same(n, "Text") && t.kind == ComponentKind::Memo)
        return E::LongText;
    if (same(n, "BarType"))
        return E::BarType;
    if (same(n, "DataSetName"))
        return E::DataSetName;
    if (same(n, "DataSet"))
        return E::ReadOnly; // follows DataSetName
    if (same(n, "DataField"))
        return E::DataField;
    if (same(n, "OnBeforePrint") || same(n, "OnAfterPrint"))
        return targetCount > 1 ? E::ReadOnly : E::Event;
    // Any property that no name check claimed gets its editor from its type; String and Identifier
    // fall through to plain Text.
    switch (info.type) {
    case PropertyType::Bool:
        return E::Bool;
    case PropertyType::Int:
    case PropertyType::Double:
        return E::Number;
    case PropertyType::Enum:
        return E::Choice;
    case PropertyType::Set:
        return E::Set;
    case PropertyType::Color:
        return E::Color;
    case PropertyType::String:
    case PropertyType::Identifier:
        break;
    }
    return E::Text;
}

// Returns an empty string when Font.Name or Font.Height is missing. propertyRows compares these
// summaries to mark the font heading mixed, so two targets that both lack a font compare equal.
QString fontSummary(const Target& t) {
    const auto name = t.get(u"Font.Name");
    const auto height = t.get(u"Font.Height");
    const auto style = t.get(u"Font.Style");
    if (!name || !height)
        return {};
    // Whole points, as font sizes are known: 13 px is "10 pt".
    QString s = QStringLiteral("%1, %2 pt")
                    .arg(name->toString(), QString::number(std::lround(height->toInt() * 0.75)));
    // A missing style counts as no bits, so no style words are added; 16 px, for example, gives
    // "…, 12 pt" and 15 px gives 11 pt, as 11.25 rounds down.
    const int bits = style ? style->toInt() : 0;
    if (bits & FontBold)
        s += QStringLiteral(", kalın");
    if (bits & FontItalic)
        s += QStringLiteral(", eğik");
    return s;
}

// A summary line for the Picture row: "(boş)" for no data, otherwise the kind name without its
// first two characters, the pixel size when QImageReader can read it from the data, and the size
// in KB.
QString pictureSummary(const PictureObject& picture) {
    if (picture.data.isEmpty())
        return QStringLiteral("(boş)");
    const QString kind = pictureKindTable().nameOf(int(detectPictureKind(picture.data))).mid(2);
    QBuffer buffer;
    buffer.setData(picture.data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // KB rounds up: 1 byte gives 1, 1024 bytes give 1, and 1025 bytes give 2.
    const QString kb = QString::number((picture.data.size() + 1023) / 1024);
    // The size is invalid when the reader does not recognise the data; the dimensions are then
    // left out and only the kind and KB are shown.
    if (size.isValid())
        return QStringLiteral("%1 %2×%3, %4 KB")
            .arg(kind)
            .arg(size.width())
            .arg(size.height())
            .arg(kb);
    return QStringLiteral("%1, %2 KB").arg(kind, kb);
}

// A 14×14 swatch with a grey outline; drawRect(0, 0, 13, 13) with a pen covers the full 14 pixels.
// A colour that isNone is drawn as a white box crossed by a red diagonal.
QIcon colorIcon(const QVariant& value) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const Color c = Color::fromValue(value.toUInt());
    p.setPen(QColor(0x80, 0x80, 0x80));
    if (c.isNone()) {
        p.setBrush(Qt::white);
        p.drawRect(0, 0, 13, 13);
        p.setPen(Qt::red);
        p.drawLine(1, 12, 12, 1);
    } else {
        p.setBrush(QColor::fromRgba(c.toRgba()));
        p.drawRect(0, 0, 13, 13);
    }
    return QIcon(pixmap);
}

} // namespace

// Unknown names are dropped, and if none match the result is empty. The first target alone decides
// the row order, editors, ranges and units; the other targets only filter out properties and mark
// values as mixed.
std::vector<PropertyRow> propertyRows(const ReportDefinition& definition,
                                      const QStringList& names) {
    std::vector<Target> targets;
    for (const QString& name : names)
        if (const auto t = targetOf(definition, name))
            targets.push_back(*t);
    std::vector<PropertyRow> rows;
    if (targets.empty())
        return rows;
    const Target& first = targets.front();
    // Each other target's property list is fetched once here, not once per property in the shared
    // check below.
    std::vector<std::vector<PropertyInfo>> others;
    for (size_t i = 1; i < targets.size(); ++i)
        others.push_back(propertyInfos(targets[i].kind));
    const int count = int(targets.size());

    // The script is parsed once per call; each row then looks up its own component and property in
    // the result.
    const ScriptAssignments scripted = propertiesSetByScript(definition.scriptText);
    std::vector<PropertyRow> properties;
    for (const PropertyInfo& info : propertyInfos(first.kind)) {
        if (info.flags & PropertyAlias)
            continue;
        // The name must appear, case-insensitively, in every other target's list. With one target
        // `others` is empty and all_of is true, so every non-alias property is kept.
        const bool shared = std::all_of(others.begin(), others.end(), [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const PropertyInfo& o) {
                return o.name.compare(info.name, Qt::CaseInsensitive) == 0;
            });
        });
        if (!shared)
            continue;
        // The designer stacks bands itself; only their height is theirs to set.
        if (first.band && first.band->kind != BandKind::Overlay &&
            (same(info.name, "Left") || same(info.name, "Top") || same(info.name, "Width")))
            continue;

        PropertyRow row;
        row.property = info.name;
        const PropertyWords words = propertyWords(info.name);
        row.caption = words.caption;
        row.group = words.group;
        row.type = info.type;
        row.enumTable = info.enumTable;
        // Decided by the first target and the target count; see editorFor for why Name and the
        // events go read-only with several targets.
        row.editor = editorFor(first, info, count);
        const auto [minimum, maximum] = rangeOf(first.kind, info.name);
        row.minimum = minimum;
        row.maximum = maximum;
        row.millimetres = isLengthInPixels(first, info.name);
        row.paperMillimetres = isLengthInMm(first, info.name);
        // A property the target lacks gives an invalid QVariant.
        row.value = first.get(info.name).value_or(QVariant());
        // Compares each other target with the first and stops at the first difference: memos with
        // Width 100 and 120 make the row mixed. A mixed row's value is cleared, so
        // propertyValueText shows blank and fillItem shows a partly checked box.
        for (size_t i = 1; i < targets.size() && !row.mixed; ++i)
            row.mixed = targets[i].get(info.name).value_or(QVariant()) != row.value;
        if (row.mixed)
            row.value = QVariant();
        // Names are tried in selection order and the first procedure found wins, so with several
        // targets the row is marked if the script changes the property on any of them.
        for (const QString& name : names) {
            row.setByScript = procedureSetting(scripted, name, info.name);
            if (!row.setByScript.isEmpty())
                break;
        }
        properties.push_back(row);

        // A single picture object gets an extra Picture row right after Name. It is not in
        // propertyInfos and has no type, range or enum table; its editor calls loadPicture instead
        // of commit, and its Appearance group decides where the grouping pass puts it.
        if (same(info.name, "Name") && count == 1 && first.object &&
            objectKind(*first.object) == ObjectKind::Picture) {
            PropertyRow picture;
            picture.property = QStringLiteral("Picture");
            picture.caption = QStringLiteral("Resim");
            picture.group = PropertyGroup::Appearance;
            picture.editor = PropertyRow::Editor::Picture;
            picture.value = pictureSummary(std::get<PictureObject>(*first.object));
            properties.push_back(picture);
        }
    }

    // Each group under its heading; the font and format headings open their dialogs.
    for (PropertyGroup group : kPropertyGroups) {
        // Rows are placed in kPropertyGroups order, so a row whose group is not listed there is
        // left out. A heading is made just before a group's first row, so a group with no rows
        // gets no heading.
        bool headed = false;
        for (const PropertyRow& row : properties) {
            if (row.group != group)
                continue;
            if (!headed) {
                PropertyRow g;
                g.caption = propertyGroupCaption(group);
                g.property = g.caption;
                g.group = group;
                g.editor = PropertyRow::Editor::Group;
                // The Font heading carries a summary and a dialog button only when the first
                // target has Font.Name. It is mixed if any target's summary differs; comparing the
                // first target with itself does no harm.
                if (group == PropertyGroup::Font && first.get(u"Font.Name")) {
                    g.property = QStringLiteral("Font");
                    g.editor = PropertyRow::Editor::FontGroup;
                    g.value = fontSummary(first);
                    for (const Target& t : targets)
                        g.mixed = g.mixed || fontSummary(t) != g.value.toString();
                } else if (group == PropertyGroup::Format && first.get(u"DisplayFormat.Kind")) {
                    // The Format heading's summary comes from the first target's
                    // DisplayFormat.Kind and FormatStr; a missing FormatStr counts as an empty
                    // string.
                    g.property = QStringLiteral("DisplayFormat");
                    g.editor = PropertyRow::Editor::DisplayFormatGroup;
                    const auto f = first.get(u"DisplayFormat.FormatStr");
                    const auto k = first.get(u"DisplayFormat.Kind");
                    g.value = displayFormatWords(k->toInt(), f ? f->toString() : QString());
                }
                rows.push_back(g);
                headed = true;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// Mixed and invalid values show as blank, and so do plain Group headings. Cases that break out of
// the switch, plus Text, DataField, Event and the rest, fall back to propertyValueToText.
QString propertyValueText(const PropertyRow& row) {
    using E = PropertyRow::Editor;
    if (row.mixed || !row.value.isValid())
        return {};
    switch (row.editor) {
    case E::Group:
        return {};
    case E::FontGroup:
    case E::DisplayFormatGroup:
    case E::Picture:
        return row.value.toString();
    case E::Bool:
        return row.value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case E::Number:
        // Pixel lengths are converted with pxToMm. Paper lengths use six significant digits with
        // 'g', which drops trailing zeros, so 210.0 shows as "210 mm".
        if (row.millimetres)
            return millimetresText(pxToMm(row.value.toDouble()));
        if (row.paperMillimetres)
            return numberLocale().toString(row.value.toDouble(), 'g', 6) + QStringLiteral(" mm");
        if (row.property == u"PaperSize") {
            // The code alone means nothing to a reader.
            const int code = row.value.toInt();
            // Shows the numeric code followed by the QPageSize name, or "özel" when the code maps
            // to QPageSize::Custom.
            const QPageSize::PageSizeId id = pageSizeIdForPaperCode(code);
            return QStringLiteral("%1 (%2)").arg(code).arg(
                id == QPageSize::Custom ? QStringLiteral("özel") : QPageSize::name(id));
        }
        if (row.type == PropertyType::Int)
            return QString::number(row.value.toInt());
        return numberLocale().toString(row.value.toDouble(), 'g', 6);
    case E::BarType:
        // A type name that barcodeKindFromName does not know is shown as stored.
        if (const auto k = barcodeKindFromName(row.value.toString()))
            return QString(barcodeKindInfo(*k).displayName);
        return row.value.toString();
    case E::LongText:
        // Line breaks are drawn as a return mark so that a multi-line memo text fits on one cell
        // line.
        return row.value.toString().replace(u'\n', QStringLiteral(" ⏎ "));
    case E::Choice:
        // The stored number is shown through valueWord of its enum name; a number with no name in
        // the table falls through to propertyValueToText.
        if (row.enumTable) {
            const QString name = row.enumTable->nameOf(row.value.toInt());
            if (!name.isEmpty())
                return valueWord(name);
        }
        break;
    case E::Set:
        if (row.enumTable)
            return setWords(*row.enumTable, row.value.toInt());
        break;
    case E::Color:
        return colorName(Color::fromValue(row.value.toUInt()));
    default:
        break;
    }
    return propertyValueToText(row.type, row.enumTable, row.value);
}

namespace {

// An editor whose "…" button opens a dialog through the property panel.
class ButtonEditor : public QWidget {
public:
    // The label stretches and the button keeps its size. Auto-filled background stops the cell's
    // own text from showing through the editor. The action is copied into the click handler and
    // runs on the next event-loop turn.
    ButtonEditor(const QString& text, std::function<void()> action, QWidget* parent)
        : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* label = new QLabel(text, this);
        label->setContentsMargins(3, 0, 0, 0);
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("…"));
        layout->addWidget(label, 1);
        layout->addWidget(button);
        setAutoFillBackground(true);
        QObject::connect(button, &QToolButton::clicked, this, [action] {
            // Leave the editor's own event first: the dialog rebuilds the property panel.
            QTimer::singleShot(0, action);
        });
    }
};

// The delegate keeps no rows of its own: it looks each one up through the panel by index, and
// copies a row into any handler that could run after rebuild has replaced m_rows.
class PropertyRowDelegate : public QStyledItemDelegate {
public:
    PropertyRowDelegate(PropertyPanel* panel)
        : QStyledItemDelegate(panel)
        , m_propertyPanel(panel) {}

    // The role is read from column 0 even for a column 1 index. It returns null when the role is
    // absent or the index is outside the panel's current rows.
    const PropertyRow* rowOf(const QModelIndex& index) const {
        const QVariant v = index.siblingAtColumn(0).data(kRowRole);
        if (!v.isValid())
            return nullptr;
        const int i = v.toInt();
        const auto& rows = m_propertyPanel->rows();
        return i >= 0 && i < int(rows.size()) ? &rows[size_t(i)] : nullptr;
    }

    // Only the value column gets an editor. Bool, ReadOnly and Group return null, so those cells
    // never open one; Bool cells are changed through the checkbox handler in the constructor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        using E = PropertyRow::Editor;
        const PropertyRow* row = rowOf(index);
        if (!row || index.column() != 1)
            return nullptr;
        PropertyPanel* panel = m_propertyPanel;
        // A copy, because the lambdas below may run after rebuild has replaced the row this
        // pointer addresses.
        const PropertyRow copy = *row;
        switch (row->editor) {
        case E::Number: {
            auto* spin = new QDoubleSpinBox(parent);
            spin->setFrame(false);
            const bool isInt = row->type == PropertyType::Int;
            // Decimals are 0 for Int, 2 for any millimetre display and 3 for other doubles. For
            // millimetres rows the pixel range is divided by kPxPerMm so the spin box limits are
            // in the same unit it shows; paper ranges are used as they are.
            spin->setDecimals(isInt ? 0 : (row->millimetres || row->paperMillimetres ? 2 : 3));
            const double scale = row->millimetres ? 1 / kPxPerMm : 1;
            spin->setRange(row->minimum * scale, row->maximum * scale);
            if (row->millimetres || row->paperMillimetres)
                spin->setSuffix(QStringLiteral(" mm"));
            spin->setSingleStep(row->millimetres ? 0.5 : 1);
            // With keyboard tracking off, the value changes only when the text is confirmed, not
            // on each keystroke.
            spin->setKeyboardTracking(false);
            return spin;
        }
        case E::Text:
        case E::LongText: {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            // LongText wraps the line edit in a box with a "…" button. The object name "line" is
            // how setEditorData and setModelData find the edit again, and the focus proxy passes
            // the box's keyboard focus on to it.
            if (row->editor == E::LongText) {
                auto* box = new QWidget(parent);
                auto* layout = new QHBoxLayout(box);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(0);
                line->setParent(box);
                line->setObjectName(QStringLiteral("line"));
                auto* button = new QToolButton(box);
                button->setText(QStringLiteral("…"));
                button->setToolTip(QStringLiteral("Metin düzenleyici"));
                layout->addWidget(line, 1);
                layout->addWidget(button);
                box->setFocusProxy(line);
                box->setAutoFillBackground(true);
                // Deferred like the other dialog buttons; the text editor opens only when editText
                // is set and exactly one target is shown.
                QObject::connect(button, &QToolButton::clicked, panel, [panel] {
                    QTimer::singleShot(0, panel, [panel] {
                        if (panel->editText && panel->targets().size() == 1)
                            panel->editText(panel->targets().front());
                    });
                });
                return box;
            }
            return line;
        }
        case E::Choice: {
            auto* combo = new QComboBox(parent);
            // Item data is the enum's numeric value and the tooltip is the engine's name. The
            // activated handler commits straight away instead of waiting for focus to leave; the
            // const_cast is needed because createEditor is const and commitData is not.
            for (const EnumValue& v : row->enumTable->values()) {
                combo->addItem(valueWord(v.name), v.value);
                combo->setItemData(combo->count() - 1, v.name, Qt::ToolTipRole);
            }
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                emit const_cast<PropertyRowDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        case E::BarType: {
            auto* combo = new QComboBox(parent);
            combo->setMaxVisibleItems(20);
            // Linear kinds first, then two-dimensional ones, with a separator between them; kinds
            // in any other group are not offered. Item data is the engine name, which
            // setEditorData matches with findData.
            for (BarcodeGroup group : {BarcodeGroup::Linear, BarcodeGroup::TwoDimensional}) {
                if (combo->count() > 0)
                    combo->insertSeparator(combo->count());
                for (const BarcodeKindInfo& info : barcodeKinds())
                    if (info.group == group)
                        combo->addItem(QString(info.displayName), QString(info.name));
            }
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                emit const_cast<PropertyRowDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        case E::DataSetName: {
            auto* combo = new QComboBox(parent);
            // The first entry carries an empty name as data, so choosing it commits an empty
            // DataSetName; the names after it come from the definition's dataset entries.
            combo->addItem(QStringLiteral("(yok)"), QString());
            for (const QString& name : panel->reportDataSetNames())
                combo->addItem(name, name);
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                emit const_cast<PropertyRowDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        case E::DataField: {
            // Editable, so a field name that is not listed can be typed. The empty first entry
            // lets the field be cleared, and the list is empty when no dataset is bound.
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItem(QString());
            combo->addItems(panel->fieldsOfBoundDataSet());
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                emit const_cast<PropertyRowDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        case E::Event: {
            // Entries are an empty one, the script's routines, and kNewProcedure last. Picking
            // kNewProcedure defers createEvent for a single target and returns without commitData,
            // so nothing is written.
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItem(QString());
            combo->addItems(panel->scriptRoutines());
            combo->addItem(kNewProcedure);
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo, panel, copy] {
                if (combo->currentText() == kNewProcedure) {
                    QTimer::singleShot(0, panel, [panel, copy] {
                        if (panel->createEvent && panel->targets().size() == 1)
                            panel->createEvent(panel->targets().front(), copy.property);
                    });
                    return;
                }
                emit const_cast<PropertyRowDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        case E::Set: {
            // The members in words on a button, ticked in its menu: nothing cut to "Bo".
            auto* button = new QToolButton(parent);
            button->setText(propertyValueText(copy));
            button->setPopupMode(QToolButton::InstantPopup);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            auto* menu = new QMenu(button);
            const int bits = row->value.toInt();
            for (const EnumValue& v : row->enumTable->values()) {
                QAction* a = menu->addAction(valueWord(v.name));
                a->setToolTip(v.name);
                a->setCheckable(true);
                a->setChecked(bits & v.value);
                a->setData(v.value);
                QObject::connect(a, &QAction::toggled, panel, [panel, copy, menu] {
                    int value = 0;
                    for (QAction* each : menu->actions())
                        if (each->isChecked())
                            value |= each->data().toInt();
                    panel->commit(copy, value);
                });
            }
            button->setMenu(menu);
            return button;
        }
        case E::Color: {
            auto* button = new QToolButton(parent);
            button->setText(propertyValueText(copy));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setIcon(colorIcon(copy.value));
            button->setPopupMode(QToolButton::InstantPopup);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            auto* menu = new QMenu(button);
            // Adds one menu action per named colour; triggering it commits that colour at once.
            auto add = [&](const QString& text, Color color) {
                QObject::connect(
                    menu->addAction(colorIcon(uint(color.value())), text), &QAction::triggered,
                    panel, [panel, copy, color] { panel->commit(copy, uint(color.value())); });
            };
            QObject::connect(
                menu->addAction(QStringLiteral("Renk seç…")), &QAction::triggered, panel,
                [panel, copy] {
                    // The dialog opens on the current colour and only red, green and blue of the
                    // choice are kept. Cancelling gives an invalid QColor, so nothing is
                    // committed.
                    const Color current = Color::fromValue(copy.value.toUInt());
                    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(current.toRgba()),
                                                                 panel, QStringLiteral("Renk"));
                    if (chosen.isValid())
                        panel->commit(
                            copy,
                            uint(Color::rgb(chosen.red(), chosen.green(), chosen.blue()).value()));
                });
            menu->addSeparator();
            for (const NamedColor& named : namedColors())
                add(QString::fromUtf16(named.name), named.color);
            button->setMenu(menu);
            return button;
        }
        case E::FontGroup:
            // The font, display-format and picture editors show the row's summary with a "…"
            // button. Their dialogs read the first target and write to every target.
            return new ButtonEditor(
                propertyValueText(copy), [panel] { panel->openFontDialog(); }, parent);
        case E::DisplayFormatGroup:
            return new ButtonEditor(
                propertyValueText(copy), [panel] { panel->openDisplayFormatDialog(); }, parent);
        case E::Picture:
            return new ButtonEditor(
                propertyValueText(copy),
                [panel] {
                    if (panel->loadPicture && panel->targets().size() == 1)
                        panel->loadPicture(panel->targets().front());
                },
                parent);
        case E::Bool:
        case E::ReadOnly:
        case E::Group:
            break;
        }
        return nullptr;
    }

    // Loads the row into a widget that createEditor made. Number converts pixels to millimetres to
    // match the scaled range. A combo with item data selects the matching entry, or the first one
    // when none matches. Set, Color and the button editors were built from the value already and
    // need nothing here.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        using E = PropertyRow::Editor;
        const PropertyRow* row = rowOf(index);
        if (!row)
            return;
        switch (row->editor) {
        case E::Number:
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
                spin->setValue(row->millimetres ? pxToMm(row->value.toDouble())
                                                : row->value.toDouble());
            break;
        case E::Text:
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->setText(row->value.toString());
            break;
        case E::LongText:
            if (auto* line = editor->findChild<QLineEdit*>(QStringLiteral("line")))
                line->setText(row->value.toString());
            break;
        case E::Choice:
        case E::BarType:
        case E::DataSetName:
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                const int i = combo->findData(row->value);
                combo->setCurrentIndex(i >= 0 ? i : 0);
            }
            break;
        case E::DataField:
        case E::Event:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
                combo->setCurrentText(row->value.toString());
            break;
        default:
            break;
        }
    }

    // Reads the widget back, returns early when nothing would change, and defers the commit
    // itself.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        using E = PropertyRow::Editor;
        const PropertyRow* row = rowOf(index);
        if (!row)
            return;
        const PropertyRow copy = *row;
        QVariant value;
        switch (copy.editor) {
        case E::Number:
            if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
                // Takes in text that was typed but not yet confirmed, since keyboard tracking is
                // off.
                spin->interpretText();
                // Int rows round to the nearest whole number: 12.6 is written as 13.
                value = copy.type == PropertyType::Int ? QVariant(int(std::lround(spin->value())))
                                                       : QVariant(spin->value());
                // An untouched spin box shows a rounded value: do not write the rounding back.
                const QVariant shownBefore =
                    copy.millimetres
                        ? QVariant(std::round(pxToMm(copy.value.toDouble()) * 100) / 100)
                    : copy.paperMillimetres
                        ? QVariant(std::round(copy.value.toDouble() * 100) / 100)
                        : copy.value;
                // Compares against the value as the spin box rounded it to two decimals. A page
                // width stored as 210.004 shows as 210.00; left untouched, 210.0 equals
                // shownBefore and nothing is written, although it differs from 210.004. Int rows
                // and mixed rows skip this test.
                if (!copy.mixed && copy.type != PropertyType::Int &&
                    std::fabs(value.toDouble() - shownBefore.toDouble()) < 1e-9)
                    return;
            }
            break;
        case E::Text:
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                value = line->text();
            break;
        case E::LongText:
            if (auto* line = editor->findChild<QLineEdit*>(QStringLiteral("line"))) {
                // A multi-line text shown on one line stays as it was unless typed over.
                if (!line->isModified())
                    return;
                value = line->text();
            }
            break;
        case E::Choice:
        case E::BarType:
        case E::DataSetName:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
                value = combo->currentData();
            break;
        case E::DataField:
        case E::Event:
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                // kNewProcedure is handled by the activated handler, which has already scheduled
                // createEvent.
                if (combo->currentText() == kNewProcedure)
                    return;
                // Trimmed, so text of only spaces commits an empty name and clears the setting.
                value = combo->currentText().trimmed();
            }
            break;
        default:
            return;
        }
        // An invalid value here means the editor was not of the expected widget type.
        if (!value.isValid())
            return;
        // An unchanged single value is not written. A mixed row is always written, even with the
        // same value, which makes every target equal.
        if (!copy.mixed && value == copy.value)
            return;
        // Committing rebuilds the rows this delegate reads: let the editor close first.
        PropertyPanel* panel = m_propertyPanel;
        QTimer::singleShot(0, panel, [panel, copy, value] { panel->commit(copy, value); });
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        // The editor covers the cell's rectangle exactly.
        editor->setGeometry(option.rect);
    }

private:
    PropertyPanel* m_propertyPanel;
};

} // namespace

// Lays out title, tree and script note from top to bottom. The delegate has the panel as its
// parent. Selection, definition and page changes all go through scheduleRebuild, but the first
// rebuild here runs straight away.
PropertyPanel::PropertyPanel(DesignDocument& document, const DataSetRegistry* host, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_host(host) {
    m_title = new QLabel(this);
    m_title->setContentsMargins(4, 2, 4, 2);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    m_tree->setItemDelegate(new PropertyRowDelegate(this));
    // Any trigger opens an editor, so one click on a value cell starts editing.
    m_tree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_tree->setAlternatingRowColors(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setRootIsDecorated(true);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->resizeSection(0, 130);
    m_tree->header()->setStretchLastSection(true);
    m_scriptNote = new QLabel(this);
    m_scriptNote->setObjectName(QStringLiteral("scriptNote"));
    m_scriptNote->setWordWrap(true);
    m_scriptNote->setContentsMargins(4, 4, 4, 4);
    m_scriptNote->setAutoFillBackground(true);
    QPalette note = m_scriptNote->palette();
    note.setColor(QPalette::Window, kScriptMarkBackground);
    note.setColor(QPalette::WindowText, QColor(0x3b, 0x2f, 0x00));
    m_scriptNote->setPalette(note);
    m_scriptNote->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_tree);
    layout->addWidget(m_scriptNote);

    // Bool rows are edited through the item's checkbox, as createEditor gives them no widget.
    // m_filling ignores the itemChanged that fillItem's setCheckState causes during a rebuild, and
    // the commit waits for a timer like every other commit.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_filling || column != 1)
            return;
        const QVariant v = item->data(0, kRowRole);
        if (!v.isValid())
            return;
        // A copy, because the deferred commit may run after m_rows has been replaced.
        const PropertyRow row = m_rows[size_t(v.toInt())];
        if (row.editor != PropertyRow::Editor::Bool)
            return;
        // Only Checked counts as true, so clicking a partly checked, mixed box writes whichever
        // state Qt moves it to.
        const bool checked = item->checkState(1) == Qt::Checked;
        QTimer::singleShot(0, this, [this, row, checked] { commit(row, checked); });
    });
    connect(&m_document, &DesignDocument::selectionChanged, this, &PropertyPanel::scheduleRebuild);
    connect(&m_document, &DesignDocument::definitionChanged, this, &PropertyPanel::scheduleRebuild);
    connect(&m_document, &DesignDocument::currentPageChanged, this,
            &PropertyPanel::scheduleRebuild);
    rebuild();
}

// Several signals in one event-loop turn, such as a selection change together with a definition
// change, lead to a single rebuild.
void PropertyPanel::scheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildPending = false;
        rebuild();
    });
}

// Writes one row into a tree item: its caption, its value text or checkbox, its flags, its icon
// and colours, and tooltips that name the engine property and any script that changes it.
void PropertyPanel::fillItem(QTreeWidgetItem* item, const PropertyRow& row) {
    using E = PropertyRow::Editor;
    item->setText(0, row.caption);
    if (row.editor == E::Bool) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A mixed boolean shows as partly checked.
        item->setCheckState(1, row.mixed ? Qt::PartiallyChecked
                                         : (row.value.toBool() ? Qt::Checked : Qt::Unchecked));
        item->setText(1, QString());
    } else {
        item->setText(1, propertyValueText(row));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Group headings and ReadOnly rows are not editable; the Font and Format headings are, so
        // that their button editors can open.
        if (row.editor != E::ReadOnly && row.editor != E::Group)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
    }
    if (row.editor == E::Color && !row.mixed)
        item->setIcon(1, colorIcon(row.value));
    if (row.editor == E::ReadOnly)
        item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    const bool isGroup =
        row.editor == E::Group || row.editor == E::FontGroup || row.editor == E::DisplayFormatGroup;
    if (isGroup) {
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        // A plain heading spans both columns; the Font and Format headings keep column 1 for their
        // summary and button.
        item->setFirstColumnSpanned(row.editor == E::Group);
    }
    // The engine's own name for those who read templates or scripts.
    QString tip = isGroup ? QString() : row.property;
    // A script-set row gets the badge, amber backgrounds in both columns, and the procedure's name
    // appended to the tooltip.
    if (!row.setByScript.isEmpty()) {
        item->setIcon(0, scriptMarkIcon());
        item->setBackground(0, kScriptMarkBackground);
        item->setBackground(1, kScriptMarkBackground);
        tip += QStringLiteral("\nBetik bunu basmadan önce değiştirir (%1): burada "
                              "değiştirilen değer baskıda görünmeyebilir.")
                   .arg(row.setByScript);
    }
    item->setToolTip(0, tip);
    item->setToolTip(1, tip);
}

// One line per script-set row, naming its caption and procedure; the note is hidden when there are
// none.
void PropertyPanel::showScriptNote() {
    QStringList lines;
    for (const PropertyRow& row : m_rows)
        if (!row.setByScript.isEmpty())
            lines << QStringLiteral("%1 → betikteki %2 bunu basmadan önce değiştirir.")
                         .arg(row.caption, row.setByScript);
    m_scriptNote->setText(lines.join(u'\n'));
    m_scriptNote->setVisible(!lines.isEmpty());
}

void PropertyPanel::rebuild() {
    // What the property panel shows: objects, else a band, else the page.
    QStringList targets;
    // Selected objects are listed by name, in the order selectedObjects gives them.
    for (const ObjectLocation& l : selectedObjects(m_document))
        targets << objectBase(report::designer::objectAt(m_document.definition(), l)).name;
    // Bands count only when no object is selected, and only for selection entries that locateBand
    // finds.
    if (targets.isEmpty())
        for (const QString& s : m_document.selection())
            if (locateBand(m_document.definition(), s))
                targets << s;
    // The current page is the fallback, so targets is never empty; the title code below and the
    // dialog helpers rely on front().
    if (targets.isEmpty())
        targets << m_document.currentPage().name;

    // Keep what the user had open and where the list was scrolled.
    QSet<QString> collapsed;
    // Only headings with children are recorded, by caption. A group with the same caption
    // therefore stays collapsed when the targets change.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->childCount() > 0 && !m_tree->topLevelItem(i)->isExpanded())
            collapsed.insert(m_tree->topLevelItem(i)->text(0));
    const int scroll = m_tree->verticalScrollBar()->value();
    const QString current = m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString();
    // Scroll position and current item are restored only when the target list is identical, order
    // included.
    const bool sameTargets = targets == m_targets;

    m_targets = targets;
    m_rows = propertyRows(m_document.definition(), targets);
    // Set for the whole fill so that itemChanged from fillItem is ignored.
    m_filling = true;
    m_tree->clear();
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* currentItem = nullptr;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const PropertyRow& row = m_rows[i];
        const bool isGroup = row.editor == PropertyRow::Editor::Group ||
                             row.editor == PropertyRow::Editor::FontGroup ||
                             row.editor == PropertyRow::Editor::DisplayFormatGroup;
        // Headings are top-level and become the parent of the rows after them. propertyRows puts a
        // heading before every group's rows, so each property row lands under one.
        auto* item = isGroup || !parent ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parent);
        if (isGroup)
            parent = item;
        item->setData(0, kRowRole, int(i));
        fillItem(item, row);
        // The current row is found again by caption; if captions repeat, the last match wins.
        if (row.caption == current)
            currentItem = item;
    }
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_tree->topLevelItem(i);
        // Every heading starts expanded unless its caption was recorded as collapsed.
        item->setExpanded(!collapsed.contains(item->text(0)));
    }
    m_filling = false;
    m_tree->resizeColumnToContents(0);
    showScriptNote();
    if (sameTargets) {
        if (currentItem)
            m_tree->setCurrentItem(currentItem, 0, QItemSelectionModel::NoUpdate);
        m_tree->verticalScrollBar()->setValue(scroll);
    }

    // The title names what is shown.
    QString title;
    // Several targets give a count; one target is named with its object kind, "bant" for a band or
    // "sayfa" for the page.
    if (targets.size() > 1) {
        title = QStringLiteral("%1 nesne seçili").arg(targets.size());
    } else if (const auto l = locateObject(m_document.definition(), targets.front())) {
        title = QStringLiteral("%1 (%2)").arg(
            targets.front(),
            objectKindCaption(objectKind(report::designer::objectAt(m_document.definition(), *l))));
    } else if (locateBand(m_document.definition(), targets.front())) {
        title = QStringLiteral("%1 (bant)").arg(targets.front());
    } else {
        title = QStringLiteral("%1 (sayfa)").arg(targets.front());
    }
    m_title->setText(title);
}

// Turns the shown value back into the stored one: a millimetres row's millimetre number goes
// through mmToPx. Returns whether any target changed.
bool PropertyPanel::commit(const PropertyRow& row, const QVariant& shownValue) {
    QVariant value = shownValue;
    if (row.millimetres)
        value = mmToPx(shownValue.toDouble());
    std::vector<std::pair<QString, QVariant>> values{{row.property, value}};
    if (row.editor == PropertyRow::Editor::DataSetName) {
        // The component name goes with the report-side name, as templates store both.
        QString component;
        // Case-insensitive match on the report-side name; the last matching entry wins, and with
        // no match DataSet gets an empty string. The DataSet pair is put first in the list.
        for (const DataSetEntry& e : m_document.definition().dataSets)
            if (e.dataSetName.compare(value.toString(), Qt::CaseInsensitive) == 0)
                component = e.dataSet;
        values.insert(values.begin(), {QStringLiteral("DataSet"), component});
    }
    return commitValues(values);
}

// Writes all pairs to every target in m_targets. The error text is shown only when nothing
// changed, the text is not empty and showError is set.
bool PropertyPanel::commitValues(const std::vector<std::pair<QString, QVariant>>& values) {
    QString error;
    const bool changed = setComponentsProperties(m_document, m_targets, values, &error);
    if (!changed && !error.isEmpty() && showError)
        showError(error);
    return changed;
}

// Reads the first target's font, with Arial, 13 and no style bits for any part it lacks. The font
// the dialog opened with is captured before exec so that applyFontChoice gets both that font and
// the selected one; the result is written to every target.
void PropertyPanel::openFontDialog() {
    const auto rows = propertyRows(m_document.definition(), {m_targets.front()});
    StoredFont stored{QStringLiteral("Arial"), 13, 0};
    for (const PropertyRow& r : rows) {
        if (r.property == u"Font.Name")
            stored.name = r.value.toString();
        else if (r.property == u"Font.Height")
            stored.height = r.value.toInt();
        else if (r.property == u"Font.Style")
            stored.style = r.value.toInt();
    }
    QFontDialog dialog(dialogFontFor(stored), this);
    dialog.setWindowTitle(QStringLiteral("Yazı tipi"));
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const StoredFont chosen = applyFontChoice(stored, shown, dialog.selectedFont());
    commitValues({{QStringLiteral("Font.Name"), chosen.name},
                  {QStringLiteral("Font.Height"), chosen.height},
                  {QStringLiteral("Font.Style"), chosen.style}});
}

void PropertyPanel::openDisplayFormatDialog() {
    // Only a memo first target has a display format to edit; a band, page or other object kind
    // does nothing.
    const auto l = locateObject(m_document.definition(), m_targets.front());
    if (!l)
        return;
    const auto* memo =
        std::get_if<MemoObject>(&report::designer::objectAt(m_document.definition(), *l));
    if (!memo)
        return;
    DisplayFormatDialog dialog(memo->displayFormat, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DisplayFormat f = dialog.format();
    commitValues({{QStringLiteral("DisplayFormat.Kind"), int(f.kind)},
                  {QStringLiteral("DisplayFormat.FormatStr"), f.formatStr},
                  {QStringLiteral("DisplayFormat.DecimalSeparator"), f.decimalSeparator},
                  {QStringLiteral("DisplayFormat.ThousandSeparator"), f.thousandSeparator}});
}

// Dataset names in definition order; entries with an empty name are skipped.
QStringList PropertyPanel::reportDataSetNames() const {
    QStringList names;
    for (const DataSetEntry& e : m_document.definition().dataSets)
        if (!e.dataSetName.isEmpty())
            names << e.dataSetName;
    return names;
}

// Field names of the dataset named by the first target's DataSetName, looked up through the host.
// The list is empty with no host, no targets, no DataSetName row, or a name the host does not
// know.
QStringList PropertyPanel::fieldsOfBoundDataSet() const {
    if (!m_host || m_targets.isEmpty())
        return {};
    for (const PropertyRow& r : propertyRows(m_document.definition(), {m_targets.front()}))
        if (r.property == u"DataSetName")
            if (DataSet* d = m_host->findByUserName(r.value.toString()))
                return d->fieldNames();
    return {};
}

// Routine names from the report's script text, used to fill the Event combo.
QStringList PropertyPanel::scriptRoutines() const {
    return scriptRoutineNames(m_document.definition().scriptText);
}

} // namespace report::designer
