#include "report/script/value.h"

#include "report/script/date_time.h"

#include <QDateTime>

namespace report {

bool Value::identical(const Value& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Null:
        return true;
    case Kind::Float:
    case Kind::DateTime:
        return m_float == other.m_float;
    case Kind::String:
        return m_string == other.m_string;
    default:
        return m_bits == other.m_bits;
    }
}

QVariant Value::toVariant() const {
    switch (m_kind) {
    case Kind::Null:
    case Kind::Object:
        return {};
    case Kind::Boolean:
        return QVariant(booleanValue());
    case Kind::Integer:
        return QVariant(qlonglong(integerValue()));
    case Kind::Float:
        return QVariant(m_float);
    case Kind::String:
        return QVariant(m_string);
    case Kind::DateTime:
        return QVariant(dateTimeFromDays(m_float));
    case Kind::Set:
        return QVariant(int(m_bits));
    }
    return {};
}

Value Value::fromVariant(const QVariant& variant) {
    if (!variant.isValid() || variant.isNull())
        return variant.typeId() == QMetaType::QString ? Value::string(QString()) : Value();
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return boolean(variant.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return integer(variant.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return integer(qint64(variant.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return number(variant.toDouble());
    case QMetaType::QDateTime:
        return dateTime(daysFromDateTime(variant.toDateTime()));
    case QMetaType::QDate:
        return dateTime(daysFromDateTime(QDateTime(variant.toDate(), QTime(0, 0), Qt::UTC)));
    case QMetaType::QTime:
        return dateTime(
            daysFromDateTime(QDateTime(QDate(1899, 12, 30), variant.toTime(), Qt::UTC)));
    default:
        return string(variant.toString());
    }
}

const char* Value::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "Null";
    case Kind::Boolean:
        return "Boolean";
    case Kind::Integer:
        return "Integer";
    case Kind::Float:
        return "Float";
    case Kind::String:
        return "String";
    case Kind::DateTime:
        return "DateTime";
    case Kind::Set:
        return "Set";
    case Kind::Object:
        return "Object";
    }
    return "?";
}

} // namespace report
