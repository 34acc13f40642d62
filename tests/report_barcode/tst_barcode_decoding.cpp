#include "barcode_test_support.h"

#include "report/barcode/barcode_encoder.h"

#include <QTest>

using namespace report;
using namespace report::test;

// Every kind zxing-cpp can read goes through paintBarcode at 300 dpi and back.
class BarcodeDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void rotatedSymbolsDecode_data();
    void rotatedSymbolsDecode();
};

namespace {

QSizeF objectSizeFor(const BarcodeSymbol& symbol) {
    const QSizeF natural = naturalSize(symbol, 1.0);
    if (symbol.layout == BarcodeLayout::Matrix)
        return natural;
    return {natural.width(), 60};
}

} // namespace

void BarcodeDecodingTest::roundTrip_data() {
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("calcCheckSum");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbology");

    auto row = [](const char* tag, const char* kind, const QString& data, bool calc,
                  const char* format, const QString& text, const char* symbology) {
        QTest::newRow(tag) << QString::fromLatin1(kind) << data << calc
                           << QString::fromLatin1(format) << text << QString::fromLatin1(symbology);
    };
    row("2of5 interleaved", "bcCode_2_5_interleaved", "12345678", false, "ITF", "12345678", "]I0");
    row("2of5 interleaved + check", "bcCode_2_5_interleaved", "1234567", true, "ITF", "12345670",
        "]I0");
    row("Code39", "bcCode39", "ABC-1234", false, "Code39", "ABC-1234", "]A0");
    row("Code39 + check", "bcCode39", "ABC", true, "Code39", "ABCX", "]A0");
    row("Code39 Extended", "bcCode39Extended", "Etiket 7", false, "Code39", "Etiket 7", "]A4");
    row("Code93", "bcCode93", "CODE 93", false, "Code93", "CODE 93", "]G0");
    row("Code93 Extended", "bcCode93Extended", "Code93 ok!", false, "Code93", "Code93 ok!", "]G0");
    // Readers pass Codabar on without its start and stop characters.
    row("Codabar framed", "bcCodeCodabar", "C40156D", false, "Codabar", "40156", "]F0");
    row("Codabar unframed", "bcCodeCodabar", "40156", false, "Codabar", "40156", "]F0");
    row("EAN-8", "bcCodeEAN8", "96385074", false, "EAN-8", "96385074", "]E4");
    row("EAN-8 calculated", "bcCodeEAN8", "9638507", true, "EAN-8", "96385074", "]E4");
    row("EAN-13", "bcCodeEAN13", "8690504012344", false, "EAN-13", "8690504012344", "]E0");
    row("EAN-13 calculated", "bcCodeEAN13", "869050401234", true, "EAN-13", "8690504012344", "]E0");
    row("UPC-A", "bcCodeUPC_A", "012345678905", false, "UPC-A", "012345678905", "]E0");
    row("UPC-E0", "bcCodeUPC_E0", "01234565", false, "UPC-E", "01234565", "]E0");
    row("UPC-E0 calculated", "bcCodeUPC_E0", "123456", true, "UPC-E", "01234565", "]E0");
    row("UPC-E1", "bcCodeUPC_E1", "12345670", false, "UPC-E", "12345670", "]E0");
    row("Code128 mixed", "bcCode128", "Etiket-123456", false, "Code128", "Etiket-123456", "]C0");
    row("Code128 Latin-1", "bcCode128", QStringLiteral("Ürün 5"), false, "Code128",
        QStringLiteral("Ürün 5"), "]C0");
    row("Code128A", "bcCode128A", "ABC\t12", false, "Code128", "ABC\t12", "]C0");
    row("Code128B", "bcCode128B", "abc12", false, "Code128", "abc12", "]C0");
    row("Code128C", "bcCode128C", "12345678", false, "Code128", "12345678", "]C0");
    row("EAN-128 store code", "bcCodeEAN128", "869000000000", false, "Code128", "869000000000",
        "]C1");
    row("EAN-128 twelve letters", "bcCodeEAN128", "ABCDEFGHIJKL", false, "Code128", "ABCDEFGHIJKL",
        "]C1");
    row("EAN-128 odd digits", "bcCodeEAN128", "1234567", false, "Code128", "1234567", "]C1");
    row("EAN-128A", "bcCodeEAN128A", "ABC123", false, "Code128", "ABC123", "]C1");
    row("EAN-128B", "bcCodeEAN128B", "abc123", false, "Code128", "abc123", "]C1");
    row("EAN-128C", "bcCodeEAN128C", "869000000000", false, "Code128", "869000000000", "]C1");
    row("EAN-128 with AIs", "bcCodeEAN128", "(01)98898765432106(10)AB12", false, "Code128",
        "0198898765432106"
        "10AB12",
        "]C1");
    row("GS1 Code128 square AIs", "bcGS1Code128", "[10]AB12[01]98898765432106", false, "Code128",
        "10AB12\x1d"
        "0198898765432106",
        "]C1");
    row("Identcode", "bcDeutschePostIdentcode", "12345678901", false, "ITF", "123456789016", "]I0");
    row("Leitcode", "bcDeutschePostLeitcode", "1234567890123", false, "ITF", "12345678901236",
        "]I0");
    row("PDF417", "bcCodePDF417", QStringLiteral("Etiket PDF417 ğüşiöç"), false, "PDF417",
        QStringLiteral("Etiket PDF417 ğüşiöç"), "]L2");
    row("DataMatrix", "bcCodeDataMatrix", "Etiket DataMatrix 12345", false, "DataMatrix",
        "Etiket DataMatrix 12345", "]d1");
    // zxing-cpp 1.4 names QR symbols ]Q1 whether or not they carry an ECI.
    row("QR", "bcCodeQR", QStringLiteral("Kdv Dahildir ₺ ĞÜŞİÖÇ"), false, "QRCode",
        QStringLiteral("Kdv Dahildir ₺ ĞÜŞİÖÇ"), "]Q1");
    row("Aztec", "bcCodeAztec", "Etiket Aztec 12345", false, "Aztec", "Etiket Aztec 12345", "]z0");
    row("MaxiCode", "bcCodeMaxiCode", "ETIKET MAXICODE 12345", false, "MaxiCode",
        "ETIKET MAXICODE 12345", "]U0");
    row("DataBar Expanded", "bcGS1DatabarE", "(01)98898765432106(3202)012345", false,
        "DataBarExpanded", "(01)98898765432106(3202)012345", "]e0");
    row("DataBar Expanded Stacked", "bcGS1DatabarES", "(01)98898765432106(3202)012345(10)AB12",
        false, "DataBarExpanded", "(01)98898765432106(3202)012345(10)AB12", "]e0");
}

