#pragma once

#include "report/preview/preview_hooks.h"
#include "report/preview/preview_options.h"

#include <memory>

class QWidget;

namespace report {

class PreviewDocument;

// Opens the preview window on `document` as the options say. A modal preview returns when it is
// closed; a modeless one returns at once and deletes itself when closed.
void showPreview(QWidget* parent, std::shared_ptr<const PreviewDocument> document,
                 const PreviewOptions& options, PreviewHooks hooks = {});

} // namespace report
