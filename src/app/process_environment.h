#pragma once

#include <QString>
#include <QStringList>

namespace etiket {

// The full path and file name of the running executable, as the system reports it.
QString executableFilePath();

// The process's command line as the program was started, program name first.
// Windows: GetCommandLineW split by splitWindowsCommandLine. Elsewhere: the raw argv
// from /proc/self/cmdline, which, unlike QCoreApplication::arguments(), still holds the
// options a Qt application object takes away (such as -style); falls back to
// QCoreApplication::arguments() where /proc is not there.
QStringList processArguments();

} // namespace etiket
