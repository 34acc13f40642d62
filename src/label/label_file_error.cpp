#include "label/label_file_error.h"

namespace etiket {

LabelFileError::LabelFileError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

LabelFileError LabelFileError::cannotOpenFile(const QString& fullPath, const QString& reason) {
    return LabelFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason));
}

LabelFileError LabelFileError::invalidUtf8() {
    return LabelFileError(
        QStringLiteral("No mapping for the Unicode character exists in the target multi-byte "
                       "code page"));
}

LabelFileError LabelFileError::invalidInteger(QStringView text) {
    return LabelFileError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

LabelFileError LabelFileError::invalidFloat(QStringView text) {
    return LabelFileError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace etiket
