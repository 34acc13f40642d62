// The band walk: dataset events in their order, pages per record, label grids, groups,
// limits, stopping and cancelling.
#include "engine_test_support.h"

#include "report/engine/report.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// Builds a one-page definition on a label page of 89.9 x 200 mm, holding one 40 px data band named
// MasterData1 with a memo that prints DataEtiket's fiyat field. The band's dataset name is a
// parameter and defaults to the registered DataEtiket. Several tests take this definition and then
// change its row count, script or paper height.
ReportDefinition labelBandReport(const QString& bandDataSetName = QStringLiteral("DataEtiket")) {
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 200);
    Band band = dataBand(QStringLiteral("MasterData1"), bandDataSetName, 40);
    band.objects.push_back(memo(QStringLiteral("Price"), QStringLiteral("[DataEtiket.\"fiyat\"]")));
    page.bands.push_back(band);
    d.pages.push_back(page);
    return d;
}

} // namespace

// Each slot prepares a report against a dataset whose callbacks are logged, then checks the order
// of those calls, the page count and the texts drawn.
class TestBandWalk : public QObject {
    Q_OBJECT

private slots:
    void eventOrderOfADataBand_data();
    void eventOrderOfADataBand();
    void objectsOnThePageWalkNothing();
    void pageBoundToADatasetPrintsAPagePerRecord();
    void labelGridOnA4();
    void groupChangeStepsBackForItsFooters();
    void rowLimitEndsTheBand();
    void engineStopKeepsWhatIsPrepared();
    void startAndStopEventsFrameTheRun();
    void cancelLeavesNoPages();
    void progressReturningFalseCancels();
    void bandTooTallForTheRestGoesToANewSheet();
};

// Each row gives the dataset's record count, the exact call log expected and the number of texts
// drawn. A negative count behaves like zero: one first and one eof check, with no value read.
void TestBandWalk::eventOrderOfADataBand_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<int>("labels");

    // Each record costs an eof check, one fiyat read and a next, and a final "eof 3" ends the
    // walk. That gives three reads and three texts for three copies.
    QTest::newRow("three copies") << 3 << QStringList{"first", "eof 0", "value fiyat",
                                                      "next",  "eof 1", "value fiyat",
                                                      "next",  "eof 2", "value fiyat",
                                                      "next",  "eof 3"}
                                  << 3;
    QTest::newRow("no copies") << 0 << QStringList{"first", "eof 0"} << 0;
    QTest::newRow("negative copies") << -5 << QStringList{"first", "eof 0"} << 0;
}

// Compares the whole log, so any extra eof check, read or prior would fail the test. The 200 mm
// page holds every label, so each row expects one page, even the empty ones.
void TestBandWalk::eventOrderOfADataBand() {
    QFETCH(int, copies);
    QFETCH(QStringList, expectedLog);
    QFETCH(int, labels);

    LabelLikeDataSet label(copies);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("12.50"));
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(labelBandReport());
    QVERIFY(report.prepareReport());

    // The log holds each dataset call in the order the walk made it.
    QCOMPARE(label.log, expectedLog);
    const auto prepared = report.preparedReport();
    QCOMPARE(prepared->pageCount(), 1);
    QCOMPARE(pageTexts(*prepared, 0).size(), labels);
    // The failure message joins every error text, so a broken row shows why it broke.
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

// A memo placed on the page rather than in a band is evaluated once against the dataset as it
// stands. No first, next or eof is called, only the single value read.
void TestBandWalk::objectsOnThePageWalkNothing() {
    LabelLikeDataSet label(3);
    label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Elma"));
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    page.objects.push_back(
        memo(QStringLiteral("Name"), QStringLiteral("[DataEtiket.\"urun_adi\"]")));
    d.pages.push_back(page);

    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());

    QCOMPARE(report.preparedReport()->pageCount(), 1);
    QCOMPARE(pageTexts(*report.preparedReport(), 0), QStringList{"Elma"});
    QCOMPARE(label.log, QStringList{"value urun_adi"});
}

