#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace etiket {

// Decodes UTF-8 without any replacement: a leading byte-order mark is dropped; an invalid
// byte, a truncated or overlong sequence, an encoded surrogate or a value above U+10FFFF
// gives no text at all.
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes);

} // namespace etiket
