#include "fuzz_inputs.h"

#include "label/label_fields.h"
#include "label/label_file_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace etiket::fuzz {

namespace {

// The reader takes a path: every input goes through one file in a folder of the run's own.
const QString& labelFilePath() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/etiket-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("etiket.json"));
    return path;
}

bool readThrows(const QString& path, QChar decimalSeparator) {
    LabelFields fields;
    try {
        fields.JSONOku(path, decimalSeparator);
    } catch (const LabelFileError&) {
        return true;
    }
    return false;
}

} // namespace

LabelFileOutcome readLabelFile(const QByteArray& bytes) {
    const QString& path = labelFilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    return {readThrows(path, u'.'), readThrows(path, u',')};
}

} // namespace etiket::fuzz
