#pragma once

#include <QChar>

namespace etiket {

// The decimal separator of the user's regional settings (on Unix, LC_ALL, LC_NUMERIC or
// LANG, in that order), used for number texts: a comma under Turkish settings.
QChar systemDecimalSeparator();

} // namespace etiket
