#include "label/label_member_readers.h"

#include "label/integer_text.h"
#include "label/json_compact_text.h"
#include "label/number_text.h"

namespace etiket {

namespace {

// The text a non-number value offers to the integer text rule; containers offer none.
QString plainText(const JsonValue& value) {
    switch (value.kind()) {
    case JsonKind::String:
    case JsonKind::Number:
        return value.text().toString();
    case JsonKind::True:
        return QStringLiteral("true");
    case JsonKind::False:
        return QStringLiteral("false");
    case JsonKind::Null:
        return QStringLiteral("null");
    case JsonKind::Object:
    case JsonKind::Array:
        break;
    }
    return {};
}

} // namespace

QString jsonValueText(const JsonValue& value, QChar decimalSeparator) {
    switch (value.kind()) {
    case JsonKind::Number:
        return jsonNumberText(value.text(), decimalSeparator);
    case JsonKind::Object:
    case JsonKind::Array:
        return compactJsonText(value);
    case JsonKind::String:
    case JsonKind::True:
    case JsonKind::False:
    case JsonKind::Null:
        break;
    }
    return plainText(value);
}

QString GetJSONString(const JsonValue& AObj, QStringView AName, QChar decimalSeparator) {
    const std::optional<JsonValue> member = AObj.member(AName);
    return member ? jsonValueText(*member, decimalSeparator) : QString();
}

qint32 GetJSONInt(const JsonValue& AObj, QStringView AName, qint32 ADefault) {
    const std::optional<JsonValue> member = AObj.member(AName);
    if (!member)
        return ADefault;
    if (member->kind() == JsonKind::Number)
        return jsonNumberToInt32(member->text());
    return parseIntegerText(plainText(*member)).value_or(ADefault);
}

} // namespace etiket
