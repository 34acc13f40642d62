#include "recording_host.h"

#include "report/script/script.h"
#include "report/script/standard_constants.h"

#include <QTest>

using report::Script;
using report::Value;

class ScriptBuiltinsTest : public QObject {
    Q_OBJECT

private slots:
    void functions_data();
    void functions();
    void failures_data();
    void failures();
    void turkishSettings_data();
    void turkishSettings();
    void showMessageGoesToTheHost();
    void standardConstants();
    void variantsCrossTheHostBoundary();
};

void ScriptBuiltinsTest::functions_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // Strings
    QTest::newRow("Length") << "Length('Süt')"
                            << "Integer:3";
    QTest::newRow("Length of a number") << "Length(12345)"
                                        << "Integer:5";
    QTest::newRow("Copy") << "Copy('abcdef', 2, 3)"
                          << "String:bcd";
    QTest::newRow("Copy past the end") << "Copy('abc', 2, 100)"
                                       << "String:bc";
    QTest::newRow("Copy from zero") << "Copy('abc', 0, 2)"
                                    << "String:ab";
    QTest::newRow("Copy beyond") << "Copy('abc', 5, 1)"
                                 << "String:";
    QTest::newRow("Copy negative count") << "Copy('abc', 1, -1)"
                                         << "String:";
    QTest::newRow("Copy without count") << "Copy('abcdef', 4)"
                                        << "String:def";
    QTest::newRow("Pos") << "Pos('c', 'abcabc')"
                         << "Integer:3";
    QTest::newRow("Pos missing") << "Pos('x', 'abc')"
                                 << "Integer:0";
    QTest::newRow("Pos is case-sensitive") << "Pos('B', 'abc')"
                                           << "Integer:0";
    QTest::newRow("Pos of empty") << "Pos('', 'abc')"
                                  << "Integer:0";
    QTest::newRow("PosEx with offset") << "PosEx('c', 'abcabc', 4)"
                                       << "Integer:6";
    QTest::newRow("Trim") << "'[' + Trim(#9'  a b '#13#10) + ']'"
                          << "String:[a b]";
    QTest::newRow("TrimLeft TrimRight") << "TrimLeft('  a ') + '|' + TrimRight(' a  ')"
                                        << "String:a | a";
    QTest::newRow("UpperCase changes only a-z") << "UpperCase('iyiçşü')"
                                                << "String:IYIçşü";
    QTest::newRow("LowerCase changes only A-Z") << "LowerCase('IÇİ')"
                                                << "String:iÇİ";
    QTest::newRow("AnsiUpperCase") << "AnsiUpperCase('çşü')"
                                   << "String:ÇŞÜ";
    QTest::newRow("StringReplace first") << "StringReplace('a.b.c', '.', ',', [])"
                                         << "String:a,b.c";
    QTest::newRow("StringReplace all") << "StringReplace('a.b.c', '.', ',', [rfReplaceAll])"
                                       << "String:a,b,c";
    QTest::newRow("StringReplace growing") << "StringReplace('.a.b.', '.', '<>', [rfReplaceAll])"
                                           << "String:<>a<>b<>";
    QTest::newRow("StringReplace ignoring case")
        << "StringReplace('aXbxc', 'x', '-', [rfReplaceAll, rfIgnoreCase])"
        << "String:a-b-c";
    QTest::newRow("QuotedStr") << "QuotedStr('it''s')"
                               << "String:'it''s'";
    QTest::newRow("StringOfChar") << "StringOfChar('*', 3)"
                                  << "String:***";
    QTest::newRow("CompareText") << "CompareText('abc', 'ABC')"
                                 << "Integer:0";
    QTest::newRow("SameText") << "SameText('Yerli', 'YERLI')"
                              << "Boolean:True";
    QTest::newRow("LeftStr RightStr") << "LeftStr('abcdef', 2) + RightStr('abcdef', 2)"
                                      << "String:abef";
    // Conversions
    QTest::newRow("IntToStr") << "IntToStr(-42)"
                              << "String:-42";
    QTest::newRow("StrToInt") << "StrToInt(' 42')"
                              << "Integer:42";
    QTest::newRow("StrToInt hex") << "StrToInt('$FF')"
                                  << "Integer:255";
    QTest::newRow("StrToIntDef") << "StrToIntDef('4a', 7)"
                                 << "Integer:7";
    QTest::newRow("StrToFloat") << "StrToFloat('12.5')"
                                << "Float:12.5";
    QTest::newRow("StrToFloatDef") << "StrToFloatDef('12,5', -1)"
                                   << "Float:-1";
    QTest::newRow("FloatToStr") << "FloatToStr(1 / 4)"
                                << "String:0.25";
    QTest::newRow("FloatToStr general") << "FloatToStr(0.1 + 0.2)"
                                        << "String:0.3";
    QTest::newRow("FormatFloat") << "FormatFloat('#,##0.00', 1234.5)"
                                 << "String:1,234.50";
    QTest::newRow("FormatFloat of text") << "FormatFloat('0.0', '2.25')"
                                         << "String:2.3";
    QTest::newRow("Format") << "Format('%s-%d-%.2f', ['a', 5, 2.5])"
                            << "String:a-5-2.50";
    QTest::newRow("Format n") << "Format('%2.2n', [1234567.891])"
                              << "String:1,234,567.89";
    QTest::newRow("Format without values") << "Format('100%%', [])"
                                           << "String:100%";
    QTest::newRow("IntToHex") << "IntToHex(255, 4)"
                              << "String:00FF";
    QTest::newRow("IntToHex negative") << "IntToHex(-1, 2)"
                                       << "String:FFFFFFFF";
    QTest::newRow("VarToStr") << "VarToStr(2.5) + VarToStr(True)"
                              << "String:2.5True";
    QTest::newRow("BoolToStr") << "BoolToStr(True) + BoolToStr(False, True)"
                               << "String:-1False";
    QTest::newRow("Chr Ord") << "Chr(Ord('A') + 1)"
                             << "String:B";
    QTest::newRow("Succ Pred") << "Succ(5) * Pred(5)"
                               << "Integer:24";
    // Numbers
    QTest::newRow("Round to even down") << "Round(2.5)"
                                        << "Integer:2";
    QTest::newRow("Round to even up") << "Round(3.5)"
                                      << "Integer:4";
    QTest::newRow("Round negative") << "Round(-2.5)"
                                    << "Integer:-2";
    QTest::newRow("Round ordinary") << "Round(2.6)"
                                    << "Integer:3";
    QTest::newRow("Trunc") << "Trunc(-2.7)"
                           << "Integer:-2";
    QTest::newRow("Frac") << "Frac(2.75)"
                          << "Float:0.75";
    QTest::newRow("Int") << "Int(-2.75)"
                         << "Float:-2";
    QTest::newRow("Abs") << "Abs(-3) + Abs(-0.5)"
                         << "Float:3.5";
    QTest::newRow("Min Max integers") << "Min(3, 7) * Max(3, 7)"
                                      << "Integer:21";
    QTest::newRow("Min of mixed") << "Min(3, 2.5)"
                                  << "Float:2.5";
    QTest::newRow("Sqrt") << "Sqrt(16)"
                          << "Float:4";
    QTest::newRow("Sqr Power") << "Sqr(3) + Power(2, 10)"
                               << "Float:1033";
    QTest::newRow("Odd") << "Odd(7) and not Odd(4)"
                         << "Boolean:True";
    QTest::newRow("Ceil Floor") << "Ceil(1.2) * 10 + Floor(-1.2)"
                                << "Integer:18";
    // Dates (the host's clock stands at 2024-03-15 14:30:05)
    QTest::newRow("Date") << "FormatDateTime('yyyy-mm-dd hh:nn:ss', Date)"
                          << "String:2024-03-15 00:00:00";
    QTest::newRow("Now") << "FormatDateTime('yyyy-mm-dd hh:nn:ss', Now)"
                         << "String:2024-03-15 14:30:05";
    QTest::newRow("Time") << "FormatDateTime('hh:nn', Time)"
                          << "String:14:30";
    QTest::newRow("IncDay") << "FormatDateTime('dd.mm.yyyy', IncDay(Date, 17))"
                            << "String:01.04.2024";
    QTest::newRow("IncDay back") << "FormatDateTime('dd.mm.yyyy', IncDay(Date, -15))"
                                 << "String:29.02.2024";
    QTest::newRow("IncMonth keeps the month's end")
        << "FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2024, 1, 31), 1))"
        << "String:29.02.2024";
    QTest::newRow("parts of a date") << "YearOf(Now) * 10000 + MonthOf(Now) * 100 + DayOf(Now)"
                                     << "Integer:20240315";
    QTest::newRow("parts of a time") << "HourOf(Now) * 10000 + MinuteOf(Now) * 100 + SecondOf(Now)"
                                     << "Integer:143005";
    QTest::newRow("DayOfWeek") << "DayOfWeek(EncodeDate(2024, 3, 17))"
                               << "Integer:1";
    QTest::newRow("date arithmetic") << "EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1)"
                                     << "Float:29";
    QTest::newRow("EncodeTime") << "FormatDateTime('hh:nn:ss.zzz', EncodeTime(9, 5, 7, 20))"
                                << "String:09:05:07.020";
    QTest::newRow("date as number") << "Trunc(EncodeDate(1900, 1, 1))"
                                    << "Integer:2";
    QTest::newRow("DateToStr") << "DateToStr(EncodeDate(2024, 3, 5))"
                               << "String:3/5/2024";
    QTest::newRow("Date text of a value") << "VarToStr(EncodeDate(2024, 3, 5))"
                                          << "String:3/5/2024";
    // Language constants
    QTest::newRow("MaxInt") << "MaxInt"
                            << "Integer:2147483647";
    QTest::newRow("Pi") << "Round(Pi * 1000)"
                        << "Integer:3142";
}

