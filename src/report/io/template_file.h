#pragma once

#include "report/io/read_error.h"
#include "report/io/template_reader.h"
#include "report/model/report_definition.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace report {

inline constexpr QStringView kTemplateExtension = u"fr3";

enum class LoadStatus {
    Loaded,     // the file was read (errors may still list damage)
    Missing,    // no file there (a folder does not count as a file)
    OpenFailed, // a file is there but could not be opened or read: openError says why
};

struct LoadResult {
    ReportDefinition definition; // empty unless Loaded
    QString fileName;            // the loaded file; empty unless Loaded
    LoadStatus status = LoadStatus::Missing;
    QString openError;
    std::vector<ReadError> errors; // read errors of a Loaded file

    bool fileExisted() const { return status != LoadStatus::Missing; }
};

// Empties, then loads: a missing file gives an empty definition and an empty file name.
LoadResult loadTemplate(const QString& fileName);

struct SaveResult {
    bool ok = false;
    QString error;        // why it failed; the previous file is then untouched
    QStringList warnings; // see writeTemplate
};

// Writes atomically: the new content goes to a temporary file beside the target, the previous
// file (if any) is copied to fileName + ".bak", then the temporary file replaces the target.
SaveResult saveTemplate(const ReportDefinition& definition, const QString& fileName);

} // namespace report
