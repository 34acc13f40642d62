#include "barcode_test_support.h"

#include "report/barcode/barcode_text_layout.h"

#include "report/barcode/barcode_encoder.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace report;
using namespace report::test;

class BarcodePaintingTest : public QObject {
    Q_OBJECT

private slots:
    void everyBarIsWholeDots_data();
    void everyBarIsWholeDots();
    void matrixModulesAreWholeDots_data();
    void matrixModulesAreWholeDots();
    void naturalSizeFollowsZoom_data();
    void naturalSizeFollowsZoom();
    void textSitsUnderTheBars();
    void digitGroupsKeepApart_data();
    void digitGroupsKeepApart();
    void symbolStaysInsideRotatedObject_data();
    void symbolStaysInsideRotatedObject();
    void barColourIsUsed();
    void errorDrawsMarkerInsideObject_data();
    void errorDrawsMarkerInsideObject();
    void pdfKeepsBarsAndText();
};

namespace {

BarcodeSymbol encoded(const char* kind, const QString& data) {
    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKindFromName(kind), data);
    if (!symbol.isValid())
        qFatal("%s", qPrintable(symbol.error));
    return symbol;
}

bool isDark(QRgb p) {
    return qGray(p) < 128;
}

bool isRed(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

// Bounding box of the pixels `pick` accepts.
template <typename Pick> QRect boxOf(const QImage& image, Pick pick) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (pick(line[x]))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

template <typename Pick> int countIn(const QImage& image, const QRect& area, Pick pick) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += pick(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Paints at an arbitrary fractional spot, as a label on a page would land.
Rendered renderAt(const BarcodeSymbol& symbol, QPointF topLeft, QSizeF size, double dpi,
                  const BarcodePaintOptions& options) {
    const double scale = dpi / 96;
    QImage image(int(std::ceil((topLeft.x() * 2 + size.width()) * scale)),
                 int(std::ceil((topLeft.y() * 2 + size.height()) * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintBarcode(painter, QRectF(topLeft, size), symbol, options);
    painter.end();
    return {image, QRectF(topLeft * scale, size * scale).toAlignedRect()};
}

} // namespace

void BarcodePaintingTest::everyBarIsWholeDots_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("rotation");

    const struct {
        const char* kind;
        const char* data;
    } symbols[] = {
        {"bcCodeEAN13", "8690504012344"},
        {"bcCodeEAN8", "96385074"},
        {"bcCodeUPC_A", "012345678905"},
        {"bcCodeEAN128", "869000000000"},
        {"bcCode128B", "Etiket 2024"},
        {"bcCode39", "ETIKET-39"},
        {"bcCode_2_5_interleaved", "12345678"},
        {"bcCodeCodabar", "A40156B"},
        {"bcCodeMSI", "123456"},
        {"bcCode93", "CODE 93"},
        {"bcGS1DatabarE", "(01)98898765432106"},
    };
    for (const auto& s : symbols) {
        for (double dpi : {203.0, 300.0}) {
            for (double zoom : {1.0, 2.0}) {
                for (int rotation : {0, 90}) {
                    QTest::addRow("%s %g dpi zoom %g rot %d", s.kind, dpi, zoom, rotation)
                        << s.kind << s.data << dpi << zoom << rotation;
                }
            }
        }
    }
}

// A decoder forgives uneven bars; a thermal printer does not. Every bar and space along a
// scanline must be exactly its module count times a whole number of dots.
void BarcodePaintingTest::everyBarIsWholeDots() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(double, dpi);
    QFETCH(double, zoom);
    QFETCH(int, rotation);

    const BarcodeSymbol symbol = encoded(qPrintable(kind), data);
    BarcodePaintOptions options;
    options.zoom = zoom;
    options.rotation = rotation;
    options.showText = false;
    QSizeF size(naturalSize(symbol, zoom).width(), 40);
    if (rotation == 90)
        size.transpose();
    const Rendered rendered = renderAt(symbol, {13.37, 7.71}, size, dpi, options);
    // Turn the bars back to reading left to right (rotation counts counter-clockwise).
    const QImage upright = rendered.image.transformed(QTransform().rotate(rotation));

    const QRect bars = boxOf(upright, isDark);
    QVERIFY(!bars.isEmpty());
    const int module = std::max(1, int(std::lround(dpi / 96 * zoom)));
    const std::vector<int> expected = expectedRuns(symbol, module, 1.0);
    const std::vector<int> actual =
        darkLightRuns(upright, bars.top() + 2, bars.left(), bars.right() + 1);
    QCOMPARE(actual, expected);
    QCOMPARE(bars.width(), int(std::accumulate(expected.begin(), expected.end(), 0)));
}

void BarcodePaintingTest::matrixModulesAreWholeDots_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("dpi");
    for (const char* kind : {"bcCodeQR", "bcCodeDataMatrix", "bcCodeAztec", "bcCodePDF417"}) {
        for (double dpi : {203.0, 300.0})
            QTest::addRow("%s %g dpi", kind, dpi) << kind << dpi;
    }
}

void BarcodePaintingTest::matrixModulesAreWholeDots() {
    QFETCH(QString, kind);
    QFETCH(double, dpi);

    const BarcodeSymbol symbol = encoded(qPrintable(kind), "Etiket 2D");
    const QSizeF size = naturalSize(symbol, 1.3); // an object a little larger than natural
    const Rendered rendered = renderAt(symbol, {9.4, 5.2}, size, dpi, {});
    const QRect drawn = boxOf(rendered.image, isDark);

    const double perModule = std::min(size.width() / symbol.width, size.height() / symbol.height);
    const int module = int(std::floor(perModule * dpi / 96));
    QCOMPARE(drawn.width(), int(std::lround(symbol.width * module)));
    QCOMPARE(drawn.height(), int(std::lround(symbol.height * module)));
    QVERIFY(rendered.objectPixels.adjusted(-1, -1, 1, 1).contains(drawn));
    for (int row = 0; row < int(symbol.height); ++row) {
        const int y = drawn.top() + row * module + module / 2;
        for (int run : darkLightRuns(rendered.image, y, drawn.left(), drawn.right() + 1))
            QCOMPARE(run % module, 0);
    }
}

void BarcodePaintingTest::naturalSizeFollowsZoom_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSizeF>("size");
    // Linear: one module per pixel at zoom 1; 2D: two pixels per module.
    QTest::newRow("EAN-13 as on the built-in label") << "bcCodeEAN13"
                                                     << "8690504012344" << 1.0 << QSizeF(104, 50);
    QTest::newRow("EAN-13 zoom 2") << "bcCodeEAN13"
                                   << "8690504012344" << 2.0 << QSizeF(208, 100);
    QTest::newRow("EAN-128 store code") << "bcCodeEAN128"
                                        << "869000000000" << 1.0 << QSizeF(112, 50);
    QTest::newRow("QR 21 modules") << "bcCodeQR"
                                   << "Etiket" << 1.0 << QSizeF(42, 42);
    QTest::newRow("QR zoom 1.5") << "bcCodeQR"
                                 << "Etiket" << 1.5 << QSizeF(63, 63);
    QTest::newRow("refused data") << "bcCodeEAN13"
                                  << "123" << 1.0 << QSizeF();
}

