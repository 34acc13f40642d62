// Page and line numbers, the page count of a second pass, and the engine options a template
// stores (null conversion, the two tolerances, double pass, empty reports), through loading
// and preparing.
#include "engine_test_support.h"

#include "report/engine/report.h"
#include "report/io/template_writer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// Lists the host component barkodUserDataSet under the report-side name DataEtiket, with an empty
// field list. Both pagePerRecord and bandReport start from this, so every test using them needs a
// LabelLikeDataSet registered on the report.
ReportDefinition withLabelDataSet() {
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    return d;
}

// A page walked by DataEtiket, one sheet per record, holding one text.
ReportDefinition pagePerRecord(const QString& text) {
    ReportDefinition d = withLabelDataSet();
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    page.dataSet = QStringLiteral("barkodUserDataSet");
    page.dataSetName = QStringLiteral("DataEtiket");
    page.objects.push_back(memo(QStringLiteral("Footer"), text, 0, 0, 300, 20));
    d.pages.push_back(page);
    return d;
}

// One data band over DataEtiket on a page tall enough for every record.
ReportDefinition bandReport(const QString& text, const QString& script = QString()) {
    ReportDefinition d = withLabelDataSet();
    d.scriptText = script;
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 200);
    Band band = dataBand(QStringLiteral("MasterData1"), QStringLiteral("DataEtiket"), 40);
    band.objects.push_back(memo(QStringLiteral("Memo1"), text, 0, 0, 300, 20));
    page.bands.push_back(band);
    d.pages.push_back(page);
    return d;
}

// Joins pageTexts of every page in page order, so a comparison spans page breaks. A prepared
// report with no pages gives an empty list.
QStringList allTexts(const PreparedReport& prepared) {
    QStringList texts;
    for (int i = 0; i < prepared.pageCount(); ++i)
        texts += pageTexts(prepared, i);
    return texts;
}

// Serialises the definition with writeTemplate into the temporary directory, so tests go through a
// real save and load. It returns an empty string if the file cannot be opened or written, and
// callers check for that before loading. The file goes away with the QTemporaryDir.
QString savedTemplate(const QTemporaryDir& dir, const QString& name,
                      const ReportDefinition& definition) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(definition)) < 0)
        return QString();
    return path;
}

} // namespace

class TestPageTotalsAndOptions : public QObject {
    Q_OBJECT

private slots:
    void pageOfTotalPages_data();
    void pageOfTotalPages();
    void numbersInTextsAndScripts_data();
    void numbersInTextsAndScripts();
    void firstPassPreparesTheSecond();
    void dialogsAreAnsweredOnceForTwoPasses();
    void scriptMovesTheCursor();
    void engineOptions_data();
    void engineOptions();
    void nullConversion_data();
    void nullConversion();
    void everyLoadResetsTheOptions();
};

// Both rows expect the same output. A text with TotalPages# must get its second pass whether or
// not the template asks for one.
void TestPageTotalsAndOptions::pageOfTotalPages_data() {
    QTest::addColumn<bool>("doublePass");
    QTest::newRow("double pass asked for") << true;
    QTest::newRow("double pass not asked for") << false;
}

// The engine takes the second pass by itself for a text that needs the page count.
void TestPageTotalsAndOptions::pageOfTotalPages() {
    QFETCH(bool, doublePass);
    // Three records on a one-record-per-page layout give three pages, so each text reads n / 3.
    LabelLikeDataSet label(3);
    ReportDefinition d = pagePerRecord(QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
    d.engine.doublePass = doublePass;
    QTemporaryDir dir;
    const QString path = savedTemplate(dir, QStringLiteral("sayfa.fr3"), d);
    QVERIFY(!path.isEmpty());

    Report report;
    report.dataSets().add(&label.dataSet);
    QVERIFY(report.loadFromFile(path));
    // Checks that the doublePass flag survives writeTemplate followed by loadFromFile before
    // preparing.
    QCOMPARE(report.definition().engine.doublePass, doublePass);
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    QCOMPARE(allTexts(*report.preparedReport()),
             (QStringList{"Sayfa 1 / 3", "Sayfa 2 / 3", "Sayfa 3 / 3"}));
}

void TestPageTotalsAndOptions::numbersInTextsAndScripts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // The page is 200 tall and each band is 40, so all three records fit on page 1. Line# counts 1
    // to 3 while Page and TotalPages stay 1.
    QTest::newRow("Line#") << "[Line#]" << QStringList{"1", "2", "3"};
    QTest::newRow("Line, Page, TotalPages")
        << "[Line]/[Page]/[TotalPages]" << QStringList{"1/1/1", "2/1/1", "3/1/1"};
    // Angle brackets outside square brackets are printed literally. Inside square brackets they
    // are evaluated, so <Line#> gives the line number.
    QTest::newRow("angle brackets")
        << "<Page#>-[<Line#>]" << QStringList{"<Page#>-1", "<Page#>-2", "<Page#>-3"};
    // With no double pass the single pass is the final one, so FinalPass prints True on every
    // line.
    QTest::newRow("Engine values") << "[Engine.PageNo] [Engine.TotalPages] [Engine.FinalPass]"
                                   << QStringList{"1 1 True", "1 1 True", "1 1 True"};
    // The # suffixed names take part in arithmetic. For the second line, 2 * 10 + 1 = 21.
    QTest::newRow("sums with the numbers")
        << "[Line# * 10 + TotalPages#]" << QStringList{"11", "21", "31"};
    // After a string literal, # is read as a character code joined to the strings around it, not
    // as the Line#-style suffix.
    QTest::newRow("a character code still follows a string")
        << "['a'#66 + 'c']" << QStringList{"aBc", "aBc", "aBc"};
}