// Setting the page's dataSet and dataSetName makes the page itself walk the records: one page per
// record, and the same first/eof/value/next log as a data band.
void TestBandWalk::pageBoundToADatasetPrintsAPagePerRecord() {
    LabelLikeDataSet label(3);
    label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Elma"));
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    page.dataSet = QStringLiteral("barkodUserDataSet");
    page.dataSetName = QStringLiteral("DataEtiket");
    page.objects.push_back(
        memo(QStringLiteral("Name"), QStringLiteral("[DataEtiket.\"urun_adi\"]")));
    d.pages.push_back(page);

    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());

    const auto prepared = report.preparedReport();
    QCOMPARE(prepared->pageCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pageTexts(*prepared, i), QStringList{"Elma"});
    QCOMPARE(label.log,
             (QStringList{"first", "eof 0", "value urun_adi", "next", "eof 1", "value urun_adi",
                          "next", "eof 2", "value urun_adi", "next", "eof 3"}));
}

// The grid has 3 columns and 8 rows of 271/8 mm, so 24 labels fit on a sheet. Thirty labels
// therefore give 24 on the first page and 6 on the second. No paper size is set, and the checks at
// the end expect 210 x 297 mm.
void TestBandWalk::labelGridOnA4() {
    LabelLikeDataSet label(30);
    label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Elma"));
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page;
    page.name = QStringLiteral("Page1"); // A4 portrait
    // The side margins leave 201 mm, which is exactly 3 x 66 mm plus 2 gaps of 1.5 mm. The top and
    // bottom margins leave 271 mm, which is eight rows of 33.875 mm.
    page.leftMargin = page.rightMargin = 4.5;
    page.topMargin = page.bottomMargin = 13;
    const double columnWidthMm = 66;
    const double gapMm = 1.5;
    const double rowMm = 271.0 / 8;
    // Band sizes are in pixels, so the millimetre values are converted with kPxPerMm. The memo
    // sits 5 px right of and 7 px below its cell's corner.
    Band band = dataBand(QStringLiteral("Labels"), QStringLiteral("DataEtiket"), rowMm * kPxPerMm);
    band.columns = 3;
    band.columnWidth = columnWidthMm * kPxPerMm;
    band.columnGap = gapMm * kPxPerMm;
    band.objects.push_back(
        memo(QStringLiteral("Name"), QStringLiteral("[DataEtiket.\"urun_adi\"]"), 5, 7, 150, 20));
    page.bands.push_back(band);
    d.pages.push_back(page);

    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());

    const auto prepared = report.preparedReport();
    QCOMPARE(prepared->pageCount(), 2);
    const auto first = pageItems(*prepared, 0, ItemKind::Text);
    const auto second = pageItems(*prepared, 1, ItemKind::Text);
    QCOMPARE(first.size(), std::size_t(24));
    QCOMPARE(second.size(), std::size_t(6));
    // Labels fill a row across before moving down: column k % 3, row k / 3. For k = 4 that is
    // column 1, row 1, so x = (4.5 + 67.5) mm + 5 px and y = (13 + 33.875) mm + 7 px. The 0.01
    // tolerance absorbs floating-point rounding.
    for (std::size_t k = 0; k < first.size(); ++k) {
        const double x = (4.5 + (k % 3) * (columnWidthMm + gapMm)) * kPxPerMm + 5;
        const double y = (13 + (k / 3) * rowMm) * kPxPerMm + 7;
        QVERIFY2(qAbs(first[k].x - x) < 0.01 && qAbs(first[k].y - y) < 0.01,
                 qPrintable(QStringLiteral("label %1 at %2,%3, expected %4,%5")
                                .arg(k)
                                .arg(first[k].x)
                                .arg(first[k].y)
                                .arg(x)
                                .arg(y)));
    }
    // The second sheet starts again at the top left.
    QCOMPARE_LT(qAbs(second[0].y - ((13 * kPxPerMm) + 7)), 0.01);
    // The sixth label on the second sheet (k = 5) is in column 2, two column strides from the left
    // margin.
    QCOMPARE_LT(qAbs(second[5].x - ((4.5 + 2 * (columnWidthMm + gapMm)) * kPxPerMm + 5)), 0.01);
    // formatOf gives each prepared page's paper size in millimetres.
    QCOMPARE(prepared->formatOf(0).widthMm, 210.0);
    QCOMPARE(prepared->formatOf(1).heightMm, 297.0);
}

