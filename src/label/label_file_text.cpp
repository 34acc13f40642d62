#include "label/label_file_text.h"

#include "label/label_file_error.h"
#include "label/line_breaks.h"
#include "label/strict_utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace etiket {

namespace {

QString fullPathForMessage(const QString& filePath) {
    return QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
}

} // namespace

QString readLabelFileText(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LabelFileError::cannotOpenFile(fullPathForMessage(filePath), file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LabelFileError(QStringLiteral("Cannot read file \"%1\". %2")
                                 .arg(fullPathForMessage(filePath), file.errorString()));
    file.close();

    const std::optional<QString> decoded = decodeStrictUtf8(bytes);
    if (!decoded)
        throw LabelFileError::invalidUtf8();
    return joinLinesWithCrLf(*decoded);
}

} // namespace etiket
