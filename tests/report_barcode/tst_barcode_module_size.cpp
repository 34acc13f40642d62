#include "barcode_test_support.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/module_size.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace report;
using namespace report::test;

// Modules on a printer: the zoom survives rounding to whole dots, thin EAN/UPC modules are
// reported, and a symbol too wide for its box shrinks to whole dots or shows why it cannot.
class BarcodeModuleSizeTest : public QObject {
    Q_OBJECT
private slots:
    void moduleRoundsToNearestDot_data();
    void moduleRoundsToNearestDot();
    void fixedBoxShrinksToWholeDots_data();
    void fixedBoxShrinksToWholeDots();
    void tooNarrowBoxShowsWhy();
    void designWidthStaysNominal();
};

namespace {

bool isDark(QRgb p) {
    return qGray(p) < 128;
}

QRect darkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (isDark(line[x]))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

BarcodeSymbol encoded(const QString& kind, const QString& data) {
    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKindFromName(kind), data);
    if (!symbol.isValid())
        qFatal("%s", qPrintable(symbol.error));
    return symbol;
}

// The module a dpi and zoom ask for, in dots, as the printer should get it.
int nearestDots(double perModulePx, double dpi) {
    return std::max(1, int(std::lround(perModulePx * dpi / 96)));
}

constexpr double kMinimumEanModuleMm = 0.8 * 0.33;

} // namespace

void BarcodeModuleSizeTest::moduleRoundsToNearestDot_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<bool>("retail"); // EAN/UPC: a minimum module applies
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("zoom");
    const struct {
        const char* kind;
        const char* data;
        const char* decoded;
        bool retail;
    } kinds[] = {
        {"bcCodeEAN13", "8690504012344", "8690504012344", true},
        {"bcCodeEAN8", "96385074", "96385074", true},
        {"bcCodeUPC_A", "012345678905", "012345678905", true},
        {"bcCodeUPC_E0", "01234565", "01234565", true},
        {"bcCode128B", "Etiket 2024", "Etiket 2024", false},
        {"bcCode39", "ETIKET-39", "ETIKET-39", false},
        {"bcCode_2_5_interleaved", "12345678", "12345678", false},
        {"bcCodeCodabar", "A40156B", "40156", false},
        {"bcCodeEAN128", "869000000000", "869000000000", false},
        {"bcCodeQR", "Etiket 2D", "Etiket 2D", false},
        {"bcCodeDataMatrix", "Etiket 2D", "Etiket 2D", false},
    };
    for (const auto& k : kinds)
        for (double dpi : {203.0, 300.0, 600.0})
            for (double zoom : {0.5, 1.0, 1.3, 2.0})
                QTest::addRow("%s %g dpi zoom %g", k.kind, dpi, zoom)
                    << k.kind << k.data << k.decoded << k.retail << dpi << zoom;
}

void BarcodeModuleSizeTest::moduleRoundsToNearestDot() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(QString, decoded);
    QFETCH(bool, retail);
    QFETCH(double, dpi);
    QFETCH(double, zoom);

    const BarcodeSymbol symbol = encoded(kind, data);
    const bool matrix = symbol.layout == BarcodeLayout::Matrix;
    BarcodePaintOptions options;
    options.zoom = zoom;
    options.showText = false;
    options.autoSize = true;
    // The object as an auto-sized one is prepared: its nominal size (bars 40 px high).
    QSizeF object = naturalSize(symbol, zoom);
    if (!matrix)
        object.setHeight(40);
    const Rendered rendered = renderSymbol(symbol, object, dpi, options);
    const int dots = nearestDots(matrix ? 2 * zoom : zoom, dpi);

    QCOMPARE(deviceModulePixels(QTransform::fromScale(dpi / 96, dpi / 96),
                                QRectF(QPointF(24, 24), object), symbol, options),
             double(dots));
    const QRect drawn = darkBox(rendered.image);
    QVERIFY(!drawn.isEmpty());
    if (matrix) {
        QCOMPARE(drawn.width(), int(std::lround(symbol.width * dots)));
    } else {
        const std::vector<int> runs =
            darkLightRuns(rendered.image, drawn.top() + 2, drawn.left(), drawn.right() + 1);
        QCOMPARE(runs, expectedRuns(symbol, dots, 1.0));
    }

    const double moduleMm = dots / dpi * 25.4;
    const QString warning = moduleWarning(symbol.kind, u"Barkod1"_qs, dots, dpi);
    QCOMPARE(!warning.isEmpty(), retail && moduleMm < kMinimumEanModuleMm);
    if (!warning.isEmpty()) {
        QVERIFY2(warning.contains(u"Barkod1"), qPrintable(warning));
        QVERIFY2(warning.contains(QString::number(moduleMm, 'f', 3)), qPrintable(warning));
        QVERIFY2(warning.contains(u"%1 dpi"_qs.arg(dpi)), qPrintable(warning));
    }

    const std::vector<Decoded> found = decodeAll(rendered.image, {}, {.firstOnly = true});
    QVERIFY2(!found.empty(), "nothing decoded");
    QCOMPARE(QString::fromStdString(found.front().text), decoded);
}

