#include "settings_fixture.h"

#include "report/format/format_error.h"
#include "report/format/format_function.h"

#include <QTest>

#include <limits>

using report::formatDelphi;
using report::FormatError;

class TestFormatFunction : public QObject {
    Q_OBJECT

private slots:
    void specifiers_data();
    void specifiers();
    void errors_data();
    void errors();
    void errorMessagesNameTheSpecifier();
};

void TestFormatFunction::specifiers_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    const qint64 big = Q_INT64_C(9876543210);

    // Integers
    QTest::newRow("d") << "%d" << QVariantList{42} << "42"
                       << "42";
    QTest::newRow("d width") << "%5d" << QVariantList{42} << "   42"
                             << "   42";
    QTest::newRow("d left") << "%-5d|" << QVariantList{42} << "42   |"
                            << "42   |";
    QTest::newRow("d precision pads after the sign") << "%.5d" << QVariantList{-12} << "-00012"
                                                     << "-00012";
    QTest::newRow("d 64-bit") << "%d" << QVariantList{-big} << "-9876543210"
                              << "-9876543210";
    QTest::newRow("d smallest") << "%d" << QVariantList{std::numeric_limits<qint64>::min()}
                                << "-9223372036854775808"
                                << "-9223372036854775808";
    QTest::newRow("D upper case") << "%D" << QVariantList{7} << "7"
                                  << "7";
    QTest::newRow("u negative") << "%u" << QVariantList{-1} << "4294967295"
                                << "4294967295";
    QTest::newRow("x") << "%x" << QVariantList{255} << "FF"
                       << "FF";
    QTest::newRow("x precision") << "%.4x" << QVariantList{255} << "00FF"
                                 << "00FF";
    QTest::newRow("x negative") << "%x" << QVariantList{-1} << "FFFFFFFF"
                                << "FFFFFFFF";
    QTest::newRow("p") << "%p" << QVariantList{255} << "000000FF"
                       << "000000FF";

    // Floating point: f, n, e, g, m
    QTest::newRow("2.2f") << "%2.2f" << QVariantList{1234.5} << "1234,50"
                          << "1234.50";
    QTest::newRow("2.2n") << "%2.2n" << QVariantList{1234.5} << "1.234,50"
                          << "1,234.50";
    QTest::newRow("n default two decimals") << "%n" << QVariantList{1234567.891} << "1.234.567,89"
                                            << "1,234,567.89";
    QTest::newRow("n negative") << "%.1n" << QVariantList{-1234.56} << "-1.234,6"
                                << "-1,234.6";
    QTest::newRow("f default two decimals") << "%f" << QVariantList{3.14159} << "3,14"
                                            << "3.14";
    QTest::newRow("f half away from zero") << "%.0f" << QVariantList{2.5} << "3"
                                           << "3";
    QTest::newRow("f negative half away") << "%.0f" << QVariantList{-2.5} << "-3"
                                          << "-3";
    QTest::newRow("f rounds the written digits") << "%.2f" << QVariantList{1.005} << "1,01"
                                                 << "1.01";
    QTest::newRow("f no sign on zero") << "%.2f" << QVariantList{-0.001} << "0,00"
                                       << "0.00";
    QTest::newRow("f takes an integer") << "%.1f" << QVariantList{3} << "3,0"
                                        << "3.0";
    QTest::newRow("f width") << "%8.2f|" << QVariantList{-1.5} << "   -1,50|"
                             << "   -1.50|";
    QTest::newRow("e") << "%e" << QVariantList{1234.5} << "1,23450000000000E+003"
                       << "1.23450000000000E+003";
    QTest::newRow("e precision") << "%.3e" << QVariantList{-0.000123456} << "-1,23E-004"
                                 << "-1.23E-004";
    QTest::newRow("e zero") << "%.2e" << QVariantList{0.0} << "0,0E+000"
                            << "0.0E+000";
    QTest::newRow("g plain") << "%g" << QVariantList{1234.5} << "1234,5"
                             << "1234.5";
    QTest::newRow("g small plain") << "%g" << QVariantList{0.0001} << "0,0001"
                                   << "0.0001";
    QTest::newRow("g small exponent") << "%g" << QVariantList{0.00001} << "1E-005"
                                      << "1E-005";
    QTest::newRow("g large exponent") << "%g" << QVariantList{1e20} << "1E020"
                                      << "1E020";
    QTest::newRow("g precision") << "%.3g" << QVariantList{1234.5} << "1,23E003"
                                 << "1.23E003";
    QTest::newRow("g integer") << "%g" << QVariantList{100} << "100"
                               << "100";
    QTest::newRow("m") << "%m" << QVariantList{1234.5} << "₺1.234,50"
                       << "$1,234.50";
    QTest::newRow("m negative") << "%m" << QVariantList{-5} << "(₺5,00)"
                                << "($5.00)";
    QTest::newRow("m precision") << "%.0m" << QVariantList{7.4} << "₺7"
                                 << "$7";
    QTest::newRow("not a number") << "%.2f"
                                  << QVariantList{std::numeric_limits<double>::quiet_NaN()} << "NAN"
                                  << "NAN";
    QTest::newRow("minus infinity")
        << "%n" << QVariantList{-std::numeric_limits<double>::infinity()} << "-INF"
        << "-INF";

    // Strings
    QTest::newRow("s") << "[%s]" << QVariantList{"Süt"} << "[Süt]"
                       << "[Süt]";
    QTest::newRow("s precision cuts") << "%.2s" << QVariantList{"abc"} << "ab"
                                      << "ab";
    QTest::newRow("s width") << "%5s|" << QVariantList{"ab"} << "   ab|"
                             << "   ab|";
    QTest::newRow("s left") << "%-5s|" << QVariantList{"ab"} << "ab   |"
                            << "ab   |";
    QTest::newRow("s of a character") << "%s" << QVariantList{QChar(u'ş')} << "ş"
                                      << "ş";

    // Percent sign, argument index and '*'
    QTest::newRow("percent") << "100%%" << QVariantList{} << "100%"
                             << "100%";
    QTest::newRow("index") << "%1:s %0:s" << QVariantList{"a", "b"} << "b a"
                           << "b a";
    QTest::newRow("index moves the cursor")
        << "%d %d %0:d %d" << QVariantList{10, 20} << "10 20 10 20"
        << "10 20 10 20";
    QTest::newRow("star width") << "%*d" << QVariantList{5, 42} << "   42"
                                << "   42";
    QTest::newRow("star precision") << "%.*f" << QVariantList{1, 2.25} << "2,3"
                                    << "2.3";
    QTest::newRow("star left") << "%-*d|" << QVariantList{4, 7} << "7   |"
                               << "7   |";
    QTest::newRow("negative star width aligns left") << "%*d|" << QVariantList{-4, 7} << "7   |"
                                                     << "7   |";
    QTest::newRow("star index") << "%*:s" << QVariantList{1, "x", "y"} << "x"
                                << "x";
    QTest::newRow("mixed text") << "%s: %2.2n TL" << QVariantList{"Fiyat", 12.5}
                                << "Fiyat: 12,50 TL"
                                << "Fiyat: 12.50 TL";
}

