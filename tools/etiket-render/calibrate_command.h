#pragma once

#include "cli_output.h"

#include <QString>
#include <QStringList>

namespace etiket::cli {

// etiket-render calibrate --printer NAME [--offset-x MM] [--offset-y MM] [--scale-x F]
// [--scale-y F] [--mono on|off] [--reset] [--print [--paper WxH]]: shows the printer's
// calibration, changes the values given (the others are kept; --reset clears them all first)
// and prints the calibration page with the values in force.
int runCalibrateCommand(const QStringList& arguments, CliOutput& io);

QString calibrateUsage();

} // namespace etiket::cli
