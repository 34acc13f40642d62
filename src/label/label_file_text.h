#pragma once

#include <QString>

namespace etiket {

// Reads the whole label data file as the JSON reader wants it: strict UTF-8 (a leading
// byte-order mark dropped), every line ended by CR LF. The file is only opened for reading.
// Throws LabelFileError when the file cannot be opened or read, or is not valid UTF-8.
QString readLabelFileText(const QString& filePath);

} // namespace etiket
