#include "label/json_compact_text.h"
#include "label/json_parser.h"

#include <QTest>

using namespace Qt::StringLiterals;
using etiket::JsonKind;

class JsonParserTest : public QObject {
    Q_OBJECT

private slots:
    void wellFormed_data();
    void wellFormed();
    void malformed_data();
    void malformed();
    void topLevelKinds_data();
    void topLevelKinds();
    void stringDecoding_data();
    void stringDecoding();
    void numberKeepsWrittenText_data();
    void numberKeepsWrittenText();
    void memberLookup_data();
    void memberLookup();
    void nestingLimit_data();
    void nestingLimit();
    void millionOpeningBracketsGiveNoValue();
    void compactTextOfDeepestNesting();
};

// Parsing and writing back the compact text shows both the tree and the writer.
void JsonParserTest::wellFormed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("compact");

    QTest::newRow("empty object") << u"{}"_s << u"{}"_s;
    QTest::newRow("whitespace around") << u" \t\r\n{ \"a\" :\t1 }\r\n \t"_s << u"{\"a\":1}"_s;
    QTest::newRow("all scalar kinds")
        << u"[1, -0.5e+3, true, false, null, \"x\"]"_s << u"[1,-0.5e+3,true,false,null,\"x\"]"_s;
    QTest::newRow("duplicates kept in order")
        << u"{\"a\":1,\"b\":2,\"a\":3}"_s << u"{\"a\":1,\"b\":2,\"a\":3}"_s;
    QTest::newRow("nested containers") << u"{\"a\":{\"b\":[[],{}]},\"c\":[1,[2,[3]]],\"d\":{}}"_s
                                       << u"{\"a\":{\"b\":[[],{}]},\"c\":[1,[2,[3]]],\"d\":{}}"_s;
    QTest::newRow("numbers as written") << u"[1E2,1e-02,0.50,-0,1234567890123456789012]"_s
                                        << u"[1E2,1e-02,0.50,-0,1234567890123456789012]"_s;
    QTest::newRow("two-character escapes")
        << uR"(["\"\\\/\b\f\n\r\t"])"_s << uR"(["\"\\\/\b\f\n\r\t"])"_s;
    QTest::newRow("slash escaped in output") << uR"(["a/b"])"_s << uR"(["a\/b"])"_s;
    QTest::newRow("other control characters raw")
        << u"[\"\\u0001\u0002\"]"_s << u"[\"\u0001\u0002\"]"_s;
    QTest::newRow("non-ASCII raw") << uR"(["\u00dc", "Ç€😀"])"_s << u"[\"Ü\",\"Ç€😀\"]"_s;
    QTest::newRow("escaped names") << uR"({"a\"b\n":{"\u0063":1}})"_s << uR"({"a\"b\n":{"c":1}})"_s;
    QTest::newRow("empty name and string") << uR"({"":""})"_s << uR"({"":""})"_s;
    QTest::newRow("scalar root") << u" 12.50 "_s << u"12.50"_s;
    QTest::newRow("string root") << uR"("x")"_s << uR"("x")"_s;
}

void JsonParserTest::wellFormed() {
    QFETCH(QString, text);
    const std::optional<etiket::JsonTree> tree = etiket::parseJson(text);
    QVERIFY(tree.has_value());
    QTEST(etiket::compactJsonText(tree->root()), "compact");
}

