#pragma once

#include "report/model/band.h"
#include "report/model/enums.h"
#include "report/model/objects.h"
#include "report/model/page.h"
#include "report/model/report_definition.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace report {

// How a property's value travels in a QVariant:
// Bool bool; Int int; Double double; String QString; Enum int (the C++ enum's value, named by
// the property's EnumTable); Set int (bits named by the EnumTable); Color uint (Color::value());
// Identifier QString (a constant name from a list the model does not own, e.g. BarType).
enum class PropertyType { Bool, Int, Double, String, Enum, Set, Color, Identifier };

enum PropertyFlag : unsigned {
    // Another spelling of a property (Memo.Text for Text): readable and settable, never written.
    PropertyAlias = 1u,
    // Written to templates even when it holds its default value.
    PropertyAlwaysWritten = 2u,
};

// One property of a component kind. The template reader and writer use property names as
// attribute names, the script reads and sets properties through them, the designer's property panel
// lists them.
template <class T> struct Property {
    QString name;
    PropertyType type = PropertyType::String;
    const EnumTable* enumTable = nullptr; // Enum and Set
    unsigned flags = 0;
    double minimum = 0; // Int and Double: accepted range
    double maximum = 0;
    std::function<QVariant(const T&)> get;
    // Takes a value already converted to the property's representation (see convertValue).
    std::function<void(T&, const QVariant&)> set;

    bool isAlias() const { return flags & PropertyAlias; }
};

template <class T> using PropertyTable = std::vector<Property<T>>;

const PropertyTable<MemoObject>& memoProperties();
const PropertyTable<BarcodeObject>& barcodeProperties();
const PropertyTable<PictureObject>& pictureProperties();
const PropertyTable<LineObject>& lineProperties();
const PropertyTable<ShapeObject>& shapeProperties();
const PropertyTable<Band>& bandProperties(); // Kind is the element name, not a property
const PropertyTable<ReportPage>& reportPageProperties();
const PropertyTable<DataPage>& dataPageProperties();
const PropertyTable<ReportDefinition>& reportProperties();
const PropertyTable<DataSetEntry>& dataSetEntryProperties();
const PropertyTable<Variable>& variableProperties();
const PropertyTable<Style>& styleProperties();

template <class T> const PropertyTable<T>& propertiesOf();
template <> inline const PropertyTable<MemoObject>& propertiesOf<MemoObject>() {
    return memoProperties();
}
template <> inline const PropertyTable<BarcodeObject>& propertiesOf<BarcodeObject>() {
    return barcodeProperties();
}
template <> inline const PropertyTable<PictureObject>& propertiesOf<PictureObject>() {
    return pictureProperties();
}
template <> inline const PropertyTable<LineObject>& propertiesOf<LineObject>() {
    return lineProperties();
}
template <> inline const PropertyTable<ShapeObject>& propertiesOf<ShapeObject>() {
    return shapeProperties();
}
template <> inline const PropertyTable<Band>& propertiesOf<Band>() {
    return bandProperties();
}
template <> inline const PropertyTable<ReportPage>& propertiesOf<ReportPage>() {
    return reportPageProperties();
}
template <> inline const PropertyTable<DataPage>& propertiesOf<DataPage>() {
    return dataPageProperties();
}
template <> inline const PropertyTable<ReportDefinition>& propertiesOf<ReportDefinition>() {
    return reportProperties();
}
template <> inline const PropertyTable<DataSetEntry>& propertiesOf<DataSetEntry>() {
    return dataSetEntryProperties();
}
template <> inline const PropertyTable<Variable>& propertiesOf<Variable>() {
    return variableProperties();
}
template <> inline const PropertyTable<Style>& propertiesOf<Style>() {
    return styleProperties();
}

// Property names match without regard to letter case (the script language ignores it).
template <class T> const Property<T>* findProperty(QStringView name) {
    for (const auto& p : propertiesOf<T>())
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Converts a value from a script or the property panel to the property's representation: numbers
// from text, enum values from their names or numbers, colours from names or "#RRGGBB", ...
// nullopt, with a reason in *error, when it does not fit (wrong kind, unknown name, out of
// range, not finite).
std::optional<QVariant> convertValue(PropertyType type, const EnumTable* enumTable, double minimum,
                                     double maximum, const QVariant& value,
                                     QString* error = nullptr);

// The text form written to templates, and its reverse (used by the reader).
// Bool "true"/"false"; numbers in the shortest form that reads back exactly; enum names;
// sets as "fsBold,fsItalic"; colours as colorToText.
QString propertyValueToText(PropertyType type, const EnumTable* enumTable, const QVariant& value);
std::optional<QVariant> propertyValueFromText(PropertyType type, const EnumTable* enumTable,
                                              double minimum, double maximum, QStringView text,
                                              QString* error = nullptr);

// Type-erased access by name, for the script and the property panel.
template <class T> std::optional<QVariant> getProperty(const T& component, QStringView name) {
    const Property<T>* p = findProperty<T>(name);
    if (!p)
        return std::nullopt;
    return p->get(component);
}

template <class T>
bool setProperty(T& component, QStringView name, const QVariant& value, QString* error = nullptr) {
    const Property<T>* p = findProperty<T>(name);
    if (!p) {
        if (error)
            *error = QStringLiteral("unknown property %1").arg(name);
        return false;
    }
    auto converted = convertValue(p->type, p->enumTable, p->minimum, p->maximum, value, error);
    if (!converted)
        return false;
    p->set(component, *converted);
    return true;
}

std::optional<QVariant> getProperty(const ReportObject& object, QStringView name);
bool setProperty(ReportObject& object, QStringView name, const QVariant& value,
                 QString* error = nullptr);

// A type-erased description of one property, for listings (the designer's property panel).
struct PropertyInfo {
    QString name;
    PropertyType type;
    const EnumTable* enumTable;
    unsigned flags;
};
enum class ComponentKind {
    Report,
    DataPage,
    ReportPage,
    Band,
    Memo,
    Barcode,
    Picture,
    Line,
    Shape,
    DataSetEntry,
    Variable
};
std::vector<PropertyInfo> propertyInfos(ComponentKind kind);
ComponentKind componentKindOf(ObjectKind kind);

} // namespace report
