#include "report/model/dialog_properties.h"

#include <cmath>
#include <limits>

namespace report {

namespace {

constexpr double kMaxCoordinate = 1e6; // px, as for report objects
constexpr double kIntMax = std::numeric_limits<int>::max();

template <class T, class Get, class Set>
Property<T> property(const char* name, PropertyType type, Get get, Set set,
                     const EnumTable* table = nullptr, double minimum = 0, double maximum = 0,
                     unsigned flags = 0) {
    Property<T> p;
    p.name = QString::fromLatin1(name);
    p.type = type;
    p.enumTable = table;
    p.minimum = minimum;
    p.maximum = maximum;
    p.flags = flags;
    p.get = get;
    p.set = set;
    return p;
}

#define TEXT_FIELD(T, NAME, FIELD)                                                                 \
    property<T>(                                                                                   \
        NAME, PropertyType::String, [](const T& o) { return QVariant(o.FIELD); },                  \
        [](T& o, const QVariant& v) { o.FIELD = v.toString(); })
#define BOOL_FIELD(T, NAME, FIELD)                                                                 \
    property<T>(                                                                                   \
        NAME, PropertyType::Bool, [](const T& o) { return QVariant(o.FIELD); },                    \
        [](T& o, const QVariant& v) { o.FIELD = v.toBool(); })
#define COORD_FIELD(T, NAME, FIELD)                                                                \
    property<T>(                                                                                   \
        NAME, PropertyType::Double, [](const T& o) { return QVariant(o.FIELD); },                  \
        [](T& o, const QVariant& v) { o.FIELD = v.toDouble(); }, nullptr, -kMaxCoordinate,         \
        kMaxCoordinate)

template <class T> void addGeometry(PropertyTable<T>& t) {
    t.push_back(TEXT_FIELD(T, "Name", name));
    t.push_back(COORD_FIELD(T, "Left", left));
    t.push_back(COORD_FIELD(T, "Top", top));
    t.push_back(COORD_FIELD(T, "Width", width));
    t.push_back(COORD_FIELD(T, "Height", height));
}

template <class T> void addColorAndFont(PropertyTable<T>& t) {
    t.push_back(property<T>(
        "Color", PropertyType::Color, [](const T& o) { return QVariant(uint(o.color.value())); },
        [](T& o, const QVariant& v) { o.color = Color::fromValue(v.toUInt()); }));
    t.push_back(TEXT_FIELD(T, "Font.Name", font.name));
    t.push_back(property<T>(
        "Font.Height", PropertyType::Int, [](const T& o) { return QVariant(o.font.height); },
        [](T& o, const QVariant& v) { o.font.height = v.toInt(); }, nullptr, 1, 1000));
    t.push_back(property<T>(
        "Font.Style", PropertyType::Set, [](const T& o) { return QVariant(o.font.styleBits()); },
        [](T& o, const QVariant& v) { o.font.setStyleBits(v.toInt()); }, &fontStyleSetTable()));
    t.push_back(property<T>(
        "Font.Color", PropertyType::Color,
        [](const T& o) { return QVariant(uint(o.font.color.value())); },
        [](T& o, const QVariant& v) { o.font.color = Color::fromValue(v.toUInt()); }));
    t.push_back(property<T>(
        "Font.Charset", PropertyType::Int, [](const T& o) { return QVariant(o.font.charset); },
        [](T& o, const QVariant& v) { o.font.charset = v.toInt(); }, nullptr, 0, 255));
    t.push_back(property<T>(
        "Font.Size", PropertyType::Int,
        [](const T& o) { return QVariant(int(std::lround(o.font.pointSize()))); },
        [](T& o, const QVariant& v) {
            o.font.height = std::max(1, int(std::lround(v.toInt() * 96.0 / 72.0)));
        },
        nullptr, 1, 750, PropertyAlias));
}

// Items are kept as lines; a line feed separates them in the file and in scripts.
QString itemsText(const QStringList& items) {
    return items.join(u'\n');
}

QStringList itemsFromText(const QString& text) {
    if (text.isEmpty())
        return {};
    QStringList items = text.split(u'\n');
    for (QString& item : items)
        if (item.endsWith(u'\r'))
            item.chop(1);
    return items;
}

PropertyTable<DialogControl> buildControls() {
    using T = DialogControl;
    PropertyTable<T> t;
    addGeometry(t);
    t.push_back(TEXT_FIELD(T, "Caption", caption));
    t.push_back(TEXT_FIELD(T, "Text", text));
    t.push_back(property<T>(
        "Lines.Text", PropertyType::String, [](const T& o) { return QVariant(o.text); },
        [](T& o, const QVariant& v) { o.text = v.toString(); }, nullptr, 0, 0, PropertyAlias));
    t.push_back(property<T>(
        "Items", PropertyType::String, [](const T& o) { return QVariant(itemsText(o.items)); },
        [](T& o, const QVariant& v) { o.items = itemsFromText(v.toString()); }));
    t.push_back(property<T>(
        "Items.Text", PropertyType::String, [](const T& o) { return QVariant(itemsText(o.items)); },
        [](T& o, const QVariant& v) { o.items = itemsFromText(v.toString()); }, nullptr, 0, 0,
        PropertyAlias));
    t.push_back(property<T>(
        "ItemIndex", PropertyType::Int, [](const T& o) { return QVariant(o.itemIndex); },
        [](T& o, const QVariant& v) { o.itemIndex = v.toInt(); }, nullptr, -1, kIntMax));
    t.push_back(BOOL_FIELD(T, "Checked", checked));
    t.push_back(TEXT_FIELD(T, "CheckedItems", checkedItems));
    t.push_back(property<T>(
        "Date", PropertyType::String,
        [](const T& o) { return QVariant(o.date.toString(Qt::ISODate)); },
        [](T& o, const QVariant& v) { o.date = QDate::fromString(v.toString(), Qt::ISODate); }));
    t.push_back(TEXT_FIELD(T, "EditMask", editMask));
    t.push_back(property<T>(
        "ModalResult", PropertyType::Enum,
        [](const T& o) { return QVariant(static_cast<int>(o.modalResult)); },
        [](T& o, const QVariant& v) { o.modalResult = static_cast<ModalResult>(v.toInt()); },
        &modalResultTable()));
    addColorAndFont(t);
    t.push_back(BOOL_FIELD(T, "Enabled", enabled));
    t.push_back(BOOL_FIELD(T, "Visible", visible));
    t.push_back(property<T>(
        "TabOrder", PropertyType::Int, [](const T& o) { return QVariant(o.tabOrder); },
        [](T& o, const QVariant& v) { o.tabOrder = v.toInt(); }, nullptr, -1, kIntMax));
    t.push_back(TEXT_FIELD(T, "OnClick", onClick));
    t.push_back(TEXT_FIELD(T, "OnChange", onChange));
    t.push_back(TEXT_FIELD(T, "OnKeyDown", onKeyDown));
    return t;
}

PropertyTable<DialogPage> buildPage() {
    using T = DialogPage;
    PropertyTable<T> t;
    addGeometry(t);
    t.push_back(TEXT_FIELD(T, "Caption", caption));
    addColorAndFont(t);
    t.push_back(BOOL_FIELD(T, "Visible", visible));
    t.push_back(TEXT_FIELD(T, "OnActivate", onActivate));
    t.push_back(TEXT_FIELD(T, "OnDeactivate", onDeactivate));
    t.push_back(TEXT_FIELD(T, "OnClick", onClick));
    t.push_back(TEXT_FIELD(T, "OnKeyDown", onKeyDown));
    return t;
}

#undef TEXT_FIELD
#undef BOOL_FIELD
#undef COORD_FIELD

// Which of the table's properties a kind shows in the designer.
bool controlHas(DialogControlKind kind, QStringView property) {
    using K = DialogControlKind;
    auto is = [&](std::initializer_list<K> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    if (property == u"Caption")
        return is({K::Label, K::Button, K::CheckBox, K::RadioButton, K::Panel, K::GroupBox,
                   K::TabSheet, K::BitBtn, K::SpeedButton});
    if (property == u"Text")
        return is({K::Edit, K::Memo, K::ComboBox, K::MaskEdit});
    if (property == u"Items")
        return is({K::ListBox, K::ComboBox, K::CheckListBox});
    if (property == u"ItemIndex")
        return is({K::ListBox, K::ComboBox, K::CheckListBox, K::PageControl});
    if (property == u"Checked")
        return is({K::CheckBox, K::RadioButton});
    if (property == u"CheckedItems")
        return kind == K::CheckListBox;
    if (property == u"Date")
        return kind == K::DateEdit;
    if (property == u"EditMask")
        return kind == K::MaskEdit;
    if (property == u"ModalResult")
        return is({K::Button, K::BitBtn, K::SpeedButton});
    if (property == u"OnChange")
        return is({K::Edit, K::Memo, K::CheckBox, K::RadioButton, K::ListBox, K::ComboBox,
                   K::DateEdit, K::MaskEdit, K::CheckListBox, K::PageControl});
    if (property == u"OnKeyDown")
        return is({K::Edit, K::Memo, K::ComboBox, K::ListBox, K::MaskEdit, K::CheckListBox,
                   K::Button, K::BitBtn});
    return true;
}

template <class T> std::vector<PropertyInfo> infos(const PropertyTable<T>& table) {
    std::vector<PropertyInfo> result;
    for (const auto& p : table)
        if (!p.isAlias())
            result.push_back({p.name, p.type, p.enumTable, p.flags});
    return result;
}

} // namespace

const PropertyTable<DialogControl>& dialogControlProperties() {
    static const PropertyTable<DialogControl> t = buildControls();
    return t;
}

const PropertyTable<DialogPage>& dialogPageProperties() {
    static const PropertyTable<DialogPage> t = buildPage();
    return t;
}

std::vector<PropertyInfo> dialogControlPropertyInfos(DialogControlKind kind) {
    std::vector<PropertyInfo> result;
    for (const PropertyInfo& info : infos(dialogControlProperties()))
        if (controlHas(kind, info.name))
            result.push_back(info);
    return result;
}

std::vector<PropertyInfo> dialogPagePropertyInfos() {
    return infos(dialogPageProperties());
}

} // namespace report
