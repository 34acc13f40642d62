#include "label/integer_text.h"
#include "label/label_file_error.h"
#include "label/number_text.h"

#include <QTest>

using namespace Qt::StringLiterals;

class LabelNumberRulesTest : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void numberTextErrors_data();
    void numberTextErrors();
    void numberCount_data();
    void numberCount();
    void numberCountErrors_data();
    void numberCountErrors();
    void integerText_data();
    void integerText();
};

void LabelNumberRulesTest::numberText_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    QTest::newRow("12.50") << u"12.50"_s << u"12,5"_s << u"12.5"_s;
    QTest::newRow("1e2") << u"1e2"_s << u"100"_s << u"100"_s;
    QTest::newRow("-0.25") << u"-0.25"_s << u"-0,25"_s << u"-0.25"_s;
    QTest::newRow("5") << u"5"_s << u"5"_s << u"5"_s;
    QTest::newRow("0") << u"0"_s << u"0"_s << u"0"_s;
    QTest::newRow("-0") << u"-0"_s << u"0"_s << u"0"_s;
    QTest::newRow("11 digits as double")
        << u"12345678901"_s << u"12345678901"_s << u"12345678901"_s;
    QTest::newRow("negative 11 characters")
        << u"-1234567890"_s << u"-1234567890"_s << u"-1234567890"_s;
    QTest::newRow("13-digit barcode")
        << u"8690000000001"_s << u"8690000000001"_s << u"8690000000001"_s;
    QTest::newRow("19 digits, 64-bit")
        << u"9223372036854775807"_s << u"9223372036854775807"_s << u"9223372036854775807"_s;
    QTest::newRow("64-bit minimum")
        << u"-9223372036854775808"_s << u"-9223372036854775808"_s << u"-9223372036854775808"_s;
    QTest::newRow("long with point")
        << u"1234567890123.5"_s << u"1234567890123,5"_s << u"1234567890123.5"_s;
    QTest::newRow("rounded to 15 digits")
        << u"0.12345678901234567"_s << u"0,123456789012346"_s << u"0.123456789012346"_s;
    QTest::newRow("long with point past 15 digits")
        << u"12345678901234567.0"_s << u"1,23456789012346E16"_s << u"1.23456789012346E16"_s;
    QTest::newRow("exponent, 11 characters") << u"1.5e-5"_s << u"1,5E-5"_s << u"1.5E-5"_s;
    QTest::newRow("1E15") << u"1e15"_s << u"1E15"_s << u"1E15"_s;
    QTest::newRow("0.0001 plain") << u"0.0001"_s << u"0,0001"_s << u"0.0001"_s;
    QTest::newRow("0.00009 exponent") << u"0.00009"_s << u"9E-5"_s << u"9E-5"_s;
    QTest::newRow("underflow is zero") << u"1e-400"_s << u"0"_s << u"0"_s;
    QTest::newRow("exponent with point, long") << u"1.0e300"_s << u"1E300"_s << u"1E300"_s;
}

void LabelNumberRulesTest::numberText() {
    QFETCH(QString, number);
    QTEST(etiket::jsonNumberText(number, u','), "turkish");
    QTEST(etiket::jsonNumberText(number, u'.'), "english");
}

void LabelNumberRulesTest::numberTextErrors_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");

    QTest::newRow("beyond 64 bits")
        << u"12345678901234567890"_s << u"'12345678901234567890' is not a valid integer value"_s;
    QTest::newRow("just beyond 64 bits")
        << u"9223372036854775808"_s << u"'9223372036854775808' is not a valid integer value"_s;
    QTest::newRow("below 64 bits")
        << u"-9223372036854775809"_s << u"'-9223372036854775809' is not a valid integer value"_s;
    QTest::newRow("long with exponent")
        << u"123456789e10"_s << u"'123456789e10' is not a valid integer value"_s;
    QTest::newRow("beyond a double")
        << u"1e400"_s << u"'1e400' is not a valid floating point value"_s;
    QTest::newRow("beyond a double, negative")
        << u"-1.5e309"_s << u"'-1.5e309' is not a valid floating point value"_s;
    QTest::newRow("beyond a double by digits")
        << u"2"_s + QString(400, u'0') + u".5"_s
        << u"'2"_s + QString(400, u'0') + u".5' is not a valid floating point value"_s;
}

void LabelNumberRulesTest::numberTextErrors() {
    QFETCH(QString, number);
    QFETCH(QString, message);
    try {
        const QString text = etiket::jsonNumberText(number, u',');
        QFAIL(qPrintable(u"no error, gave "_s + text));
    } catch (const etiket::LabelFileError& error) {
        QCOMPARE(error.message(), message);
    }
}

