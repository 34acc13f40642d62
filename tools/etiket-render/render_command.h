#pragma once

#include "cli_output.h"

#include <QString>
#include <QStringList>

namespace etiket::cli {

// etiket-render render TEMPLATE [--data FILE] --out FILE.pdf|FILE.png [--dpi N] [--strict]:
// prepares TEMPLATE (":builtin" for the built-in shelf label) over the label data and writes
// one PDF, or one PNG per page (NAME.png for one page, NAME-1.png, NAME-2.png, ... otherwise).
// The files written are listed on out; the engine's warnings go to err, and --strict turns
// any of them into exit code 1 (the files are still written).
int runRenderCommand(const QStringList& arguments, CliOutput& io);

QString renderUsage();

} // namespace etiket::cli
