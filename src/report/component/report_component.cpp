#include "report/component/report_component.h"

#include "report/component/engine_messages.h"
#include "report/component/preparation_progress.h"
#include "report/component/preview_while_preparing.h"
#include "report/component/print_setup.h"
#include "report/component/print_while_preparing.h"
#include "report/designer/designer.h"
#include "report/dialog/dialog_window.h"
#include "report/model/paper.h"
#include "report/output/report_printing.h"
#include "report/preview/output_progress_window.h"
#include "report/preview/preview_document.h"
#include "report/preview/show_preview.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// The new report's paper and orientation: the selected printer's defaults, A4 portrait when
// it has none.
void defaultPaper(const QString& printerName, DesignerHost& host) {
    if (printerName.isEmpty())
        return;
    const QPrinter printer(QPrinterInfo::printerInfo(printerName));
    const QPageLayout layout = printer.pageLayout();
    const int code = paperCodeForSize(layout.pageSize().size(QPageSize::Millimeter));
    if (code != kCustomPaperSize)
        host.defaultPaperSize = code;
    host.defaultOrientation = layout.orientation() == QPageLayout::Landscape
                                  ? Orientation::Landscape
                                  : Orientation::Portrait;
}

QString printingTitle() {
    return QStringLiteral("Yazdırılıyor");
}

} // namespace

ReportComponent::ReportComponent(QWidget* owner)
    : m_owner(owner)
    , m_messageCaption(QGuiApplication::applicationDisplayName()) {
    m_report.setMessageHandler(
        [this](const QString& text) { showScriptMessage(m_owner, m_messageCaption, text); });
    m_report.setDialogPresenter(
        [this](DialogSession& session) { return showDialogPage(m_owner, session); });
}

QString ReportComponent::jobName() const {
    const QString name = QFileInfo(m_report.fileName()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Rapor") : name;
}

void ReportComponent::showProblems(Report& report) {
    showEngineProblems(m_owner, report.takeErrors());
}

bool ReportComponent::loadFromFile(const QString& fileName) {
    m_requestedFileName = fileName;
    const bool existed = m_report.loadFromFile(fileName);
    showProblems(m_report);
    return existed;
}

bool ReportComponent::prepareReport() {
    const bool prepared = prepareWithProgress(m_owner, m_report);
    showProblems(m_report);
    return prepared;
}

// Readies the printer for one job; says so when there is none. False: no job.
bool ReportComponent::readyPrinter(QWidget* parent, QPrinter& printer,
                                   const PrintSettings& settings, int pageCount, bool showDialog) {
    switch (setUpPrinter(parent, printer, settings, m_printers, pageCount, showDialog)) {
    case PrintSetup::Cancelled:
        return false;
    case PrintSetup::NoPrinter:
        showEngineError(parent, noPrinterMessage());
        return false;
    case PrintSetup::Ready:
        break;
    }
    return true;
}

bool ReportComponent::print() {
    const PreparedReportPtr pages = m_report.preparedReport();
    if (!pages || pages->pageCount() == 0)
        return false;
    const PrintSettings& settings = m_report.definition().print;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName());
    if (!readyPrinter(m_owner, printer, settings, pages->pageCount(), settings.showDialog))
        return false;
    return printPrepared(printer, settings);
}

bool ReportComponent::printPrepared(QPrinter& printer, const PrintSettings& settings) {
    OutputProgressWindow progress(m_owner, printingTitle());
    const OutputResult result =
        printReport(m_report.preparedReport(), printer, settings.printPages, progress.callback());
    if (!result.ok && !result.error.isEmpty())
        showEngineError(m_owner, result.error);
    return result.ok;
}

bool ReportComponent::prepareAndPrint() {
    const PrintSettings settings = m_report.definition().print;
    // Without a dialog to show early, or with no printer to show it for, the job is the two
    // calls; so is one whose dialog pages must be answered after a report page.
    if (!settings.showDialog || m_printers.current().isEmpty() ||
        !mayPrintWhilePreparing(m_report.definition()))
        return prepareReport() && print();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName());
    if (setUpPrinter(m_owner, printer, settings, m_printers, 0, false) != PrintSetup::Ready)
        return prepareReport() && print();
    if (!prepareBehindPrintDialog(m_owner, m_report, printer, [this] { showProblems(m_report); }))
        return false;
    m_printers.select(printer.printerName());
    return printPrepared(printer, settings);
}

void ReportComponent::preview(QWidget* parent, Report& report) {
    PreviewHooks hooks;
    hooks.print = [this, &report](QWidget* dialog, std::shared_ptr<const PreviewDocument> document,
                                  const PrintRequest& request) {
        // As the preparation left them (a script may change them).
        const PrintSettings settings = report.definition().print;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(document->suggestedFileName());
        if (!readyPrinter(dialog, printer, settings, document->pageCount(), true))
            return;
        QString error;
        const PreparedReportPtr prepared = preparedReportOf(*document);
        if (prepared && request.pageSetup.usesPageSizes()) {
            OutputProgressWindow progress(dialog, printingTitle());
            const OutputResult result =
                printReport(prepared, printer, settings.printPages, progress.callback());
            error = result.error;
        } else {
            document->print(printer, pagesToPrint(document->pageCount(), printer, PrintPages::All),
                            request.pageSetup, error);
        }
        if (!error.isEmpty())
            showEngineError(dialog, error);
    };
    // The template decides whether its outline and thumbnails show; the toolbar stays the host's.
    PreviewOptions options = m_previewOptions;
    const auto& panels = report.definition().preview;
    options.outlineVisible = panels.outlineVisible;
    options.thumbnailVisible = panels.thumbnailVisible;
    options.outlineWidth = panels.outlineWidth;
    if (options.modal) {
        previewWhilePreparing(parent, report, options, jobName(), std::move(hooks),
                              [&] { showProblems(report); });
        return;
    }
    const bool prepared = prepareWithProgress(parent, report);
    showProblems(report);
    if (!prepared || !report.preparedReport())
        return;
    showPreview(parent, report.preparedReport(), options, jobName(), std::move(hooks));
}

void ReportComponent::showReport() {
    preview(m_owner, m_report);
}

void ReportComponent::designReport() {
    DesignerHost host;
    host.dataSets = &m_report.dataSets();
    host.preview = [this](QWidget* parent, const ReportDefinition& definition) {
        Report trial;
        for (DataSet* dataSet : m_report.dataSets().all())
            trial.dataSets().add(dataSet);
        trial.setFormatSettings(m_report.formatSettings());
        trial.sharePictureCache(m_report.pictureCache());
        trial.setMessageHandler([this, parent](const QString& text) {
            showScriptMessage(parent, m_messageCaption, text);
        });
        trial.setDialogPresenter(
            [parent](DialogSession& session) { return showDialogPage(parent, session); });
        trial.setDefinition(definition);
        preview(parent, trial);
    };
    defaultPaper(m_printers.current(), host);
    host.suggestedFileName = m_requestedFileName;
    host.opened = m_designerOpened;
    host.labelData = m_labelData;
    host.sampleValues = m_designerSamples;

    ReportDefinition definition = m_report.definition();
    QString fileName = m_report.fileName();
    report::designReport(m_owner, definition, fileName, host);
    m_report.setDefinition(std::move(definition));
    m_report.setFileName(fileName);
}

} // namespace report
