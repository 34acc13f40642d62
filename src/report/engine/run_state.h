#pragma once

#include "report/data/dataset_registry.h"
#include "report/data/resolution.h"
#include "report/engine/dialog_presenter.h"
#include "report/engine/engine_error.h"
#include "report/engine/picture_cache.h"
#include "report/engine/preparation_limits.h"
#include "report/engine/prepared_report_builder.h"
#include "report/engine/text_measurer.h"
#include "report/format/format_settings.h"
#include "report/model/report_definition.h"
#include "report/script/script.h"

#include <QSet>

#include <atomic>

namespace report {

// Everything one preparation shares between the band walk, the object printer and the script
// host. It lives for one run.
struct RunState {
    RunState(ReportDefinition workingCopy, const DataSetRegistry& hostDataSets, Script& script,
             PictureCache& pictures, const FormatSettings& settings, EngineErrors& errors,
             const std::atomic<bool>& cancelFlag, PreparationLimits limits = {})
        : definition(std::move(workingCopy))
        , resolver(definition, hostDataSets)
        , script(script)
        , pictures(pictures)
        , settings(settings)
        , errors(errors)
        , cancelFlag(cancelFlag)
        , limits(limits) {}

    // The run's own copy: script events change it, the loaded definition stays as it was.
    ReportDefinition definition;
    DataSetResolver resolver;
    Script& script;
    PictureCache& pictures;
    const FormatSettings& settings;
    EngineErrors& errors;
    const std::atomic<bool>& cancelFlag;
    const PreparationLimits limits;

    PreparedReportBuilder builder;
    TextMeasurer measurer;
    DialogPresenter dialogPresenter; // none: dialog pages are taken as confirmed

    bool stopped = false;   // Engine.Stop: end the report, keep what is prepared
    bool cancelled = false; // the host's cancel or a limit reached: drop everything
    int pageNo = 0;         // 1-based number of the sheet being filled
    int lineNo = 0;         // 1-based record number of the data band being printed
    qint64 records = 0;     // data records printed so far
    double freeSpace = 0;   // px left on the sheet for bands

    bool isCancelled() {
        if (cancelFlag.load(std::memory_order_relaxed))
            cancelled = true;
        return cancelled;
    }
    // Whether the walk should end: cancelled, or stopped by the script.
    bool shouldEnd() { return isCancelled() || stopped; }

    // The same problem is listed once, however many labels meet it.
    void report(EngineError::Severity severity, const QString& source, const QString& message) {
        EngineError e{severity, source, message};
        const QString key =
            e.text() + QLatin1Char(severity == EngineError::Severity::Error ? 'E' : 'W');
        if (m_reported.contains(key))
            return;
        m_reported.insert(key);
        // A template that fails differently on every record must not fill the memory.
        if (m_reported.size() == kErrorLimit)
            errors.push_back(EngineError{EngineError::Severity::Error, QString(),
                                         QStringLiteral("Further problems are not listed")});
        if (m_reported.size() >= kErrorLimit)
            return;
        errors.push_back(std::move(e));
    }
    void error(const QString& source, const QString& message) {
        report(EngineError::Severity::Error, source, message);
    }
    void warning(const QString& source, const QString& message) {
        report(EngineError::Severity::Warning, source, message);
    }

private:
    static constexpr qsizetype kErrorLimit = 1000;
    QSet<QString> m_reported;
};

} // namespace report
