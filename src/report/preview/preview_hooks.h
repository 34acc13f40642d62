#pragma once

#include "report/preview/page_setup.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace report {

class PreviewDocument;

struct PrintRequest {
    // Zero-based page the reader is on, for the print dialog's current-page choice.
    int currentPage = 0;
    PageSetup pageSetup;
};

// What the host of a preview does for it. Each hook may be left empty.
struct PreviewHooks {
    // Prints `document`, showing the print dialog. Empty: the preview prints by itself through
    // the print dialog, page by page.
    std::function<void(QWidget* parent, std::shared_ptr<const PreviewDocument> document,
                       const PrintRequest& request)>
        print;

    // Prepares the report again for a new page setup and returns the new pages; empty or
    // returning null: the setup applies to printing only.
    std::function<std::shared_ptr<const PreviewDocument>(const PageSetup& setup)> reprepare;

    // Reads a prepared-report file; null with `error` set when it cannot. Empty: no opening.
    std::function<std::shared_ptr<const PreviewDocument>(const QString& path, QString& error)> open;
};

} // namespace report
