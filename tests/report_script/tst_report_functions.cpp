// The functions a report's texts use beside the language's own, one table per family, each
// row under English (United States) and Turkish (Turkey) settings.
#include "recording_host.h"

#include "report/script/script.h"
#include "report/script/value_conversion.h"

#include <QTest>

using report::FormatSettings;
using report::Script;

namespace {

FormatSettings english() {
    return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}
FormatSettings turkish() {
    return FormatSettings::fromLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// The value as a text prints it, under the same settings.
QString printed(const QString& expression, const FormatSettings& settings) {
    Script script;
    script.setFormatSettings(settings);
    RecordingHost host;
    const auto result = script.evaluate(expression, host);
    if (!result.ok())
        return QStringLiteral("error: ") + result.error->message;
    return report::valueToText(result.value, settings);
}

void columns() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
}

void check() {
    QFETCH(QString, expression);
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    QCOMPARE(printed(expression, ::english()), english);
    QCOMPARE(printed(expression, ::turkish()), turkish);
}

} // namespace

class ReportFunctionsTest : public QObject {
    Q_OBJECT

private slots:
    void logic_data();
    void logic() { check(); }
    void mathematics_data();
    void mathematics() { check(); }
    void textChecksAndConversions_data();
    void textChecksAndConversions() { check(); }
    void shapingTexts_data();
    void shapingTexts() { check(); }
    void failures_data();
    void failures() { check(); }
};

void ReportFunctionsTest::logic_data() {
    columns();
    QTest::newRow("IIF true") << "IIF(1 < 2, 'evet', 'hayır')"
                              << "evet"
                              << "evet";
    QTest::newRow("IIF false, a number") << "IIF(False, 1, 2.5)"
                                         << "2.5"
                                         << "2,5";
    QTest::newRow("IIF of a text condition") << "IIF('True', 'a', 'b')"
                                             << "a"
                                             << "a";
    QTest::newRow("IIF of a number condition") << "IIF(0, 'a', 'b')"
                                               << "b"
                                               << "b";
    QTest::newRow("IIF in a sum") << "IIF(Length('abc') = 3, 10, 0) + 1"
                                  << "11"
                                  << "11";
}

void ReportFunctionsTest::mathematics_data() {
    columns();
    QTest::newRow("Exp") << "Exp(0)"
                         << "1"
                         << "1";
    QTest::newRow("Ln of Exp") << "Round(Ln(Exp(2)) * 1000)"
                               << "2000"
                               << "2000";
    QTest::newRow("Log10") << "Log10(1000)"
                           << "3"
                           << "3";
    QTest::newRow("Sin Cos Tan") << "FloatToStr(Sin(0)) + ' ' + FloatToStr(Cos(0)) + ' ' + "
                                    "FloatToStr(Tan(0))"
                                 << "0 1 0"
                                 << "0 1 0";
    QTest::newRow("ArcTan") << "FormatFloat('0.0000', ArcTan(1) * 4)"
                            << "3.1416"
                            << "3,1416";
    QTest::newRow("Pi") << "FormatFloat('0.00000', Pi)"
                        << "3.14159"
                        << "3,14159";
    QTest::newRow("Random below 1") << "(Random >= 0) and (Random < 1)"
                                    << "True"
                                    << "True";
    QTest::newRow("Random(N) below N") << "(Random(6) >= 0) and (Random(6) < 6) and (Random(1) = 0)"
                                       << "True"
                                       << "True";
}

