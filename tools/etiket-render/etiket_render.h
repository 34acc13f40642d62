#pragma once

#include "cli_output.h"

#include <QStringList>

namespace etiket::cli {

// Runs etiket-render with its arguments (program name left out): the first argument picks
// the subcommand, the rest are its own. Returns the process exit code.
int runEtiketRender(const QStringList& arguments, CliOutput& io);

// The whole process: the application object the subcommand needs (rendering and printing
// measure fonts and paint; reading label fields needs no GUI and so prints nothing of it on
// stderr), then runEtiketRender on stdout and stderr.
int etiketRenderMain(int& argc, char** argv);

} // namespace etiket::cli
