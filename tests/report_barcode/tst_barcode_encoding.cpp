#include "report/barcode/barcode_encoder.h"

#include <QTest>

using namespace report;

class BarcodeEncodingTest : public QObject {
    Q_OBJECT

private slots:
    void invalidDataIsRefused_data();
    void invalidDataIsRefused();
    void validDataKeepsItsText_data();
    void validDataKeepsItsText();
    void eanLayoutLeavesRoomForOuterDigits_data();
    void eanLayoutLeavesRoomForOuterDigits();
    void hostileInputNeverBreaksAnyKind();
    void cacheSharesSymbols();
    void cacheStaysBounded();
};

namespace {

BarcodeKind kindNamed(const QString& name) {
    const auto kind = barcodeKindFromName(name);
    if (!kind)
        qFatal("unknown kind %s", qPrintable(name));
    return *kind;
}

} // namespace

void BarcodeEncodingTest::invalidDataIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("calc");
    QTest::addColumn<QString>("reason");

    auto row = [](const char* tag, const char* kind, const QString& data, bool calc,
                  const char* reason) {
        QTest::newRow(tag) << QString::fromLatin1(kind) << data << calc
                           << QString::fromUtf8(reason);
    };
    row("EAN-13 of 11 digits", "bcCodeEAN13", "86905040123", false,
        "EAN-13 needs 13 digits including the check digit, got 11");
    row("EAN-13 of 12 digits", "bcCodeEAN13", "869050401234", false, "got 12");
    row("EAN-13 bad check digit", "bcCodeEAN13", "8690000000001", false,
        "check digit is 1, should be 5");
    row("EAN-13 letters", "bcCodeEAN13", "86905O4012344", false, "digits only, found 'O'");
    row("EAN-13 empty", "bcCodeEAN13", "", false, "no data to encode");
    row("EAN-13 calculated from 13", "bcCodeEAN13", "8690504012344", true,
        "needs 12 digits when the check digit is calculated, got 13");
    row("EAN-8 of 7 digits", "bcCodeEAN8", "9638507", false, "needs 8 digits");
    row("EAN-8 bad check digit", "bcCodeEAN8", "96385075", false, "should be 4");
    row("UPC-A of 11 digits", "bcCodeUPC_A", "01234567890", false, "needs 12 digits");
    row("UPC-E0 with system 1", "bcCodeUPC_E0", "12345670", false, "number system must be 0");
    row("UPC-E bad check digit", "bcCodeUPC_E0", "01234566", false, "should be 5");
    row("UPC add-on of 4", "bcCodeUPC_Supp5", "1234", false, "needs 5 digits");
    row("Code128C odd", "bcCode128C", "12345", false, "even number of digits, got 5");
    row("Code128C letters", "bcCode128C", "12AB", false, "digits only");
    row("Code128A lower case", "bcCode128A", "abc", false, "no lower-case letters");
    row("EAN-128C odd", "bcCodeEAN128C", "1234567", false, "even number of digits, got 7");
    row("EAN-128 empty", "bcCodeEAN128", "", false, "no data to encode");
    row("EAN-128 bad GS1 check digit", "bcCodeEAN128", "(01)98898765432107", false, "checksum");
    row("EAN-128 bad AI length", "bcGS1Code128", "[01]9889876543210", false, "length");
    row("Code128 beyond Latin-1", "bcCode128", QStringLiteral("Kaş"), false, "'ş'");
    row("Code128 emoji named whole", "bcCodeEAN128", QStringLiteral("a😀"), false, "'😀'");
    row("2 of 5 interleaved odd", "bcCode_2_5_interleaved", "12345", false,
        "even number of digits, got 5");
    row("2 of 5 interleaved even + check", "bcCode_2_5_interleaved", "123456", true,
        "odd number of digits");
    row("2 of 5 industrial letters", "bcCode_2_5_industrial", "12A", false, "digits only");
    row("Code39 lower case", "bcCode39", "abc", false, "no lower-case letters");
    row("Code39 underscore", "bcCode39", "A_B", false, "cannot encode '_'");
    row("Code39 Extended Turkish", "bcCode39Extended", QStringLiteral("Ağ"), false,
        "ASCII characters only, found 'ğ'");
    row("Code93 lower case", "bcCode93", "abc", false, "no lower-case letters");
    row("Codabar one end framed", "bcCodeCodabar", "A123", false, "at both ends or at neither");
    row("Codabar letter", "bcCodeCodabar", "12X4", false, "cannot encode 'X'");
    row("MSI letters", "bcCodeMSI", "12A", false, "digits only");
    row("PostNet length", "bcCodePostNet", "1234", false, "not standard");
    row("Pharmacode too small", "bcCodePharmacode", "2", false, "3 to 131070");
    row("Intelligent Mail length", "bcCodeUSPSIntelligentMail", "123", false, "length");
    row("Intelligent Mail routing of 4", "bcCodeUSPSIntelligentMail", "01234567094987654321-1234",
        false, "routing code of 5, 9 or 11 digits, got 4");
    row("Intelligent Mail letters in routing", "bcCodeUSPSIntelligentMail",
        "01234567094987654321-12A45", false, "found 'A'");
    row("Identcode of 10", "bcDeutschePostIdentcode", "1234567890", false,
        "needs 11 digits (its check digit is added), got 10");
    row("Leitcode of 14", "bcDeutschePostLeitcode", "12345678901234", false, "needs 13 digits");
    row("DataBar without AIs", "bcGS1DatabarE", "12345", false, "AIs in brackets");
    row("DataBar bad check digit", "bcGS1DatabarES", "(01)98898765432107", false, "checksum");
    row("QR too long", "bcCodeQR", QString(8000, u'x'), false, "too long");
    row("lone surrogate", "bcCodeQR", QString(QChar(0xD800)) + "abc", false, "not valid Unicode");
    row("MaxiCode too long", "bcCodeMaxiCode", QString(200, u'A'), false, "too long");
}

