#include "label/label_file_error.h"
#include "label/label_file_text.h"
#include "label/line_breaks.h"
#include "label/strict_utf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class LabelTextDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void validUtf8_data();
    void validUtf8();
    void invalidUtf8_data();
    void invalidUtf8();
    void lineJoining_data();
    void lineJoining();
    void readsWholeFile();
    void readErrors_data();
    void readErrors();
    void missingFileNamesPathAndReason();
};

void LabelTextDecodingTest::validUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << u""_s;
    QTest::newRow("ascii") << QByteArray("{\"a\":1}") << u"{\"a\":1}"_s;
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF{}") << u"{}"_s;
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << u""_s;
    QTest::newRow("second mark stays") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << u"\uFEFF"_s;
    QTest::newRow("Turkish letters")
        << QByteArray("\xC3\x9Cr\xC3\xBCn \xC4\xB0\xC5\x9F") << u"Ürün İş"_s;
    QTest::newRow("two-byte lowest") << QByteArray("\xC2\x80") << u"\u0080"_s;
    QTest::newRow("three-byte lowest") << QByteArray("\xE0\xA0\x80") << u"\u0800"_s;
    QTest::newRow("before surrogates") << QByteArray("\xED\x9F\xBF") << u"\uD7FF"_s;
    QTest::newRow("after surrogates") << QByteArray("\xEE\x80\x80") << u"\uE000"_s;
    QTest::newRow("lira sign") << QByteArray("\xE2\x82\xBA") << u"\u20BA"_s;
    QTest::newRow("four-byte lowest") << QByteArray("\xF0\x90\x80\x80") << u"\U00010000"_s;
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << u"\U0010FFFF"_s;
    QTest::newRow("NUL byte kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
}

void LabelTextDecodingTest::validUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = etiket::decodeStrictUtf8(bytes);
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, text);
}

void LabelTextDecodingTest::invalidUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Turkish code page letter") << QByteArray("{\"a\":\"\xDE\"}"); // 1254 Ş
    QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE{\0}\0", 6);
    QTest::newRow("UTF-16 BE with mark") << QByteArray("\xFE\xFF\0{\0}", 6);
    QTest::newRow("lone continuation") << QByteArray("\x80");
    QTest::newRow("C0 lead (overlong)") << QByteArray("\xC0\xAF");
    QTest::newRow("C1 lead (overlong)") << QByteArray("\xC1\xBF");
    QTest::newRow("three-byte overlong") << QByteArray("\xE0\x9F\xBF");
    QTest::newRow("four-byte overlong") << QByteArray("\xF0\x8F\xBF\xBF");
    QTest::newRow("encoded high surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("encoded low surrogate") << QByteArray("\xED\xBF\xBF");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80");
    QTest::newRow("FF byte") << QByteArray("\xFF");
    QTest::newRow("truncated at end") << QByteArray("ab\xC3");
    QTest::newRow("truncated four-byte") << QByteArray("\xF0\x9F\x98");
    QTest::newRow("continuation missing") << QByteArray("\xC3"
                                                        "a");
    QTest::newRow("partial mark") << QByteArray("\xEF\xBB");
}

void LabelTextDecodingTest::invalidUtf8() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(etiket::decodeStrictUtf8(bytes), std::nullopt);
}

void LabelTextDecodingTest::lineJoining_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("joined");

    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("one line gets a break") << u"{}"_s << u"{}\r\n"_s;
    QTest::newRow("LF") << u"a\nb"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("CR LF") << u"a\r\nb\r\n"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("final break adds no line") << u"a\n"_s << u"a\r\n"_s;
    QTest::newRow("empty lines kept") << u"a\n\n\nb"_s << u"a\r\n\r\n\r\nb\r\n"_s;
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << u"a\r\n\r\nb\r\n"_s;
    QTest::newRow("only a break") << u"\n"_s << u"\r\n"_s;
    QTest::newRow("other characters stay") << u"a\tb\u2028c\fd"_s << u"a\tb\u2028c\fd\r\n"_s;
}

void LabelTextDecodingTest::lineJoining() {
    QFETCH(QString, text);
    QTEST(etiket::joinLinesWithCrLf(text), "joined");
}

void LabelTextDecodingTest::readsWholeFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"etiket.json"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF{\"urun_adi\":\"\xC3\x9Cr\xC3\xBCn\niki\"}\n");
    file.close();
    QCOMPARE(etiket::readLabelFileText(path), u"{\"urun_adi\":\"Ürün\r\niki\"}\r\n"_s);
}

void LabelTextDecodingTest::readErrors_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE{\0}\0", 6);
    QTest::newRow("code page 1254") << QByteArray("{\"urun_adi\":\"\xDC"
                                                  "r\xFC"
                                                  "n\"}");
    QTest::newRow("invalid after valid text") << QByteArray("{\"a\":\"\xC3\x9C\"}\xC3");
}

void LabelTextDecodingTest::readErrors() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"etiket.json"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    try {
        etiket::readLabelFileText(path);
        QFAIL("no error raised");
    } catch (const etiket::LabelFileError& error) {
        QCOMPARE(error.message(),
                 u"No mapping for the Unicode character exists in the target multi-byte "
                 "code page"_s);
    }
}

void LabelTextDecodingTest::missingFileNamesPathAndReason() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"gone.json"_s);
    try {
        etiket::readLabelFileText(path);
        QFAIL("no error raised");
    } catch (const etiket::LabelFileError& error) {
        const QString expectedStart =
            u"Cannot open file \"%1\". "_s.arg(QDir::toNativeSeparators(path));
        QVERIFY2(error.message().startsWith(expectedStart), qPrintable(error.message()));
        QVERIFY2(error.message().size() > expectedStart.size(), "the system's reason is missing");
        QCOMPARE(QString::fromStdString(error.what()), error.message());
    }
}

QTEST_GUILESS_MAIN(LabelTextDecodingTest)
#include "tst_label_text_decoding.moc"