void TestPageTotalsAndOptions::numbersInTextsAndScripts() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    LabelLikeDataSet label(3);
    Report report;
    report.dataSets().add(&label.dataSet);
    // setDefinition is used instead of a template file, so the bracket texts reach the engine
    // without a save and load.
    report.setDefinition(bandReport(text));
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    QCOMPARE(allTexts(*report.preparedReport()), expected);
}

// The script's globals and the working copy live through both passes: a first pass that
// counts lets the second print the count. Without double pass there is one, final, pass.
void TestPageTotalsAndOptions::firstPassPreparesTheSecond() {
    // Start runs once per page, and each pass prepares one page, so passes counts the passes.
    // Count adds to n only while FinalPass is false.
    const QString script = QStringLiteral("var n, passes: Integer;\n"
                                          "procedure Count(Sender: TComponent);\n"
                                          "begin\n  if not Engine.FinalPass then n := n + 1;\n"
                                          "end;\n"
                                          "procedure Start(Sender: TComponent);\n"
                                          "begin\n  passes := passes + 1;\nend;\n"
                                          "begin\nend.");
    // With double pass, the first pass counts three records (n = 3). The final pass adds nothing
    // to n and prints passes = 2. Without it, the only pass is final, so n stays 0 and passes is
    // 1.
    for (const bool doublePass : {true, false}) {
        LabelLikeDataSet label(3);
        ReportDefinition d = bandReport(QStringLiteral("[n] of [passes]"), script);
        // Count is hooked on the band and Start on the page, so Start has already run when the
        // band text is evaluated.
        d.pages[0].bands[0].onBeforePrint = QStringLiteral("Count");
        d.pages[0].onBeforePrint = QStringLiteral("Start");
        d.engine.doublePass = doublePass;
        Report report;
        report.dataSets().add(&label.dataSet);
        report.setDefinition(d);
        QVERIFY(report.prepareReport());
        QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
        const auto texts = allTexts(*report.preparedReport());
        const QStringList expected = doublePass ? QStringList{"3 of 2", "3 of 2", "3 of 2"}
                                                : QStringList{"0 of 1", "0 of 1", "0 of 1"};
        QCOMPARE(texts, expected);
    }
}

// The second pass prints with what the user answered before the first; nobody is asked twice.
void TestPageTotalsAndOptions::dialogsAreAnsweredOnceForTwoPasses() {
    LabelLikeDataSet label(2);
    // TotalPages# forces a second pass, so this checks that the dialog answer is kept for that
    // pass rather than asked for again.
    ReportDefinition d = pagePerRecord(QStringLiteral("[Edit1.Text] [Page#]/[TotalPages#]"));
    DialogPage dialog;
    dialog.name = QStringLiteral("DialogPage1");
    DialogControl edit;
    edit.kind = DialogControlKind::Edit;
    edit.name = QStringLiteral("Edit1");
    dialog.controls.push_back(edit);
    d.dialogPages.push_back(dialog);
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    int shown = 0;
    // The presenter fills Edit1 and confirms, and shown counts how often the engine shows the
    // dialog.
    report.setDialogPresenter([&](DialogSession& session) {
        ++shown;
        session.page().controls.at(0).text = QStringLiteral("Raf");
        return ModalResult::Ok;
    });
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    // One showing covers both passes: with two records the pages read Raf 1/2 and Raf 2/2.
    QCOMPARE(shown, 1);
    QCOMPARE(allTexts(*report.preparedReport()), (QStringList{"Raf 1/2", "Raf 2/2"}));

    // A cancelled dialog makes prepareReport return false and leaves no prepared report, not even
    // the earlier one. shown moving to 2 shows the dialog was offered again for the new
    // preparation.
    report.setDialogPresenter([&](DialogSession&) {
        ++shown;
        return ModalResult::Cancel;
    });
    QVERIFY(!report.prepareReport());
    QCOMPARE(shown, 2);
    QVERIFY(!report.preparedReport());
}

