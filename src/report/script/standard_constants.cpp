#include "report/script/standard_constants.h"

#include <QHash>
#include <QString>

namespace report {

namespace {

struct Named {
    const char* name;
    qint64 value;
};

qint64 systemColor(int role) {
    return qint32(0xFF000000u | quint32(role));
}

const QHash<QString, qint64>& table() {
    static const QHash<QString, qint64> constants = [] {
        const Named named[] = {
            {"clBlack", 0x000000},
            {"clMaroon", 0x000080},
            {"clGreen", 0x008000},
            {"clOlive", 0x008080},
            {"clNavy", 0x800000},
            {"clPurple", 0x800080},
            {"clTeal", 0x808000},
            {"clGray", 0x808080},
            {"clSilver", 0xC0C0C0},
            {"clRed", 0x0000FF},
            {"clLime", 0x00FF00},
            {"clYellow", 0x00FFFF},
            {"clBlue", 0xFF0000},
            {"clFuchsia", 0xFF00FF},
            {"clAqua", 0xFFFF00},
            {"clWhite", 0xFFFFFF},
            {"clMoneyGreen", 0xC0DCC0},
            {"clSkyBlue", 0xF0CAA6},
            {"clCream", 0xF0FBFF},
            {"clMedGray", 0xA4A0A0},
            {"clLtGray", 0xC0C0C0},
            {"clDkGray", 0x808080},
            {"clNone", 0x1FFFFFFF},
            {"clDefault", 0x20000000},
            {"clScrollBar", systemColor(0)},
            {"clBackground", systemColor(1)},
            {"clActiveCaption", systemColor(2)},
            {"clInactiveCaption", systemColor(3)},
            {"clMenu", systemColor(4)},
            {"clWindow", systemColor(5)},
            {"clWindowFrame", systemColor(6)},
            {"clMenuText", systemColor(7)},
            {"clWindowText", systemColor(8)},
            {"clCaptionText", systemColor(9)},
            {"clActiveBorder", systemColor(10)},
            {"clInactiveBorder", systemColor(11)},
            {"clAppWorkSpace", systemColor(12)},
            {"clHighlight", systemColor(13)},
            {"clHighlightText", systemColor(14)},
            {"clBtnFace", systemColor(15)},
            {"clBtnShadow", systemColor(16)},
            {"clGrayText", systemColor(17)},
            {"clBtnText", systemColor(18)},
            {"clInactiveCaptionText", systemColor(19)},
            {"clBtnHighlight", systemColor(20)},
            {"clInfoText", systemColor(23)},
            {"clInfoBk", systemColor(24)},
            {"fsBold", 0},
            {"fsItalic", 1},
            {"fsUnderline", 2},
            {"fsStrikeOut", 3},
            {"ftLeft", 0},
            {"ftRight", 1},
            {"ftTop", 2},
            {"ftBottom", 3},
            {"haLeft", 0},
            {"haRight", 1},
            {"haCenter", 2},
            {"haBlock", 3},
            {"vaTop", 0},
            {"vaBottom", 1},
            {"vaCenter", 2},
            {"smDontStretch", 0},
            {"smActualHeight", 1},
            {"smMaxHeight", 2},
            {"fsSolid", 0},
            {"fsDash", 1},
            {"fsDot", 2},
            {"fsDashDot", 3},
            {"fsDashDotDot", 4},
            {"fsDouble", 5},
            {"fkText", 0},
            {"fkNumeric", 1},
            {"fkDateTime", 2},
            {"fkBoolean", 3},
        };
        QHash<QString, qint64> hash;
        for (const Named& n : named)
            hash.insert(QString::fromLatin1(n.name).toLower(), n.value);
        return hash;
    }();
    return constants;
}

} // namespace

std::optional<Value> standardConstant(QStringView name) {
    const auto& constants = table();
    const auto it = constants.constFind(name.toString().toLower());
    if (it == constants.cend())
        return std::nullopt;
    return Value::integer(it.value());
}

} // namespace report
