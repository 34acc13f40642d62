#include "settings_fixture.h"

#include "report/format/float_pattern.h"

#include <QTest>

#include <limits>

using report::formatFloatPattern;

class TestFloatPattern : public QObject {
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
};

void TestFloatPattern::patterns_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    // Digit placeholders and decimals
    QTest::newRow("two decimals") << "0.00" << 1234.5 << "1234,50"
                                  << "1234.50";
    QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1.234.567,89"
                              << "1,234,567.89";
    QTest::newRow("grouping small") << "#,##0.00" << 0.5 << "0,50"
                                    << "0.50";
    QTest::newRow("grouping negative") << "#,##0.00" << -1234.5 << "-1.234,50"
                                       << "-1,234.50";
    QTest::newRow("grouping integer") << "#,##0" << 1234567.0 << "1.234.567"
                                      << "1,234,567";
    QTest::newRow("comma anywhere groups") << "0.00," << 1234.0 << "1.234,00"
                                           << "1,234.00";
    QTest::newRow("optional digits") << "#.##" << 0.5 << ",5"
                                     << ".5";
    QTest::newRow("optional decimals dropped") << "0.##" << 1.0 << "1"
                                               << "1";
    QTest::newRow("optional decimals kept") << "0.##" << 2.5 << "2,5"
                                            << "2.5";
    QTest::newRow("hash zero is empty") << "#" << 0.0 << ""
                                        << "";
    QTest::newRow("leading zeros") << "00000" << 42.0 << "00042"
                                   << "00042";
    QTest::newRow("extra integer digits") << "0" << 123456.0 << "123456"
                                          << "123456";
    QTest::newRow("integer digits with no placeholder") << ".00" << 12.5 << "12,50"
                                                        << "12.50";
    QTest::newRow("second point ignored") << "0.0.0" << 1.25 << "1,25"
                                          << "1.25";
    QTest::newRow("literal between digits") << "00-00" << 1234.0 << "12-34"
                                            << "12-34";

    // Rounding: half away from zero, on the digits the value was written with
    QTest::newRow("half up") << "0" << 2.5 << "3"
                             << "3";
    QTest::newRow("half down negative") << "0" << -2.5 << "-3"
                                        << "-3";
    QTest::newRow("below half") << "0" << 0.4 << "0"
                                << "0";
    QTest::newRow("1.005") << "0.00" << 1.005 << "1,01"
                           << "1.01";
    QTest::newRow("2.675") << "0.00" << 2.675 << "2,68"
                           << "2.68";
    QTest::newRow("0.125") << "0.00" << 0.125 << "0,13"
                           << "0.13";
    QTest::newRow("0.05") << "0.0" << 0.05 << "0,1"
                          << "0.1";
    QTest::newRow("carry into a new digit") << "#,##0.00" << 999.995 << "1.000,00"
                                            << "1,000.00";
    QTest::newRow("tiny negative loses its sign") << "0.00" << -0.001 << "0,00"
                                                  << "0.00";

    // Sections
    QTest::newRow("negative section") << "0.00;(0.00)" << -1.5 << "(1,50)"
                                      << "(1.50)";
    QTest::newRow("negative section positive") << "0.00;(0.00)" << 1.5 << "1,50"
                                               << "1.50";
    QTest::newRow("zero section") << "0.00;(0.00);'sıfır'" << 0.0 << "sıfır"
                                  << "sıfır";
    QTest::newRow("rounds into the zero section") << "0.00;(0.00);'sıfır'" << -0.001 << "sıfır"
                                                  << "sıfır";
    QTest::newRow("empty negative section") << "0.00;;'yok'" << -2.0 << "-2,00"
                                            << "-2.00";
    QTest::newRow("two sections zero uses first") << "0.0;-0.0" << 0.0 << "0,0"
                                                  << "0.0";
    QTest::newRow("semicolon inside quotes") << "0 'a;b'" << 5.0 << "5 a;b"
                                             << "5 a;b";

    // Literals
    QTest::newRow("single quotes") << "'Fiyat: '0.00' TL'" << 12.5 << "Fiyat: 12,50 TL"
                                   << "Fiyat: 12.50 TL";
    QTest::newRow("double quotes") << "\"No.\" 0" << 7.0 << "No. 7"
                                   << "No. 7";
    QTest::newRow("plain characters") << "#,##0.00 ₺" << 1234.5 << "1.234,50 ₺"
                                      << "1,234.50 ₺";
    QTest::newRow("minus before literals") << "'$'0.00" << -5.0 << "-$5,00"
                                           << "-$5.00";

    // Scientific
    QTest::newRow("E+") << "0.00E+00" << 1234.5 << "1,23E+03"
                        << "1.23E+03";
    QTest::newRow("E- positive exponent") << "0.00E-00" << 1234.5 << "1,23E03"
                                          << "1.23E03";
    QTest::newRow("E- negative exponent") << "0.00E-00" << 0.00012345 << "1,23E-04"
                                          << "1.23E-04";
    QTest::newRow("two integer digits") << "00.00E+00" << 1234.5 << "12,35E+02"
                                        << "12.35E+02";
    QTest::newRow("scientific zero") << "0.###E+0" << 0.0 << "0E+0"
                                     << "0E+0";
    QTest::newRow("lower-case e") << "0.0e+000" << -98765.0 << "-9,9e+004"
                                  << "-9.9e+004";
    QTest::newRow("E without sign is literal") << "0E" << 5.0 << "5E"
                                               << "5E";

    // General format and values that are not numbers
    QTest::newRow("empty pattern") << "" << 1234.5 << "1234,5"
                                   << "1234.5";
    QTest::newRow("empty pattern large") << "" << 1e20 << "1E20"
                                         << "1E20";
    QTest::newRow("empty first section") << ";0.00" << 3.25 << "3,25"
                                         << "3.25";
    QTest::newRow("not a number") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN"
                                  << "NAN";
    QTest::newRow("infinity") << "0.00" << std::numeric_limits<double>::infinity() << "INF"
                              << "INF";
}

void TestFloatPattern::patterns() {
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QTEST(formatFloatPattern(pattern, value, turkishSettings()), "turkish");
    QTEST(formatFloatPattern(pattern, value, englishSettings()), "english");
}

QTEST_GUILESS_MAIN(TestFloatPattern)
#include "tst_float_pattern.moc"