void TestPageTotalsAndOptions::scriptMovesTheCursor() {
    LabelLikeDataSet label(2);
    // Bands are 40 tall. The first record prints at CurY 0. Before the second band prints, Gap
    // adds 10 to the cursor, so that band starts at 40 + 10 = 50 and its memo prints 50.
    ReportDefinition d =
        bandReport(QStringLiteral("[Engine.CurY]"),
                   QStringLiteral("procedure Gap(Sender: TComponent);\nbegin\n"
                                  "  if Line# = 2 then Engine.CurY := Engine.CurY + 10;\nend;\n"
                                  "begin\nend."));
    d.pages[0].bands[0].onBeforePrint = QStringLiteral("Gap");
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    const auto prepared = report.preparedReport();
    QCOMPARE(pageTexts(*prepared, 0), (QStringList{"0", "50"}));
    const auto items = pageItems(*prepared, 0, ItemKind::Text);
    QCOMPARE(items.size(), std::size_t(2));
    // The item positions must agree with the printed CurY values, 50 - 0.
    QCOMPARE(items[1].y - items[0].y, 50.0f);
}

void TestPageTotalsAndOptions::engineOptions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreDivisionByZero");
    QTest::addColumn<bool>("ignoreExpressionErrors");
    QTest::addColumn<QString>("printed");
    // An empty error means no error may be recorded. Otherwise the joined error texts must contain
    // it.
    QTest::addColumn<QString>("error");
    // A failing bracket prints nothing while the text around it stays, giving ab.
    QTest::newRow("div by zero reported") << "a[1 div 0]b" << false << false << "ab"
                                          << "Division by zero";
    QTest::newRow("div by zero gives 0") << "a[1 div 0]b" << true << false << "a0b"
                                         << "";
    // With ignoreDivisionByZero the division yields 0, and the rest of the expression still runs:
    // 0 + 1 = 1.
    QTest::newRow("/ by zero gives 0") << "[10 / (2 - 2) + 1]" << true << false << "1"
                                       << "";
    QTest::newRow("mod by zero gives 0") << "[7 mod 0]" << true << false << "0"
                                         << "";
    // ignoreExpressionErrors alone also silences a division by zero, but the bracket then prints
    // empty rather than 0.
    QTest::newRow("division by zero is an expression error too")
        << "a[1 div 0]b" << false << true << "ab"
        << "";
    QTest::newRow("unknown identifier reported") << "a[Nope]b" << false << false << "ab"
                                                 << "Unknown identifier 'Nope'";
    // ignoreDivisionByZero does not turn other failures into 0. The unknown identifier still
    // prints empty and is silenced only by ignoreExpressionErrors.
    QTest::newRow("unknown identifier tolerated") << "a[Nope]b" << true << true << "ab"
                                                  << "";
    QTest::newRow("syntax error tolerated") << "a[1 +]b" << false << true << "ab"
                                            << "";
}

void TestPageTotalsAndOptions::engineOptions() {
    QFETCH(QString, text);
    QFETCH(bool, ignoreDivisionByZero);
    QFETCH(bool, ignoreExpressionErrors);
    QFETCH(QString, printed);
    QFETCH(QString, error);
    LabelLikeDataSet label(1);
    ReportDefinition d = bandReport(text);
    d.engine.ignoreDivisionByZero = ignoreDivisionByZero;
    d.engine.ignoreExpressionErrors = ignoreExpressionErrors;
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    // prepareReport succeeds even when expression errors are recorded. Errors are collected on the
    // report rather than failing the run.
    QVERIFY(report.prepareReport());
    QCOMPARE(allTexts(*report.preparedReport()), QStringList{printed});
    const QString errors = errorTexts(report.errors()).join('\n');
    if (error.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(error), qPrintable(errors));
}