void ScriptBuiltinsTest::functions() {
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Script script;
    script.setFormatSettings(report::FormatSettings());
    RecordingHost host;
    const auto result = script.evaluate(expression, host);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(describe(result.value), expected);
}

void ScriptBuiltinsTest::failures_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    QTest::newRow("StrToInt") << "StrToInt('abc')"
                              << "Expression 'StrToInt('abc')': 'abc' is not a valid integer "
                                 "value";
    QTest::newRow("StrToFloat") << "StrToFloat('1,5')"
                                << "Expression 'StrToFloat('1,5')': '1,5' is not a valid "
                                   "floating point value";
    QTest::newRow("Format with too few values")
        << "Format('%d %d', [1])"
        << "Expression 'Format('%d %d', [1])': No argument for format '%d'";
    QTest::newRow("Sqrt of negative") << "Sqrt(-1)"
                                      << "Expression 'Sqrt(-1)': Invalid floating point "
                                         "operation";
    QTest::newRow("Round beyond range") << "Round(1e300)"
                                        << "Expression 'Round(1e300)': Invalid floating point "
                                           "operation";
    QTest::newRow("Chr beyond range") << "Chr(70000)"
                                      << "Expression 'Chr(70000)': Range check "
                                         "error";
    QTest::newRow("EncodeDate invalid") << "EncodeDate(2023, 2, 29)"
                                        << "Expression 'EncodeDate(2023, 2, 29)': Invalid "
                                           "argument to date encode";
    QTest::newRow("Length of an object") << "Length(Memo1)"
                                         << "Expression 'Length(Memo1)': String expected, got "
                                            "Object";
    QTest::newRow("syntax") << "1 +"
                            << "Expression '1 +': Line 1, column 4: Expression expected";
    QTest::newRow("trailing text") << "1 2"
                                   << "Expression '1 2': Line 1, column 3: Unexpected Number";
}

