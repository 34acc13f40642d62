#include "report/model/enums.h"

#include <QRegularExpression>

namespace report {

EnumTable::EnumTable(QString typeName, std::vector<EnumValue> values, bool isSet)
    : m_typeName(std::move(typeName))
    , m_values(std::move(values))
    , m_isSet(isSet) {}

QString EnumTable::nameOf(int value) const {
    for (const auto& v : m_values)
        if (v.value == value)
            return v.name;
    return {};
}

std::optional<int> EnumTable::valueOf(QStringView name) const {
    for (const auto& v : m_values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return std::nullopt;
}

bool EnumTable::contains(int value) const {
    for (const auto& v : m_values)
        if (v.value == value)
            return true;
    return false;
}

QString EnumTable::setToText(int bits) const {
    QStringList names;
    for (const auto& v : m_values)
        if (bits & v.value)
            names << v.name;
    return names.join(u',');
}

std::optional<int> EnumTable::setFromText(QStringView text) const {
    text = text.trimmed();
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.mid(1, text.size() - 2);
    int all = 0;
    for (const auto& v : m_values)
        all |= v.value;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return (number & ~all) == 0 && number >= 0 ? std::optional<int>(number) : std::nullopt;
    int bits = 0;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& part : text.toString().split(separators, Qt::SkipEmptyParts)) {
        const auto value = valueOf(part);
        if (!value)
            return std::nullopt;
        bits |= *value;
    }
    return bits;
}

namespace {

EnumTable makeTable(const char* typeName, std::initializer_list<const char*> names) {
    std::vector<EnumValue> values;
    int i = 0;
    for (const char* n : names)
        values.push_back({i++, QString::fromLatin1(n)});
    return EnumTable(QString::fromLatin1(typeName), std::move(values));
}

} // namespace

const EnumTable& hAlignTable() {
    static const EnumTable t = makeTable("THAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
    return t;
}

const EnumTable& vAlignTable() {
    static const EnumTable t = makeTable("TVAlign", {"vaTop", "vaBottom", "vaCenter"});
    return t;
}

const EnumTable& stretchModeTable() {
    static const EnumTable t =
        makeTable("TStretchMode", {"smDontStretch", "smActualHeight", "smMaxHeight"});
    return t;
}

const EnumTable& displayFormatKindTable() {
    static const EnumTable t =
        makeTable("TFormatKind", {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"});
    return t;
}

const EnumTable& frameStyleTable() {
    static const EnumTable t = makeTable(
        "TFrameStyle", {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble"});
    return t;
}

const EnumTable& shapeKindTable() {
    static const EnumTable t = makeTable(
        "TShapeKind", {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond"});
    return t;
}

const EnumTable& pictureKindTable() {
    static const EnumTable t =
        makeTable("TPictureKind", {"pkNone", "pkPNG", "pkJPEG", "pkBMP", "pkSVG"});
    return t;
}

const EnumTable& orientationTable() {
    static const EnumTable t = makeTable("TOrientation", {"poPortrait", "poLandscape"});
    return t;
}

const EnumTable& duplexModeTable() {
    static const EnumTable t =
        makeTable("TDuplexMode", {"dmNone", "dmSimplex", "dmVertical", "dmHorizontal"});
    return t;
}

const EnumTable& printPagesTable() {
    static const EnumTable t = makeTable("TPrintPages", {"ppAll", "ppOdd", "ppEven"});
    return t;
}

const EnumTable& bandKindTable() {
    static const EnumTable t = makeTable(
        "TBandKind", {"ReportTitle", "ReportSummary", "PageHeader", "PageFooter", "Header",
                      "Footer", "MasterData", "DetailData", "SubdetailData", "GroupHeader",
                      "GroupFooter", "ColumnHeader", "ColumnFooter", "Child", "Overlay"});
    return t;
}

const EnumTable& fontStyleSetTable() {
    static const EnumTable t(QStringLiteral("TFontStyles"),
                             {{FontBold, QStringLiteral("fsBold")},
                              {FontItalic, QStringLiteral("fsItalic")},
                              {FontUnderline, QStringLiteral("fsUnderline")},
                              {FontStrikeOut, QStringLiteral("fsStrikeOut")}},
                             true);
    return t;
}

const EnumTable& frameLineSetTable() {
    static const EnumTable t(QStringLiteral("TFrameTyp"),
                             {{FrameLeft, QStringLiteral("ftLeft")},
                              {FrameRight, QStringLiteral("ftRight")},
                              {FrameTop, QStringLiteral("ftTop")},
                              {FrameBottom, QStringLiteral("ftBottom")}},
                             true);
    return t;
}

QString bandKindName(BandKind kind) {
    return bandKindTable().nameOf(static_cast<int>(kind));
}

std::optional<BandKind> bandKindFromName(QStringView name) {
    const auto v = bandKindTable().valueOf(name);
    return v ? std::optional<BandKind>(static_cast<BandKind>(*v)) : std::nullopt;
}

bool isDataBand(BandKind kind) {
    return kind == BandKind::MasterData || kind == BandKind::DetailData ||
           kind == BandKind::SubdetailData;
}

} // namespace report
