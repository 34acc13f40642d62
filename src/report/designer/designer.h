#pragma once

#include "report/designer/design_session.h"
#include "report/designer/label_binding.h"
#include "report/model/enums.h"
#include "report/model/page.h"
#include "report/model/report_definition.h"

#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QWidget;

namespace report {

class DataSetRegistry;

// What the program hosting the designer gives it.
struct DesignerHost {
    // The datasets the data tree offers (fields by fieldNames()); may be null.
    const DataSetRegistry* dataSets = nullptr;
    // Shows the engine's preview of `definition` prepared with the host's data; empty: the
    // designer has no preview.
    std::function<void(QWidget* parent, const ReportDefinition& definition)> preview;
    // Values the canvas shows for a dataset's fields while all of them are empty (no label
    // data read yet); empty: the fields show empty.
    std::function<QVariant(const QString& dataSetName, const QString& field)> sampleValues;
    // The page of a new report: the selected printer's default paper and orientation.
    int defaultPaperSize = kA4PaperSize;
    Orientation defaultOrientation = Orientation::Portrait;
    // Offered by the first save of a report without a file name.
    QString suggestedFileName;
    // The questions asked (file name, unsaved changes, errors); empty members use the standard
    // dialogs.
    designer::DesignerPrompts prompts;
    // The dataset a label walks once per copy and the fields a new label starts with; empty: the
    // designer offers no new label with fields and no copy-count notice.
    designer::LabelBinding labelData;
    // Called once the designer window shows (tests and screenshots drive it from here).
    std::function<void(QDialog* designer)> opened;
};

struct DesignResult {
    bool saved = false;            // written to a file at least once
    bool discardedChanges = false; // closed with changes the user chose not to save
};

// Opens the designer modally on `definition`, saving to `fileName`. An empty definition (the
// template file was missing) becomes a new blank report: one data page and one report page
// "Page1" with 10 mm margins on the host's default paper; its first save asks for a file name
// (default extension ".fr3"); with label data, the new-label chooser is offered at once and
// cancelling it keeps the blank report. Closing with unsaved changes asks Kaydet / Kaydetme /
// İptal. Afterwards `definition` holds what the designer showed last and `fileName` where it was
// saved.
DesignResult designReport(QWidget* parent, ReportDefinition& definition, QString& fileName,
                          const DesignerHost& host);

} // namespace report
