#pragma once

#include "report/script/value.h"

#include <QStringView>

#include <optional>

namespace report {

// The generic enumeration constants of report scripts, for hosts to answer
// ScriptHost::constant with (the default implementation does). Names match without regard to
// letter case.
//
// - Colours as the old desktop colour integers (0x00BBGGRR): clBlack, clMaroon, clGreen,
//   clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow, clBlue,
//   clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray, clLtGray,
//   clDkGray; clNone = $1FFFFFFF, clDefault = $20000000; the desktop roles (clWindowText,
//   clWindow, clBtnFace...) as $FF0000nn, held as a signed 32-bit number like the original.
// - Set members as their ordinals: fsBold 0, fsItalic 1, fsUnderline 2, fsStrikeOut 3;
//   ftLeft 0, ftRight 1, ftTop 2, ftBottom 3; so [fsBold, fsUnderline] is the set 0b101.
// - Enumerations as their ordinals: haLeft, haRight, haCenter, haBlock; vaTop, vaBottom,
//   vaCenter; smDontStretch, smActualHeight, smMaxHeight; fsSolid, fsDash, fsDot, fsDashDot,
//   fsDashDotDot, fsDouble; fkText, fkNumeric, fkDateTime, fkBoolean.
std::optional<Value> standardConstant(QStringView name);

} // namespace report