void TestPageTotalsAndOptions::nullConversion_data() {
    QTest::addColumn<bool>("convertNulls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    // Converted, a null integer reads as 0, so adding 1 gives 1.
    QTest::newRow("number, converted") << true << "[T.\"qty\"]|[T.\"qty\" + 1]"
                                       << "0|1";
    // Kept null, the number prints as nothing and VarIsNull reports True.
    QTest::newRow("number, kept null") << false << "[T.\"qty\"]|[VarIsNull(<T.\"qty\">)]"
                                       << "|True";
    // A converted null string prints empty but is no longer null. Both the angle-bracket and bare
    // field forms are accepted inside a function call.
    QTest::newRow("text, converted") << true << "<[T.\"name\"]>[VarIsNull(T.\"name\")]"
                                     << "<>False";
    QTest::newRow("number, converted, not null") << true << "[VarIsNull(<T.\"qty\">)]"
                                                 << "False";
    QTest::newRow("boolean, converted") << true << "[T.\"ok\"]"
                                        << "False";
    QTest::newRow("date, converted, prints nothing") << true << "<[T.\"day\"]>"
                                                     << "<>";
}

void TestPageTotalsAndOptions::nullConversion() {
    QFETCH(bool, convertNulls);
    QFETCH(QString, text);
    QFETCH(QString, printed);
    // appendRow with no values makes a single row whose four fields are all null. Each field type
    // is there to show how the conversion treats it.
    MemoryTable table({{QStringLiteral("qty"), FieldType::Integer},
                       {QStringLiteral("name"), FieldType::String},
                       {QStringLiteral("ok"), FieldType::Boolean},
                       {QStringLiteral("day"), FieldType::DateTime}});
    table.appendRow({});
    table.open();
    TableDataSet dataSet(&table);
    dataSet.setUserName(QStringLiteral("T"));
    ReportDefinition d;
    // The dataset entry has only the report-side name T, with no component name, and the host
    // dataset is found through setUserName.
    d.dataSets.push_back({QString(), QStringLiteral("T"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    page.objects.push_back(memo(QStringLiteral("Memo1"), text, 0, 0, 300, 20));
    d.pages.push_back(page);
    d.engine.convertNulls = convertNulls;
    Report report;
    report.dataSets().add(&dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
    QCOMPARE(allTexts(*report.preparedReport()), QStringList{printed});
}

// What one template asks for does not leak into the next one loaded, nor into a missing one.
void TestPageTotalsAndOptions::everyLoadResetsTheOptions() {
    QTemporaryDir dir;
    ReportDefinition asking = bandReport(QStringLiteral("[1 div 0]"));
    // These settings differ from the default EngineSettings{}, and they include the option that
    // leaves an empty report without pages.
    asking.engine = EngineSettings{false, true, false, true, true};
    const QString askingPath = savedTemplate(dir, QStringLiteral("asking.fr3"), asking);
    const QString plainPath =
        savedTemplate(dir, QStringLiteral("plain.fr3"), bandReport(QStringLiteral("[1 div 0]")));
    QVERIFY(!askingPath.isEmpty() && !plainPath.isEmpty());

    // label starts with no records. Its count is changed later between loads, without
    // re-registering the dataset.
    LabelLikeDataSet label(0);
    Report report;
    report.dataSets().add(&label.dataSet);
    QVERIFY(report.loadFromFile(askingPath));
    QCOMPARE(report.definition().engine, asking.engine);
    QVERIFY(report.prepareReport());
    QCOMPARE(report.preparedReport()->pageCount(), 0); // empty reports not printed

    label.count = 1;
    QVERIFY(report.loadFromFile(plainPath));
    // Loading the plain template brings back the default settings, so the division by zero from
    // the asking template is no longer tolerated.
    QCOMPARE(report.definition().engine, EngineSettings{});
    QVERIFY(report.prepareReport());
    QCOMPARE(report.preparedReport()->pageCount(), 1);
    QCOMPARE(allTexts(*report.preparedReport()), QStringList{}); // the failed part prints empty
    // takeErrors empties the error list, so the later steps start with no errors.
    QVERIFY(errorTexts(report.takeErrors()).join('\n').contains("Division by zero"));

    // Loading the asking template again and then failing on a missing file still resets the
    // settings to their defaults.
    QVERIFY(report.loadFromFile(askingPath));
    QVERIFY(!report.loadFromFile(dir.filePath(QStringLiteral("missing.fr3"))));
    QCOMPARE(report.definition().engine, EngineSettings{});

    // With default settings, a report with no records still gives one page.
    label.count = 0;
    QVERIFY(report.loadFromFile(plainPath));
    QVERIFY(report.prepareReport());
    QCOMPARE(report.preparedReport()->pageCount(), 1); // empty reports printed by default
}

QTEST_MAIN(TestPageTotalsAndOptions)
#include "tst_page_totals_and_options.moc"
