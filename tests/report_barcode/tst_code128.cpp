#include "barcode_test_support.h"

#include "report/barcode/code128.h"

#include <QTest>

#include <numeric>

using namespace report;
using namespace report::test;

class Code128Test : public QObject {
    Q_OBJECT

private slots:
    void storeCodeWithFnc1();
    void shortestSetsChosen_data();
    void shortestSetsChosen();
    void forcedSetRefusesData_data();
    void forcedSetRefusesData();
    void everyPatternDecodes_data();
    void everyPatternDecodes();
    void widthsAddUp();
};

namespace {

std::vector<int> codesOf(const QString& text, bool fnc1 = false) {
    std::vector<int> codes;
    if (fnc1)
        codes.push_back(code128Fnc1);
    for (QChar c : text)
        codes.push_back(c.unicode());
    return codes;
}

int checkValue(const std::vector<int>& values) {
    int sum = values[0];
    for (std::size_t i = 1; i + 2 < values.size(); ++i)
        sum += int(i) * values[i];
    return sum % 103;
}

} // namespace

void Code128Test::storeCodeWithFnc1() {
    // Start C, FNC1, six digit pairs; check (105 + 102 + 2*86 + 3*90) mod 103 = 31; stop.
    const Code128Codes codes = encodeCode128(codesOf("869000000000", true), Code128Set::Auto);
    QVERIFY(codes.error.isEmpty());
    const std::vector<int> expected{105, 102, 86, 90, 0, 0, 0, 0, 31, 106};
    QCOMPARE(codes.values, expected);
}

void Code128Test::shortestSetsChosen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("values"); // without check and stop

    QTest::newRow("letters then digits")
        << "Etiket-123456" << std::vector<int>{104, 37, 84, 73, 75, 69, 84, 13, 99, 12, 34, 56};
    QTest::newRow("digits then letters") << "1234ab" << std::vector<int>{105, 12, 34, 100, 65, 66};
    QTest::newRow("three digits stay in B") << "a123b" << std::vector<int>{104, 65, 17, 18, 19, 66};
    QTest::newRow("one control character shifts")
        << "ab\tcd" << std::vector<int>{104, 65, 66, 98, 73, 67, 68};
    QTest::newRow("control characters switch to A")
        << "A\t\t\tbc" << std::vector<int>{103, 33, 73, 73, 73, 100, 66, 67};
    QTest::newRow("Latin-1 through FNC4") << QStringLiteral("ü") << std::vector<int>{104, 100, 92};
}

void Code128Test::shortestSetsChosen() {
    QFETCH(QString, text);
    QFETCH(std::vector<int>, values);
    const Code128Codes codes = encodeCode128(codesOf(text), Code128Set::Auto);
    QVERIFY2(codes.error.isEmpty(), qPrintable(codes.error));
    std::vector<int> body(codes.values.begin(), codes.values.end() - 2);
    QCOMPARE(body, values);
    QCOMPARE(codes.values[codes.values.size() - 2], checkValue(codes.values));
    QCOMPARE(codes.values.back(), 106);
}

void Code128Test::forcedSetRefusesData_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("reason");
    QTest::newRow("C odd") << "12345" << int(Code128Set::C) << "even number of digits, got 5";
    QTest::newRow("C letter") << "12A4" << int(Code128Set::C) << "digits only, found 'A'";
    QTest::newRow("A lower case") << "ABc" << int(Code128Set::A) << "no lower-case letters";
    QTest::newRow("B control") << "AB\t" << int(Code128Set::B) << "control character 0x09";
    QTest::newRow("beyond Latin-1") << QStringLiteral("Kaş") << int(Code128Set::Auto) << "U+015F";
}

void Code128Test::forcedSetRefusesData() {
    QFETCH(QString, text);
    QFETCH(int, set);
    QFETCH(QString, reason);
    const Code128Codes codes = encodeCode128(codesOf(text), Code128Set(set));
    QVERIFY2(codes.error.contains(reason), qPrintable(codes.error));
    QVERIFY(codes.values.empty());
}

void Code128Test::everyPatternDecodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("set");
    QString printable;
    for (int c = 32; c < 128; ++c)
        printable += QChar(c);
    QString controls;
    for (int c = 1; c < 32; ++c)
        controls += QChar(c);
    QString pairs;
    for (int v = 0; v < 100; ++v)
        pairs += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    // Set B walks values 0..95, set C 0..99, set A 64..95 and the start codes; FNC1 (102),
    // shift (98), switches (99..101) and FNC4 come from the mixed rows.
    QTest::newRow("B printable") << printable << int(Code128Set::B);
    QTest::newRow("A controls") << controls + "AZ" << int(Code128Set::A);
    QTest::newRow("C pairs") << pairs << int(Code128Set::C);
    QTest::newRow("auto mixed") << QStringLiteral("a\tb1234\t\tX56ÜÝ") << int(Code128Set::Auto);
}

void Code128Test::everyPatternDecodes() {
    QFETCH(QString, text);
    QFETCH(int, set);
    const Code128Codes codes = encodeCode128(codesOf(text), Code128Set(set));
    QVERIFY2(codes.error.isEmpty(), qPrintable(codes.error));
    const BarcodeSymbol symbol = code128Symbol(codes.values, {});
    const Rendered rendered = renderSymbol(symbol, {symbol.width, 60}, 300);
    const auto results = decodeAll(rendered.image, rendered.objectPixels);
    QCOMPARE(int(results.size()), 1);
    QCOMPARE(QString::fromStdString(results[0].text), text);
}

void Code128Test::widthsAddUp() {
    const Code128Codes codes = encodeCode128(codesOf("Etiket 2024"), Code128Set::Auto);
    const std::vector<int> widths = code128Widths(codes.values);
    QCOMPARE(int(widths.size()), 6 * int(codes.values.size()) + 1);
    QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0), 11 * int(codes.values.size()) + 2);
    for (std::size_t i = 0; i + 7 <= widths.size(); i += 6) {
        const bool stop = i + 7 == widths.size();
        const int sum =
            std::accumulate(widths.begin() + long(i), widths.begin() + long(i + (stop ? 7 : 6)), 0);
        QCOMPARE(sum, stop ? 13 : 11);
    }
}

QTEST_MAIN(Code128Test)
#include "tst_code128.moc"
