#pragma once

#include "report/designer/design_document.h"
#include "report/designer/label_binding.h"
#include "report/designer/label_stock.h"
#include "report/model/report_definition.h"

#include <QString>

namespace report::designer {

// What a new label starts with; the user edits it from there.
enum class StartingLayout {
    Empty,
    ShelfLabel,   // product name, price, barcode
    ProductLabel, // barcode first, name and price beneath
};
QString startingLayoutCaption(StartingLayout layout);

// A report that prints one label per record of `data`: for a roll, a page of exactly the
// label's size without margins, bound to the dataset; for a sheet, an A4 page with a data band
// bound to it, laid out in the sheet's columns and rows in reading order. Without a dataset
// (empty `data`) the page or band prints once and the layout's fields are left out.
ReportDefinition newLabelReport(const LabelStock& stock, StartingLayout layout,
                                const LabelBinding& data);

// Replaces the document's report with a new label, as one undo step. False, with a reason,
// when the stock cannot be laid out.
bool startNewLabel(DesignDocument& document, const LabelStock& stock, StartingLayout layout,
                   const LabelBinding& data, QString* error = nullptr);

} // namespace report::designer
