#include "report/preview/show_preview.h"

#include "report/preview/prepared_report_document.h"
#include "report/preview/preview_dialog.h"

namespace report {

void showPreview(QWidget* parent, std::shared_ptr<const PreviewDocument> document,
                 const PreviewOptions& options, PreviewHooks hooks) {
    if (options.modal) {
        PreviewDialog dialog(std::move(document), options, std::move(hooks), parent);
        dialog.exec();
        return;
    }
    auto* dialog = new PreviewDialog(std::move(document), options, std::move(hooks), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void showPreview(QWidget* parent, PreparedReportPtr report, const PreviewOptions& options,
                 const QString& title, PreviewHooks hooks) {
    if (!hooks.open) {
        hooks.open = &openPreparedReportFile;
    }
    auto document = std::make_shared<PreparedReportDocument>(std::move(report), title);
    showPreview(parent, std::shared_ptr<const PreviewDocument>(std::move(document)), options,
                std::move(hooks));
}

PreparedReportPtr preparedReportOf(const PreviewDocument& document) {
    const auto* prepared = dynamic_cast<const PreparedReportDocument*>(&document);
    return prepared ? prepared->preparedReport() : nullptr;
}

} // namespace report
