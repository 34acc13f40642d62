#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace report {

enum class HAlign { Left, Right, Center, Block };
enum class VAlign { Top, Bottom, Center };
enum class StretchMode { DontStretch, ActualHeight, MaxHeight };
enum class FrameStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };
enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond };
enum class PictureKind { None, Png, Jpeg, Bmp, Svg };
enum class Orientation { Portrait, Landscape };
enum class DuplexMode { None, Simplex, Vertical, Horizontal };
enum class PrintPages { All, Odd, Even };

enum class BandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    SubdetailData,
    GroupHeader,
    GroupFooter,
    ColumnHeader,
    ColumnFooter,
    Child,
    Overlay,
};

// Bit values of the set-typed properties (Font.Style, Frame.Typ).
enum FontStyleBit : int { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };
enum FrameLineBit : int { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8 };

// The names of an enumeration's values as templates and scripts spell them (haLeft, smMaxHeight,
// fsBold...). For set types the values are bits.
struct EnumValue {
    int value;
    QString name;
};

class EnumTable {
public:
    EnumTable(QString typeName, std::vector<EnumValue> values, bool isSet = false);

    const QString& typeName() const { return m_typeName; }
    const std::vector<EnumValue>& values() const { return m_values; }
    bool isSet() const { return m_isSet; }

    // Empty for a value that has no name.
    QString nameOf(int value) const;
    // Names match without regard to letter case, as the script language does.
    std::optional<int> valueOf(QStringView name) const;
    bool contains(int value) const;

    // Sets: "fsBold,fsItalic" in the table's order; empty for no bits.
    QString setToText(int bits) const;
    // Accepts names separated by commas and/or blanks, optionally in square brackets, or a
    // plain integer within the table's bits.
    std::optional<int> setFromText(QStringView text) const;

private:
    QString m_typeName;
    std::vector<EnumValue> m_values;
    bool m_isSet;
};

const EnumTable& hAlignTable();            // haLeft, haRight, haCenter, haBlock
const EnumTable& vAlignTable();            // vaTop, vaBottom, vaCenter
const EnumTable& stretchModeTable();       // smDontStretch, smActualHeight, smMaxHeight
const EnumTable& displayFormatKindTable(); // fkText, fkNumeric, fkDateTime, fkBoolean
const EnumTable& frameStyleTable(); // fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble
const EnumTable&
shapeKindTable(); // skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond
const EnumTable& pictureKindTable();  // pkNone, pkPNG, pkJPEG, pkBMP, pkSVG
const EnumTable& orientationTable();  // poPortrait, poLandscape
const EnumTable& duplexModeTable();   // dmNone, dmSimplex, dmVertical, dmHorizontal
const EnumTable& printPagesTable();   // ppAll, ppOdd, ppEven
const EnumTable& bandKindTable();     // ReportTitle, ... (the band element names)
const EnumTable& fontStyleSetTable(); // set: fsBold, fsItalic, fsUnderline, fsStrikeOut
const EnumTable& frameLineSetTable(); // set: ftLeft, ftRight, ftTop, ftBottom

// Convenience for typed code.
QString bandKindName(BandKind kind);
std::optional<BandKind> bandKindFromName(QStringView name);
bool isDataBand(BandKind kind); // MasterData, DetailData, SubdetailData

} // namespace report
