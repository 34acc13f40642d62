/*
 * Replaces a null field value with its type's zero, chosen from the type id the null still
 * carries; other values pass through.
 */
#include "report/engine/null_conversion.h"

#include <QMetaType>

namespace report {

QVariant convertedNull(const QVariant& value) {
    // An invalid variant has no type id and so ends as an empty text.
    if (value.isValid() && !value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return false;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return 0.0;
    default:
        return QString(QLatin1String(""));
    }
}

} // namespace report