void BarcodePaintingTest::naturalSizeFollowsZoom() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(double, zoom);
    QFETCH(QSizeF, size);
    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKindFromName(kind), data);
    QCOMPARE(naturalSize(symbol, zoom), size);
}

// The built-in label's barcode: 104 x 38.3 px, zoom 1, Arial 12 px under the bars.
void BarcodePaintingTest::textSitsUnderTheBars() {
    const BarcodeSymbol symbol = encoded("bcCodeEAN13", "8690504012344");
    const QSizeF object(104.0, 38.30705);
    const QPointF at(20, 20);
    const double dpi = 300;
    const int module = 3;
    BarcodePaintOptions withText;
    BarcodePaintOptions withoutText;
    withoutText.showText = false;
    const Rendered on = renderAt(symbol, at, object, dpi, withText);
    const Rendered off = renderAt(symbol, at, object, dpi, withoutText);
    const QRect objectPixels = on.objectPixels;

    // Everything, digits included, inside the object.
    QVERIFY(objectPixels.adjusted(-1, -1, 1, 1).contains(boxOf(on.image, isDark)));
    QVERIFY(objectPixels.adjusted(-1, -1, 1, 1).contains(boxOf(off.image, isDark)));

    // The leading digit stands left of the bars, in the 9-module margin.
    const QRect margin(objectPixels.left(), objectPixels.top(), 9 * module - 1,
                       objectPixels.height());
    QVERIFY(countIn(on.image, margin, isDark) > 20);
    QCOMPARE(countIn(off.image, margin, isDark), 0);

    // A normal bar (not a guard) is shorter by the text line with text; without text it stops
    // where the guard bars' 5-module descent begins.
    const auto normalBar = std::find_if(symbol.rects.begin(), symbol.rects.end(), [&](auto& r) {
        return r.height == symbol.height && r.x > 12;
    });
    QVERIFY(normalBar != symbol.rects.end());
    const int symbolLeft = boxOf(off.image, isDark).left() - 9 * module;
    const int x = symbolLeft + int(normalBar->x * module) + 1;
    auto darkRunDown = [&](const QImage& image) {
        int y = objectPixels.top();
        while (y < image.height() && !isDark(image.pixel(x, y)))
            ++y;
        int length = 0;
        while (y < image.height() && isDark(image.pixel(x, y))) {
            ++y;
            ++length;
        }
        return length;
    };
    const int heightDots = objectPixels.height();
    QVERIFY(std::abs(darkRunDown(off.image) - (heightDots - 5 * module)) <= 2);
    const int textLine = heightDots - darkRunDown(on.image);
    QVERIFY2(textLine > 12 * dpi / 96 && textLine < 16 * dpi / 96,
             qPrintable(QString::number(textLine)));

    // Digits below the bars between the guards; without text the bars stop 5 modules above
    // the bottom there and leave it blank.
    const int digitsLeft = symbolLeft + 12 * module; // past the left guard
    const QRect digits(digitsLeft, objectPixels.bottom() - textLine + 2, 40 * module, textLine - 2);
    QVERIFY(countIn(on.image, digits, isDark) > 50);
    const QRect belowBars(digitsLeft, objectPixels.bottom() - 5 * module + 2, 40 * module,
                          5 * module - 2);
    QCOMPARE(countIn(off.image, belowBars, isDark), 0);

    // It still scans.
    const auto results = decodeAll(on.image, objectPixels);
    QCOMPARE(int(results.size()), 1);
    QCOMPARE(results[0].text, std::string("8690504012344"));
}

