#include "report/preview/show_preview.h"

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

} // namespace report