void LabelNumberRulesTest::numberCount_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint32>("count");

    QTest::newRow("3") << u"3"_s << 3;
    QTest::newRow("0") << u"0"_s << 0;
    QTest::newRow("-1") << u"-1"_s << -1;
    QTest::newRow("-0") << u"-0"_s << 0;
    QTest::newRow("maximum") << u"2147483647"_s << 2147483647;
    QTest::newRow("minimum") << u"-2147483648"_s << qint32(-2147483647 - 1);
}

void LabelNumberRulesTest::numberCount() {
    QFETCH(QString, number);
    QTEST(etiket::jsonNumberToInt32(number), "count");
}

void LabelNumberRulesTest::numberCountErrors_data() {
    QTest::addColumn<QString>("number");

    for (const char* n :
         {"2.5", "3.0", "1e2", "99999999999", "2147483648", "-2147483649", "1E0", "-0.0"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void LabelNumberRulesTest::numberCountErrors() {
    QFETCH(QString, number);
    try {
        const qint32 count = etiket::jsonNumberToInt32(number);
        QFAIL(qPrintable(u"no error, gave %1"_s.arg(count)));
    } catch (const etiket::LabelFileError& error) {
        QCOMPARE(error.message(), u"'%1' is not a valid integer value"_s.arg(number));
    }
}

void LabelNumberRulesTest::integerText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint32>("value");

    QTest::newRow("3") << u"3"_s << true << 3;
    QTest::newRow("leading spaces") << u"   3"_s << true << 3;
    QTest::newRow("plus") << u"+3"_s << true << 3;
    QTest::newRow("leading zeros") << u"007"_s << true << 7;
    QTest::newRow("many leading zeros") << u"00000000000000000000042"_s << true << 42;
    QTest::newRow("-2") << u"-2"_s << true << -2;
    QTest::newRow("-0") << u"-0"_s << true << 0;
    QTest::newRow("$10") << u"$10"_s << true << 16;
    QTest::newRow("x10") << u"x10"_s << true << 16;
    QTest::newRow("X10") << u"X10"_s << true << 16;
    QTest::newRow("0x10") << u"0x10"_s << true << 16;
    QTest::newRow("0X10") << u"0X10"_s << true << 16;
    QTest::newRow("mixed-case hex digits") << u"$aBc"_s << true << 0xABC;
    QTest::newRow("$FFFFFFFF") << u"$FFFFFFFF"_s << true << -1;
    QTest::newRow("$7FFFFFFF") << u"$7FFFFFFF"_s << true << 2147483647;
    QTest::newRow("eight digits after zeros") << u"$0000FFFFFFFF"_s << true << -1;
    QTest::newRow("minus hex") << u"-$10"_s << true << -16;
    QTest::newRow("minus $FFFFFFFF") << u"-$FFFFFFFF"_s << true << 1;
    QTest::newRow("minus $80000000 wraps") << u"-$80000000"_s << true << qint32(-2147483647 - 1);
    QTest::newRow("spaces then sign then hex") << u"  +0x1f"_s << true << 31;
    QTest::newRow("maximum") << u"2147483647"_s << true << 2147483647;
    QTest::newRow("minimum") << u"-2147483648"_s << true << qint32(-2147483647 - 1);

    QTest::newRow("trailing space") << u"3 "_s << false << 0;
    QTest::newRow("3.0") << u"3.0"_s << false << 0;
    QTest::newRow("2147483648") << u"2147483648"_s << false << 0;
    QTest::newRow("-2147483649") << u"-2147483649"_s << false << 0;
    QTest::newRow("empty") << u""_s << false << 0;
    QTest::newRow("spaces only") << u"   "_s << false << 0;
    QTest::newRow("leading tab") << u"\t3"_s << false << 0;
    QTest::newRow("no-break space") << u"\u00A03"_s << false << 0;
    QTest::newRow("two signs") << u"+-3"_s << false << 0;
    QTest::newRow("space after sign") << u"- 3"_s << false << 0;
    QTest::newRow("sign only") << u"-"_s << false << 0;
    QTest::newRow("prefix only") << u"$"_s << false << 0;
    QTest::newRow("0x only") << u"0x"_s << false << 0;
    QTest::newRow("nine hex digits") << u"$123456789"_s << false << 0;
    QTest::newRow("bad hex digit") << u"$1G"_s << false << 0;
    QTest::newRow("hex after a decimal zero") << u"00x10"_s << false << 0;
    QTest::newRow("exponent") << u"1e2"_s << false << 0;
    QTest::newRow("Arabic-Indic digit") << u"\u0663"_s << false << 0;
    QTest::newRow("full-width digit") << u"\uFF13"_s << false << 0;
    QTest::newRow("true") << u"true"_s << false << 0;
    QTest::newRow("h suffix") << u"10h"_s << false << 0;
}

void LabelNumberRulesTest::integerText() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(qint32, value);
    const std::optional<qint32> parsed = etiket::parseIntegerText(text);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, value);
}

QTEST_APPLESS_MAIN(LabelNumberRulesTest)
#include "tst_label_number_rules.moc"
