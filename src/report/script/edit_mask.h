#pragma once

#include "report/format/format_settings.h"

#include <QString>

namespace report {

// FormatMaskText: puts `value` into an edit mask such as "(999) 000-0000;0;_" or
// "!99/99/0000;1;_". Mask characters: 0 9 # (digit places), L l (letter places), A a (letter
// or digit), C c (any character), > and < (capitals / small letters from here; <> neither),
// \ (the next character as it is), / and : (the settings' date and time separators), _ (a
// blank), ! (ignored); anything else is a literal. After the mask, ";1" (the default) says the
// value holds the literals too (a literal in the value at its place is taken over), ";0" that
// it holds only the places; a last ";X" names the character printed for a place the value
// does not fill (default '_').
QString formatMaskText(const QString& mask, const QString& value, const FormatSettings& settings);

} // namespace report