void TestBandWalk::groupChangeStepsBackForItsFooters() {
    // Records 0 and 1 are in group A, 2 and 3 in group B; previous-record really steps back,
    // at a change and after the last record alike, so a footer shows its group's last record.
    UserDataSet ds;
    ds.setUserName(QStringLiteral("Items"));
    // All four callbacks share cursor, and the end of data comes once cursor reaches 4.
    int cursor = 0;
    QStringList log;
    // The comma operator logs the call and then moves the cursor, both in one expression.
    ds.onFirst = [&] { log << "first", cursor = 0; };
    ds.onNext = [&] { log << "next", ++cursor; };
    ds.onPrior = [&] { log << "prior", --cursor; };
    ds.onCheckEOF = [&](bool& eof) { eof = cursor >= 4; };
    // grp is A for records 0 and 1 and B for 2 and 3. Any other field, such as name, yields r
    // followed by the cursor.
    ds.onGetValue = [&](const QString& field, QVariant& value) {
        if (field == QLatin1String("grp"))
            value = cursor < 2 ? QStringLiteral("A") : QStringLiteral("B");
        else
            value = QStringLiteral("r%1").arg(cursor);
    };

    ReportDefinition d;
    // An empty first entry leaves the dataset to be found only by its user name, Items.
    d.dataSets.push_back({QString(), QStringLiteral("Items"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 100, 300);
    Band header;
    header.kind = BandKind::GroupHeader;
    header.name = QStringLiteral("GroupHeader1");
    // The header's condition is re-evaluated for each record, and a change in its value closes the
    // open group before the new header prints.
    header.condition = QStringLiteral("Items.\"grp\"");
    header.height = 20;
    header.top = 0;
    header.objects.push_back(memo(QStringLiteral("H"), QStringLiteral("[Items.\"grp\"]")));
    Band data = dataBand(QStringLiteral("MasterData1"), QStringLiteral("Items"), 20);
    data.top = 30;
    data.objects.push_back(memo(QStringLiteral("D"), QStringLiteral("[Items.\"name\"]")));
    Band footer;
    footer.kind = BandKind::GroupFooter;
    footer.name = QStringLiteral("GroupFooter1");
    footer.height = 20;
    footer.top = 60;
    // The footer prints both grp and name, so its text shows which record the cursor was on when
    // the footer was drawn.
    footer.objects.push_back(
        memo(QStringLiteral("F"), QStringLiteral("end [Items.\"grp\"] [Items.\"name\"]")));
    // Stored out of place order: the engine links bands by their place on the design page.
    page.bands = {footer, data, header};
    d.pages.push_back(page);

    Report report;
    report.dataSets().add(&ds);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());

    // Each footer shows its group's last record (r1, r3), not the record that ended the group.
    // This only holds if the walk stepped back before drawing it.
    QCOMPARE(pageTexts(*report.preparedReport(), 0),
             (QStringList{"A", "r0", "r1", "end A r1", "B", "r2", "r3", "end B r3"}));
    // Exactly two steps back are expected: one at the change from A to B and one after the last
    // record.
    QCOMPARE(log.count("prior"), 2);
    const qsizetype prior = log.indexOf("prior");
    // At the first step back, next reaches r2 and reveals the change, prior returns to r1 for the
    // footer, and next goes on to r2.
    QCOMPARE(log.mid(prior - 1, 3), (QStringList{"next", "prior", "next"}));
    // The dataset is left past its end, where the walk found it.
    QCOMPARE(log.mid(log.lastIndexOf("prior") - 1), (QStringList{"next", "prior", "next"}));
}

void TestBandWalk::rowLimitEndsTheBand() {
    LabelLikeDataSet label(5);
    ReportDefinition d = labelBandReport();
    // rowCount 2 caps the band at two of the five records. No fiyat field is set, so the texts are
    // empty and the cap is checked by counting value reads instead.
    d.pages[0].bands[0].rowCount = 2;
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    QCOMPARE(pageTexts(*report.preparedReport(), 0).size(), 0); // empty price texts
    QCOMPARE(label.valueRequests("fiyat"), 2);
}

void TestBandWalk::engineStopKeepsWhatIsPrepared() {
    LabelLikeDataSet label(10);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("1"));
    ReportDefinition d = labelBandReport();
    // n is a script global that counts before-print calls, and Engine.Stop runs on the fourth
    // call.
    d.scriptText = QStringLiteral("var n: Integer;\n"
                                  "procedure MasterData1OnBeforePrint(Sender: TComponent);\n"
                                  "begin\n  n := n + 1;\n  if n = 4 then Engine.Stop;\nend;\n"
                                  "begin\nend.");
    d.pages[0].bands[0].onBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    const auto prepared = report.preparedReport();
    QVERIFY(prepared);
    const qsizetype printed = pageTexts(*prepared, 0).size();
    // The test accepts either 3 or 4 texts, so the band whose handler stopped the engine may or
    // may not print. Fewer than ten reads shows that the walk ended early.
    QVERIFY2(printed >= 3 && printed <= 4, qPrintable(QString::number(printed)));
    QVERIFY(label.valueRequests("fiyat") < 10);
}

