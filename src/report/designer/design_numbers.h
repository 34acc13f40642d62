#pragma once

#include <QLocale>
#include <QString>

namespace report::designer {

// The locale of every number the designer shows or reads: the user's own settings (the
// application's default locale), so one decimal separator holds in the status bar, the dialogs
// and the panels.
QLocale numberLocale();

// "10,00 mm" (with the user's separator).
QString millimetresText(double mm, int decimals = 2);

} // namespace report::designer