void BarcodePaintingTest::digitGroupsKeepApart_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("EAN-13 at 0.6") << "bcCodeEAN13"
                                   << "8690504012344" << 0.6 << true;
    QTest::newRow("EAN-13 at 0.8") << "bcCodeEAN13"
                                   << "8690504012344" << 0.8 << true;
    QTest::newRow("EAN-13 at 2") << "bcCodeEAN13"
                                 << "8690504012344" << 2.0 << false;
    QTest::newRow("EAN-8 at 0.7") << "bcCodeEAN8"
                                  << "96385074" << 0.7 << true;
    QTest::newRow("UPC-A at 0.7") << "bcCodeUPC_A"
                                  << "036000291452" << 0.7 << true;
    QTest::newRow("Code 128 at 0.5") << "bcCode128"
                                     << "ABC-123" << 0.5 << false;
}

void BarcodePaintingTest::digitGroupsKeepApart() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(double, zoom);
    QFETCH(bool, shrinks);
    const BarcodeSymbol symbol = encoded(qPrintable(kind), data);
    QImage device(10, 10, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::round(300 / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    const double module = zoom * 300 / 96;
    const double em = 12 * 300 / 96.0;
    auto texts = placeBarcodeTexts(symbol, QFont(QStringLiteral("Arial")), em, module, &device);
    QCOMPARE(texts.size(), symbol.texts.size());

    std::sort(texts.begin(), texts.end(), [](auto& a, auto& b) { return a.left < b.left; });
    for (size_t i = 1; i < texts.size(); ++i) {
        const double gap = texts[i].left - (texts[i - 1].left + texts[i - 1].width);
        QVERIFY2(
            gap >= module - 0.5,
            qPrintable(
                QStringLiteral("%1 | %2: gap %3").arg(texts[i - 1].text, texts[i].text).arg(gap)));
    }
    // Bars wide enough for the font leave it at its size.
    const double largest = std::max_element(texts.begin(), texts.end(), [](auto& a, auto& b) {
                               return a.font.pointSizeF() < b.font.pointSizeF();
                           })->font.pointSizeF();
    const double full = em * 72 / 300;
    if (shrinks)
        QVERIFY(largest < full - 0.01);
    else
        QCOMPARE(largest, full);
}

void BarcodePaintingTest::symbolStaysInsideRotatedObject_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("readable"); // zxing-cpp 1.4 reads MaxiCode only upright
    for (int rotation : {0, 90, 180, 270, -90, 450}) {
        QTest::addRow("EAN-13 %d", rotation) << "bcCodeEAN13"
                                             << "8690504012344" << rotation << true;
        QTest::addRow("MaxiCode %d", rotation) << "bcCodeMaxiCode"
                                               << "ETIKET" << rotation << (rotation == 0);
    }
}

