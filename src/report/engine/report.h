#pragma once

#include "report/data/dataset_registry.h"
#include "report/engine/dialog_presenter.h"
#include "report/engine/engine_error.h"
#include "report/engine/preparation_limits.h"
#include "report/engine/prepare_progress.h"
#include "report/engine/prepared_report.h"
#include "report/format/format_settings.h"
#include "report/model/report_definition.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace report {

class PictureCache;
class Script;

// A template file that is there but cannot be opened or read. what() holds the reason in
// UTF-8, for the host's error box.
class TemplateOpenError : public std::runtime_error {
public:
    TemplateOpenError(QString fileName, const QString& reason);
    const QString& fileName() const { return m_fileName; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_fileName;
};

// The report component: one definition at a time, the datasets its host offers, the pages
// prepared from them, and the problems met on the way.
//
// Everything runs on the caller's thread, which must have a QGuiApplication (fonts are
// measured). Errors never throw, except a template that cannot be opened: they are collected
// (errors(), takeErrors()) for the host to show.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The host's datasets. The host keeps them alive while they are registered.
    DataSetRegistry& dataSets() { return m_dataSets; }
    const DataSetRegistry& dataSets() const { return m_dataSets; }

    // First empties the definition and the file name (also for a missing file), then reads
    // the file. Returns whether the file existed. A file that exists but cannot be opened
    // throws TemplateOpenError, with the definition already empty. Read errors of a damaged
    // file are collected as errors and what could be read stays.
    bool loadFromFile(const QString& fileName);

    const ReportDefinition& definition() const { return m_definition; }
    // Replaces the definition (the designer's edits); the file name stays. Decoded pictures
    // stay in the process's cache, found again by their bytes.
    void setDefinition(ReportDefinition definition);
    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // Builds the pages anew from the definition, discarding the pages prepared before. Returns
    // false when it was cancelled (through `progress` or cancelPreparation()): then there are
    // no prepared pages at all. Problems in the template are collected and do not end it.
    bool prepareReport(const ProgressCallback& progress = {});
    // Pages and memory one preparation may take (see PreparationLimits).
    const PreparationLimits& preparationLimits() const { return m_limits; }
    void setPreparationLimits(const PreparationLimits& limits) { m_limits = limits; }
    // Asks a running preparation to end; safe from any thread.
    void cancelPreparation() { m_cancel.store(true); }
    bool isPreparing() const { return m_preparing; }

    // The pages of the last successful preparation; null before it and after a cancel.
    PreparedReportPtr preparedReport() const { return m_prepared; }
    void clearPreparedReport() { m_prepared.reset(); }

    const EngineErrors& errors() const { return m_errors; }
    EngineErrors takeErrors();
    void clearErrors() { m_errors.clear(); }

    // Separators and date formats of display formats and of the script's conversions.
    // Default: the system locale's.
    const FormatSettings& formatSettings() const { return m_formatSettings; }
    void setFormatSettings(const FormatSettings& settings) { m_formatSettings = settings; }

    // Decoded pictures outlive a load, so another click or template costs no decoding. A
    // report made for a while (the designer's trial run) shares its host report's.
    const std::shared_ptr<PictureCache>& pictureCache() const { return m_pictures; }
    void sharePictureCache(std::shared_ptr<PictureCache> cache) { m_pictures = std::move(cache); }

    // ShowMessage of scripts; without a handler the text is dropped.
    void setMessageHandler(std::function<void(const QString&)> handler) {
        m_messageHandler = std::move(handler);
    }

    // Shows the dialog pages while the report is prepared; without one they are taken as
    // confirmed with their stored values, with a warning each.
    void setDialogPresenter(DialogPresenter presenter) { m_dialogPresenter = std::move(presenter); }

private:
    void resetDefinition();
    Script& compiledScript();
    void addError(EngineError::Severity severity, const QString& source, const QString& message);

    DataSetRegistry m_dataSets;
    ReportDefinition m_definition;
    QString m_fileName;
    PreparedReportPtr m_prepared;
    EngineErrors m_errors;
    FormatSettings m_formatSettings;
    std::function<void(const QString&)> m_messageHandler;
    DialogPresenter m_dialogPresenter;
    std::unique_ptr<Script> m_script;
    bool m_scriptCompiled = false;
    std::shared_ptr<PictureCache> m_pictures;
    std::atomic<bool> m_cancel{false};
    bool m_preparing = false;
    PreparationLimits m_limits;
};

} // namespace report
