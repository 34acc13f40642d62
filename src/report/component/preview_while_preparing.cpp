#include "report/component/preview_while_preparing.h"

#include "report/engine/report.h"
#include "report/preview/prepared_report_document.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/show_preview.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace report {

namespace {

// Each update copies the pages so far; twice a second keeps the page count moving without
// copying much.
constexpr qint64 kPageCountUpdateMs = 500;

} // namespace

void previewWhilePreparing(QWidget* parent, Report& report, const PreviewOptions& options,
                           const QString& title, PreviewHooks hooks,
                           const std::function<void()>& problems) {
    if (!hooks.open)
        hooks.open = &openPreparedReportFile;
    auto documentOf = [&title](PreparedReportPtr pages) {
        return std::make_shared<const PreparedReportDocument>(std::move(pages), title);
    };
    std::unique_ptr<PreviewDialog> dialog;
    QElapsedTimer sinceUpdate;
    const bool prepared = report.prepareReport([&](const PrepareProgress& progress) {
        if (!dialog) {
            if (progress.pages < 2 || !progress.finishedPages)
                return true;
            dialog = std::make_unique<PreviewDialog>(documentOf(progress.finishedPages()), options,
                                                     hooks, parent);
            dialog->setWaitingForPages(true);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            sinceUpdate.start();
        } else if (sinceUpdate.elapsed() >= kPageCountUpdateMs) {
            dialog->setDocument(documentOf(progress.finishedPages()));
            sinceUpdate.restart();
        }
        QCoreApplication::processEvents();
        return dialog->isVisible();
    });
    problems();
    if (!prepared || !report.preparedReport())
        return;
    if (!dialog) {
        showPreview(parent, report.preparedReport(), options, title, std::move(hooks));
        return;
    }
    dialog->setDocument(documentOf(report.preparedReport()));
    dialog->setWaitingForPages(false);
    if (dialog->isVisible())
        dialog->exec();
}

} // namespace report