void BarcodePaintingTest::symbolStaysInsideRotatedObject() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(int, rotation);
    QFETCH(bool, readable);
    const BarcodeSymbol symbol = encoded(qPrintable(kind), data);
    QSizeF size = naturalSize(symbol, 1.0);
    size.setHeight(std::max(size.height(), 40.0));
    const int turns = ((rotation % 360 + 360) % 360) / 90;
    if (turns % 2)
        size.transpose();
    BarcodePaintOptions options;
    options.rotation = rotation;
    const Rendered rendered = renderAt(symbol, {11.3, 17.9}, size, 300, options);
    const QRect drawn = boxOf(rendered.image, isDark);
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(rendered.objectPixels.adjusted(-1, -1, 1, 1).contains(drawn),
             qPrintable(QStringLiteral("drawn %1,%2 %3x%4")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())));
    if (!readable)
        return;
    const auto results = decodeAll(rendered.image, rendered.objectPixels);
    QCOMPARE(int(results.size()), 1);
    QCOMPARE(QString::fromStdString(results[0].text), data);
}

void BarcodePaintingTest::barColourIsUsed() {
    const BarcodeSymbol symbol = encoded("bcCode128", "Etiket");
    BarcodePaintOptions options;
    options.barColor = QColor(0, 0, 255);
    options.showText = false;
    const Rendered rendered = renderSymbol(symbol, {symbol.width, 30}, 300, options);
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    const int blues = countIn(rendered.image, rendered.image.rect(), blue);
    const int others = countIn(rendered.image, rendered.image.rect(),
                               [&](QRgb p) { return p != qRgb(255, 255, 255) && !blue(p); });
    QVERIFY(blues > 1000);
    QCOMPARE(others, 0);
}

void BarcodePaintingTest::errorDrawsMarkerInsideObject_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("rotation");
    QTest::newRow("11-digit EAN-13") << "bcCodeEAN13"
                                     << "86905040123" << 0;
    QTest::newRow("bad check digit") << "bcCodeEAN13"
                                     << "8690000000001" << 0;
    QTest::newRow("letters in EAN-8") << "bcCodeEAN8"
                                      << "9638507A" << 0;
    QTest::newRow("odd Code128C") << "bcCode128C"
                                  << "12345" << 90;
    QTest::newRow("empty EAN-13") << "bcCodeEAN13"
                                  << "" << 0;
}

