#pragma once

#include "report/data/dataset_registry.h"
#include "report/data/resolution.h"
#include "report/engine/aggregates.h"
#include "report/engine/dialog_presenter.h"
#include "report/engine/engine_error.h"
#include "report/engine/null_conversion.h"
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
    Aggregates aggregates;
    DialogPresenter dialogPresenter; // none: dialog pages are taken as confirmed

    bool stopped = false;   // Engine.Stop: end the report, keep what is prepared
    bool cancelled = false; // the host's cancel or a limit reached: drop everything
    int pageNo = 0;         // 1-based number of the sheet being filled
    int lineNo = 0;         // 1-based record number of the data band being printed
    qint64 records = 0;     // data records printed so far
    double freeSpace = 0;   // px left on the sheet for bands
    double curY = 0;        // px from the sheet's top where the next band goes
    // Two passes: the first counts the sheets, the second prints knowing their number.
    bool doublePass = false;
    bool finalPass = true;
    bool showDialogs = true; // false in the second of two passes
    int totalPages = 0;      // sheets of the first pass; 0 during it

    // Starts a pass afresh on the same working copy: what the script changed in the first pass
    // stays, as do its global variables.
    void startPass(bool final, int pagesOfFirstPass) {
        builder = PreparedReportBuilder();
        stopped = false;
        pageNo = 0;
        lineNo = 0;
        records = 0;
        freeSpace = 0;
        curY = 0;
        finalPass = final;
        showDialogs = !final;
        totalPages = pagesOfFirstPass;
        aggregates.resetAll();
    }

    bool isCancelled() {
        if (cancelFlag.load(std::memory_order_relaxed))
            cancelled = true;
        return cancelled;
    }
    // Whether the walk should end: cancelled, or stopped by the script.
    bool shouldEnd() { return isCancelled() || stopped; }

    // The same problem is listed once, however many labels meet it.
    void report(EngineError::Severity severity, const QString& source, const QString& message,
                EngineError::Concern concern = EngineError::Concern::Other) {
        EngineError e{severity, source, message, concern};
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
    void warning(const QString& source, const QString& message,
                 EngineError::Concern concern = EngineError::Concern::Other) {
        report(EngineError::Severity::Warning, source, message, concern);
    }
    // A text's expression, a group condition or a variable that failed: silent when the
    // report tolerates expression errors (the part prints empty).
    void expressionError(const QString& source, const QString& message) {
        if (!definition.engine.ignoreExpressionErrors)
            error(source, message);
    }
    // A dataset's answer as the engine options have it.
    QVariant fieldValue(const QVariant& value) const {
        return definition.engine.convertNulls ? convertedNull(value) : value;
    }

private:
    static constexpr qsizetype kErrorLimit = 1000;
    QSet<QString> m_reported;
};

} // namespace report