void ScriptBuiltinsTest::failures() {
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Script script;
    script.setFormatSettings(report::FormatSettings());
    RecordingHost host;
    const auto result = script.evaluate(expression, host);
    QVERIFY(!result.ok());
    QCOMPARE(result.error->text(), expected);
}

void ScriptBuiltinsTest::turkishSettings_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    QTest::newRow("FloatToStr") << "FloatToStr(1234.5)"
                                << "String:1234,5";
    QTest::newRow("StrToFloat") << "StrToFloat('12,5') * 2"
                                << "Float:25";
    QTest::newRow("text to number") << "'2,5' * 2"
                                    << "Float:5";
    QTest::newRow("FormatFloat") << "FormatFloat('#,##0.00', 1234.5)"
                                 << "String:1.234,50";
    QTest::newRow("implicit text of a float") << "'x' + VarToStr(0.5)"
                                              << "String:x0,5";
}

void ScriptBuiltinsTest::turkishSettings() {
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Script script;
    report::FormatSettings settings;
    settings.decimalSeparator = QStringLiteral(",");
    settings.thousandSeparator = QStringLiteral(".");
    script.setFormatSettings(settings);
    RecordingHost host;
    const auto result = script.evaluate(expression, host);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(report::Value(result.value).kind() == Value::Kind::Float
                 ? QStringLiteral("Float:%1").arg(result.value.floatValue())
                 : describe(result.value),
             expected);
}

