#include "report/model/color.h"

#include <array>

namespace report {

namespace {

struct SystemDefault {
    SystemColor role;
    const char* name;
    QRgb rgb;
};

// The classic desktop values, used when nothing maps the roles to a palette.
constexpr std::array kSystemColors{
    SystemDefault{SystemColor::ScrollBar, "clScrollBar", 0xFFC8C8C8},
    SystemDefault{SystemColor::Background, "clBackground", 0xFF000000},
    SystemDefault{SystemColor::ActiveCaption, "clActiveCaption", 0xFF99B4D1},
    SystemDefault{SystemColor::InactiveCaption, "clInactiveCaption", 0xFFBFCDDB},
    SystemDefault{SystemColor::Menu, "clMenu", 0xFFF0F0F0},
    SystemDefault{SystemColor::Window, "clWindow", 0xFFFFFFFF},
    SystemDefault{SystemColor::WindowFrame, "clWindowFrame", 0xFF646464},
    SystemDefault{SystemColor::MenuText, "clMenuText", 0xFF000000},
    SystemDefault{SystemColor::WindowText, "clWindowText", 0xFF000000},
    SystemDefault{SystemColor::CaptionText, "clCaptionText", 0xFF000000},
    SystemDefault{SystemColor::ActiveBorder, "clActiveBorder", 0xFFB4B4B4},
    SystemDefault{SystemColor::InactiveBorder, "clInactiveBorder", 0xFFF4F7FC},
    SystemDefault{SystemColor::AppWorkSpace, "clAppWorkSpace", 0xFFABABAB},
    SystemDefault{SystemColor::Highlight, "clHighlight", 0xFF0078D7},
    SystemDefault{SystemColor::HighlightText, "clHighlightText", 0xFFFFFFFF},
    SystemDefault{SystemColor::BtnFace, "clBtnFace", 0xFFF0F0F0},
    SystemDefault{SystemColor::BtnShadow, "clBtnShadow", 0xFFA0A0A0},
    SystemDefault{SystemColor::GrayText, "clGrayText", 0xFF6D6D6D},
    SystemDefault{SystemColor::BtnText, "clBtnText", 0xFF000000},
    SystemDefault{SystemColor::InactiveCaptionText, "clInactiveCaptionText", 0xFF000000},
    SystemDefault{SystemColor::BtnHighlight, "clBtnHighlight", 0xFFFFFFFF},
    SystemDefault{SystemColor::InfoText, "clInfoText", 0xFF000000},
    SystemDefault{SystemColor::InfoBk, "clInfoBk", 0xFFFFFFE1},
};

const SystemDefault* systemDefault(quint32 index) {
    for (const auto& s : kSystemColors)
        if (static_cast<quint32>(s.role) == index)
            return &s;
    return nullptr;
}

std::optional<quint32> parseHex(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        quint32 d = 0;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | d;
    }
    return value;
}

} // namespace

QRgb Color::toRgba() const {
    if (isNone())
        return 0;
    if (isSystem()) {
        const SystemDefault* s = systemDefault(m_value & 0xFFu);
        return s ? s->rgb : 0xFF000000;
    }
    return m_value;
}

std::optional<Color> Color::fromLegacyValue(qint64 legacy) {
    if (legacy < 0)
        legacy += qint64(1) << 32;
    if (legacy < 0 || legacy > 0xFFFFFFFFll)
        return std::nullopt;
    const auto v = static_cast<quint32>(legacy);
    if (v == 0x1FFFFFFFu || v == 0x20000000u) // none, and "default" which paints nothing either
        return none();
    if ((v & 0xFF000000u) == 0xFF000000u) {
        if ((v & 0x00FFFF00u) != 0 || !systemDefault(v & 0xFFu))
            return std::nullopt;
        return system(static_cast<SystemColor>(v & 0xFFu));
    }
    if (v > 0x00FFFFFFu)
        return std::nullopt;
    return rgb(v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu);
}

const std::vector<ColorName>& colorNames() {
    static const std::vector<ColorName> names = [] {
        std::vector<ColorName> list{
            {"clBlack", Color::rgb(0x00, 0x00, 0x00)},
            {"clMaroon", Color::rgb(0x80, 0x00, 0x00)},
            {"clGreen", Color::rgb(0x00, 0x80, 0x00)},
            {"clOlive", Color::rgb(0x80, 0x80, 0x00)},
            {"clNavy", Color::rgb(0x00, 0x00, 0x80)},
            {"clPurple", Color::rgb(0x80, 0x00, 0x80)},
            {"clTeal", Color::rgb(0x00, 0x80, 0x80)},
            {"clGray", Color::rgb(0x80, 0x80, 0x80)},
            {"clSilver", Color::rgb(0xC0, 0xC0, 0xC0)},
            {"clRed", Color::rgb(0xFF, 0x00, 0x00)},
            {"clLime", Color::rgb(0x00, 0xFF, 0x00)},
            {"clYellow", Color::rgb(0xFF, 0xFF, 0x00)},
            {"clBlue", Color::rgb(0x00, 0x00, 0xFF)},
            {"clFuchsia", Color::rgb(0xFF, 0x00, 0xFF)},
            {"clAqua", Color::rgb(0x00, 0xFF, 0xFF)},
            {"clWhite", Color::rgb(0xFF, 0xFF, 0xFF)},
            {"clMoneyGreen", Color::rgb(0xC0, 0xDC, 0xC0)},
            {"clSkyBlue", Color::rgb(0xA6, 0xCA, 0xF0)},
            {"clCream", Color::rgb(0xFF, 0xFB, 0xF0)},
            {"clMedGray", Color::rgb(0xA4, 0xA0, 0xA0)},
            {"clNone", Color::none()},
        };
        for (const auto& s : kSystemColors)
            list.push_back({s.name, Color::system(s.role)});
        return list;
    }();
    return names;
}

QString colorToText(Color color) {
    for (const auto& n : colorNames())
        if (n.color == color)
            return QString::fromLatin1(n.name);
    const quint32 v = color.value();
    if ((v >> 24) == 0xFF)
        return QStringLiteral("#%1").arg(v & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("#%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<Color> colorFromText(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u'#')) {
        const QStringView digits = text.mid(1);
        const auto v = parseHex(digits);
        if (!v)
            return std::nullopt;
        if (digits.size() == 6)
            return Color::fromValue(0xFF000000u | *v);
        if (digits.size() == 8)
            return Color::fromValue(*v);
        return std::nullopt;
    }
    if (text.startsWith(u'$')) {
        const auto v = parseHex(text.mid(1));
        if (!v)
            return std::nullopt;
        return Color::fromLegacyValue(*v);
    }
    if (text.startsWith(u'-') || text.front().isDigit()) {
        bool ok = false;
        const qint64 legacy = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return Color::fromLegacyValue(legacy);
    }
    for (const auto& n : colorNames())
        if (text.compare(QLatin1StringView(n.name), Qt::CaseInsensitive) == 0)
            return n.color;
    return std::nullopt;
}

} // namespace report
