#include "report/component/preparation_progress.h"

#include "report/engine/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

namespace report {

namespace {

// Short jobs finish before anything flickers on the screen.
constexpr qint64 kShowAfterMs = 400;

} // namespace

bool prepareWithProgress(QWidget* parent, Report& report) {
    QProgressDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Rapor hazırlanıyor"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(0);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.reset(); // keeps the dialog from showing itself before we ask it to
    QElapsedTimer clock;
    clock.start();

    const bool prepared = report.prepareReport([&](const PrepareProgress& progress) {
        if (dialog.wasCanceled())
            return false;
        if (clock.elapsed() < kShowAfterMs)
            return true;
        if (!dialog.isVisible())
            dialog.show();
        dialog.setLabelText(QStringLiteral("Sayfalar hazırlanıyor: %1 sayfa, %2 kayıt")
                                .arg(progress.pages)
                                .arg(progress.records));
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
    dialog.hide();
    return prepared;
}

} // namespace report
