#include "report/data/memory_table.h"

#include <QDateTime>

namespace report {

void MemoryTable::addField(FieldDef field) {
    m_fields.push_back(std::move(field));
    for (auto& row : m_rows)
        row.emplace_back();
}

int MemoryTable::fieldIndex(QStringView name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void MemoryTable::appendRow(const std::vector<QVariant>& values) {
    std::vector<QVariant> row(m_fields.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = stored(static_cast<int>(i), i < values.size() ? values[i] : QVariant());
    m_rows.push_back(std::move(row));
}

QVariant MemoryTable::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= int(m_fields.size()))
        return {};
    return m_rows[row][column];
}

bool MemoryTable::setValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= int(m_fields.size()))
        return false;
    m_rows[row][column] = stored(column, value);
    return true;
}

namespace {

int metaTypeOf(FieldType type) {
    switch (type) {
    case FieldType::String:
        break;
    case FieldType::Integer:
        return QMetaType::LongLong;
    case FieldType::Float:
        return QMetaType::Double;
    case FieldType::Boolean:
        return QMetaType::Bool;
    case FieldType::DateTime:
        return QMetaType::QDateTime;
    }
    return QMetaType::QString;
}

} // namespace

QVariant MemoryTable::stored(int column, const QVariant& value) const {
    const FieldDef& field = m_fields[column];
    // A null keeps its field's type: the engine turns a null number into 0, a null text into ''.
    if (value.isNull())
        return QVariant(QMetaType(metaTypeOf(field.type)));
    switch (field.type) {
    case FieldType::String: {
        QString text = value.toString();
        if (field.size > 0 && text.size() > field.size)
            text.truncate(field.size);
        return text;
    }
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::DateTime:
        return value.toDateTime();
    }
    return value;
}

} // namespace report
