#pragma once

#include "report/script/builtins.h"

#include <span>

// The functions a report's texts use beside the language's own: IIF, the mathematical ones,
// the checks and conversions of texts (ValidInt, StrToDate...), NameCase and FormatMaskText.
namespace report::script {

std::span<const Builtin> reportFunctions();

} // namespace report::script
