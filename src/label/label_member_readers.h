#pragma once

#include "label/json_tree.h"

#include <QChar>
#include <QString>
#include <QStringView>

namespace etiket {

// The text rule: a string as decoded, a number by jsonNumberText, true/false/null as those
// words, an object or array as its compact JSON text. Throws LabelFileError for a number
// that cannot be converted.
QString jsonValueText(const JsonValue& value, QChar decimalSeparator);

// The text of member AName of object AObj by the text rule (first of duplicates); empty
// when the member is missing.
QString GetJSONString(const JsonValue& AObj, QStringView AName, QChar decimalSeparator);

// Member AName of object AObj as a count: ADefault when missing; a number must be written as
// a 32-bit integer (otherwise LabelFileError); any other value gives its plain text read by
// the integer text rule, or ADefault when that fails.
qint32 GetJSONInt(const JsonValue& AObj, QStringView AName, qint32 ADefault);

} // namespace etiket