void BarcodeEncodingTest::invalidDataIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(bool, calc);
    QFETCH(QString, reason);

    const BarcodeKind k = kindNamed(kind);
    const BarcodeSymbol symbol = encodeBarcodeUncached(k, data, {calc});
    QVERIFY(!symbol.isValid());
    QVERIFY2(symbol.error.contains(reason, Qt::CaseInsensitive), qPrintable(symbol.error));
    QVERIFY2(
        symbol.error.startsWith(QString(barcodeKindInfo(k).displayName) + QStringLiteral(": ")),
        qPrintable(symbol.error));
    QVERIFY(symbol.rects.empty() && symbol.texts.empty() && symbol.hexagons.empty());
    QCOMPARE(symbol.width, 0.0);
}

void BarcodeEncodingTest::validDataKeepsItsText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("calc");
    QTest::addColumn<QString>("humanReadable");
    QTest::addColumn<double>("width");

    // Widths in modules: Code 128 is 11 per symbol character plus 2 for the stop's last bar.
    QTest::newRow("EAN-13") << "bcCodeEAN13"
                            << "8690504012344" << false << "8690504012344" << 9.0 + 95;
    QTest::newRow("EAN-13 calculated") << "bcCodeEAN13"
                                       << "869050401234" << true << "8690504012344" << 9.0 + 95;
    QTest::newRow("EAN-8 stays EAN-8") << "bcCodeEAN8"
                                       << "96385074" << false << "96385074" << 67.0;
    QTest::newRow("UPC-A") << "bcCodeUPC_A"
                           << "012345678905" << false << "012345678905" << 9.0 + 95 + 9;
    QTest::newRow("UPC-E1 calculated") << "bcCodeUPC_E1"
                                       << "123456" << true << "11234562" << 9.0 + 51 + 9;
    QTest::newRow("EAN-128 store code")
        << "bcCodeEAN128"
        << "869000000000" << false << "869000000000" << 11.0 * 10 + 2;
    QTest::newRow("EAN-128 AIs shown in parentheses")
        << "bcCodeEAN128"
        << "[01]98898765432106[10]AB12" << false << "(01)98898765432106(10)AB12" << -1.0;
    QTest::newRow("Code128 control character shown as space") << "bcCode128"
                                                              << "A\tB" << false << "A B" << -1.0;
    QTest::newRow("2 of 5 interleaved + check") << "bcCode_2_5_interleaved"
                                                << "1234567" << true << "12345670" << -1.0;
    QTest::newRow("Identcode gets its check digit")
        << "bcDeutschePostIdentcode"
        << "12345678901" << false << "123456789016" << -1.0;
    QTest::newRow("Codabar framed by default") << "bcCodeCodabar"
                                               << "40156" << false << "A40156B" << -1.0;
}

void BarcodeEncodingTest::validDataKeepsItsText() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(bool, calc);
    QFETCH(QString, humanReadable);
    QFETCH(double, width);

    const BarcodeSymbol symbol = encodeBarcodeUncached(kindNamed(kind), data, {calc});
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));
    QCOMPARE(symbol.humanReadable, humanReadable);
    if (width > 0)
        QCOMPARE(symbol.width, width);
    QString shown;
    for (const BarcodeText& text : symbol.texts)
        shown += text.text;
    QCOMPARE(shown, humanReadable);
    QCOMPARE(symbol.layout, BarcodeLayout::Linear);
}

void BarcodeEncodingTest::eanLayoutLeavesRoomForOuterDigits_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("barsLeft");
    QTest::addColumn<double>("barsRight");
    QTest::newRow("EAN-13") << "bcCodeEAN13"
                            << "8690504012344" << 9.0 << 104.0;
    QTest::newRow("EAN-8") << "bcCodeEAN8"
                           << "96385074" << 0.0 << 67.0;
    QTest::newRow("UPC-A") << "bcCodeUPC_A"
                           << "012345678905" << 9.0 << 104.0;
}

