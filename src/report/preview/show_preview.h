#pragma once

#include "report/engine/prepared_report.h"
#include "report/preview/preview_hooks.h"
#include "report/preview/preview_options.h"

#include <QString>

#include <memory>

class QWidget;

namespace report {

class PreviewDocument;

// Opens the preview window on prepared pages as the options say. A modal preview returns when
// it is closed; a modeless one returns at once and deletes itself when closed. `title` names
// the report in the window title and in the file names offered. Without an open hook the
// window opens prepared-report files itself; without a print hook it prints through the print
// dialog, each page on its own paper.
void showPreview(QWidget* parent, PreparedReportPtr report, const PreviewOptions& options,
                 const QString& title = {}, PreviewHooks hooks = {});

// The same for any document the preview can show.
void showPreview(QWidget* parent, std::shared_ptr<const PreviewDocument> document,
                 const PreviewOptions& options, PreviewHooks hooks = {});

// The prepared report behind a document the preview shows (for print hooks); null for a
// document of another kind.
PreparedReportPtr preparedReportOf(const PreviewDocument& document);

} // namespace report
