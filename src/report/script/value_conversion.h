#pragma once

#include "report/format/format_settings.h"
#include "report/script/value.h"

#include <QString>

#include <optional>

namespace report {

// Conversions as the old runtime's variants make them. The settings give the decimal separator
// and the date formats.

// VarToStr: Null '', Boolean 'True'/'False', Integer in decimal, Float as FloatToStr,
// DateTime as DateTimeToStr (a time of day alone, day 0, as TimeToStr), String as is; a set as its
// ordinals "[0,2]"; an object ''.
QString valueToText(const Value& value, const FormatSettings& settings);

// A number: Null 0, Integer, Float, DateTime (days), String by StrToFloat (blanks around
// allowed). Booleans, sets and objects do not convert.
std::optional<double> valueToFloat(const Value& value, const FormatSettings& settings);

// An integer: Null 0, Integer, a Float or DateTime rounded to even, a String as an integer
// text (decimal or $hex) or a number text rounded to even. Nothing out of the 64-bit range.
std::optional<qint64> valueToInteger(const Value& value, const FormatSettings& settings);

// A truth value: Boolean, Null False, a number other than zero True, a String 'True'/'False'
// in any letter case.
std::optional<bool> valueToBoolean(const Value& value);

// Round half to even, as the runtime's Round does; nullopt beyond the 64-bit range.
std::optional<qint64> roundToEven(double value);
// Trunc; nullopt beyond the 64-bit range.
std::optional<qint64> truncateToInteger(double value);

} // namespace report
