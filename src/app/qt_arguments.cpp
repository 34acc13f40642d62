#include "app/qt_arguments.h"

namespace etiket {

namespace {

char kProgramName[] = "etiket";

} // namespace

QtArguments::QtArguments(char** argv)
    : m_argv{argv && argv[0] ? argv[0] : kProgramName, nullptr} {}

} // namespace etiket
