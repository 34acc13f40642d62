#pragma once

#include "report/model/color.h"

#include <QString>
#include <QStringView>

#include <span>

namespace report {
class EnumTable;
}

namespace report::designer {

// The property panel's groups, in the order a person looks for things.
enum class PropertyGroup { Position, Text, Font, Alignment, Data, Format, Appearance, Behaviour };
inline constexpr PropertyGroup kPropertyGroups[] = {
    PropertyGroup::Position,   PropertyGroup::Text,      PropertyGroup::Font,
    PropertyGroup::Alignment,  PropertyGroup::Data,      PropertyGroup::Format,
    PropertyGroup::Appearance, PropertyGroup::Behaviour,
};
QString propertyGroupCaption(PropertyGroup group); // "Konum ve boyut", "Metin"...

// Where a property (by its engine name, "Font.Height") belongs and what the user calls it.
// Properties without words of their own go to Davranış under their engine name.
struct PropertyWords {
    PropertyGroup group = PropertyGroup::Behaviour;
    QString caption;
};
PropertyWords propertyWords(QStringView engineName);

// An enumeration or set value in words ("haLeft" → "Sola"); unknown names stay as they are.
QString valueWord(QStringView engineValueName);
// The members of a set value in words, comma separated ("Kalın, Eğik"); "Yok" when empty.
QString setWords(const EnumTable& table, int bits);

// A colour by its name ("Siyah", "Yazı rengi") or, when it has none, by its hex code.
QString colorName(Color color);
// The colours offered as swatches, with their names.
struct NamedColor {
    Color color;
    const char16_t* name;
};
std::span<const NamedColor> namedColors();

// A display format in words: "Sayı, %2.2n", "Para, %2.2m", "Tarih, dd.mm.yyyy", "Metin".
QString displayFormatWords(int kind, const QString& formatStr);

} // namespace report::designer
