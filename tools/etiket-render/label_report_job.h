#pragma once

#include "cli_output.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/engine/report.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace etiket::cli {

// The name that stands for the built-in shelf label instead of a template file.
inline constexpr QStringView kBuiltinTemplate = u":builtin";

// What render and print share: the label fields read from the data file, the program's two
// datasets over them, a report loaded from a template (or the built-in shelf label), and the
// engine's problems reported on err.
class LabelReportJob {
public:
    explicit LabelReportJob(CliOutput& io);
    LabelReportJob(const LabelReportJob&) = delete;
    LabelReportJob& operator=(const LabelReportJob&) = delete;

    // Reads the label data (dataFile, or etiket.json in the exchange folder beside the
    // executable when empty), then loads the template. Returns an exit code when the job
    // cannot go on (the reason is on err).
    std::optional<int> load(const QString& templateArgument, const QString& dataFile);

    // Prepares the pages, with a progress line on err when err is a terminal and the job
    // takes a while. Returns an exit code when there is nothing to go on with.
    std::optional<int> prepare();

    // Writes the engine's errors and warnings gathered so far on err; returns how many.
    int reportProblems();

    report::Report& report() { return m_report; }
    // The template's file name without folder and extension ("etiket" for the built-in).
    const QString& jobName() const { return m_jobName; }

private:
    std::optional<int> readLabelData(const QString& dataFile);

    CliOutput& m_io;
    LabelFields m_fields;
    LabelDataSets m_dataSets{m_fields};
    report::Report m_report;
    QString m_jobName;
};

// The label data file read when --data is not given: etiket.json in the exchange folder.
QString defaultLabelDataFile();

// What render and print parse alike: --data FILE, and the one template argument (empty text
// when it is there, otherwise what is wrong).
QCommandLineOption labelDataOption();
QString templateArgumentProblem(const QCommandLineParser& parser);

} // namespace etiket::cli
