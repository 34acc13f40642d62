#include "report/engine/formatted_values.h"

#include <algorithm>

namespace report {

namespace {

// Only values whose equality means the same text: a date-time equals another of the same instant
// in a different zone, which shows differently.
bool isKept(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

QString FormattedValues::format(const QVariant& value, const DisplayFormatSpec& displayFormat) {
    if (!isKept(value))
        return formatForDisplay(value, displayFormat, m_settings);
    for (std::size_t i = 0; i < m_used; ++i) {
        const Entry& e = m_entries[i];
        if (e.value.typeId() == value.typeId() && e.value == value &&
            e.displayFormat == displayFormat)
            return e.text;
    }
    QString text = formatForDisplay(value, displayFormat, m_settings);
    m_entries[m_next] = Entry{value, displayFormat, text};
    m_next = (m_next + 1) % kEntries;
    m_used = std::max(m_used, m_next == 0 ? kEntries : m_next);
    return text;
}

} // namespace report
