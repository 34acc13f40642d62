#pragma once

#include "report/preview/preview_hooks.h"
#include "report/preview/preview_options.h"

#include <QString>

#include <functional>

class QWidget;

namespace report {

class Report;

// Prepares the report's pages with its preview already open: the (modal) preview shows as soon
// as the first page is finished and takes the later pages as they come, so a label printed
// 100,000 times shows as fast as one. Printing and exporting from it wait for the last page;
// closing it cancels the preparation. `problems` is called once the
// preparation ends. Returns when the preview is closed.
void previewWhilePreparing(QWidget* parent, Report& report, const PreviewOptions& options,
                           const QString& title, PreviewHooks hooks,
                           const std::function<void()>& problems);

} // namespace report
