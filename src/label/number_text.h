#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace etiket {

// The label text of a JSON number, from the text written in the file:
// - longer than 11 characters without a decimal point: the signed 64-bit integer it writes,
//   in decimal; an exponent or a value outside that range throws
//   "'T' is not a valid integer value";
// - otherwise: the double it writes, in the general number format with decimalSeparator;
//   a value beyond the range of a double throws "'T' is not a valid floating point value",
//   one too small to be told from zero gives 0.
// writtenNumber must be a valid JSON number. Throws LabelFileError.
QString jsonNumberText(QStringView writtenNumber, QChar decimalSeparator);

// The count of a JSON number: an optional minus sign and decimal digits whose value fits a
// signed 32-bit integer; anything else (fraction, exponent, range) throws
// "'T' is not a valid integer value". Throws LabelFileError.
qint32 jsonNumberToInt32(QStringView writtenNumber);

} // namespace etiket
