#pragma once

#include <QTextStream>

namespace etiket::cli {

// Where a subcommand writes: its result on out, messages on err (both UTF-8).
struct CliOutput {
    QTextStream& out;
    QTextStream& err;
};

// Process exit codes of etiket-render.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // the command ran into an error it reports on err
inline constexpr int kExitUsage = 2;   // unknown command or bad options

} // namespace etiket::cli
