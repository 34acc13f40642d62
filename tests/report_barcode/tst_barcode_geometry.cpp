// The kinds zxing-cpp cannot read: their geometry must hold exactly the modules zint encoded,
// row by row, so nothing is lost or shifted between zint's output and our symbol.
#include "report/barcode/barcode_encoder.h"

#include <QTest>

#include <zint.h>

#include <memory>
#include <set>

using namespace report;

class BarcodeGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void modulesMatchZint_data();
    void modulesMatchZint();
};

namespace {

struct ZintRows {
    std::vector<std::set<int>> darkColumns; // per row, relative to the first dark column
    std::vector<double> rowTops;            // in modules
    std::vector<double> rowHeights;
};

bool moduleIsSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

ZintRows zintRows(int symbology, const QByteArray& data, int option2) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->option_2 = option2;
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    if (result >= ZINT_ERROR)
        qFatal("zint refused %s: %s", data.constData(), symbol->errtxt);
    int first = symbol->width;
    for (int row = 0; row < symbol->rows; ++row) {
        for (int column = 0; column < symbol->width; ++column) {
            if (moduleIsSet(*symbol, row, column))
                first = std::min(first, column);
        }
    }
    // Rows zint leaves at height 0 share what the fixed rows leave of the symbol's height.
    double fixed = 0;
    int flexible = 0;
    for (int row = 0; row < symbol->rows; ++row) {
        fixed += symbol->row_height[row];
        flexible += symbol->row_height[row] > 0 ? 0 : 1;
    }
    const double shared = flexible > 0 ? (symbol->height - fixed) / flexible : 0;
    ZintRows rows;
    double top = 0;
    for (int row = 0; row < symbol->rows; ++row) {
        std::set<int> dark;
        for (int column = 0; column < symbol->width; ++column) {
            if (moduleIsSet(*symbol, row, column))
                dark.insert(column - first);
        }
        const double height = symbol->row_height[row] > 0 ? symbol->row_height[row] : shared;
        rows.darkColumns.push_back(dark);
        rows.rowTops.push_back(top);
        rows.rowHeights.push_back(height);
        top += height;
    }
    return rows;
}

// Dark modules of our symbol crossing the line y, relative to the leftmost bar.
std::set<int> symbolColumns(const BarcodeSymbol& symbol, double y) {
    double left = symbol.width;
    for (const BarcodeRect& r : symbol.rects)
        left = std::min(left, r.x);
    std::set<int> dark;
    for (const BarcodeRect& r : symbol.rects) {
        if (r.y <= y && y < r.y + r.height) {
            for (int m = int(std::lround(r.x - left)); m < int(std::lround(r.x + r.width - left));
                 ++m)
                dark.insert(m);
        }
    }
    return dark;
}

} // namespace

void BarcodeGeometryTest::modulesMatchZint_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("calc");
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("zintData");
    QTest::addColumn<int>("option2");

    auto row = [](const char* tag, BarcodeKind kind, const char* data, bool calc, int symbology,
                  const char* zintData, int option2) {
        QTest::newRow(tag) << int(kind) << QString::fromUtf8(data) << calc << symbology
                           << QString::fromUtf8(zintData) << option2;
    };
    // A readable kind first, so the comparison itself is known to work.
    row("EAN-13 control", BarcodeKind::Ean13, "8690504012344", false, BARCODE_EANX_CHK,
        "8690504012344", 0);
    row("2 of 5 industrial", BarcodeKind::Code25Industrial, "12345", false, BARCODE_C25IND, "12345",
        0);
    row("2 of 5 industrial + check", BarcodeKind::Code25Industrial, "12345", true, BARCODE_C25IND,
        "12345", 1);
    row("2 of 5 matrix", BarcodeKind::Code25Matrix, "987654", false, BARCODE_C25STANDARD, "987654",
        0);
    row("MSI + check", BarcodeKind::Msi, "80523", true, BARCODE_MSI_PLESSEY, "80523", 1);
    row("PostNet", BarcodeKind::PostNet, "12345", false, BARCODE_POSTNET, "12345", 0);
    row("Intelligent Mail", BarcodeKind::UspsIntelligentMail, "01234567094987654321", false,
        BARCODE_USPS_IMAIL, "01234567094987654321", 0);
    row("Intelligent Mail with routing ZIP", BarcodeKind::UspsIntelligentMail,
        "01234567094987654321-01234567891", false, BARCODE_USPS_IMAIL,
        "01234567094987654321-01234567891", 0);
    row("Intelligent Mail with routing ZIP without a dash", BarcodeKind::UspsIntelligentMail,
        "0123456709498765432101234", false, BARCODE_USPS_IMAIL, "01234567094987654321-01234", 0);
    row("Pharmacode", BarcodeKind::Pharmacode, "1234", false, BARCODE_PHARMA, "1234", 0);
    row("UPC add-on 2", BarcodeKind::UpcSupp2, "12", false, BARCODE_EANX, "12", 0);
    row("UPC add-on 5", BarcodeKind::UpcSupp5, "52495", false, BARCODE_EANX, "52495", 0);
}

void BarcodeGeometryTest::modulesMatchZint() {
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(bool, calc);
    QFETCH(int, symbology);
    QFETCH(QString, zintData);
    QFETCH(int, option2);

    const BarcodeSymbol symbol = encodeBarcodeUncached(BarcodeKind(kind), data, {calc});
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));
    const ZintRows rows = zintRows(symbology, zintData.toUtf8(), option2);
    QVERIFY(!rows.darkColumns.empty());
    for (std::size_t row = 0; row < rows.darkColumns.size(); ++row) {
        QVERIFY(!rows.darkColumns[row].empty());
        QVERIFY(rows.rowHeights[row] > 0);
        const double middle = rows.rowTops[row] + rows.rowHeights[row] / 2;
        QCOMPARE(symbolColumns(symbol, middle), rows.darkColumns[row]);
    }
}

QTEST_MAIN(BarcodeGeometryTest)
#include "tst_barcode_geometry.moc"
