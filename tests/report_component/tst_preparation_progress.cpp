// Preparing a long job through the component: the progress window comes up, its cancel button
// ends the job, and nothing half-made is left behind.
#include "engine_test_support.h"

#include "report/component/preparation_progress.h"
#include "report/component/report_component.h"
#include "report/engine/report.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/preview_document.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace report;
using namespace report::test;

namespace {

// Labels of 50 x 30 mm, five rows each, `rows` rows in all.
ReportDefinition manyLabels(int rows) {
    ReportDefinition definition;
    ReportPage page = labelPage(QStringLiteral("Page1"), 50, 30);
    Band band = dataBand(QStringLiteral("MasterData1"), QString(), 20);
    band.rowCount = rows;
    band.objects.push_back(memo(QStringLiteral("Memo1"), QStringLiteral("[Line]")));
    page.bands.push_back(band);
    definition.pages.push_back(page);
    return definition;
}

PreviewDialog* visiblePreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewDialog*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

} // namespace

class PreparationProgressTest : public QObject {
    Q_OBJECT

private slots:
    void cancelEndsALongJobWithNothingPrepared() {
        // Far more labels than anyone waits for: only the cancel button ends this job.
        Report report;
        ReportDefinition definition;
        ReportPage page = labelPage(QStringLiteral("Page1"), 50, 30);
        Band band = dataBand(QStringLiteral("MasterData1"), QString(), 20);
        band.rowCount = 50'000'000;
        band.objects.push_back(memo(QStringLiteral("Memo1"), QStringLiteral("etiket")));
        page.bands.push_back(band);
        definition.pages.push_back(page);
        report.setDefinition(definition);

        bool sawProgress = false;
        QTimer watcher;
        watcher.setInterval(20);
        connect(&watcher, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(widget);
                if (progress && progress->isVisible()) {
                    sawProgress = true;
                    const auto buttons = progress->findChildren<QPushButton*>();
                    QVERIFY(!buttons.isEmpty());
                    QCOMPARE(buttons.front()->text(), QStringLiteral("İptal"));
                    buttons.front()->click();
                }
            }
        });
        watcher.start();
        QVERIFY(!prepareWithProgress(nullptr, report));
        QVERIFY(sawProgress);
        QVERIFY(!report.preparedReport());
    }

    void previewShowsTheFirstPagesWhileTheRestPrepare() {
        ReportComponent component(nullptr);
        component.report().setDefinition(manyLabels(100'000));
        int firstSeen = -1;
        bool firstSeenWaiting = false; // printing off while pages still come
        int lastSeen = -1;
        QTimer watcher;
        watcher.setInterval(10);
        connect(&watcher, &QTimer::timeout, this, [&] {
            PreviewDialog* preview = visiblePreview();
            if (!preview)
                return;
            if (firstSeen < 0) {
                firstSeen = preview->document()->pageCount();
                firstSeenWaiting = preview->isWaitingForPages() &&
                                   !preview->action(PreviewAction::Print)->isEnabled();
            }
            if (!preview->isWaitingForPages()) {
                lastSeen = preview->document()->pageCount();
                preview->reject();
            }
        });
        watcher.start();
        component.showReport();
        QVERIFY(component.report().preparedReport());
        const int pages = component.report().preparedReport()->pageCount();
        QCOMPARE(pages, 20'000);
        QVERIFY2(firstSeen >= 1 && firstSeen < pages, qPrintable(QString::number(firstSeen)));
        QVERIFY(firstSeenWaiting);
        QCOMPARE(lastSeen, pages);
    }

    void closingAnEarlyPreviewCancelsThePreparation() {
        ReportComponent component(nullptr);
        component.report().setDefinition(manyLabels(50'000'000));
        bool closed = false;
        QTimer watcher;
        watcher.setInterval(10);
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (PreviewDialog* preview = visiblePreview()) {
                closed = true;
                preview->reject();
            }
        });
        watcher.start();
        component.showReport();
        QVERIFY(closed);
        QVERIFY(!component.report().preparedReport());
    }

    void shortJobsFinishWithoutAWindow() {
        Report report;
        ReportDefinition definition;
        ReportPage page = labelPage(QStringLiteral("Page1"), 50, 30);
        Band band = dataBand(QStringLiteral("MasterData1"), QString(), 20);
        band.rowCount = 3;
        band.objects.push_back(memo(QStringLiteral("Memo1"), QStringLiteral("etiket")));
        page.bands.push_back(band);
        definition.pages.push_back(page);
        report.setDefinition(definition);

        QVERIFY(prepareWithProgress(nullptr, report));
        QVERIFY(report.preparedReport());
        QCOMPARE(report.preparedReport()->pageCount(), 1);
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QProgressDialog*>(widget) && widget->isVisible()));
    }
};

QTEST_MAIN(PreparationProgressTest)
#include "tst_preparation_progress.moc"
