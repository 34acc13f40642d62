// How templates reach the host's datasets during a real preparation, and how script events
// steer what is fetched.
#include "engine_test_support.h"

#include "report/barcode/barcode_kind.h"
#include "report/engine/report.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// Registers a one-record label dataset and a table dataset with the report. The report is declared
// last, so it is destroyed before the datasets it points to.
struct Fixture {
    LabelLikeDataSet label{1};
    SampleTableDataSet table;
    Report report;

    Fixture() {
        // fiyat and mensei are the values later tests read back, and barkod is a 13-digit value
        // the EAN13 barcode can encode.
        label.fields.insert(QStringLiteral("barkod"), QStringLiteral("8690000000005"));
        label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("12.50"));
        label.fields.insert(QStringLiteral("mensei"), QStringLiteral("Yerli"));
        report.dataSets().add(&label.dataSet);
        report.dataSets().add(&table.dataSet);
    }

    // One page holding `objects`, with the label dataset (and optionally Barkod) listed.
    QStringList run(std::vector<ReportObject> objects, bool listBarkod = false,
                    const QString& script = QString()) {
        // Each run builds a fresh one-page definition and replaces the report's current one, so a
        // test can call prepareReport again on the same definition afterwards.
        ReportDefinition d;
        d.dataSets.push_back(
            {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
        if (listBarkod)
            d.dataSets.push_back({QStringLiteral("BarkodDBDataset"), QStringLiteral("Barkod"), {}});
        d.scriptText = script;
        ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
        page.objects = std::move(objects);
        d.pages.push_back(page);
        report.setDefinition(d);
        // A failed preparation returns the marker text, so tests comparing page texts fail visibly
        // instead of reading a missing prepared report.
        if (!report.prepareReport())
            return {QStringLiteral("<cancelled>")};
        return pageTexts(*report.preparedReport(), 0);
    }
};

} // namespace

class TestResolution : public QObject {
    Q_OBJECT

private slots:
    void fieldReferencesInTexts_data();
    void fieldReferencesInTexts();
    void tableDatasetGivesItsOneRowOnce();
    void boundViewsAskTheirDatasetDirectly_data();
    void boundViewsAskTheirDatasetDirectly();
    void unknownDatasetNameWithoutFieldPrintsEmptyQuietly();
    void barcodeBoundByFieldNeverEvaluatesItsExpression();
    void unlistedDatasetInAnExpressionIsReported();
    void hiddenInItsEventMeansNoValueRequest();
    void eventsChangeTheRunsCopyOnly();
    void barTypeIsSetBeforeTheDataIsFetched_data();
    void barTypeIsSetBeforeTheDataIsFetched();
};

void TestResolution::fieldReferencesInTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("printed");

    // requested is the field name the label dataset must log. printed is the expected single text,
    // and empty means no text item at all.
    QTest::newRow("as written") << "[DataEtiket.\"barkod\"]"
                                << "barkod"
                                << "8690000000005";
    // The dataset part matches the listed name or the component name regardless of case.
    QTest::newRow("dataset part in other case") << "[DATAETIKET.\"barkod\"]"
                                                << "barkod"
                                                << "8690000000005";
    QTest::newRow("component name") << "[barkoduserdataset.\"barkod\"]"
                                    << "barkod"
                                    << "8690000000005";
    // The field part is passed to the dataset exactly as written. Barkod and the leading-blank
    // form ask for fields the label does not hold, so they print empty without an error.
    QTest::newRow("field part passed exactly") << "[DataEtiket.\"Barkod\"]"
                                               << "Barkod"
                                               << "";
    QTest::newRow("leading blank in the field") << "[DataEtiket.\" barkod\"]"
                                                << " barkod"
                                                << "";
    QTest::newRow("angle brackets") << "Fiyat: [<DataEtiket.\"fiyat\">] TL"
                                    << "fiyat"
                                    << "Fiyat: 12.50 TL";
}

void TestResolution::fieldReferencesInTexts() {
    QFETCH(QString, text);
    QFETCH(QString, requested);
    QFETCH(QString, printed);
    Fixture f;
    MemoObject m = memo(QStringLiteral("Memo1"), text);
    const QStringList texts = f.run({m});
    QCOMPARE(texts, printed.isEmpty() ? QStringList() : QStringList{printed});
    // Exactly one value request is allowed, so the text is not evaluated twice for one record.
    QCOMPARE(f.label.log, QStringList{"value " + requested});
    QVERIFY2(f.report.errors().empty(), qPrintable(errorTexts(f.report.errors()).join('\n')));
}

