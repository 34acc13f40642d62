#pragma once

#include "cli_output.h"

#include <QString>
#include <QStringList>

namespace etiket::cli {

// etiket-render print TEMPLATE [--data FILE] [--printer NAME]: prepares TEMPLATE (":builtin"
// for the built-in shelf label) over the label data and prints it without a dialog on the
// printer NAME (letter case ignored), else on the printer the template stores when it is
// installed, else on the system's default printer, with the template's copies, collation,
// page range and duplex.
int runPrintCommand(const QStringList& arguments, CliOutput& io);

QString printUsage();

} // namespace etiket::cli
