#pragma once

#include "report/engine/value_formatting.h"
#include "report/format/format_settings.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>

namespace report {

// Values shown through display formats, kept for the labels that follow: a job usually prints
// the same values label after label, and formatting one (separators, the format's specifiers)
// costs far more than recognising it. The settings must stay the same for the memo's life (a
// run's do), so that a value and a format always give the same text.
class FormattedValues {
public:
    explicit FormattedValues(const FormatSettings& settings)
        : m_settings(settings) {}

    QString format(const QVariant& value, const DisplayFormatSpec& displayFormat);

private:
    struct Entry {
        QVariant value;
        DisplayFormatSpec displayFormat;
        QString text;
    };
    // Room for every formatted text of a label, several times over; past it the oldest goes.
    static constexpr std::size_t kEntries = 32;

    const FormatSettings& m_settings;
    std::array<Entry, kEntries> m_entries;
    std::size_t m_used = 0;
    std::size_t m_next = 0;
};

} // namespace report
