#pragma once

#include "report/engine/display_resources.h"
#include "report/model/color.h"
#include "report/model/enums.h"

#include <QByteArray>
#include <QHash>

namespace report {

// Decodes an embedded picture's bytes; `kind` None guesses from the bytes. With `transparent`
// the pixels of `transparentColor` become see-through. A picture that cannot be decoded comes
// back null with the reason in `error`.
Picture decodePicture(const QByteArray& data, PictureKind kind, bool transparent,
                      Color transparentColor);

// Pictures decoded once and shared by every print of their object. Bytes are found by their
// storage first: a definition's copies share the bytes of the one they were copied from, so
// the usual lookup costs no hashing of the image. Bytes from elsewhere (a dataset's field) are
// found by content.
class PictureCache {
public:
    PicturePtr get(const QByteArray& data, PictureKind kind, bool transparent,
                   Color transparentColor);
    void clear();

private:
    struct Entry {
        QByteArray data; // holds the storage alive, so its address stays unique
        PictureKind kind;
        bool transparent;
        Color transparentColor;
        PicturePtr picture;

        bool matches(PictureKind k, bool t, Color c) const {
            return kind == k && transparent == t && (!t || transparentColor == c);
        }
    };
    std::vector<Entry> m_entries;
    QMultiHash<const char*, std::size_t> m_byStorage;
    QMultiHash<size_t, std::size_t> m_byContent;
};

} // namespace report
