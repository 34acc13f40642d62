#pragma once

#include <QRgb>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace report {

// Desktop colours the old templates name by role rather than by value. They are kept as roles so
// a renderer may map them to a palette; by default they resolve to the classic desktop values
// (window text black, window white, ...).
enum class SystemColor : quint8 {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkSpace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    InfoText = 23,
    InfoBk = 24,
};

// A colour in 32 bits.
//
// Encoding of value():
// - alpha byte != 0: a plain colour 0xAARRGGBB (0xFFRRGGBB when opaque);
// - 0x00000000: no colour (clNone): nothing is painted;
// - 0x00FF00nn: the desktop colour role nn (SystemColor), e.g. window text = 0x00FF0008.
// A fully transparent plain colour therefore does not exist; it would paint nothing anyway.
class Color {
public:
    constexpr Color() = default;
    static constexpr Color fromValue(quint32 value) { return Color(value); }
    static constexpr Color rgb(quint8 r, quint8 g, quint8 b) {
        return Color(0xFF000000u | (quint32(r) << 16) | (quint32(g) << 8) | b);
    }
    // 0xAARRGGBB; an alpha of 0 gives none().
    static constexpr Color argb(quint32 argb) { return (argb >> 24) == 0 ? none() : Color(argb); }
    static constexpr Color none() { return Color(0); }
    static constexpr Color system(SystemColor role) {
        return Color(kSystemTag | static_cast<quint32>(role));
    }
    static constexpr Color black() { return rgb(0, 0, 0); }
    static constexpr Color white() { return rgb(255, 255, 255); }
    static constexpr Color windowText() { return system(SystemColor::WindowText); }

    constexpr quint32 value() const { return m_value; }
    constexpr bool isNone() const { return m_value == 0; }
    constexpr bool isSystem() const { return (m_value & 0xFFFFFF00u) == kSystemTag; }
    constexpr SystemColor systemRole() const { return static_cast<SystemColor>(m_value & 0xFFu); }

    // The colour to paint, system roles mapped to their default values; none() gives a fully
    // transparent black.
    QRgb toRgba() const;

    // The old desktop colour integer: 0x00BBGGRR, system roles 0xFF0000nn, none 0x1FFFFFFF.
    static std::optional<Color> fromLegacyValue(qint64 legacy);

    friend constexpr bool operator==(Color, Color) = default;

private:
    static constexpr quint32 kSystemTag = 0x00FF0000u;
    constexpr explicit Color(quint32 value)
        : m_value(value) {}
    quint32 m_value = 0;
};

// Text form used in templates and scripts: a colour name (clBlack, clRed, clWindowText, clNone,
// ...) when the colour has one, otherwise "#RRGGBB" (opaque) or "#AARRGGBB".
QString colorToText(Color color);
// Accepts the names (case-insensitive), "#RRGGBB", "#AARRGGBB" and a decimal legacy colour
// integer (see Color::fromLegacyValue).
std::optional<Color> colorFromText(QStringView text);

struct ColorName {
    const char* name;
    Color color;
};
// Every named colour, in a fixed order (the script defines them as constants).
const std::vector<ColorName>& colorNames();

} // namespace report
