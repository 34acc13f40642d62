#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <unordered_map>

namespace report {

// Answers the script host gives by name, kept by the name exactly as the script wrote it: a
// label's events ask for the same few objects and constants on every label. Only for answers
// that cannot change while the memo lives. A script that makes up ever-new names (by evaluating
// texts it builds) empties it now and then instead of growing it without end.
template <class T> class NameMemo {
public:
    // Far more names than a template's script and texts hold.
    static constexpr std::size_t kLimit = 4096;

    const T* find(QStringView name) const {
        const auto it = m_answers.find(name);
        return it == m_answers.end() ? nullptr : &it->second;
    }
    const T& insert(QStringView name, T answer) {
        if (m_answers.size() >= kLimit)
            m_answers.clear();
        return m_answers.insert_or_assign(name.toString(), std::move(answer)).first->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(QStringView s) const noexcept { return qHash(s); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    std::unordered_map<QString, T, Hash, Equal> m_answers;
};

} // namespace report