void JsonParserTest::malformed_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << u""_s;
    QTest::newRow("whitespace only") << u" \r\n\t"_s;
    QTest::newRow("trailing comma in object") << uR"({"a":1,})"_s;
    QTest::newRow("trailing comma in array") << u"[1,]"_s;
    QTest::newRow("leading comma") << u"[,1]"_s;
    QTest::newRow("lone comma") << u"{,}"_s;
    QTest::newRow("missing comma") << u"[1 2]"_s;
    QTest::newRow("text after object") << uR"({"a":1} x)"_s;
    QTest::newRow("second object") << u"{}{}"_s;
    QTest::newRow("extra closer") << u"{}}"_s;
    QTest::newRow("closer only") << u"]"_s;
    QTest::newRow("mismatched closer") << uR"({"a":1])"_s;
    QTest::newRow("unclosed object") << uR"({"a":1)"_s;
    QTest::newRow("unclosed array") << u"[1"_s;
    QTest::newRow("single quotes") << u"{'a':1}"_s;
    QTest::newRow("unquoted name") << u"{a:1}"_s;
    QTest::newRow("number as name") << u"{1:1}"_s;
    QTest::newRow("missing colon") << uR"({"a" 1})"_s;
    QTest::newRow("missing value") << uR"({"a":})"_s;
    QTest::newRow("leading zero") << u"[01]"_s;
    QTest::newRow("bare point") << u"[1.]"_s;
    QTest::newRow("no integer part") << u"[.5]"_s;
    QTest::newRow("plus sign") << u"[+1]"_s;
    QTest::newRow("minus only") << u"[-]"_s;
    QTest::newRow("empty exponent") << u"[1e]"_s;
    QTest::newRow("signed empty exponent") << u"[1e+]"_s;
    QTest::newRow("hexadecimal") << u"[0x10]"_s;
    QTest::newRow("NaN") << u"[NaN]"_s;
    QTest::newRow("Infinity") << u"[Infinity]"_s;
    QTest::newRow("short literal") << u"[tru]"_s;
    QTest::newRow("capital literal") << u"[True]"_s;
    QTest::newRow("literal with tail") << u"[nullx]"_s;
    QTest::newRow("unterminated string") << uR"({"a":"abc)"_s;
    QTest::newRow("unknown escape") << uR"(["\x41"])"_s;
    QTest::newRow("bad hex digit") << uR"(["\u12G4"])"_s;
    QTest::newRow("short unicode escape") << uR"(["\u12"])"_s;
    QTest::newRow("backslash at end") << u"[\"\\"_s;
    QTest::newRow("control character outside string") << u"{\u0001}"_s;
    QTest::newRow("NUL outside string") << QStringView(u"{}\0", 3).toString();
    QTest::newRow("byte-order mark as text") << u"\uFEFF{}"_s;
    QTest::newRow("no-break space") << u"{\u00A0}"_s;
    QTest::newRow("comment") << u"{/*x*/}"_s;
    QTest::newRow("form feed is no whitespace") << u"{\f}"_s;
}

void JsonParserTest::malformed() {
    QFETCH(QString, text);
    QCOMPARE(etiket::parseJson(text).has_value(), false);
}

void JsonParserTest::topLevelKinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<JsonKind>("kind");

    QTest::newRow("object") << u"{}"_s << JsonKind::Object;
    QTest::newRow("array") << u"[{}]"_s << JsonKind::Array;
    QTest::newRow("string") << u"\"{}\""_s << JsonKind::String;
    QTest::newRow("number") << u"-1"_s << JsonKind::Number;
    QTest::newRow("true") << u"true"_s << JsonKind::True;
    QTest::newRow("false") << u"false"_s << JsonKind::False;
    QTest::newRow("null") << u"null"_s << JsonKind::Null;
}

void JsonParserTest::topLevelKinds() {
    QFETCH(QString, text);
    const std::optional<etiket::JsonTree> tree = etiket::parseJson(text);
    QVERIFY(tree.has_value());
    QTEST(tree->root().kind(), "kind");
}

void JsonParserTest::stringDecoding_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("escaped line feed stays single") << uR"("a\nb")"_s << u"a\nb"_s;
    QTest::newRow("raw CR LF kept") << u"\"a\r\nb\""_s << u"a\r\nb"_s;
    QTest::newRow("raw tab kept") << u"\"a\tb\""_s << u"a\tb"_s;
    QTest::newRow("raw NUL kept") << QStringView(u"\"a\0b\"", 5).toString()
                                  << QStringView(u"a\0b", 3).toString();
    QTest::newRow("escaped Ü equals raw Ü") << uR"("\u00DCr\u00fcn")"_s << u"Ürün"_s;
    QTest::newRow("surrogate pair") << uR"("\uD83D\uDE00")"_s << u"😀"_s;
    QTest::newRow("lone high surrogate kept")
        << uR"("a\uD800b")"_s << QString(u'a') + QChar(0xD800) + u'b';
    QTest::newRow("lone low surrogate kept") << uR"("\uDC00")"_s << QString(QChar(0xDC00));
    QTest::newRow("escaped NUL") << uR"("\u0000")"_s << QString(QChar(0));
    QTest::newRow("nothing trimmed") << u"\"  x  \""_s << u"  x  "_s;
}

void JsonParserTest::stringDecoding() {
    QFETCH(QString, literal);
    const std::optional<etiket::JsonTree> tree = etiket::parseJson(u"{\"v\":"_s + literal + u'}');
    QVERIFY(tree.has_value());
    const auto value = tree->root().member(u"v");
    QVERIFY(value.has_value());
    QCOMPARE(value->kind(), JsonKind::String);
    QTEST(value->text().toString(), "decoded");
}