void ScriptBuiltinsTest::showMessageGoesToTheHost() {
    Script script;
    QVERIFY(script.compile("begin ShowMessage('Fiyat: ' + FloatToStr(12.5)); end.").isEmpty());
    script.setFormatSettings(report::FormatSettings());
    RecordingHost host;
    QVERIFY(script.runMain(host).ok());
    QCOMPARE(host.messages, QStringList{"Fiyat: 12.5"});
}

void ScriptBuiltinsTest::standardConstants() {
    QCOMPARE(report::standardConstant(u"clRed")->integerValue(), 0x0000FF);
    QCOMPARE(report::standardConstant(u"CLWHITE")->integerValue(), 0xFFFFFF);
    QCOMPARE(report::standardConstant(u"clWindowText")->integerValue(), qint64(qint32(0xFF000008)));
    QCOMPARE(report::standardConstant(u"clNone")->integerValue(), 0x1FFFFFFF);
    QCOMPARE(report::standardConstant(u"fsStrikeOut")->integerValue(), 3);
    QCOMPARE(report::standardConstant(u"haRight")->integerValue(), 1);
    QCOMPARE(report::standardConstant(u"vaCenter")->integerValue(), 2);
    QCOMPARE(report::standardConstant(u"smMaxHeight")->integerValue(), 2);
    QCOMPARE(report::standardConstant(u"ftBottom")->integerValue(), 3);
    QVERIFY(!report::standardConstant(u"bcCodeEAN13"));
    QVERIFY(!report::standardConstant(u"clNotAColour"));
}

void ScriptBuiltinsTest::variantsCrossTheHostBoundary() {
    const QDateTime when(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC);
    const Value date = Value::fromVariant(when);
    QCOMPARE(date.kind(), Value::Kind::DateTime);
    QCOMPARE(date.floatValue(), 45366.5);
    QCOMPARE(date.toVariant().toDateTime(), when);
    QCOMPARE(Value::fromVariant(QVariant(7)).kind(), Value::Kind::Integer);
    QCOMPARE(Value::fromVariant(QVariant(QStringLiteral("x"))).stringValue(), QStringLiteral("x"));
    QCOMPARE(Value::fromVariant(QVariant(2.5)).floatValue(), 2.5);
    QCOMPARE(Value::fromVariant(QVariant(true)).kind(), Value::Kind::Boolean);
    QVERIFY(Value::fromVariant(QVariant()).isNull());
    QCOMPARE(Value::set(0b101).toVariant().toInt(), 5);
    QCOMPARE(Value::integer(-3).toVariant().toLongLong(), -3);
}

QTEST_GUILESS_MAIN(ScriptBuiltinsTest)
#include "tst_script_builtins.moc"
