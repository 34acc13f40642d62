/*
 * Turns engine property names, enumeration and set values, colours and display formats into the
 * Turkish words the property panel shows. Every lookup scans a constant table from the start and
 * compares names without letter case through sameName. A name that is not found comes back as it
 * stands, so a property or value without words still shows, under Davranış for properties.
 * setWords builds on valueWord, and colorName tries the swatch table before a system label or a
 * hex code; the tables are read-only and are the only state.
 */
#include "report/designer/property_words.h"

#include "report/format/display_format.h"
#include "report/model/enums.h"

#include <QRegularExpression>

#include <array>

namespace report::designer {

namespace {

using G = PropertyGroup;

// One row of kWords: the engine name, matched without case, then the panel group and the caption,
// kept as a UTF-16 literal and made into a QString with fromUtf16 only when it is looked up.
struct Entry {
    const char* engineName;
    G group;
    const char16_t* caption;
};

// Every property the panel shows, by engine name. Names are matched without letter case.
constexpr Entry kWords[] = {
    {"Left", G::Position, u"Sol"},
    {"Top", G::Position, u"Üst"},
    {"Width", G::Position, u"Genişlik"},
    {"Height", G::Position, u"Yükseklik"},
    {"PaperSize", G::Position, u"Kağıt"},
    {"PaperWidth", G::Position, u"Kağıt genişliği"},
    {"PaperHeight", G::Position, u"Kağıt yüksekliği"},
    {"Orientation", G::Position, u"Kağıt yönü"},
    {"LeftMargin", G::Position, u"Sol kenar boşluğu"},
    {"RightMargin", G::Position, u"Sağ kenar boşluğu"},
    {"TopMargin", G::Position, u"Üst kenar boşluğu"},
    {"BottomMargin", G::Position, u"Alt kenar boşluğu"},
    {"MirrorMargins", G::Position, u"Kenar boşluklarını aynala"},
    {"Columns", G::Position, u"Sütun sayısı"},
    {"ColumnWidth", G::Position, u"Sütun genişliği"},
    {"ColumnGap", G::Position, u"Sütun aralığı"},
    {"Rotation", G::Position, u"Döndürme (derece)"},
    {"AutoSize", G::Position, u"Kendi boyutunda"},
    {"AutoWidth", G::Position, u"Metne göre genişler"},
    {"Diagonal", G::Position, u"Çapraz"},
    {"Curve", G::Position, u"Köşe yuvarlaklığı"},
    {"LargeDesignHeight", G::Position, u"Uzun tasarım alanı"},

    {"Text", G::Text, u"Metin"},
    {"WordWrap", G::Text, u"Satır kaydır"},
    {"Clipped", G::Text, u"Taşanı kırp"},
    {"AllowExpressions", G::Text, u"İfadeleri hesapla"},
    {"ExpressionDelimiters", G::Text, u"İfade ayraçları"},
    {"GapX", G::Text, u"Yatay iç boşluk"},
    {"GapY", G::Text, u"Dikey iç boşluk"},
    {"LineSpacing", G::Text, u"Satır aralığı"},
    {"ShowText", G::Text, u"Rakamları göster"},

    {"Font.Name", G::Font, u"Yazı tipi"},
    {"Font.Height", G::Font, u"Boyut (piksel)"},
    {"Font.Style", G::Font, u"Stil"},
    {"Font.Color", G::Font, u"Renk"},
    {"Font.Charset", G::Font, u"Karakter kümesi"},
    {"ParentFont", G::Font, u"Sayfanın yazı tipi"},

    {"HAlign", G::Alignment, u"Yatay"},
    {"VAlign", G::Alignment, u"Dikey"},

    {"DataSetName", G::Data, u"Veri kümesi"},
    {"DataSet", G::Data, u"Veri kümesi bileşeni"},
    {"DataField", G::Data, u"Alan"},
    {"Expression", G::Data, u"İfade"},
    {"RowCount", G::Data, u"Kayıt sayısı (veri yoksa)"},
    {"Condition", G::Data, u"Gruplama koşulu"},

    {"DisplayFormat.Kind", G::Format, u"Tür"},
    {"DisplayFormat.FormatStr", G::Format, u"Biçim"},
    {"DisplayFormat.DecimalSeparator", G::Format, u"Ondalık ayracı"},
    {"DisplayFormat.ThousandSeparator", G::Format, u"Binlik ayracı"},
    {"BarType", G::Format, u"Barkod türü"},
    {"CalcCheckSum", G::Format, u"Denetim rakamını hesapla"},
    {"Zoom", G::Format, u"Çubuk inceliği (ölçek)"},
    {"WideBarRatio", G::Format, u"Kalın çubuk oranı"},
    {"TestLine", G::Format, u"Deneme çizgisi"},

    {"Color", G::Appearance, u"Çubuk rengi"},
    {"Fill.BackColor", G::Appearance, u"Dolgu rengi"},
    {"Frame.Typ", G::Appearance, u"Çerçeve kenarları"},
    {"Frame.Style", G::Appearance, u"Çerçeve çizgisi"},
    {"Frame.Width", G::Appearance, u"Çerçeve kalınlığı"},
    {"Frame.Color", G::Appearance, u"Çerçeve rengi"},
    {"Style", G::Appearance, u"Stil"},
    {"Shape", G::Appearance, u"Şekil"},
    {"Stretched", G::Appearance, u"Alana sığdır / uzat"},
    {"KeepAspectRatio", G::Appearance, u"En-boy oranını koru"},
    {"Center", G::Appearance, u"Ortala"},
    {"Transparent", G::Appearance, u"Saydam"},
    {"TransparentColor", G::Appearance, u"Saydam renk"},
    {"HighQuality", G::Appearance, u"Yüksek kalite"},
    {"Visible", G::Appearance, u"Görünür"},
    {"MirrorMode", G::Appearance, u"Aynalama"},

    {"Name", G::Behaviour, u"Ad"},
    {"Printable", G::Behaviour, u"Yazdırılır"},
    {"StretchMode", G::Behaviour, u"Uzama"},
    {"StartNewPage", G::Behaviour, u"Yeni sayfada başla"},
    {"KeepTogether", G::Behaviour, u"Bir arada tut"},
    {"PrintOnFirstPage", G::Behaviour, u"İlk sayfada bas"},
    {"PrintOnLastPage", G::Behaviour, u"Son sayfada bas"},
    {"ReprintOnNewPage", G::Behaviour, u"Her sayfada yinele"},
    {"PrintIfEmpty", G::Behaviour, u"Boşken de bas"},
    {"Child", G::Behaviour, u"Ardından gelen bant"},
    {"OnBeforePrint", G::Behaviour, u"Basmadan önce (betik)"},
    {"OnAfterPrint", G::Behaviour, u"Bastıktan sonra (betik)"},
};

// Maps an enumeration or set member name to its word; different names may share a word (haCenter
// and vaCenter both give "Ortaya"), so a word cannot be turned back into a name.
struct ValueEntry {
    const char* engineName;
    const char16_t* word;
};

// valueWord ignores which enumeration a name comes from and takes the first match, so a name must
// not appear twice with different meanings; frame line styles and font styles both use the fs
// prefix here.
constexpr ValueEntry kValueWords[] = {
    {"haLeft", u"Sola"},
    {"haRight", u"Sağa"},
    {"haCenter", u"Ortaya"},
    {"haBlock", u"İki yana"},
    {"vaTop", u"Üste"},
    {"vaBottom", u"Alta"},
    {"vaCenter", u"Ortaya"},
    {"smDontStretch", u"Uzamaz"},
    {"smActualHeight", u"Metin kadar uzar"},
    {"smMaxHeight", u"Bant boyunca uzar"},
    {"fkText", u"Metin"},
    {"fkNumeric", u"Sayı"},
    {"fkDateTime", u"Tarih"},
    {"fkBoolean", u"Evet / Hayır"},
    {"fsSolid", u"Düz"},
    {"fsDash", u"Kesik"},
    {"fsDot", u"Noktalı"},
    {"fsDashDot", u"Çizgi nokta"},
    {"fsDashDotDot", u"Çizgi nokta nokta"},
    {"fsDouble", u"Çift"},
    {"skRectangle", u"Dikdörtgen"},
    {"skRoundRectangle", u"Yuvarlak köşeli dikdörtgen"},
    {"skEllipse", u"Elips"},
    {"skTriangle", u"Üçgen"},
    {"skDiamond", u"Baklava"},
    {"poPortrait", u"Dikey"},
    {"poLandscape", u"Yatay"},
    {"fsBold", u"Kalın"},
    {"fsItalic", u"Eğik"},
    {"fsUnderline", u"Altı çizili"},
    {"fsStrikeOut", u"Üstü çizili"},
    {"ftLeft", u"Sol"},
    {"ftRight", u"Sağ"},
    {"ftTop", u"Üst"},
    {"ftBottom", u"Alt"},
};

// The swatches, in the order they are offered; colorName returns the first entry equal to a
// colour, so windowText is named "Yazı rengi (sistemin)" before the generic system check is
// reached.
constexpr std::array kNamedColors = {
    NamedColor{Color::black(), u"Siyah"},
    NamedColor{Color::white(), u"Beyaz"},
    NamedColor{Color::rgb(255, 0, 0), u"Kırmızı"},
    NamedColor{Color::rgb(128, 0, 0), u"Bordo"},
    NamedColor{Color::rgb(255, 165, 0), u"Turuncu"},
    NamedColor{Color::rgb(255, 255, 0), u"Sarı"},
    NamedColor{Color::rgb(0, 128, 0), u"Yeşil"},
    NamedColor{Color::rgb(0, 255, 0), u"Açık yeşil"},
    NamedColor{Color::rgb(0, 128, 128), u"Deniz mavisi"},
    NamedColor{Color::rgb(0, 0, 255), u"Mavi"},
    NamedColor{Color::rgb(0, 0, 128), u"Lacivert"},
    NamedColor{Color::rgb(128, 0, 128), u"Mor"},
    NamedColor{Color::rgb(128, 128, 128), u"Gri"},
    NamedColor{Color::rgb(192, 192, 192), u"Açık gri"},
    NamedColor{Color::windowText(), u"Yazı rengi (sistemin)"},
    NamedColor{Color::none(), u"Yok (saydam)"},
};

// Compares an engine name from a table with a view without letter case: "font.height" matches
// "Font.Height". The table name is read as Latin-1, so only such names can be matched correctly.
bool sameName(const char* a, QStringView b) {
    return b.compare(QLatin1StringView(a), Qt::CaseInsensitive) == 0;
}

} // namespace

// The heading word for each group; the final return is reached only for a value outside the
// enumeration, such as a cast integer, and gives an empty caption.
QString propertyGroupCaption(PropertyGroup group) {
    switch (group) {
    case G::Position:
        return QStringLiteral("Konum ve boyut");
    case G::Text:
        return QStringLiteral("Metin");
    case G::Font:
        return QStringLiteral("Yazı tipi");
    case G::Alignment:
        return QStringLiteral("Hizalama");
    case G::Data:
        return QStringLiteral("Veri");
    case G::Format:
        return QStringLiteral("Biçim");
    case G::Appearance:
        return QStringLiteral("Görünüm");
    case G::Behaviour:
        return QStringLiteral("Davranış");
    }
    return {};
}

// First case-insensitive match in kWords gives the group and caption; an unlisted name such as
// "Tag" comes back as {Behaviour, "Tag"}.
PropertyWords propertyWords(QStringView engineName) {
    for (const Entry& e : kWords)
        if (sameName(e.engineName, engineName))
            return {e.group, QString::fromUtf16(e.caption)};
    return {G::Behaviour, engineName.toString()};
}

// Same search over kValueWords: "HALEFT" gives "Sola", while an unlisted "xyz" comes back
// unchanged.
QString valueWord(QStringView engineValueName) {
    for (const ValueEntry& e : kValueWords)
        if (sameName(e.engineName, engineValueName))
            return QString::fromUtf16(e.word);
    return engineValueName.toString();
}

// Each member whose value shares a bit with `bits` adds its word, in table order; with the bold
// and italic bits set the result is "Kalın, Eğik". A member valued 0 never matches, and bits of 0
// give "Yok".
QString setWords(const EnumTable& table, int bits) {
    QStringList words;
    for (const EnumValue& v : table.values())
        if (bits & v.value)
            words << valueWord(v.name);
    return words.isEmpty() ? QStringLiteral("Yok") : words.join(QStringLiteral(", "));
}

// Named colours win, then any other system colour reads "Sistem rengi"; otherwise the low 24 bits
// of toRgba are written as six upper-case hex digits, so 0xab12 gives "#00AB12" and bits above the
// low 24 are dropped.
QString colorName(Color color) {
    for (const NamedColor& named : kNamedColors)
        if (named.color == color)
            return QString::fromUtf16(named.name);
    if (color.isSystem())
        return QStringLiteral("Sistem rengi");
    return QStringLiteral("#%1").arg(color.toRgba() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The span views the constexpr array, which has static storage, so it stays valid for the whole
// run.
std::span<const NamedColor> namedColors() {
    return kNamedColors;
}

// kind is cast straight to DisplayFormatKind; Text always returns "Metin" and ignores formatStr,
// while the other kinds append ", formatStr" when it is not empty. A kind outside the enumeration
// leaves word empty.
QString displayFormatWords(int kind, const QString& formatStr) {
    // A money specifier (%m, %2.2m) makes a number a sum of money.
    static const QRegularExpression money(QStringLiteral("%[-0-9.:]*[mM]"));
    QString word;
    switch (DisplayFormatKind(kind)) {
    case DisplayFormatKind::Text:
        return QStringLiteral("Metin");
    case DisplayFormatKind::Numeric:
        // The money pattern matches a % with optional digits, '-', '.' or ':' and then m or M:
        // "%2.2m" gives "Para, %2.2m", and "%2.2n" gives "Sayı, %2.2n".
        word = money.match(formatStr).hasMatch() ? QStringLiteral("Para") : QStringLiteral("Sayı");
        break;
    case DisplayFormatKind::DateTime:
        word = QStringLiteral("Tarih");
        break;
    case DisplayFormatKind::Boolean:
        word = QStringLiteral("Evet / Hayır");
        break;
    }
    return formatStr.isEmpty() ? word : QStringLiteral("%1, %2").arg(word, formatStr);
}

} // namespace report::designer
