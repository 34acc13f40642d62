#pragma once

#include "report/data/dataset.h"
#include "report/data/memory_table.h"

namespace report {

// A dataset over a MemoryTable it does not own: first row to last, field names without regard
// to letter case. open() opens the table when it is closed; close() closes the table only when
// closeDataSource is set.
class TableDataSet : public DataSet {
public:
    explicit TableDataSet(MemoryTable* table = nullptr)
        : m_table(table) {}

    void setTable(MemoryTable* table) { m_table = table; }
    MemoryTable* table() const { return m_table; }
    bool closeDataSource = false;

    QStringList fieldNames() const override;
    bool fieldNamesCaseSensitive() const override { return false; }

    void open() override;
    void close() override;
    bool isOpen() const override { return m_open; }

    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    void prior() override;
    // At the end past the last row, and whenever there is no open table.
    bool eof() override;
    // Null past the end or for a field the table lacks.
    QVariant value(const QString& field) override;

    int row() const { return m_row; }

private:
    MemoryTable* m_table;
    int m_row = 0;
    bool m_open = false;
};

} // namespace report
