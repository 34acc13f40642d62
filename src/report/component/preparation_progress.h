#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace report {

class Report;
struct PrepareProgress;

// The progress window of a preparation: pages and records so far and "İptal", shown once the job
// takes more than a moment; from then on events are let through at every update, so the window
// stays responsive.
class PreparationProgressWindow {
public:
    // `repaintMeanwhile`: before the window shows, the screen is still repainted (user input
    // waits), for a job that follows a window just closed.
    PreparationProgressWindow(QWidget* parent, const QString& title, bool repaintMeanwhile = false);

    // Takes the latest progress; false once the user cancelled.
    bool update(const PrepareProgress& progress);
    void hide() { m_dialog.hide(); }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
    bool m_repaintMeanwhile;
};

// Prepares the report's pages behind a PreparationProgressWindow. Returns false when the user
// cancelled (no pages are left prepared then).
bool prepareWithProgress(QWidget* parent, Report& report);

} // namespace report
