#include "report/preview/output_progress_window.h"

#include <QCoreApplication>

namespace report {

namespace {

// Short jobs finish before anything flickers on the screen (as for preparation).
constexpr qint64 kShowAfterMs = 400;
// Events are let through at least this often: a repaint never waits much longer, well under
// the 100 ms at which a window starts to look frozen, however fast the pages come.
constexpr qint64 kEventIntervalMs = 25;

} // namespace

OutputProgressWindow::OutputProgressWindow(QWidget* parent, const QString& title)
    : m_dialog(parent) {
    m_dialog.setWindowTitle(title);
    m_dialog.setLabelText(title);
    m_dialog.setCancelButtonText(QStringLiteral("İptal"));
    m_dialog.setMinimumDuration(0);
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.reset(); // keeps the dialog from showing itself before we ask it to
    m_clock.start();
}

OutputProgress OutputProgressWindow::callback() {
    return [this](int done, int total) { return pageDone(done, total); };
}

bool OutputProgressWindow::pageDone(int done, int total) {
    const qint64 now = m_clock.elapsed();
    // The first page takes longest (pictures scaled to the device): events follow it at once.
    if (done > 1 && now - m_lastEvents < kEventIntervalMs)
        return !m_cancelled;
    m_lastEvents = now;
    if (now < kShowAfterMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (!m_dialog.isVisible()) {
        m_dialog.setRange(0, total);
        m_dialog.show();
    }
    m_dialog.setLabelText(
        QStringLiteral("%1: sayfa %2 / %3").arg(m_dialog.windowTitle()).arg(done).arg(total));
    m_dialog.setValue(done);
    QCoreApplication::processEvents();
    m_cancelled = m_dialog.wasCanceled();
    if (done >= total)
        m_dialog.hide();
    return !m_cancelled;
}

} // namespace report