void TestBandWalk::startAndStopEventsFrameTheRun() {
    LabelLikeDataSet label(2);
    ReportDefinition d = labelBandReport();
    // Basla and Bitir are bound to the report's start and stop events. ShowMessage output reaches
    // the handler set below, and two records give two band messages between start and stop.
    d.scriptText =
        QStringLiteral("procedure Basla(Sender: TObject);\nbegin\n  ShowMessage('start');\nend;\n"
                       "procedure Bitir(Sender: TObject);\nbegin\n  ShowMessage('stop');\nend;\n"
                       "procedure MasterData1OnBeforePrint(Sender: TObject);\nbegin\n"
                       "  ShowMessage('band');\nend;\nbegin\nend.");
    d.onStartReport = QStringLiteral("Basla");
    d.onStopReport = QStringLiteral("Bitir");
    d.pages[0].bands[0].onBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QStringList shown;
    report.setMessageHandler([&](const QString& text) { shown << text; });
    QVERIFY(report.prepareReport());
    QCOMPARE(shown, (QStringList{"start", "band", "band", "stop"}));

    // A cancelled run never reaches its stop event.
    shown.clear();
    // A progress callback returning false ends the run after the start event has fired, and
    // prepareReport then returns false.
    QVERIFY(!report.prepareReport([](const PrepareProgress&) { return false; }));
    QCOMPARE(shown, QStringList{"start"});
}

void TestBandWalk::cancelLeavesNoPages() {
    LabelLikeDataSet label(1000);
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(labelBandReport());
    // This first, uncancelled run proves the report prepares, so the later failure can only come
    // from the cancel.
    QVERIFY(report.prepareReport());
    QVERIFY(report.preparedReport());

    // The host cancels from inside the run, as a cancel button in a progress window would.
    label.dataSet.onNext = [&] {
        if (++label.cursor == 100)
            report.cancelPreparation();
    };
    // A cancelled run returns false and leaves no prepared report, although the earlier run had
    // produced one.
    QVERIFY(!report.prepareReport());
    QVERIFY(!report.preparedReport());
    // Cancelling at record 100 may not stop the walk on that very record, hence the check is at
    // least 100. Staying under 1000 shows the walk stopped short of the end.
    QVERIFY(label.cursor >= 100 && label.cursor < 1000);
}

void TestBandWalk::progressReturningFalseCancels() {
    LabelLikeDataSet label(10);
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(labelBandReport());
    int calls = 0;
    // The progress callback is called once before any record moves, and returning false there
    // stops the run before any next.
    QVERIFY(!report.prepareReport([&](const PrepareProgress&) {
        ++calls;
        return false;
    }));
    QCOMPARE(calls, 1);
    QVERIFY(!report.preparedReport());
    QVERIFY(!label.log.contains("next"));
}

void TestBandWalk::bandTooTallForTheRestGoesToANewSheet() {
    LabelLikeDataSet label(5);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("1"));
    ReportDefinition d = labelBandReport();
    // With 100 mm paper and bands 40 mm tall, two labels fit per page, so five labels give 2, 2
    // and 1 over three pages.
    d.pages[0].paperHeight = 100;
    d.pages[0].bands[0].height = 40 * kPxPerMm; // two fit on a 100 mm page
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    const auto prepared = report.preparedReport();
    QCOMPARE(prepared->pageCount(), 3);
    QCOMPARE(pageTexts(*prepared, 0).size(), 2);
    QCOMPARE(pageTexts(*prepared, 2).size(), 1);
}

QTEST_MAIN(TestBandWalk)
#include "tst_band_walk.moc"
