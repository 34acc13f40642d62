#pragma once

#include "report/preview/preview_hooks.h"

#include <vector>

class QPrinter;
class QWidget;

namespace report {

class PreviewDocument;

// Prints through the print dialog: each page on paper of its own size, or inside the margins
// of the paper chosen in the page setup. Cancelling prints nothing and says nothing.
void printWithDialog(QWidget* parent, const PreviewDocument& document, const PrintRequest& request);

// Prints `pages` on an already set-up printer. False with `error` set when the printer refuses
// a page layout or cannot start.
bool printPages(QPrinter& printer, const PreviewDocument& document, const std::vector<int>& pages,
                const PageSetup& setup, QString& error);

} // namespace report