void BarcodePaintingTest::errorDrawsMarkerInsideObject() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(int, rotation);
    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKindFromName(kind), data);
    QVERIFY(!symbol.isValid());

    BarcodePaintOptions options;
    options.rotation = rotation;
    const QSizeF object(104, 38.3);
    const Rendered rendered = renderAt(symbol, {20.5, 20.5}, object, 300, options);
    const QRect inside = rendered.objectPixels;
    const int red = countIn(rendered.image, inside, isRed);
    QVERIFY2(red > 500, qPrintable(QString::number(red)));
    // Clipped to the object: nothing outside it.
    const QRect drawn = boxOf(rendered.image, [](QRgb p) { return p != qRgb(255, 255, 255); });
    QVERIFY(inside.adjusted(-1, -1, 1, 1).contains(drawn));
    // The cross reaches the corners.
    QVERIFY(countIn(rendered.image, QRect(inside.topLeft(), QSize(12, 12)), isRed) > 10);
    QVERIFY(countIn(rendered.image, QRect(inside.bottomRight() - QPoint(11, 11), QSize(12, 12)),
                    isRed) > 10);
    // The reason is written: dark red text pixels.
    const auto textPixel = [](QRgb p) { return qRed(p) < 170 && qGreen(p) < 60 && qBlue(p) < 60; };
    QVERIFY(countIn(rendered.image, inside, textPixel) > 50);
    // And nothing decodes as a barcode there.
    QVERIFY(decodeAll(rendered.image, inside).empty());
}

// Vector output: the symbols scan once poppler rasterises the page, and the digits are text.
void BarcodePaintingTest::pdfKeepsBarsAndText() {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        QFAIL("poppler-utils (pdftoppm, pdftotext) is part of the build environment");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdfPath = dir.filePath("label.pdf");

    const QRectF ean(10, 10, 104, 38.30705);
    const QRectF ean128(10, 80, 112, 38.3);
    const QRectF qr(150, 10, 50, 50);
    {
        QPdfWriter pdf(pdfPath);
        pdf.setPageSize(QPageSize(QSizeF(89.9 * 2.5, 30 * 4), QPageSize::Millimeter));
        pdf.setPageMargins({});
        QPainter painter(&pdf);
        painter.scale(pdf.resolution() / 96.0, pdf.resolution() / 96.0);
        paintBarcode(painter, ean, encoded("bcCodeEAN13", "8690504012344"));
        paintBarcode(painter, ean128, encoded("bcCodeEAN128", "869000000000"));
        paintBarcode(painter, qr, encoded("bcCodeQR", "Etiket PDF"));
    }

    QProcess raster;
    raster.start(pdftoppm, {"-r", "300", "-png", "-singlefile", pdfPath, dir.filePath("page")});
    QVERIFY(raster.waitForFinished(30000));
    QCOMPARE(raster.exitCode(), 0);
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    const double scale = 300.0 / 96;
    auto pixels = [&](const QRectF& r) {
        return QRectF(r.topLeft() * scale, r.size() * scale).toAlignedRect();
    };
    const struct {
        QRectF object;
        const char* text;
        const char* symbology;
    } expected[] = {
        {ean, "8690504012344", "]E0"}, {ean128, "869000000000", "]C1"}, {qr, "Etiket PDF", "]Q1"}};
    for (const auto& e : expected) {
        const auto results = decodeAll(page, pixels(e.object));
        QCOMPARE(int(results.size()), 1);
        QCOMPARE(results[0].text, std::string(e.text));
        QCOMPARE(results[0].symbology, std::string(e.symbology));
    }

    QProcess text;
    text.start(pdftotext, {pdfPath, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(extracted.contains("690504") && extracted.contains("012344") &&
                 extracted.contains("869000000000"),
             qPrintable(extracted));
}

QTEST_MAIN(BarcodePaintingTest)
#include "tst_barcode_painting.moc"
