#include "report/component/print_while_preparing.h"

#include "report/component/preparation_progress.h"
#include "report/component/print_setup.h"
#include "report/engine/report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPrintDialog>

#include <algorithm>
#include <memory>
#include <optional>

namespace report {

bool mayPrintWhilePreparing(const ReportDefinition& definition) {
    return std::none_of(definition.dialogPages.begin(), definition.dialogPages.end(),
                        [](const DialogPage& page) { return page.reportPagesBefore > 0; });
}

namespace {

QString printingTitle() {
    return QStringLiteral("Yazdırılıyor");
}

// The print dialog's life beside a running preparation.
class PrintDialogBesidePreparation {
public:
    PrintDialogBesidePreparation(QWidget* parent, Report& report, QPrinter& printer,
                                 const std::function<void()>& problems)
        : m_parent(parent)
        , m_report(report)
        , m_printer(printer)
        , m_problems(problems)
        , m_beforeDialog(parent, QStringLiteral("Rapor hazırlanıyor")) {}

    // The preparation's progress callback: false ends the preparation.
    bool progressed(const PrepareProgress& progress) {
        if (!m_dialog) {
            // The first page is done once the second has begun.
            if (progress.pages < 2)
                return m_beforeDialog.update(progress);
            m_beforeDialog.hide();
            // What the first page met is said before the dialog, as when it came last.
            m_problems();
            open();
        }
        if (m_answer == QDialog::Rejected)
            return false;
        if (m_answer == QDialog::Accepted) {
            if (!m_afterOk)
                m_afterOk =
                    std::make_unique<PreparationProgressWindow>(m_parent, printingTitle(), true);
            return m_afterOk->update(progress);
        }
        QCoreApplication::processEvents();
        return m_answer != QDialog::Rejected;
    }

    // Once the preparation has ended: whether the user confirms printing `pageCount` pages.
    bool confirmed(int pageCount) {
        if (m_afterOk) {
            // Its place repainted before the pages are written.
            m_afterOk->hide();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (!m_dialog)
            return makePrintDialog(m_parent, m_printer, pageCount)->exec() == QDialog::Accepted;
        setPrintDialogPageCount(*m_dialog, pageCount);
        if (!m_answer) {
            // Shown already: showing it again would reset what the user chose in it.
            QEventLoop loop;
            QObject::connect(m_dialog.get(), &QDialog::finished, &loop, &QEventLoop::quit);
            if (!m_answer)
                loop.exec();
        }
        return m_answer == QDialog::Accepted;
    }

    // The preparation failed or was cancelled: the dialog, if open, has nothing to print.
    void close() {
        if (m_dialog && !m_answer)
            m_dialog->reject();
        if (m_afterOk)
            m_afterOk->hide();
    }

private:
    void open() {
        // The count is not known yet: the range takes any page a preparation may make.
        m_dialog = makePrintDialog(m_parent, m_printer, m_report.preparationLimits().pages);
        QObject::connect(m_dialog.get(), &QDialog::finished,
                         [this](int result) { m_answer = result; });
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->show();
    }

    QWidget* m_parent;
    Report& m_report;
    QPrinter& m_printer;
    const std::function<void()>& m_problems;
    PreparationProgressWindow m_beforeDialog;
    std::optional<int> m_answer; // outlives the dialog that sets it
    std::unique_ptr<QPrintDialog> m_dialog;
    std::unique_ptr<PreparationProgressWindow> m_afterOk;
};

} // namespace

bool prepareBehindPrintDialog(QWidget* parent, Report& report, QPrinter& printer,
                              const std::function<void()>& problems) {
    PrintDialogBesidePreparation dialog(parent, report, printer, problems);
    const bool prepared = report.prepareReport(
        [&dialog](const PrepareProgress& progress) { return dialog.progressed(progress); });
    const PreparedReportPtr pages = report.preparedReport();
    if (!prepared || !pages || pages->pageCount() == 0) {
        dialog.close();
        problems();
        return false;
    }
    problems();
    return dialog.confirmed(pages->pageCount());
}

} // namespace report