void BarcodeDecodingTest::roundTrip() {
    QFETCH(QString, kindName);
    QFETCH(QString, data);
    QFETCH(bool, calcCheckSum);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, symbology);

    const auto kind = barcodeKindFromName(kindName);
    QVERIFY(kind);
    const BarcodeSymbol symbol = encodeBarcodeUncached(*kind, data, {calcCheckSum});
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));

    const Rendered rendered = renderSymbol(symbol, objectSizeFor(symbol), 300);
    DecodeOptions decoding;
    decoding.code39FullAscii = symbology == "]A4";
    decoding.firstOnly = *kind == BarcodeKind::Gs1DataBarExpandedStacked;
    const auto results = decodeAll(rendered.image, rendered.objectPixels, decoding);
    QCOMPARE(int(results.size()), 1);
    QCOMPARE(QString::fromStdString(results[0].format), format);
    QCOMPARE(QString::fromStdString(results[0].text), text);
    QCOMPARE(QString::fromStdString(results[0].symbology), symbology);
}

void BarcodeDecodingTest::rotatedSymbolsDecode_data() {
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("rotation");
    for (int rotation : {90, 180, 270}) {
        QTest::addRow("EAN-13 %d", rotation) << "bcCodeEAN13"
                                             << "8690504012344" << rotation;
        QTest::addRow("EAN-128 %d", rotation) << "bcCodeEAN128"
                                              << "869000000000" << rotation;
        QTest::addRow("QR %d", rotation) << "bcCodeQR"
                                         << "Etiket" << rotation;
    }
}

void BarcodeDecodingTest::rotatedSymbolsDecode() {
    QFETCH(QString, kindName);
    QFETCH(QString, data);
    QFETCH(int, rotation);

    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKindFromName(kindName), data);
    QVERIFY(symbol.isValid());
    QSizeF size = objectSizeFor(symbol);
    if (rotation % 180 != 0)
        size.transpose();
    BarcodePaintOptions options;
    options.rotation = rotation;
    const Rendered rendered = renderSymbol(symbol, size, 300, options);
    const auto results = decodeAll(rendered.image, rendered.objectPixels);
    QCOMPARE(int(results.size()), 1);
    QCOMPARE(QString::fromStdString(results[0].text), data);
}

QTEST_MAIN(BarcodeDecodingTest)
#include "tst_barcode_decoding.moc"
