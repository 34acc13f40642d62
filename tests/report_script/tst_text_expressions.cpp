#include "recording_host.h"

#include "report/script/script.h"
#include "report/script/text_expressions.h"

#include <QTest>

using report::Script;
using report::TextPart;

namespace {

// Literal parts as they are, expressions in braces: "a{x}b".
QString shape(const QList<TextPart>& parts) {
    QString out;
    for (const TextPart& part : parts)
        out += part.isExpression ? u'{' + part.text + u'}' : part.text;
    return out;
}

} // namespace

class TextExpressionsTest : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void otherDelimiters();
    void expandWithAScript_data();
    void expandWithAScript();
};

void TextExpressionsTest::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("partCount");

    QTest::newRow("plain") << "Kdv Dahildir"
                           << "Kdv Dahildir" << 1;
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("field") << "[DataEtiket.\"fiyat\"]"
                           << "{DataEtiket.\"fiyat\"}" << 1;
    QTest::newRow("around") << "Fiyat: [DataEtiket.\"fiyat\"] TL"
                            << "Fiyat: {DataEtiket.\"fiyat\"} TL" << 3;
    QTest::newRow("two") << "[a][b]"
                         << "{a}{b}" << 2;
    QTest::newRow("nested brackets") << "x[Format('%d', [n])]y"
                                     << "x{Format('%d', [n])}y" << 3;
    QTest::newRow("bracket in a string") << "[Copy(']', 1, 1)]!"
                                         << "{Copy(']', 1, 1)}!" << 2;
    QTest::newRow("bracket in a field name") << "[DS.\"a]b\"]"
                                             << "{DS.\"a]b\"}" << 1;
    QTest::newRow("unbalanced open") << "a [b c"
                                     << "a [b c" << 1;
    QTest::newRow("unbalanced close") << "a ]b[c]"
                                      << "a ]b{c}" << 2;
    QTest::newRow("unclosed quote") << "[It's] [x]"
                                    << "[It's] [x]" << 1;
    QTest::newRow("empty brackets stay") << "[] and [ ]"
                                         << "[] and [ ]" << 1;
    QTest::newRow("text after unbalanced stays whole") << "[a] [b"
                                                       << "{a} [b" << 2;
}

void TextExpressionsTest::split() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, partCount);
    const auto parts = report::splitTextExpressions(text);
    QCOMPARE(shape(parts), expected);
    QCOMPARE(parts.size(), partCount);
}

void TextExpressionsTest::otherDelimiters() {
    const auto parts = report::splitTextExpressions(u"Total <%n * 2%> [kept]", u"<%", u"%>");
    QCOMPARE(shape(parts), QStringLiteral("Total {n * 2} [kept]"));
    const QString expanded = report::expandTextExpressions(
        u"a<%x%>b<%y%>", u"<%", u"%>", [](const QString& e) { return e.toUpper(); });
    QCOMPARE(expanded, QStringLiteral("aXbY"));
}

void TextExpressionsTest::expandWithAScript_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("field without angle brackets") << "[DataEtiket.\"urun_adi\"]"
                                                  << "Süt 1 L";
    QTest::newRow("dataset in other letter case") << "[dataetiket.\"fiyat\"] TL"
                                                  << "12,50 TL";
    QTest::newRow("field part is exact") << "<[DataEtiket.\"Fiyat\"]>"
                                         << "<>";
    QTest::newRow("angle form") << "[<DataEtiket.\"fiyat\">]"
                                << "12,50";
    QTest::newRow("expression over a field") << "[Length(DataEtiket.\"urun_adi\") + 1] harf"
                                             << "8 harf";
    QTest::newRow("script global") << "[Prefix + DataEtiket.\"birim\"]"
                                   << "Birim: kg";
    QTest::newRow("dataset with a blank") << "[Data Etiket.\"x\"]"
                                          << "?";
}

void TextExpressionsTest::expandWithAScript() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Script script;
    QVERIFY(script.compile("var Prefix: string;\nbegin Prefix := 'Birim: '; end.").isEmpty());
    RecordingHost host;
    host.fields.insert("urun_adi", QStringLiteral("Süt 1 L"));
    host.fields.insert("fiyat", "12,50");
    host.fields.insert("birim", "kg");
    QVERIFY(script.runMain(host).ok());
    const QString expanded = report::expandTextExpressions(text, [&](const QString& expression) {
        const auto result = script.evaluate(expression, host);
        return result.ok() ? result.value.toVariant().toString() : QStringLiteral("?");
    });
    QCOMPARE(expanded, expected);
}

QTEST_GUILESS_MAIN(TextExpressionsTest)
#include "tst_text_expressions.moc"
