#pragma once

#include "report/output/output_progress.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace report {

// The progress window of a print or an export: page n of N and "İptal", shown once the job
// takes longer than a moment. Meanwhile the windows keep repainting: events are let through
// between pages often enough that the screen never stands still for long (user input only
// once the modal window is up, so no other button can start a second job).
class OutputProgressWindow {
public:
    OutputProgressWindow(QWidget* parent, const QString& title);

    // The callback to hand to the job; the window must outlive it.
    OutputProgress callback();
    bool wasCancelled() const { return m_cancelled; }

private:
    bool pageDone(int done, int total);

    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = 0;
    bool m_cancelled = false;
};

} // namespace report
