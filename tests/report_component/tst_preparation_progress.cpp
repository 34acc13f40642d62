// Preparing a long job through the component: the progress window comes up, its cancel button
// ends the job, and nothing half-made is left behind.
#include "engine_test_support.h"

#include "report/component/preparation_progress.h"
#include "report/engine/report.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace report;
using namespace report::test;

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
