#include "settings_fixture.h"

#include "report/format/format_error.h"
#include "report/format/number_text.h"

#include <QTest>

#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void strToFloat_data();
    void strToFloat();
    void strToFloatCheckedNamesTheText();
    void strToInt_data();
    void strToInt();
    void strToIntCheckedNamesTheText();
    void floatToStr_data();
    void floatToStr();
};

void TestNumberText::strToFloat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("Turkish comma") << "tr"
                                   << "12,5" << true << 12.5;
    QTest::newRow("Turkish refuses a point") << "tr"
                                             << "12.5" << false << 0.0;
    QTest::newRow("English point") << "en"
                                   << "12.5" << true << 12.5;
    QTest::newRow("English refuses a comma") << "en"
                                             << "12,5" << false << 0.0;
    QTest::newRow("blanks around") << "tr"
                                   << "  12,5  " << true << 12.5;
    QTest::newRow("sign and exponent") << "tr"
                                       << "-1,5E3" << true << -1500.0;
    QTest::newRow("plus sign") << "en"
                               << "+3" << true << 3.0;
    QTest::newRow("negative exponent") << "en"
                                       << "1e-2" << true << 0.01;
    QTest::newRow("no integer digits") << "tr"
                                       << ",5" << true << 0.5;
    QTest::newRow("no fraction digits") << "tr"
                                        << "5," << true << 5.0;
    QTest::newRow("too small is zero") << "en"
                                       << "1e-400" << true << 0.0;
    QTest::newRow("too large") << "en"
                               << "1e400" << false << 0.0;
    QTest::newRow("empty") << "tr"
                           << "" << false << 0.0;
    QTest::newRow("only blanks") << "tr"
                                 << "   " << false << 0.0;
    QTest::newRow("only separator") << "tr"
                                    << "," << false << 0.0;
    QTest::newRow("thousands separator") << "tr"
                                         << "1.234,5" << false << 0.0;
    QTest::newRow("trailing letters") << "tr"
                                      << "12,5 TL" << false << 0.0;
    QTest::newRow("exponent without digits") << "en"
                                             << "1e" << false << 0.0;
    QTest::newRow("exponent alone") << "en"
                                    << "e5" << false << 0.0;
    QTest::newRow("tab is not a blank") << "en"
                                        << "\t12.5" << false << 0.0;
    QTest::newRow("two signs") << "en"
                               << "--1" << false << 0.0;
    QTest::newRow("blank inside") << "en"
                                  << "1 2" << false << 0.0;
    QTest::newRow("non-ASCII digits") << "en"
                                      << "١٢" << false << 0.0;
    QTest::newRow("infinity word") << "en"
                                   << "INF" << false << 0.0;
}

void TestNumberText::strToFloat() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool reported = !ok; // the call must set it either way
    const double result = report::strToFloat(text, settingsFor(locale), &reported);
    QCOMPARE(reported, ok);
    if (ok)
        QCOMPARE(result, value);
}

void TestNumberText::strToFloatCheckedNamesTheText() {
    QCOMPARE(report::strToFloatChecked(QStringLiteral("2,25"), turkishSettings()), 2.25);
    try {
        report::strToFloatChecked(QStringLiteral("2.25"), turkishSettings());
        QFAIL("a point is not the Turkish decimal separator");
    } catch (const report::FormatError& e) {
        QCOMPARE(e.message(), QStringLiteral("'2.25' is not a valid floating point value"));
    }
}

void TestNumberText::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "3" << true << 3;
    QTest::newRow("leading blanks") << "   3" << true << 3;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("minus") << "-2" << true << -2;
    QTest::newRow("dollar hex") << "$10" << true << 16;
    QTest::newRow("x hex") << "x10" << true << 16;
    QTest::newRow("X hex") << "X1f" << true << 31;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("0X hex") << "0XfF" << true << 255;
    QTest::newRow("all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex leading zeros") << "$000000010" << true << 16;
    QTest::newRow("negated hex") << "-$10" << true << -16;
    QTest::newRow("negated smallest hex")
        << "-$80000000" << true << std::numeric_limits<qint32>::min();
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<qint32>::min();
    QTest::newRow("beyond") << "2147483648" << false << 0;
    QTest::newRow("below") << "-2147483649" << false << 0;
    QTest::newRow("nine hex digits") << "$100000000" << false << 0;
    QTest::newRow("trailing blank") << "3 " << false << 0;
    QTest::newRow("fraction") << "3.0" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("prefix alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    QTest::newRow("tab") << "\t3" << false << 0;
    QTest::newRow("two signs") << "+-3" << false << 0;
}

void TestNumberText::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    bool reported = !ok; // the call must set it either way
    const qint32 result = report::strToInt(text, &reported);
    QCOMPARE(reported, ok);
    if (ok)
        QCOMPARE(result, value);
}

void TestNumberText::strToIntCheckedNamesTheText() {
    QCOMPARE(report::strToIntChecked(QStringLiteral(" 42")), 42);
    try {
        report::strToIntChecked(QStringLiteral("4 2"));
        QFAIL("a blank inside the digits must be refused");
    } catch (const report::FormatError& e) {
        QCOMPARE(e.message(), QStringLiteral("'4 2' is not a valid integer value"));
    }
}

void TestNumberText::floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    QTest::newRow("fraction") << 12.5 << "12,5"
                              << "12.5";
    QTest::newRow("negative") << -0.25 << "-0,25"
                              << "-0.25";
    QTest::newRow("whole") << 100.0 << "100"
                           << "100";
    QTest::newRow("exponent") << 1e15 << "1E15"
                              << "1E15";
    QTest::newRow("small exponent") << 0.000015 << "1,5E-5"
                                    << "1.5E-5";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NAN"
                                  << "NAN";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-INF"
                                    << "-INF";
}

void TestNumberText::floatToStr() {
    QFETCH(double, value);
    QTEST(report::floatToStr(value, turkishSettings()), "turkish");
    QTEST(report::floatToStr(value, englishSettings()), "english");
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
