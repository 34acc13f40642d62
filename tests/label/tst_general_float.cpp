#include "report/format/general_float.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class GeneralFloatTest : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void separatorIsUsedAsGiven();
};

void GeneralFloatTest::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text"); // with a comma as the separator

    QTest::newRow("12.5") << 12.5 << u"12,5"_s;
    QTest::newRow("100") << 100.0 << u"100"_s;
    QTest::newRow("-0.25") << -0.25 << u"-0,25"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("1/3") << 1.0 / 3 << u"0,333333333333333"_s;
    QTest::newRow("2/3 rounds up") << 2.0 / 3 << u"0,666666666666667"_s;
    QTest::newRow("15 integer digits") << 999999999999999.0 << u"999999999999999"_s;
    QTest::newRow("rounds into 16 digits") << 999999999999999.9 << u"1E15"_s;
    QTest::newRow("1E15") << 1e15 << u"1E15"_s;
    QTest::newRow("1.5E15") << 1.5e15 << u"1,5E15"_s;
    QTest::newRow("large with digits") << 123456789012345678.0 << u"1,23456789012346E17"_s;
    QTest::newRow("1E-4 plain") << 1e-4 << u"0,0001"_s;
    QTest::newRow("1.25E-4 plain") << 1.25e-4 << u"0,000125"_s;
    QTest::newRow("below 1E-4") << 9e-5 << u"9E-5"_s;
    QTest::newRow("1,5E-5") << 1.5e-5 << u"1,5E-5"_s;
    QTest::newRow("rounds up to 1E-4") << 0.00009999999999999999 << u"0,0001"_s;
    QTest::newRow("negative exponent form") << -2.5e-10 << u"-2,5E-10"_s;
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << u"1,79769313486232E308"_s;
    QTest::newRow("smallest denormal")
        << std::numeric_limits<double>::denorm_min() << u"4,94065645841247E-324"_s;
    QTest::newRow("integer part with fraction") << 1234567890123.5 << u"1234567890123,5"_s;
    QTest::newRow("no separator without fraction") << 8690000000001.0 << u"8690000000001"_s;
}

void GeneralFloatTest::format() {
    QFETCH(double, value);
    QTEST(report::formatGeneralFloat(value, u','), "text");
}

void GeneralFloatTest::separatorIsUsedAsGiven() {
    QCOMPARE(report::formatGeneralFloat(12.5, u'.'), u"12.5"_s);
    QCOMPARE(report::formatGeneralFloat(1.5e-5, u'.'), u"1.5E-5"_s);
    QCOMPARE(report::formatGeneralFloat(-0.0625, u'\u066B'), u"-0\u066B0625"_s);
}

QTEST_APPLESS_MAIN(GeneralFloatTest)
#include "tst_general_float.moc"