void TestFormatFunction::specifiers() {
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QTEST(formatDelphi(format, args, turkishSettings()), "turkish");
    QTEST(formatDelphi(format, args, englishSettings()), "english");
}

void TestFormatFunction::errors_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");

    QTest::newRow("d of a fraction") << "%d" << QVariantList{1.5};
    QTest::newRow("d of a text") << "%d" << QVariantList{"5"};
    QTest::newRow("d of a boolean") << "%d" << QVariantList{true};
    QTest::newRow("x of a fraction") << "%x" << QVariantList{2.0};
    QTest::newRow("f of a text") << "%f" << QVariantList{"1.5"};
    QTest::newRow("n of no value") << "%n" << QVariantList{QVariant()};
    QTest::newRow("s of a number") << "%s" << QVariantList{5};
    QTest::newRow("no argument") << "%d" << QVariantList{};
    QTest::newRow("too few arguments") << "%d %d" << QVariantList{1};
    QTest::newRow("index beyond") << "%2:d" << QVariantList{1};
    QTest::newRow("star of a fraction") << "%*d" << QVariantList{1.5, 3};
    QTest::newRow("lone percent") << "50%" << QVariantList{1};
    QTest::newRow("unfinished") << "%5" << QVariantList{1};
    QTest::newRow("unknown type") << "%k" << QVariantList{1};
}

void TestFormatFunction::errors() {
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QVERIFY_THROWS_EXCEPTION(FormatError, formatDelphi(format, args, turkishSettings()));
}

void TestFormatFunction::errorMessagesNameTheSpecifier() {
    try {
        formatDelphi(QStringLiteral("Adet: %3d"), {2.5}, englishSettings());
        QFAIL("a fraction for %d must be refused");
    } catch (const FormatError& e) {
        QCOMPARE(e.message(), QStringLiteral("Format '%3d' invalid or incompatible with argument"));
    }
    try {
        formatDelphi(QStringLiteral("%s-%s"), {QStringLiteral("a")}, englishSettings());
        QFAIL("a missing argument must be reported");
    } catch (const FormatError& e) {
        QCOMPARE(e.message(), QStringLiteral("No argument for format '%s'"));
    }
}

QTEST_GUILESS_MAIN(TestFormatFunction)
#include "tst_format_function.moc"
