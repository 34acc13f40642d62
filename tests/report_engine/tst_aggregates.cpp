// SUM, COUNT, AVG, MIN and MAX over a data band: per group, per report, running totals, hidden
// records, and beside the language's two-argument Min and Max.
#include "engine_test_support.h"

#include "report/engine/report.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// Rows: group, quantity (texts, as the label dataset gives them), name.
struct Sales {
    Sales() {
        table.addField({QStringLiteral("grp"), FieldType::String});
        table.addField({QStringLiteral("qty"), FieldType::String});
        table.addField({QStringLiteral("name"), FieldType::String});
        table.appendRow({"A", "1,5", "elma"});
        table.appendRow({"A", "2", "armut"});
        table.appendRow({"B", "4", "ayva"});
        table.appendRow({"B", "", "kiraz"}); // an empty text is no number
        table.open();
        dataSet.setUserName(QStringLiteral("T"));
    }
    MemoryTable table;
    TableDataSet dataSet{&table};
};

Band band(BandKind kind, const QString& name, double top, const QString& text) {
    Band b;
    b.kind = kind;
    b.name = name;
    b.top = top;
    b.height = 20;
    b.objects.push_back(memo(name + QStringLiteral("Memo"), text, 0, 0, 600, 20));
    return b;
}

ReportDefinition salesReport(const QString& dataText, const QString& groupFooterText,
                             const QString& summaryText) {
    ReportDefinition d;
    d.dataSets.push_back({QString(), QStringLiteral("T"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 180, 280);
    Band header = band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 0, QString());
    header.objects.clear();
    header.condition = QStringLiteral("T.\"grp\"");
    Band data = dataBand(QStringLiteral("MasterData1"), QStringLiteral("T"), 20);
    data.top = 30;
    data.objects.push_back(memo(QStringLiteral("D"), dataText, 0, 0, 600, 20));
    page.bands = {header, data,
                  band(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 60, groupFooterText),
                  band(BandKind::ReportSummary, QStringLiteral("Summary"), 90, summaryText)};
    d.pages.push_back(page);
    return d;
}

QStringList prepared(const ReportDefinition& d, EngineErrors* errors = nullptr) {
    Sales sales;
    Report report;
    // Quantities are written with a decimal comma.
    report.setFormatSettings(
        FormatSettings::fromLocale(QLocale(QLocale::Turkish, QLocale::Turkey)));
    report.dataSets().add(&sales.dataSet);
    report.setDefinition(d);
    if (!report.prepareReport())
        return {QStringLiteral("cancelled")};
    if (errors)
        *errors = report.errors();
    else if (!report.errors().empty())
        return errorTexts(report.errors());
    return pageTexts(*report.preparedReport(), 0);
}

} // namespace

class TestAggregates : public QObject {
    Q_OBJECT

private slots:
    void perGroupAndPerReport();
    void runningTotalAndHiddenRecords();
    void twoArgumentMinMaxStayTheLanguages();
};

void TestAggregates::perGroupAndPerReport() {
    const auto texts = prepared(salesReport(
        QStringLiteral("[T.\"name\"]"), QStringLiteral("= [SUM(<T.\"qty\">)]"),
        QStringLiteral("[SUM(<T.\"qty\">, MasterData1)] [COUNT(MasterData1)] "
                       "[AVG(<T.\"qty\">, MasterData1)] [MIN(<T.\"name\">, MasterData1)] "
                       "[max(T.\"name\", MasterData1)] [FormatFloat('0.00', Sum(<T.\"qty\">))]")));
    // Group B's empty quantity cannot be added: it is listed and left out.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains("Could not convert"), qPrintable(texts.join('|')));

    EngineErrors errors;
    ReportDefinition d = salesReport(
        QStringLiteral("[T.\"name\"]"), QStringLiteral("= [SUM(<T.\"qty\">)]"),
        QStringLiteral("[SUM(<T.\"qty\">, MasterData1)] [COUNT(MasterData1)] "
                       "[AVG(<T.\"qty\">, MasterData1)] [MIN(<T.\"name\">, MasterData1)] "
                       "[max(T.\"name\", MasterData1)] [FormatFloat('0.00', Sum(<T.\"qty\">))]"));
    d.engine.ignoreExpressionErrors = true;
    QCOMPARE(prepared(d, &errors), (QStringList{"elma", "armut", "= 3,5", "ayva", "kiraz", "= 4",
                                                "7,5 4 2,5 armut kiraz 7,50"}));
    QVERIFY(errors.empty());
}

void TestAggregates::runningTotalAndHiddenRecords() {
    ReportDefinition d = salesReport(QStringLiteral("[T.\"name\"] [COUNT(MasterData1, 2)]"),
                                     QStringLiteral("[COUNT(MasterData1)]/[COUNT(MasterData1, 1)]"),
                                     QStringLiteral("[COUNT(MasterData1, 3)]"));
    // The third record is hidden by its band's event.
    d.scriptText = QStringLiteral("procedure Hide(Sender: TComponent);\nbegin\n"
                                  "  MasterData1.Visible := Line# <> 3;\nend;\nbegin\nend.");
    d.pages[0].bands[1].onBeforePrint = QStringLiteral("Hide");
    QCOMPARE(prepared(d), (QStringList{"elma 1", "armut 2", "2/2", "kiraz 3", "1/2", "4"}));
}

void TestAggregates::twoArgumentMinMaxStayTheLanguages() {
    QCOMPARE(prepared(salesReport(QStringLiteral("[Min(3, 2)][MAX(1, 5)]"), QString(), QString())),
             (QStringList{"25", "25", "25", "25"}));
}

QTEST_MAIN(TestAggregates)
#include "tst_aggregates.moc"
