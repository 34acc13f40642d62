#include "report/engine/report.h"

#include "report/engine/engine_script_host.h"
#include "report/engine/page_count_use.h"
#include "report/engine/picture_cache.h"
#include "report/engine/preparation.h"
#include "report/engine/run_state.h"
#include "report/engine/style_application.h"
#include "report/io/template_file.h"
#include "report/model/lookup.h"
#include "report/script/script.h"

#include <QLocale>

#include <algorithm>

namespace report {

namespace {

QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Every dataset the run may walk or ask, so that each is opened before and closed after it.
std::vector<DataSet*> dataSetsInUse(const ReportDefinition& definition,
                                    const DataSetResolver& resolver) {
    std::vector<DataSet*> used = resolver.reportDataSets();
    auto add = [&](DataSet* d) {
        if (d && std::find(used.begin(), used.end(), d) == used.end())
            used.push_back(d);
    };
    auto addBinding = [&](const QString& dataSet, const QString& dataSetName) {
        if (!dataSet.isEmpty() || !dataSetName.isEmpty())
            add(resolver.forBinding(dataSet, dataSetName));
    };
    for (const auto& page : definition.pages) {
        addBinding(page.dataSet, page.dataSetName);
        for (const auto& band : page.bands)
            addBinding(band.dataSet, band.dataSetName);
        forEachObject(page, [&](const ReportObject& object) {
            if (const DataBinding* b = objectBinding(object); b && b->hasField())
                add(resolver.forBinding(*b));
        });
    }
    return used;
}

bool hasDataBands(const ReportDefinition& definition) {
    for (const auto& page : definition.pages) {
        if (!page.dataSet.isEmpty() || !page.dataSetName.isEmpty())
            return true;
        for (const auto& band : page.bands)
            if (isDataBand(band.kind))
                return true;
    }
    return false;
}

// Closes the datasets and clears the busy flag however the run ends (a host callback may
// throw).
class RunGuard {
public:
    RunGuard(bool& busy, std::vector<DataSet*> dataSets)
        : m_busy(busy)
        , m_dataSets(std::move(dataSets)) {
        m_busy = true;
        for (DataSet* d : m_dataSets)
            if (!d->isOpen())
                d->open();
    }
    ~RunGuard() {
        for (DataSet* d : m_dataSets)
            d->close();
        m_busy = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& m_busy;
    std::vector<DataSet*> m_dataSets;
};

} // namespace

TemplateOpenError::TemplateOpenError(QString fileName, const QString& reason)
    : std::runtime_error(capitalised(reason).toStdString())
    , m_fileName(std::move(fileName)) {}

Report::Report()
    : m_formatSettings(FormatSettings::fromLocale(QLocale()))
    , m_script(std::make_unique<Script>())
    , m_pictures(std::make_shared<PictureCache>()) {}

Report::~Report() = default;

void Report::resetDefinition() {
    m_definition = ReportDefinition();
    m_fileName.clear();
    m_prepared.reset();
    m_scriptCompiled = false;
}

void Report::addError(EngineError::Severity severity, const QString& source,
                      const QString& message) {
    m_errors.push_back(EngineError{severity, source, message});
}

bool Report::loadFromFile(const QString& fileName) {
    resetDefinition();
    LoadResult loaded = loadTemplate(fileName);
    switch (loaded.status) {
    case LoadStatus::Missing:
        return false;
    case LoadStatus::OpenFailed:
        throw TemplateOpenError(fileName, loaded.openError);
    case LoadStatus::Loaded:
        break;
    }
    m_definition = std::move(loaded.definition);
    m_fileName = loaded.fileName;
    for (const ReadError& e : loaded.errors)
        addError(EngineError::Severity::Error, m_fileName, e.toString());
    // Syntax errors of the script show at once, not only when the report runs.
    compiledScript();
    return true;
}

void Report::setDefinition(ReportDefinition definition) {
    m_definition = std::move(definition);
    m_prepared.reset();
    m_scriptCompiled = false;
}

EngineErrors Report::takeErrors() {
    EngineErrors taken;
    taken.swap(m_errors);
    return taken;
}

Script& Report::compiledScript() {
    if (m_scriptCompiled)
        return *m_script;
    m_scriptCompiled = true;
    const bool pascal =
        m_definition.scriptLanguage.compare(kDefaultScriptLanguage, Qt::CaseInsensitive) == 0 ||
        m_definition.scriptLanguage.isEmpty();
    if (!pascal && !m_definition.scriptText.trimmed().isEmpty()) {
        addError(EngineError::Severity::Error, QStringLiteral("Script"),
                 QStringLiteral("The script language \"%1\" is not supported; the script does "
                                "not run")
                     .arg(m_definition.scriptLanguage));
        m_script->compile(QString());
        return *m_script;
    }
    for (const ScriptError& e : m_script->compile(m_definition.scriptText))
        addError(EngineError::Severity::Error, QStringLiteral("Script"), e.text());
    return *m_script;
}

bool Report::prepareReport(const ProgressCallback& progress) {
    if (m_preparing) {
        // A call from inside a running preparation (a progress callback that lets the user
        // click): the running job keeps its definition and pages.
        addError(EngineError::Severity::Error, QString(),
                 QStringLiteral("A report is already being prepared"));
        return false;
    }
    m_prepared.reset();
    m_cancel.store(false);

    Script& script = compiledScript();
    script.resetGlobals();
    script.setFormatSettings(m_formatSettings);
    script.setDivisionByZeroGivesZero(m_definition.engine.ignoreDivisionByZero);

    RunState state(m_definition, m_dataSets, script, *m_pictures, m_formatSettings, m_errors,
                   m_cancel, m_limits);
    state.dialogPresenter = m_dialogPresenter;
    EngineScriptHost host(state);
    host.messageHandler = m_messageHandler;

    applyReportStyles(state.definition, [&](const QString& source, const QString& message) {
        state.warning(source, message);
    });
    state.doublePass = m_definition.engine.doublePass || usesTotalPages(m_definition);
    state.aggregates.prepare(state.definition, [&](const QString& source, const QString& message) {
        state.warning(source, message);
    });
    bool printedData = false;
    {
        RunGuard guard(m_preparing, dataSetsInUse(state.definition, state.resolver));
        const ScriptResult main = script.runMain(host);
        if (!main.ok())
            state.error(QStringLiteral("Script"), main.error->text());
        if (state.doublePass && !state.isCancelled()) {
            state.startPass(false, 0);
            Preparation(state, host, progress).run();
            const int pages = state.builder.pageCount();
            state.startPass(true, pages);
        }
        if (!state.isCancelled()) {
            Preparation preparation(state, host, progress);
            preparation.run();
            printedData = preparation.printedData();
        }
    }

    if (state.isCancelled())
        return false;
    if (!state.definition.engine.printIfEmpty && hasDataBands(state.definition) && !printedData) {
        m_prepared = std::make_shared<PreparedReport>();
        return true;
    }
    m_prepared = state.builder.finish();
    return true;
}

} // namespace report
