#pragma once

#include "label/json_tree.h"

#include <QStringView>

#include <optional>

namespace etiket {

// Objects and arrays nested deeper than this make the text count as malformed.
inline constexpr qsizetype kMaxJsonNesting = 512;

// Parses one whole JSON text (RFC 8259). Malformed text, an empty text or anything but
// whitespace (space, tab, CR, LF) after the value gives no tree; nothing is ever thrown.
// Beyond RFC 8259: raw control characters inside strings are kept as they are. A \u escape
// gives its UTF-16 unit, so a surrogate pair gives the character it encodes and a lone
// surrogate escape is kept as that single unit. A single name, string or number longer than
// 2^31 - 1 characters makes the text count as malformed.
std::optional<JsonTree> parseJson(QStringView text);

} // namespace etiket
