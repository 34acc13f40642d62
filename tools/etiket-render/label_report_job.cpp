#include "label_report_job.h"

#include "app/startup_values.h"
#include "label/label_file_error.h"
#include "templates/builtin_shelf_label.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace etiket::cli {

namespace {

// A line on a terminal that keeps being rewritten while the engine prepares pages. It stays
// silent for the first second, so short jobs print nothing.
class ProgressLine {
public:
    explicit ProgressLine(QTextStream& err)
        : m_err(err)
        , m_enabled(isatty(fileno(stderr)) != 0) {
        m_clock.start();
    }
    ~ProgressLine() {
        if (m_shown) {
            m_err << '\n';
            m_err.flush();
        }
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool operator()(const report::PrepareProgress& progress) {
        if (!m_enabled || m_clock.elapsed() < 1000)
            return true;
        m_shown = true;
        m_err << u"\rPreparing: %1 pages, %2 records"_s.arg(progress.pages).arg(progress.records);
        m_err.flush();
        return true;
    }

private:
    QTextStream& m_err;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_clock;
};

} // namespace

QString defaultLabelDataFile() {
    SetApplicationPaths();
    return etiketOku + u"etiket.json"_s;
}

QCommandLineOption labelDataOption() {
    return QCommandLineOption(u"data"_s, u"Label data file to read."_s, u"FILE"_s);
}

QString templateArgumentProblem(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return u"No template given."_s;
    if (positional.size() > 1)
        return u"Unexpected argument: %1"_s.arg(positional.mid(1).join(u' '));
    return {};
}

LabelReportJob::LabelReportJob(CliOutput& io)
    : m_io(io) {
    m_dataSets.registerInto(m_report.dataSets());
}

std::optional<int> LabelReportJob::readLabelData(const QString& dataFile) {
    const QString file = dataFile.isEmpty() ? defaultLabelDataFile() : dataFile;
    if (!QFileInfo(file).isFile()) {
        m_io.err << u"etiket.json bulunamadı!"_s << '\n'
                 << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) << '\n';
        return kExitFailure;
    }
    try {
        m_fields.JSONOku(file);
    } catch (const LabelFileError& error) {
        m_io.err << error.message() << '\n';
        return kExitFailure;
    }
    return std::nullopt;
}

std::optional<int> LabelReportJob::load(const QString& templateArgument, const QString& dataFile) {
    if (templateArgument == kBuiltinTemplate) {
        m_report.setDefinition(builtinShelfLabel());
        m_jobName = u"etiket"_s;
    } else {
        const QFileInfo info(templateArgument);
        if (!info.isFile()) {
            m_io.err << u"Rapor dosyası bulunamadı: "_s
                     << QDir::toNativeSeparators(info.absoluteFilePath()) << '\n';
            return kExitFailure;
        }
        m_jobName = info.completeBaseName();
    }
    if (std::optional<int> failed = readLabelData(dataFile))
        return failed;
    if (templateArgument != kBuiltinTemplate) {
        try {
            m_report.loadFromFile(QFileInfo(templateArgument).absoluteFilePath());
        } catch (const report::TemplateOpenError& error) {
            m_io.err << error.message() << '\n';
            return kExitFailure;
        }
    }
    return std::nullopt;
}

std::optional<int> LabelReportJob::prepare() {
    bool prepared = false;
    {
        ProgressLine progress(m_io.err);
        prepared = m_report.prepareReport(std::ref(progress));
    }
    if (!prepared || !m_report.preparedReport()) {
        reportProblems();
        m_io.err << u"The report could not be prepared.\n"_s;
        return kExitFailure;
    }
    return std::nullopt;
}

int LabelReportJob::reportProblems() {
    const report::EngineErrors problems = m_report.takeErrors();
    for (const report::EngineError& problem : problems)
        m_io.err << (problem.isWarning() ? u"warning: "_s : u"error: "_s) << problem.text() << '\n';
    m_io.err.flush();
    return static_cast<int>(problems.size());
}

} // namespace etiket::cli
