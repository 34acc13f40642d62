#pragma once

#include "report/format/format_settings.h"

#include <QString>
#include <QVariant>

namespace report {

// A value as text without a display format: texts unchanged, integers in decimal, other
// numbers by FloatToStr, booleans "True"/"False", dates by the short date format, times by
// the long time format, date-times as the "c" specifier writes them; nothing for no value.
QString plainText(const QVariant& value, const FormatSettings& settings);

} // namespace report
