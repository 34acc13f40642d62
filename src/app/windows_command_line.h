#pragma once

#include <QStringList>
#include <QStringView>

namespace etiket {

// Splits a Windows command line (as GetCommandLineW gives it, program name first) the way
// the program has always read its arguments: blanks and control characters separate
// arguments; a run in double quotes may hold them and loses its quotes (also in the middle
// of an argument, and up to the end when the closing quote is missing); there is no escape
// character, so a backslash is an ordinary character.
QStringList splitWindowsCommandLine(QStringView commandLine);

} // namespace etiket