void TestResolution::tableDatasetGivesItsOneRowOnce() {
    Fixture f;
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("BarkodDBDataset"), QStringLiteral("Barkod"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 100);
    // The band names the listed dataset Barkod in lower case, so the band resolves its dataset
    // regardless of case. The single table row prints once.
    Band band = dataBand(QStringLiteral("MasterData1"), QStringLiteral("barkod"), 20);
    band.objects.push_back(memo(QStringLiteral("Memo1"), QStringLiteral("[Barkod.\"urunadi\"]")));
    page.bands.push_back(band);
    d.pages.push_back(page);
    f.table.table.close(); // the engine opens it before the run
    f.report.setDefinition(d);
    QVERIFY(f.report.prepareReport());
    QCOMPARE(pageTexts(*f.report.preparedReport(), 0), QStringList{"ssss"});
    // Left open afterwards: the dataset does not close its table.
    QVERIFY(f.table.table.isActive());
}

void TestResolution::boundViewsAskTheirDatasetDirectly_data() {
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("dataSetName");
    QTest::addColumn<QString>("printed");

    QTest::newRow("component name") << "barkodUserDataSet"
                                    << "DataEtiket"
                                    << "12.50";
    QTest::newRow("component name, other case") << "BARKODUSERDATASET"
                                                << ""
                                                << "12.50";
    QTest::newRow("report-side name only") << ""
                                           << "dataetiket"
                                           << "12.50";
    // When neither name resolves, the memo behaves as unbound and its unevaluated text is printed
    // as written.
    QTest::newRow("neither resolves") << "nothing"
                                      << "Sirket"
                                      << "[DataEtiket.\"fiyat\"]";
}

void TestResolution::boundViewsAskTheirDatasetDirectly() {
    QFETCH(QString, dataSet);
    QFETCH(QString, dataSetName);
    QFETCH(QString, printed);
    Fixture f;
    // The text is not evaluated when the binding resolves; when it does not, the memo is not
    // bound and its text is shown as it would be without a dataset list entry.
    MemoObject m = memo(QStringLiteral("Memo3"), QStringLiteral("[DataEtiket.\"fiyat\"]"));
    // With allowExpressions off, a resolved binding is the only way a value can appear, so 12.50
    // proves the field came through the binding.
    m.allowExpressions = false;
    m.binding = DataBinding{dataSet, dataSetName, QStringLiteral("fiyat")};
    QCOMPARE(f.run({m}), QStringList{printed});
}

void TestResolution::unknownDatasetNameWithoutFieldPrintsEmptyQuietly() {
    Fixture f;
    // The binding names a dataset with no field, and the memo text is empty. The run must produce
    // no text, no error and no request to the label dataset.
    MemoObject m = memo(QStringLiteral("Memo1"), QString());
    m.binding.dataSetName = QStringLiteral("Sirket");
    QCOMPARE(f.run({m}), QStringList());
    QVERIFY(f.report.errors().empty());
    QVERIFY(f.label.log.isEmpty());
}

void TestResolution::barcodeBoundByFieldNeverEvaluatesItsExpression() {
    Fixture f;
    // Well inside the paper, quiet zones included.
    BarcodeObject b = barcode(QStringLiteral("BarCode1"), QStringLiteral("bcCodeEAN13"), 40, 20);
    b.binding = DataBinding{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                            QStringLiteral("barkod")};
    // Barkod is not listed and has no such field: evaluating this would be an error.
    b.expression = QStringLiteral("<Barkod.\"Barkod\">");
    b.text = QStringLiteral("12345678");
    f.run({b});
    QVERIFY2(f.report.errors().empty(), qPrintable(errorTexts(f.report.errors()).join('\n')));
    // The only request is for the bound field, so the expression and the literal text are never
    // used.
    QCOMPARE(f.label.log, QStringList{"value barkod"});
    const auto prepared = f.report.preparedReport();
    const auto items = pageItems(*prepared, 0, ItemKind::Barcode);
    QCOMPARE(items.size(), std::size_t(1));
    // The encoded human-readable text is the bound field value, not b.text.
    QCOMPARE(prepared->barcode(items[0].resource).symbol->humanReadable,
             QStringLiteral("8690000000005"));
}

void TestResolution::unlistedDatasetInAnExpressionIsReported() {
    Fixture f;
    // listBarkod is false, so Barkod is not among the report's datasets. The failing bracket
    // prints nothing while a and b remain.
    const QStringList texts =
        f.run({memo(QStringLiteral("Memo2"), QStringLiteral("a[Barkod.\"urunadi\"]b"))});
    QCOMPARE(texts, QStringList{"ab"});
    QCOMPARE(f.report.errors().size(), std::size_t(1));
    // The error names the memo that held the expression.
    QCOMPARE(f.report.errors()[0].source, QStringLiteral("Memo2"));
    QVERIFY2(f.report.errors()[0].message.contains("Barkod"),
             qPrintable(f.report.errors()[0].message));
}

