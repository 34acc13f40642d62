#include "label/strict_utf8.h"

namespace etiket {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

std::optional<QString> decodeStrictUtf8(QByteArrayView bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    if (bytes.size() >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF)
        in += 3;

    // Never more UTF-16 units than bytes.
    QString text(end - in, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const outBegin = out;

    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            continue;
        }
        int continuationCount = 0;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuationCount = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuationCount = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuationCount = 3;
            code = lead & 0x07u;
        } else {
            return std::nullopt;
        }
        if (end - in <= continuationCount)
            return std::nullopt;
        for (int k = 1; k <= continuationCount; ++k) {
            if (!isContinuation(in[k]))
                return std::nullopt;
            code = (code << 6) | (in[k] & 0x3Fu);
        }
        const bool overlong =
            (continuationCount == 2 && code < 0x800) || (continuationCount == 3 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || surrogate || code > 0x10FFFF)
            return std::nullopt;
        in += continuationCount + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(code);
        }
    }
    text.truncate(out - outBegin);
    return text;
}

} // namespace etiket
