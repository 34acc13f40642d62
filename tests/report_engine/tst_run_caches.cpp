// A run compiles each object's texts once and looks event procedures, object names, constants,
// variables and datasets up once: what a label prints must still follow every change a script
// makes between labels, and errors must read as they did when every label parsed its texts anew.
#include "engine_test_support.h"

#include "report/engine/report.h"
#include "report/script/script.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// One data band of `DataEtiket` labels holding `objects`, tall enough for every label on one
// page; `script` is the template's script.
ReportDefinition labels(std::vector<ReportObject> objects, const QString& script = {}) {
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 200);
    Band band = dataBand(QStringLiteral("MasterData1"), QStringLiteral("DataEtiket"), 30);
    band.objects = std::move(objects);
    page.bands.push_back(band);
    d.pages.push_back(page);
    d.scriptText = script;
    return d;
}

QStringList preparedTexts(Report& report, const ReportDefinition& d) {
    report.setDefinition(d);
    if (!report.prepareReport() || !report.preparedReport())
        return {QStringLiteral("(not prepared)")};
    return pageTexts(*report.preparedReport(), 0);
}

} // namespace

class TestRunCaches : public QObject {
    Q_OBJECT

private slots:
    void textsChangedByEventsBetweenLabels();
    void sameExpressionInTwoObjects();
    void expressionThatDoesNotCompile();
    void eventNamesChangedByEvents();
    void namesInAnyLetterCase();
    void formatsChangedByEvents();
    void bindingsFollowScriptsAndTheHost();
};

void TestRunCaches::textsChangedByEventsBetweenLabels() {
    LabelLikeDataSet label(5);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("5"));
    MemoObject price = memo(QStringLiteral("Price"), QStringLiteral("[DataEtiket.\"fiyat\"] TL"));
    price.onBeforePrint = QStringLiteral("PriceOnBeforePrint");
    const QString script = QStringLiteral("var n: Integer;\n"
                                          "procedure PriceOnBeforePrint(Sender: TObject);\n"
                                          "begin\n"
                                          "  n := n + 1;\n"
                                          "  if n = 2 then Price.Text := 'İkinci [n]';\n"
                                          "  if n = 3 then Price.ExpressionDelimiters := '<,>';\n"
                                          "  if n = 4 then Price.Text := 'Dört <n * 2> [n]';\n"
                                          "  if n = 5 then Price.AllowExpressions := False;\n"
                                          "end;\n"
                                          "begin\nend.");
    Report report;
    report.dataSets().add(&label.dataSet);
    QCOMPARE(preparedTexts(report, labels({price}, script)),
             (QStringList{"5 TL", "İkinci 2", "İkinci [n]", "Dört 8 [n]", "Dört <n * 2> [n]"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));

    // The next run starts from the template again, not from what the last one compiled.
    QCOMPARE(preparedTexts(report, labels({price}, script)).first(), QStringLiteral("5 TL"));
}

