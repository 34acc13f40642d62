#pragma once

#include "cli_output.h"

#include <QStringList>

namespace etiket::cli {

// Runs etiket-render with its arguments (program name left out): the first argument picks
// the subcommand, the rest are its own. Returns the process exit code.
int runEtiketRender(const QStringList& arguments, CliOutput& io);

} // namespace etiket::cli
