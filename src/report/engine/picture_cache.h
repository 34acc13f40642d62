#pragma once

#include "report/engine/display_resources.h"
#include "report/model/color.h"
#include "report/model/enums.h"

#include <QByteArray>
#include <QHash>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace report {

// Decodes an embedded picture's bytes; `kind` None guesses from the bytes. With `transparent`
// the pixels of `transparentColor` become see-through. A picture that cannot be decoded comes
// back null with the reason in `error`.
Picture decodePicture(const QByteArray& data, PictureKind kind, bool transparent,
                      Color transparentColor);

// Pictures decoded once and shared by every print of their object, and by later loads of the
// same or another template: a click should not decode the same picture again. Bytes are found by
// their storage first: a definition's copies share the bytes of the one they were copied from,
// so the usual lookup costs no hashing of the image. Bytes from elsewhere (a new load, a
// dataset's field) are found by content. The least recently used pictures are dropped once the
// decoded pixels pass `budgetBytes`; pages prepared before keep theirs alive.
class PictureCache {
public:
    // Room for the built-in label's large picture (about 21 MB decoded) and a few templates'
    // pictures besides, on a shop computer that also runs the POS.
    static constexpr std::size_t kDefaultBudgetBytes = 96u * 1024u * 1024u;

    explicit PictureCache(std::size_t budgetBytes = kDefaultBudgetBytes)
        : m_budget(budgetBytes) {}

    PicturePtr get(const QByteArray& data, PictureKind kind, bool transparent,
                   Color transparentColor);
    void clear();

    std::size_t memoryUsage() const;
    std::size_t size() const { return m_entries.size(); }
    // Decodings done so far (a hit costs none).
    quint64 decodeCount() const { return m_decodes; }

private:
    struct Entry {
        QByteArray data;                 // holds the storage alive, so its address stays unique
        std::vector<QByteArray> aliases; // the same bytes in other storage, held alive too
        PictureKind kind;
        bool transparent;
        Color transparentColor;
        PicturePtr picture;
        quint64 lastUse = 0;

        bool matches(PictureKind k, bool t, Color c) const {
            return kind == k && transparent == t && (!t || transparentColor == c);
        }
    };
    PicturePtr use(Entry& entry);
    void keepWithinBudget(quint64 keep);
    void forget(quint64 id);
    void addAlias(quint64 id, const QByteArray& data);

    // Storages of the same bytes looked up by address: the definitions of the last few loads.
    static constexpr std::size_t kAliasesKept = 4;

    std::size_t m_budget;
    quint64 m_nextId = 0;
    quint64 m_uses = 0;
    quint64 m_decodes = 0;
    std::unordered_map<quint64, Entry> m_entries;
    QMultiHash<const char*, quint64> m_byStorage;
    QMultiHash<size_t, quint64> m_byContent;
};

} // namespace report
