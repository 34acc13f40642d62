#pragma once

#include "report/component/printer_selection.h"
#include "report/designer/label_binding.h"
#include "report/engine/report.h"
#include "report/preview/preview_options.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QDialog;
class QPrinter;

namespace report {

// The report component a program puts on its window: one report with the host's datasets,
// and the engine's interactive jobs over it (print through the print dialog, preview, design),
// each showing the engine's own problems in the engine's own message boxes. Nothing here is
// reported to the host, except a template that exists but cannot be opened
// (TemplateOpenError from loadFromFile).
class ReportComponent {
public:
    explicit ReportComponent(QWidget* owner);

    Report& report() { return m_report; }
    const Report& report() const { return m_report; }

    // The preview's toolbar, captions, zoom, modality; a template never changes them.
    PreviewOptions& previewOptions() { return m_previewOptions; }
    PrinterSelection& printers() { return m_printers; }

    // The caption of the boxes a template's script shows with ShowMessage (the host's own
    // title); the application's name until set.
    void setMessageCaption(const QString& caption) { m_messageCaption = caption; }

    // Called with the designer window once it shows (tests drive it from here).
    void setDesignerOpened(std::function<void(QDialog*)> opened) {
        m_designerOpened = std::move(opened);
    }

    // The label dataset and fields the designer's new labels and copy-count notice use.
    void setDesignerLabelData(designer::LabelBinding data) { m_labelData = std::move(data); }
    // What the designer's canvas shows for the fields of a dataset that holds no data yet.
    void setDesignerSampleValues(
        std::function<QVariant(const QString& dataSetName, const QString& field)> samples) {
        m_designerSamples = std::move(samples);
    }

    // Empties the definition, then reads the file when it is there; read errors are shown and
    // what could be read stays. Returns whether the file existed.
    bool loadFromFile(const QString& fileName);

    // Builds the pages anew, with a progress window for long jobs. False when cancelled.
    bool prepareReport();

    // Prints the prepared pages after the print dialog, unless the report's print settings
    // switch it off. Returns whether anything was printed; a cancelled dialog says nothing.
    bool print();

    // prepareReport() then print() as one job: the print dialog shows as soon as the first page
    // is prepared and the rest prepare behind it (prepareBehindPrintDialog); cancelling it ends
    // the preparation. What is printed is what the two calls print.
    bool prepareAndPrint();

    // Prepares the pages and shows them in the preview; returns when it is closed.
    void showReport();

    // Opens the designer on the definition; returns when it is closed. The definition then
    // holds the designer's last state, the file name where it was saved.
    void designReport();

private:
    void showProblems(Report& report);
    void preview(QWidget* parent, Report& report);
    bool readyPrinter(QWidget* parent, QPrinter& printer, const PrintSettings& settings,
                      int pageCount, bool showDialog);
    bool printPrepared(QPrinter& printer, const PrintSettings& settings);
    QString jobName() const;

    QPointer<QWidget> m_owner;
    Report m_report;
    PreviewOptions m_previewOptions;
    PrinterSelection m_printers;
    QString m_messageCaption;
    QString m_requestedFileName; // the last file asked for, found or not
    std::function<void(QDialog*)> m_designerOpened;
    designer::LabelBinding m_labelData;
    std::function<QVariant(const QString&, const QString&)> m_designerSamples;
};

} // namespace report
