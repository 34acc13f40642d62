#pragma once

#include "label/json_tree.h"

#include <QString>

namespace etiket {

// The value as JSON without any whitespace: members and elements in file order, duplicates
// included; numbers as written; strings quoted with the two-character escapes for
// " \ / backspace, form feed, line feed, carriage return and tab, and every other character
// (other control characters and all non-ASCII ones) written as it is.
QString compactJsonText(const JsonValue& value);

} // namespace etiket