void TestRunCaches::sameExpressionInTwoObjects() {
    // Every record has its own price: nothing of a record's answer may stay for the next.
    LabelLikeDataSet label(3);
    label.dataSet.onGetValue = [&](const QString& field, QVariant& value) {
        value = field == QStringLiteral("fiyat") ? QString::number((label.cursor + 1) * 1000)
                                                 : QString();
    };
    const QString expression = QStringLiteral("[DataEtiket.\"fiyat\"]");
    MemoObject plain = memo(QStringLiteral("Plain"), expression);
    MemoObject formatted = memo(QStringLiteral("Formatted"), expression, 0, 0);
    formatted.displayFormat.kind = DisplayFormatKind::Numeric;
    formatted.displayFormat.formatStr = QStringLiteral("%2.2n");
    Report report;
    report.setFormatSettings(FormatSettings::fromLocale(QLocale(QStringLiteral("tr_TR"))));
    report.dataSets().add(&label.dataSet);
    QCOMPARE(preparedTexts(report, labels({plain, formatted})),
             (QStringList{"1000", "1.000,00", "2000", "2.000,00", "3000", "3.000,00"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

void TestRunCaches::expressionThatDoesNotCompile() {
    LabelLikeDataSet label(3);
    MemoObject broken = memo(QStringLiteral("Broken"), QStringLiteral("a[1 +]b[2]c"));
    broken.onBeforePrint = QStringLiteral("BrokenOnBeforePrint");
    // The third label's text is mended by the script: it prints in full, and nothing more is
    // reported for it.
    const QString script = QStringLiteral("var n: Integer;\n"
                                          "procedure BrokenOnBeforePrint(Sender: TObject);\n"
                                          "begin\n"
                                          "  n := n + 1;\n"
                                          "  if n = 3 then Broken.Text := 'a[1 + 1]b[2]c';\n"
                                          "end;\n"
                                          "begin\nend.");
    Report report;
    report.dataSets().add(&label.dataSet);
    QCOMPARE(preparedTexts(report, labels({broken}, script)),
             (QStringList{"ab2c", "ab2c", "a2b2c"}));

    // Reported once, in the words of the script's own compiler.
    ScriptError syntax;
    QVERIFY(!Script().compileExpression(QStringLiteral("1 +"), &syntax).isValid());
    QCOMPARE(report.errors().size(), std::size_t(1));
    const EngineError& error = report.errors().front();
    QCOMPARE(error.severity, EngineError::Severity::Error);
    QCOMPARE(error.source, QStringLiteral("Broken"));
    QCOMPARE(error.message, syntax.text());

    // A template that tolerates expression errors prints the same, silently.
    ReportDefinition tolerant = labels({broken}, script);
    tolerant.engine.ignoreExpressionErrors = true;
    report.clearErrors();
    QCOMPARE(preparedTexts(report, tolerant), (QStringList{"ab2c", "ab2c", "a2b2c"}));
    QVERIFY(report.errors().empty());
}

void TestRunCaches::eventNamesChangedByEvents() {
    LabelLikeDataSet label(4);
    MemoObject price = memo(QStringLiteral("Price"), QStringLiteral("x"));
    price.onBeforePrint = QStringLiteral("First");
    // The second procedure hands over to one the script lacks, which runs nothing; the script
    // then gives the event back from the band's event.
    const QString script = QStringLiteral("var n: Integer;\n"
                                          "procedure First(Sender: TObject);\n"
                                          "begin\n"
                                          "  ShowMessage('first');\n"
                                          "  Price.OnBeforePrint := 'second';\n"
                                          "end;\n"
                                          "procedure Second(Sender: TObject);\n"
                                          "begin\n"
                                          "  ShowMessage('second');\n"
                                          "  Price.OnBeforePrint := 'Missing';\n"
                                          "end;\n"
                                          "procedure BandEvent(Sender: TObject);\n"
                                          "begin\n"
                                          "  n := n + 1;\n"
                                          "  if n = 4 then Price.OnBeforePrint := 'FIRST';\n"
                                          "end;\n"
                                          "begin\nend.");
    ReportDefinition d = labels({price}, script);
    d.pages[0].bands[0].onBeforePrint = QStringLiteral("BandEvent");
    Report report;
    report.dataSets().add(&label.dataSet);
    QStringList shown;
    report.setMessageHandler([&](const QString& text) { shown << text; });
    QCOMPARE(preparedTexts(report, d).size(), 4);
    QCOMPARE(shown, (QStringList{"first", "second", "first"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

void TestRunCaches::namesInAnyLetterCase() {
    // Objects, variables, constants and datasets are found whatever letter case a script or a
    // text writes them in, each time it writes them.
    LabelLikeDataSet label(3);
    label.dataSet.onGetValue = [&](const QString& field, QVariant& value) {
        value = field == QStringLiteral("fiyat") ? QString::number(label.cursor + 1) : QString();
    };
    MemoObject price = memo(QStringLiteral("Price"),
                            QStringLiteral("[DataEtiket.\"fiyat\"]/[dataetiket.\"fiyat\"]/"
                                           "[sayac]/[SAYAC]/[clRed]/[CLRED]/[price.Left]"));
    price.onBeforePrint = QStringLiteral("PriceOnBeforePrint");
    ReportDefinition d =
        labels({price}, QStringLiteral("procedure PriceOnBeforePrint(Sender: "
                                       "TObject);\n"
                                       "begin\n"
                                       "  Sayac := StrToInt(<DATAETIKET.\"fiyat\">) * 10;\n"
                                       "  PRICE.Left := Sayac;\n"
                                       "end;\n"
                                       "begin\nend."));
    d.variables.push_back(Variable{QStringLiteral("Sayac"), QStringLiteral("0"), {}, {}});
    Report report;
    report.dataSets().add(&label.dataSet);
    QCOMPARE(preparedTexts(report, d),
             (QStringList{"1/1/10/10/255/255/10", "2/2/20/20/255/255/20", "3/3/30/30/255/255/30"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

void TestRunCaches::formatsChangedByEvents() {
    // The same value on every label, shown through a format the script changes.
    LabelLikeDataSet label(4);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("1234.5"));
    MemoObject price = memo(QStringLiteral("Price"), QString());
    price.binding = DataBinding{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                                QStringLiteral("fiyat")};
    price.displayFormat.kind = DisplayFormatKind::Numeric;
    price.displayFormat.formatStr = QStringLiteral("%2.2n");
    price.onBeforePrint = QStringLiteral("PriceOnBeforePrint");
    MemoObject total = memo(QStringLiteral("Total"), QStringLiteral("[DataEtiket.\"fiyat\"]"));
    total.displayFormat = price.displayFormat;
    const QString script =
        QStringLiteral("var n: Integer;\n"
                       "procedure PriceOnBeforePrint(Sender: TObject);\n"
                       "begin\n"
                       "  n := n + 1;\n"
                       "  if n = 2 then Price.DisplayFormat.FormatStr := '%2.0n';\n"
                       "  if n = 3 then Price.DisplayFormat.DecimalSeparator := '*';\n"
                       "  if n = 3 then Price.DisplayFormat.FormatStr := '%2.1n';\n"
                       "  if n = 4 then Total.DisplayFormat.Kind := fkText;\n"
                       "end;\n"
                       "begin\nend.");
    Report report;
    report.setFormatSettings(FormatSettings::fromLocale(QLocale(QStringLiteral("tr_TR"))));
    report.dataSets().add(&label.dataSet);
    QCOMPARE(preparedTexts(report, labels({price, total}, script)),
             (QStringList{"1.234,50", "1.234,50", "1.235", "1.234,50", "1.234*5", "1.234,50",
                          "1.234*5", "1234.5"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

void TestRunCaches::bindingsFollowScriptsAndTheHost() {
    LabelLikeDataSet label(4);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("etiket"));
    LabelLikeDataSet other(10);
    other.dataSet.setComponentName(QStringLiteral("digerDataSet"));
    other.dataSet.setUserName(QStringLiteral("Diger"));
    other.fields.insert(QStringLiteral("fiyat"), QStringLiteral("diğer"));
    other.fields.insert(QStringLiteral("birim"), QStringLiteral("adet"));

    // Bound to a dataset the host offers only from the second label on; the script then turns
    // the object to another field, and back to the label's dataset.
    MemoObject price = memo(QStringLiteral("Price"), QStringLiteral("yok"));
    price.binding = DataBinding{QStringLiteral("digerDataSet"), QString(), QStringLiteral("fiyat")};
    price.onBeforePrint = QStringLiteral("PriceOnBeforePrint");
    const QString script = QStringLiteral("var n: Integer;\n"
                                          "procedure PriceOnBeforePrint(Sender: TObject);\n"
                                          "begin\n"
                                          "  n := n + 1;\n"
                                          "  if n = 3 then Price.DataField := 'birim';\n"
                                          "  if n = 4 then Price.DataSet := 'barkodUserDataSet';\n"
                                          "  if n = 4 then Price.DataField := 'fiyat';\n"
                                          "end;\n"
                                          "begin\nend.");
    Report report;
    report.dataSets().add(&label.dataSet);
    label.dataSet.onNext = [&] {
        ++label.cursor;
        report.dataSets().add(&other.dataSet);
    };
    QCOMPARE(preparedTexts(report, labels({price}, script)),
             (QStringList{"yok", "diğer", "adet", "etiket"}));
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    report.dataSets().remove(&other.dataSet);
}

QTEST_MAIN(TestRunCaches)
#include "tst_run_caches.moc"
