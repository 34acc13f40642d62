#include "report/io/template_file.h"

#include "report/io/template_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report {

namespace {

// Far beyond any real template (pictures included); a larger file is not read into memory.
constexpr qint64 kMaxTemplateBytes = 512ll * 1024 * 1024;

QString backupName(const QString& fileName) {
    return fileName + QStringLiteral(".bak");
}

// Replaces the backup by a copy of the current file. The copy goes to a temporary file that
// then takes the backup's place in one step, so at every moment the backup is a complete
// earlier version, and the target never goes missing.
bool refreshBackup(const QString& fileName, QString* error) {
    const QString backup = backupName(fileName);
    if (QFileInfo(backup).isDir()) {
        *error = QStringLiteral("cannot keep the previous version: %1 is a folder").arg(backup);
        return false;
    }
    QFile current(fileName);
    if (!current.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot keep the previous version: %1").arg(current.errorString());
        return false;
    }
    const QByteArray previous = current.readAll();
    QSaveFile copy(backup);
    if (current.error() != QFileDevice::NoError || !copy.open(QIODevice::WriteOnly) ||
        copy.write(previous) != previous.size() || !copy.commit()) {
        *error = QStringLiteral("cannot keep the previous version as %1: %2")
                     .arg(backup, current.error() != QFileDevice::NoError ? current.errorString()
                                                                          : copy.errorString());
        return false;
    }
    return true;
}

} // namespace

LoadResult loadTemplate(const QString& fileName) {
    LoadResult result;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        result.status = LoadStatus::Missing;
        return result;
    }
    QFile file(fileName);
    if (!info.isFile()) {
        // A pipe or device would block or never end; a template is a plain file.
        result.status = LoadStatus::OpenFailed;
        result.openError = QStringLiteral("cannot open %1: not a plain file")
                               .arg(QDir::toNativeSeparators(fileName));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = LoadStatus::OpenFailed;
        result.openError = QStringLiteral("cannot open %1: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return result;
    }
    if (file.size() > kMaxTemplateBytes) {
        result.status = LoadStatus::OpenFailed;
        result.openError =
            QStringLiteral("cannot open %1: the file is too large for a template (%2 "
                           "bytes)")
                .arg(QDir::toNativeSeparators(fileName))
                .arg(file.size());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = LoadStatus::OpenFailed;
        result.openError = QStringLiteral("cannot read %1: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return result;
    }
    ReadResult read = readTemplate(bytes);
    result.status = LoadStatus::Loaded;
    result.fileName = fileName;
    result.definition = std::move(read.definition);
    result.errors = std::move(read.errors);
    return result;
}

SaveResult saveTemplate(const ReportDefinition& definition, const QString& fileName) {
    SaveResult result;
    const QString shownName = QDir::toNativeSeparators(fileName);
    if (fileName.isEmpty()) {
        result.error = QStringLiteral("no file name given for the template");
        return result;
    }
    if (QFileInfo(fileName).isDir()) {
        result.error = QStringLiteral("cannot save the template: %1 is a folder").arg(shownName);
        return result;
    }
    const QByteArray bytes = writeTemplate(definition, &result.warnings);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error =
            QStringLiteral("cannot save the template %1: %2").arg(shownName, file.errorString());
        return result;
    }
    if (file.write(bytes) != bytes.size()) {
        result.error =
            QStringLiteral("cannot save the template %1: %2").arg(shownName, file.errorString());
        file.cancelWriting();
        return result;
    }
    if (QFileInfo::exists(fileName)) {
        QString why;
        if (!refreshBackup(fileName, &why)) {
            file.cancelWriting();
            result.error = QStringLiteral("cannot save the template %1: %2").arg(shownName, why);
            return result;
        }
    }
    if (!file.commit()) {
        result.error =
            QStringLiteral("cannot save the template %1: %2").arg(shownName, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace report