void JsonParserTest::numberKeepsWrittenText_data() {
    QTest::addColumn<QString>("number");

    for (const char* n :
         {"0", "-0", "12.50", "1e2", "1E+02", "-0.25e-3", "99999999999", "12345678901234567890123"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void JsonParserTest::numberKeepsWrittenText() {
    QFETCH(QString, number);
    const std::optional<etiket::JsonTree> tree =
        etiket::parseJson(u"{\"n\": "_s + number + u" }"_s);
    QVERIFY(tree.has_value());
    const auto value = tree->root().member(u"n");
    QVERIFY(value.has_value());
    QCOMPARE(value->kind(), JsonKind::Number);
    QCOMPARE(value->text().toString(), number);
}

void JsonParserTest::memberLookup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // compact text of the member, or empty for none

    QTest::newRow("first of duplicates")
        << uR"({"urun_adi":"bir","urun_adi":"iki"})"_s << u"urun_adi"_s << uR"("bir")"_s;
    QTest::newRow("case counts") << uR"({"Urun_adi":"x"})"_s << u"urun_adi"_s << u""_s;
    QTest::newRow("name after unescaping")
        << uR"({"firma\u005fadi":"x"})"_s << u"firma_adi"_s << uR"("x")"_s;
    QTest::newRow("nested members not seen")
        << uR"({"a":{"barkod":1},"b":2})"_s << u"barkod"_s << u""_s;
    QTest::newRow("after a nested container")
        << uR"({"a":{"b":[1,{"c":2}]},"barkod":[3]})"_s << u"barkod"_s << u"[3]"_s;
    QTest::newRow("blank counts") << uR"({"barkod ":1})"_s << u"barkod"_s << u""_s;
    QTest::newRow("empty object") << u"{}"_s << u"barkod"_s << u""_s;
}

void JsonParserTest::memberLookup() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, found);
    const std::optional<etiket::JsonTree> tree = etiket::parseJson(text);
    QVERIFY(tree.has_value());
    const auto member = tree->root().member(name);
    QCOMPARE(member.has_value(), !found.isEmpty());
    if (member)
        QCOMPARE(etiket::compactJsonText(*member), found);
}

void JsonParserTest::nestingLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wellFormed");

    const auto arrays = [](int depth) { return QString(depth, u'[') + QString(depth, u']'); };
    const auto objects = [](int depth) {
        return u"{\"a\":"_s.repeated(depth - 1) + u"{}"_s + QString(depth - 1, u'}');
    };
    QTest::newRow("512 arrays") << arrays(512) << true;
    QTest::newRow("513 arrays") << arrays(513) << false;
    QTest::newRow("512 objects") << objects(512) << true;
    QTest::newRow("513 objects") << objects(513) << false;
    QTest::newRow("512 mixed, inside an object") << u"{\"x\":"_s + arrays(511) + u'}' << true;
    QTest::newRow("513 mixed, inside an object") << u"{\"x\":"_s + arrays(512) + u'}' << false;
    QTest::newRow("wide but shallow") << u'[' + u"[1],"_s.repeated(10000) + u"[1]]"_s << true;
}

void JsonParserTest::nestingLimit() {
    QFETCH(QString, text);
    QTEST(etiket::parseJson(text).has_value(), "wellFormed");
}

void JsonParserTest::millionOpeningBracketsGiveNoValue() {
    QCOMPARE(etiket::parseJson(QString(1'000'000, u'[')).has_value(), false);
    QCOMPARE(etiket::parseJson(QString(1'000'000, u'[') + QString(1'000'000, u']')).has_value(),
             false);
    QCOMPARE(etiket::parseJson(u"{\"a\":"_s.repeated(1'000'000)).has_value(), false);
}

void JsonParserTest::compactTextOfDeepestNesting() {
    const QString text =
        u"{\"a\":"_s.repeated(510) + u"[[\"/\"],{}]"_s.repeated(1) + QString(510, u'}');
    const std::optional<etiket::JsonTree> tree = etiket::parseJson(text);
    QVERIFY(tree.has_value());
    QCOMPARE(etiket::compactJsonText(tree->root()),
             u"{\"a\":"_s.repeated(510) + uR"([["\/"],{}])"_s + QString(510, u'}'));
}

QTEST_APPLESS_MAIN(JsonParserTest)
#include "tst_json_parser.moc"
