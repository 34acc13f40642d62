#include "recording_host.h"

#include "report/script/script.h"

#include <QTest>

using report::Script;
using report::Value;

namespace {

// The built-in shelf label's script: the barcode kind follows the length of the barcode text,
// and the domestic-production badge shows only for "Yerli".
const char* const kShelfLabelScript = R"(var
  s, p, e: string;
  i: integer;

procedure BarCode1OnBeforePrint(Sender: TObject);
begin
  s := '';
  i := Length(<DataEtiket."barkod">);
  if i = 13 then
    BarCode1.BarType := bcCodeEAN13
  else if i = 8 then
    BarCode1.BarType := bcCodeEAN8
  else
  begin
    s := 'Y.B. ' + IntToStr(i);
    BarCode1.BarType := bcCodeEAN128;
  end;
end;

procedure PictureYerliOnBeforePrint(Sender: TObject);
begin
  e := <DataEtiket."mensei">;
  PictureYerli.Visible := e = 'Yerli';
end;

begin

end.
)";

} // namespace

class ShelfLabelScriptTest : public QObject {
    Q_OBJECT

private slots:
    void barcodeKindFollowsLength_data();
    void barcodeKindFollowsLength();
    void badgeShowsOnlyForYerli_data();
    void badgeShowsOnlyForYerli();
    void pageEventIsAbsent();
    void manyLabels();
};

void ShelfLabelScriptTest::barcodeKindFollowsLength_data() {
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("s");

    QTest::newRow("13 characters") << "8690000000005"
                                   << "bcCodeEAN13"
                                   << "";
    QTest::newRow("8 characters") << "96385074"
                                  << "bcCodeEAN8"
                                  << "";
    QTest::newRow("12 characters") << "869000000000"
                                   << "bcCodeEAN128"
                                   << "Y.B. 12";
    QTest::newRow("empty") << ""
                           << "bcCodeEAN128"
                           << "Y.B. 0";
    QTest::newRow("14 characters") << "86900000000051"
                                   << "bcCodeEAN128"
                                   << "Y.B. 14";
    QTest::newRow("letters count too") << "ABCDEFGH"
                                       << "bcCodeEAN8"
                                       << "";
}

void ShelfLabelScriptTest::barcodeKindFollowsLength() {
    QFETCH(QString, barkod);
    QFETCH(QString, kind);
    QFETCH(QString, s);
    Script script;
    QVERIFY(script.compile(QString::fromUtf8(kShelfLabelScript)).isEmpty());
    RecordingHost host;
    host.fields.insert("barkod", barkod);
    QVERIFY(script.runMain(host).ok());
    const Value sender = Value::object(*host.findObject(u"BarCode1"));
    const auto result = script.runProcedure(u"BarCode1OnBeforePrint", host, std::span(&sender, 1));
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(host.propertySets, QStringList{"BarCode1.BarType=String:" + kind});
    QCOMPARE(host.fieldRequests, QStringList{"DataEtiket|barkod"});
    QCOMPARE(script.globalValue(u"s")->stringValue(), s);
    QCOMPARE(script.globalValue(u"i")->integerValue(), barkod.size());
}

void ShelfLabelScriptTest::badgeShowsOnlyForYerli_data() {
    QTest::addColumn<QString>("mensei");
    QTest::addColumn<bool>("visible");

    QTest::newRow("Yerli") << "Yerli" << true;
    QTest::newRow("small letters") << "yerli" << false;
    QTest::newRow("trailing space") << "Yerli " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("imported") << "İthal" << false;
}

void ShelfLabelScriptTest::badgeShowsOnlyForYerli() {
    QFETCH(QString, mensei);
    QFETCH(bool, visible);
    Script script;
    QVERIFY(script.compile(QString::fromUtf8(kShelfLabelScript)).isEmpty());
    RecordingHost host;
    host.fields.insert("mensei", mensei);
    const Value sender = Value::object(*host.findObject(u"PictureYerli"));
    const auto result =
        script.runProcedure(u"PictureYerliOnBeforePrint", host, std::span(&sender, 1));
    QVERIFY(result.ok());
    QCOMPARE(
        host.propertySets,
        QStringList{
            QStringLiteral("PictureYerli.Visible=Boolean:%1").arg(visible ? "True" : "False")});
    QCOMPARE(script.globalValue(u"e")->stringValue(), mensei);
}

void ShelfLabelScriptTest::pageEventIsAbsent() {
    Script script;
    QVERIFY(script.compile(QString::fromUtf8(kShelfLabelScript)).isEmpty());
    QVERIFY(!script.hasProcedure(u"Page1OnBeforePrint"));
    QCOMPARE(script.procedureNames(),
             QStringList({"BarCode1OnBeforePrint", "PictureYerliOnBeforePrint"}));
}

// The events run once per label: the same compiled script serves every copy, and each run
// starts from its own step budget.
void ShelfLabelScriptTest::manyLabels() {
    Script script;
    QVERIFY(script.compile(QString::fromUtf8(kShelfLabelScript)).isEmpty());
    script.setStepLimit(100);
    RecordingHost host;
    host.fields.insert("barkod", "96385074");
    host.fields.insert("mensei", "Yerli");
    const Value barcode = Value::object(*host.findObject(u"BarCode1"));
    const Value picture = Value::object(*host.findObject(u"PictureYerli"));
    const report::ScriptProcedure barcodeEvent = script.findProcedure(u"BarCode1OnBeforePrint");
    const report::ScriptProcedure pictureEvent = script.findProcedure(u"pictureyerlionbeforeprint");
    QVERIFY(barcodeEvent.isValid() && pictureEvent.isValid());
    QVERIFY(!script.findProcedure(u"Page1OnBeforePrint").isValid());
    for (int label = 0; label < 2000; ++label) {
        QVERIFY(script.runProcedure(barcodeEvent, host, std::span(&barcode, 1)).ok());
        QVERIFY(script.runProcedure(pictureEvent, host, std::span(&picture, 1)).ok());
    }
    QCOMPARE(host.propertySets.size(), 4000);
    QCOMPARE(host.propertySets.count("BarCode1.BarType=String:bcCodeEAN8"), 2000);
    QCOMPARE(host.propertySets.count("PictureYerli.Visible=Boolean:True"), 2000);

    // A procedure found in an earlier program does not run in a new one.
    QVERIFY(script
                .compile("procedure BarCode1OnBeforePrint;\nbegin ShowMessage('new'); end;\n"
                         "begin end.")
                .isEmpty());
    QVERIFY(script.runProcedure(barcodeEvent, host).ok());
    QVERIFY(host.messages.isEmpty());
    QVERIFY(script.runProcedure(script.findProcedure(u"BarCode1OnBeforePrint"), host).ok());
    QCOMPARE(host.messages, QStringList{"new"});
}

QTEST_GUILESS_MAIN(ShelfLabelScriptTest)
#include "tst_shelf_label_script.moc"