void BarcodeEncodingTest::eanLayoutLeavesRoomForOuterDigits() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(double, barsLeft);
    QFETCH(double, barsRight);

    const BarcodeSymbol symbol = encodeBarcodeUncached(kindNamed(kind), data);
    QVERIFY(symbol.isValid());
    double left = symbol.width;
    double right = 0;
    bool guardsDescend = false;
    for (const BarcodeRect& r : symbol.rects) {
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        guardsDescend = guardsDescend || r.y + r.height > symbol.height;
        QVERIFY(r.y + r.height <= symbol.height + 5 + 1e-9);
    }
    QCOMPARE(left, barsLeft);
    QCOMPARE(right, barsRight);
    QVERIFY(guardsDescend);
    for (const BarcodeText& text : symbol.texts) {
        const bool outside = text.x < barsLeft || text.x > barsRight;
        QVERIFY(text.text.size() == 1 || !outside);
        if (outside)
            QCOMPARE(text.align, BarcodeText::Align::Centre);
    }
}

void BarcodeEncodingTest::hostileInputNeverBreaksAnyKind() {
    const QStringList inputs{
        QString(),
        QStringLiteral(" "),
        QString(5000, u'9'),
        QStringLiteral("\x01\x02\x7f"),
        QStringLiteral("😀 etiket"),
        QString(QChar(0xD800)), // a lone surrogate
        QStringLiteral("(01)"),
        QStringLiteral("[99]"),
        QStringLiteral("((01)123"),
        QStringLiteral("Ürün Adı ğüşiöç ĞÜŞİÖÇ"),
        QStringLiteral("0"),
    };
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        for (const QString& input : inputs) {
            for (bool calc : {false, true}) {
                const BarcodeSymbol symbol = encodeBarcodeUncached(info.kind, input, {calc});
                const QByteArray where = QByteArray(info.name.data()) + " / " +
                                         input.left(20).toUtf8() + (calc ? " / calc" : "");
                QCOMPARE(symbol.kind, info.kind);
                if (symbol.isValid()) {
                    QVERIFY2(!symbol.rects.empty() || !symbol.hexagons.empty(), where);
                    QVERIFY2(symbol.width > 0 && symbol.height > 0, where);
                } else {
                    QVERIFY2(symbol.error.size() > info.displayName.size() + 2, where);
                }
            }
        }
    }
}

void BarcodeEncodingTest::cacheSharesSymbols() {
    clearBarcodeCache();
    const BarcodeSymbolPtr first = encodeBarcode(BarcodeKind::Ean13, "8690504012344");
    const BarcodeSymbolPtr again = encodeBarcode(BarcodeKind::Ean13, "8690504012344");
    QVERIFY(first);
    QCOMPARE(first.get(), again.get());

    const BarcodeSymbolPtr otherKind = encodeBarcode(BarcodeKind::Ean128, "8690504012344");
    const BarcodeSymbolPtr otherData = encodeBarcode(BarcodeKind::Ean13, "8690000000005");
    const BarcodeSymbolPtr otherOptions = encodeBarcode(BarcodeKind::Ean13, "869050401234", {true});
    QVERIFY(otherKind.get() != first.get());
    QVERIFY(otherData.get() != first.get());
    QVERIFY(otherOptions.get() != first.get());
    QCOMPARE(otherOptions->humanReadable, first->humanReadable);

    const BarcodeSymbolPtr refused = encodeBarcode(BarcodeKind::Ean13, "123");
    QVERIFY(!refused->isValid());
    QCOMPARE(encodeBarcode(BarcodeKind::Ean13, "123").get(), refused.get());

    clearBarcodeCache();
    QVERIFY(encodeBarcode(BarcodeKind::Ean13, "8690504012344").get() != first.get());
}

void BarcodeEncodingTest::cacheStaysBounded() {
    clearBarcodeCache();
    const BarcodeSymbolPtr first = encodeBarcode(BarcodeKind::Code128, "first");
    for (int i = 0; i < 3000; ++i)
        encodeBarcode(BarcodeKind::Code128, QString::number(i));
    QVERIFY(encodeBarcode(BarcodeKind::Code128, "first").get() != first.get());

    // Recently used entries survive a stream of others.
    const BarcodeSymbolPtr hot = encodeBarcode(BarcodeKind::Code128, "hot");
    for (int i = 0; i < 3000; ++i) {
        encodeBarcode(BarcodeKind::Code128, QStringLiteral("x%1").arg(i));
        QCOMPARE(encodeBarcode(BarcodeKind::Code128, "hot").get(), hot.get());
    }
}

QTEST_MAIN(BarcodeEncodingTest)
#include "tst_barcode_encoding.moc"
