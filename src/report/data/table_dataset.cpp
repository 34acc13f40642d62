#include "report/data/table_dataset.h"

namespace report {

QStringList TableDataSet::fieldNames() const {
    QStringList names;
    if (m_table)
        for (const auto& field : m_table->fields())
            names << field.name;
    return names;
}

void TableDataSet::open() {
    if (m_table && !m_table->isActive())
        m_table->open();
    m_open = true;
    m_row = 0;
}

void TableDataSet::close() {
    if (m_table && closeDataSource)
        m_table->close();
    m_open = false;
}

void TableDataSet::prior() {
    if (m_row > 0)
        --m_row;
}

bool TableDataSet::eof() {
    return !m_table || !m_table->isActive() || m_row >= m_table->rowCount();
}

QVariant TableDataSet::value(const QString& field) {
    if (!m_table || !m_table->isActive())
        return {};
    return m_table->value(m_row, m_table->fieldIndex(field));
}

} // namespace report