void ReportFunctionsTest::textChecksAndConversions_data() {
    columns();
    QTest::newRow("ValidInt") << "BoolToStr(ValidInt('12'), True) + BoolToStr(ValidInt('-7'), "
                                 "True) + BoolToStr(ValidInt('1.5'), True) + "
                                 "BoolToStr(ValidInt(''), True)"
                              << "TrueTrueFalseFalse"
                              << "TrueTrueFalseFalse";
    QTest::newRow("ValidFloat with a point") << "ValidFloat('1.5')"
                                             << "True"
                                             << "False";
    QTest::newRow("ValidFloat with a comma") << "ValidFloat('1,5')"
                                             << "False"
                                             << "True";
    QTest::newRow("ValidDate ISO") << "ValidDate('2024-03-15')"
                                   << "True"
                                   << "True";
    QTest::newRow("ValidDate as the settings write it") << "ValidDate('15.03.2024')"
                                                        << "False"
                                                        << "True";
    QTest::newRow("ValidDate no such day") << "ValidDate('2024-02-30')"
                                           << "False"
                                           << "False";
    QTest::newRow("StrToDate") << "DateToStr(StrToDate('2024-03-15'))"
                               << "3/15/24"
                               << "15.03.2024";
    QTest::newRow("StrToDate drops the time") << "StrToDate('2024-03-15 14:30') = "
                                                 "StrToDate('2024-03-15')"
                                              << "True"
                                              << "True";
    QTest::newRow("StrToTime") << "TimeToStr(StrToTime('14:30:05'))"
                               << "2:30:05 PM"
                               << "14:30:05";
    QTest::newRow("a time alone prints as a time") << "StrToTime('14:30:05')"
                                                   << "2:30:05 PM"
                                                   << "14:30:05";
    QTest::newRow("StrToDateTime") << "FormatDateTime('yyyy-mm-dd hh:nn', "
                                      "StrToDateTime('2024-03-15 14:30'))"
                                   << "2024-03-15 14:30"
                                   << "2024-03-15 14:30";
    QTest::newRow("DaysInMonth IsLeapYear")
        << "IntToStr(DaysInMonth(StrToDate('2024-02-10'))) + BoolToStr(IsLeapYear(2023), True)"
        << "29False"
        << "29False";
}

void ReportFunctionsTest::shapingTexts_data() {
    columns();
    QTest::newRow("NameCase") << "NameCase('iSTANBUL çarşı ıĞDIR')"
                              << "Istanbul Çarşı Iğdir"
                              << "İstanbul Çarşı Iğdır";
    QTest::newRow("NameCase keeps an apostrophe in the word") << "NameCase('o''neil-mc 2a')"
                                                              << "O'neil-Mc 2a"
                                                              << "O'neil-Mc 2a";
    QTest::newRow("FormatMaskText places only") << "FormatMaskText('(000) 000-0000;0;_', "
                                                   "'5551234567')"
                                                << "(555) 123-4567"
                                                << "(555) 123-4567";
    QTest::newRow("FormatMaskText value with literals")
        << "FormatMaskText('(000) 000-0000;1;_', '(555) 123-4567')"
        << "(555) 123-4567"
        << "(555) 123-4567";
    QTest::newRow("FormatMaskText date separator") << "FormatMaskText('!99/99/0000;0;_', "
                                                      "'15032024')"
                                                   << "15/03/2024"
                                                   << "15.03.2024";
    QTest::newRow("FormatMaskText blanks and capitals") << "FormatMaskText('>LL-000;0;*', 'ab1')"
                                                        << "AB-1**"
                                                        << "AB-1**";
    QTest::newRow("FormatMaskText capitals by language") << "FormatMaskText('>ll<ll;0', 'ıiAB')"
                                                         << "IIab"
                                                         << "Iİab";
    QTest::newRow("FormatMaskText escaped") << "FormatMaskText('\\0-00;0', '12')"
                                            << "0-12"
                                            << "0-12";
    QTest::newRow("AnsiCompareText") << "IntToStr(AnsiCompareText('abc', 'ABD')) + "
                                        "IntToStr(AnsiCompareText('Çay', 'çay'))"
                                     << "-10"
                                     << "-10";
}

void ReportFunctionsTest::failures_data() {
    columns();
    QTest::newRow("StrToDate") << "StrToDate('abc')"
                               << "error: 'abc' is not a valid date"
                               << "error: 'abc' is not a valid date";
    QTest::newRow("StrToTime") << "StrToTime('25:99')"
                               << "error: '25:99' is not a valid time"
                               << "error: '25:99' is not a valid time";
    QTest::newRow("Ln of zero") << "Ln(0)"
                                << "error: Invalid floating point operation"
                                << "error: Invalid floating point operation";
    QTest::newRow("Exp overflow") << "Exp(1000)"
                                  << "error: Invalid floating point operation"
                                  << "error: Invalid floating point operation";
    QTest::newRow("IIF of a text") << "IIF('x', 1, 2)"
                                   << "error: IIF expects a condition, got x"
                                   << "error: IIF expects a condition, got x";
}

QTEST_MAIN(ReportFunctionsTest)
#include "tst_report_functions.moc"