void BarcodeModuleSizeTest::fixedBoxShrinksToWholeDots_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("boxShare"); // of the nominal width
    for (double dpi : {203.0, 300.0, 600.0})
        for (double share : {0.95, 0.7, 0.5})
            QTest::addRow("%g dpi %g", dpi, share) << dpi << share;
}

// Without AutoSize the box rules: a symbol wider than its box takes the largest whole module
// that fits, and nothing is drawn outside the box.
void BarcodeModuleSizeTest::fixedBoxShrinksToWholeDots() {
    QFETCH(double, dpi);
    QFETCH(double, boxShare);
    const BarcodeSymbol symbol = encoded(u"bcCodeEAN13"_qs, u"8690504012344"_qs);
    BarcodePaintOptions options;
    options.zoom = 2;
    options.showText = false;
    const QSizeF object(naturalSize(symbol, 2).width() * boxShare, 40);
    const Rendered rendered = renderSymbol(symbol, object, dpi, options);

    const double boxDots = object.width() * dpi / 96;
    const int expected =
        std::min(nearestDots(2, dpi), int(std::floor((boxDots + 0.5) / symbol.width)));
    const QRect drawn = darkBox(rendered.image);
    QVERIFY(rendered.objectPixels.adjusted(-1, -1, 1, 1).contains(drawn));
    QCOMPARE(darkLightRuns(rendered.image, drawn.top() + 2, drawn.left(), drawn.right() + 1),
             expectedRuns(symbol, expected, 1.0));
    QVERIFY(!decodeAll(rendered.image, {}, {.firstOnly = true}).empty());
}

void BarcodeModuleSizeTest::tooNarrowBoxShowsWhy() {
    const BarcodeSymbol symbol = encoded(u"bcCodeEAN13"_qs, u"8690504012344"_qs);
    // Fewer dots than modules: not even one dot per module fits.
    const ModuleFit fit = fitModule(2, symbol.width, symbol.width - 10, false, true);
    QCOMPARE(fit.pixels, 0.0);
    QVERIFY(fit.problem.contains(u"sığmıyor"));

    BarcodePaintOptions options;
    options.showText = false;
    const QSizeF object(symbol.width * 96 / 203 * 0.8, 40); // 0.8 dot per module at 203 dpi
    const Rendered rendered = renderSymbol(symbol, object, 203, options);
    int red = 0;
    for (int y = 0; y < rendered.image.height(); ++y)
        for (int x = 0; x < rendered.image.width(); ++x) {
            const QRgb p = rendered.image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 80 ? 1 : 0;
        }
    QVERIFY2(red > 0, "no error box");
    QVERIFY(decodeAll(rendered.image, {}, {.firstOnly = true}).empty());
}

// Devices without a dot grid of their own (PDF, the designer) keep the zoom's exact module.
void BarcodeModuleSizeTest::designWidthStaysNominal() {
    const BarcodeSymbol symbol = encoded(u"bcCodeEAN13"_qs, u"8690504012344"_qs);
    BarcodePaintOptions options;
    options.zoom = 1.3;
    options.autoSize = true;
    options.snapToDevicePixels = false;
    const QTransform toDevice = QTransform::fromScale(203.0 / 96, 203.0 / 96);
    const QRectF box(QPointF(10, 10), naturalSize(symbol, 1.3));
    QCOMPARE(deviceModulePixels(toDevice, box, symbol, options), 1.3 * 203 / 96);
    options.snapToDevicePixels = true;
    QCOMPARE(deviceModulePixels(toDevice, box, symbol, options), 3.0);
}

QTEST_MAIN(BarcodeModuleSizeTest)
#include "tst_barcode_module_size.moc"
