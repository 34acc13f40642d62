#include "report/format/plain_text.h"

#include "report/format/date_time_format.h"
#include "report/format/date_time_value.h"
#include "report/format/number_text.h"

namespace report {

QString plainText(const QVariant& value, const FormatSettings& settings) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToStr(value.toDouble(), settings);
    case QMetaType::QDate:
        return formatDateTime(settings.shortDateFormat, QDateTime(value.toDate(), QTime(0, 0)),
                              settings);
    case QMetaType::QTime:
        return formatDateTime(settings.longTimeFormat,
                              QDateTime(dateTimeFromSerial(0).date(), value.toTime()), settings);
    case QMetaType::QDateTime:
        return formatDateTime(QStringLiteral("c"), value.toDateTime(), settings);
    default:
        if (value.isNull())
            return {};
        return value.toString();
    }
}

} // namespace report
