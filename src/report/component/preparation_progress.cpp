#include "report/component/preparation_progress.h"

#include "report/engine/report.h"

#include <QCoreApplication>

namespace report {

namespace {

// Short jobs finish before anything flickers on the screen.
constexpr qint64 kShowAfterMs = 400;

} // namespace

PreparationProgressWindow::PreparationProgressWindow(QWidget* parent, const QString& title,
                                                     bool repaintMeanwhile)
    : m_dialog(parent)
    , m_repaintMeanwhile(repaintMeanwhile) {
    m_dialog.setWindowTitle(title);
    m_dialog.setCancelButtonText(QStringLiteral("İptal"));
    m_dialog.setRange(0, 0);
    m_dialog.setMinimumDuration(0);
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.reset(); // keeps the dialog from showing itself before we ask it to
    m_clock.start();
}

bool PreparationProgressWindow::update(const PrepareProgress& progress) {
    if (m_dialog.wasCanceled())
        return false;
    if (m_clock.elapsed() < kShowAfterMs) {
        if (m_repaintMeanwhile)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (!m_dialog.isVisible())
        m_dialog.show();
    m_dialog.setLabelText(QStringLiteral("Sayfalar hazırlanıyor: %1 sayfa, %2 kayıt")
                              .arg(progress.pages)
                              .arg(progress.records));
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

bool prepareWithProgress(QWidget* parent, Report& report) {
    PreparationProgressWindow window(parent, QStringLiteral("Rapor hazırlanıyor"));
    const bool prepared = report.prepareReport(
        [&](const PrepareProgress& progress) { return window.update(progress); });
    window.hide();
    return prepared;
}

} // namespace report
