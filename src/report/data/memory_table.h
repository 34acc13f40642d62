#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <vector>

namespace report {

enum class FieldType { String, Integer, Float, Boolean, DateTime };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // String: the most characters kept; 0: no limit
};

// An in-memory table: field definitions, rows, and an open flag. Values are stored converted to
// their field's type; strings are cut to the field's size.
class MemoryTable {
public:
    MemoryTable() = default;
    explicit MemoryTable(std::vector<FieldDef> fields)
        : m_fields(std::move(fields)) {}

    const std::vector<FieldDef>& fields() const { return m_fields; }
    void addField(FieldDef field);
    // Field names match without regard to letter case; -1 when there is no such field.
    int fieldIndex(QStringView name) const;

    // Missing trailing values are null; extra values are dropped.
    void appendRow(const std::vector<QVariant>& values);
    void clearRows() { m_rows.clear(); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Null for a row or column outside the table.
    QVariant value(int row, int column) const;
    bool setValue(int row, int column, const QVariant& value);

    bool isActive() const { return m_active; }
    void open() { m_active = true; }
    void close() { m_active = false; }

private:
    QVariant stored(int column, const QVariant& value) const;

    std::vector<FieldDef> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    bool m_active = false;
};

} // namespace report