void TestResolution::hiddenInItsEventMeansNoValueRequest() {
    Fixture f;
    // Lower-case yerli fails the event's comparison with 'Yerli', so the badge is hidden before
    // its own text is evaluated. urun_adi is never requested.
    f.label.fields.insert(QStringLiteral("mensei"), QStringLiteral("yerli"));
    MemoObject badge = memo(QStringLiteral("Badge"), QStringLiteral("[DataEtiket.\"urun_adi\"]"));
    badge.onBeforePrint = QStringLiteral("BadgeOnBeforePrint");
    const QString script = QStringLiteral(
        "var e: String;\n"
        "procedure BadgeOnBeforePrint(Sender: TComponent);\n"
        "begin\n  e := <DataEtiket.\"mensei\">;\n  Badge.Visible := e = 'Yerli';\nend;\n"
        "begin\nend.");
    QCOMPARE(f.run({badge}, false, script), QStringList());
    QCOMPARE(f.label.log, QStringList{"value mensei"});
    QVERIFY2(f.report.errors().empty(), qPrintable(errorTexts(f.report.errors()).join('\n')));

    f.label.fields.insert(QStringLiteral("mensei"), QStringLiteral("Yerli"));
    f.label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Elma"));
    f.label.log.clear();
    // prepareReport reuses the definition from the earlier run. Now the comparison passes, the
    // badge is shown, and urun_adi is requested after mensei.
    QVERIFY(f.report.prepareReport());
    QCOMPARE(pageTexts(*f.report.preparedReport(), 0), QStringList{"Elma"});
    QCOMPARE(f.label.log, (QStringList{"value mensei", "value urun_adi"}));
}

void TestResolution::eventsChangeTheRunsCopyOnly() {
    Fixture f;
    MemoObject m = memo(QStringLiteral("Memo1"), QStringLiteral("x"));
    m.onBeforePrint = QStringLiteral("Memo1OnBeforePrint");
    const QString script = QStringLiteral("procedure Memo1OnBeforePrint(Sender: TComponent);\n"
                                          "begin\n  Memo1.Font.Color := clRed;\n"
                                          "  Memo1.Text := 'changed';\nend;\nbegin\nend.");
    QCOMPARE(f.run({m}, false, script), QStringList{"changed"});
    // The script changed the text and colour on the run's working copy. The stored definition
    // keeps its original text and default font colour.
    const auto& kept = std::get<MemoObject>(f.report.definition().pages[0].objects[0]);
    QCOMPARE(kept.text, QStringLiteral("x"));
    QCOMPARE(kept.font.color, Color::windowText());
    const auto prepared = f.report.preparedReport();
    const auto text = pageItems(*prepared, 0, ItemKind::Text).at(0);
    // The change does reach the prepared output, where the text style carries the colour set in
    // the event.
    QCOMPARE(prepared->textStyle(text.style).color, qRgb(255, 0, 0));
}

void TestResolution::barTypeIsSetBeforeTheDataIsFetched_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("kind");

    // The event picks EAN13 for 13 characters and EAN8 for 8. Any other length, such as 12 here,
    // gets EAN128.
    QTest::newRow("13 digits") << "8690000000005"
                               << "bcCodeEAN13";
    QTest::newRow("8 digits") << "12345670"
                              << "bcCodeEAN8";
    QTest::newRow("12 digits") << "869000000000"
                               << "bcCodeEAN128";
}

void TestResolution::barTypeIsSetBeforeTheDataIsFetched() {
    QFETCH(QString, data);
    QFETCH(QString, kind);
    Fixture f;
    f.label.fields.insert(QStringLiteral("barkod"), data);
    // Well inside the paper, quiet zones included.
    BarcodeObject b = barcode(QStringLiteral("BarCode1"), QStringLiteral("bcCodeEAN13"), 40, 20);
    b.binding = DataBinding{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                            QStringLiteral("barkod")};
    b.onBeforePrint = QStringLiteral("BarCode1OnBeforePrint");
    const QString script =
        QStringLiteral("var s: String; i: Integer;\n"
                       "procedure BarCode1OnBeforePrint(Sender: TComponent);\n"
                       "begin\n  s := '';\n  i := Length(<DataEtiket.\"barkod\">);\n"
                       "  if i = 13 then BarCode1.BarType := bcCodeEAN13\n"
                       "  else if i = 8 then BarCode1.BarType := bcCodeEAN8\n"
                       "  else begin\n    s := 'Y.B. ' + IntToStr(i);\n"
                       "    BarCode1.BarType := bcCodeEAN128;\n  end;\nend;\nbegin\nend.");
    f.run({b}, false, script);
    QVERIFY2(f.report.errors().empty(), qPrintable(errorTexts(f.report.errors()).join('\n')));
    const auto prepared = f.report.preparedReport();
    const auto items = pageItems(*prepared, 0, ItemKind::Barcode);
    QCOMPARE(items.size(), std::size_t(1));
    const auto& symbol = *prepared->barcode(items[0].resource).symbol;
    // isValid confirms the bound value was encoded under the chosen kind. The error text is shown
    // if it fails.
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));
    QCOMPARE(QString(barcodeKindInfo(symbol.kind).name), kind);
}

QTEST_MAIN(TestResolution)
#include "tst_resolution.moc"
