#include "barcode_test_support.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/wide_bars.h"

#include <QTest>

#include <cmath>
#include <set>

using namespace report;
using namespace report::test;

// WideBarRatio sets the wide elements of the two-width symbologies; the bars stay on whole dots
// with one width for each kind of element, and the symbols still decode.
class WideBarRatioTest : public QObject {
    Q_OBJECT
private slots:
    void wideElementsFollowTheRatio_data();
    void wideElementsFollowTheRatio();
    void kindsWithFixedWidthsIgnoreIt();
};

namespace {

bool isDark(QRgb p) {
    return qGray(p) < 128;
}

QRect darkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

void WideBarRatioTest::wideElementsFollowTheRatio_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("decoded"); // empty: zxing-cpp has no reader for the kind
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("dpi");
    const struct {
        const char* kind;
        const char* data;
        const char* decoded;
    } kinds[] = {
        {"bcCode39", "ETIKET-39", "ETIKET-39"},
        {"bcCode39Extended", "Etiket", "Etiket"},
        {"bcCode_2_5_interleaved", "12345678", "12345678"},
        {"bcCode_2_5_industrial", "12345678", ""},
        {"bcCode_2_5_matrix", "12345678", ""},
        {"bcCodeCodabar", "A40156B", "40156"},
        {"bcCodeMSI", "123456", ""},
        {"bcDeutschePostIdentcode", "56310243031", "563102430313"},
        {"bcDeutschePostLeitcode", "2140504803203", "21405048032032"},
    };
    for (const auto& k : kinds)
        for (double ratio : {2.0, 2.5, 3.0})
            for (double dpi : {203.0, 300.0})
                QTest::addRow("%s ratio %g %g dpi", k.kind, ratio, dpi)
                    << k.kind << k.data << k.decoded << ratio << dpi;
}

void WideBarRatioTest::wideElementsFollowTheRatio() {
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(QString, decoded);
    QFETCH(double, ratio);
    QFETCH(double, dpi);

    const auto barcodeKind = barcodeKindFromName(kind);
    QVERIFY(barcodeKind);
    QVERIFY(takesWideBarRatio(*barcodeKind));
    const BarcodeSymbol symbol = encodeBarcodeUncached(*barcodeKind, data, {false, ratio});
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));

    BarcodePaintOptions options;
    options.zoom = 1.5;
    options.showText = false;
    options.autoSize = true;
    const Rendered rendered =
        // Rounding to whole dots may widen the symbol past its nominal box: leave it room.
        renderSymbol(symbol, {naturalSize(symbol, 1.5).width() * 1.3, 40}, dpi, options);
    const QRect bars = darkBox(rendered.image);
    const std::vector<int> runs =
        darkLightRuns(rendered.image, bars.top() + 2, bars.left(), bars.right() + 1);
    const int narrow = std::max(1, int(std::lround(1.5 * dpi / 96)));
    const int wide = int(std::lround(ratio * narrow));
    // Every element is a narrow or a wide one, at whole dots; both occur.
    std::set<int> widths(runs.begin(), runs.end());
    // Codabar and Code 39 separate characters by a narrow gap; MSI and 2 of 5 have none wider.
    QVERIFY2(widths.size() == 2 && widths.count(narrow) && widths.count(wide),
             qPrintable(u"narrow %1, wide %2, got %3"_qs.arg(narrow).arg(wide).arg([&] {
                 QStringList all;
                 for (int w : widths)
                     all << QString::number(w);
                 return all.join(u',');
             }())));
    // Ratios 2 and 3 give different symbols (they used to give the same).
    const BarcodeSymbol other =
        encodeBarcodeUncached(*barcodeKind, data, {false, ratio == 3.0 ? 2.0 : 3.0});
    QVERIFY(other.width != symbol.width);
    if (!decoded.isEmpty()) {
        const bool fullAscii = *barcodeKind == BarcodeKind::Code39Extended;
        const std::vector<Decoded> found =
            decodeAll(rendered.image, {}, {.code39FullAscii = fullAscii, .firstOnly = true});
        QVERIFY2(!found.empty(), "nothing decoded");
        QCOMPARE(QString::fromStdString(found.front().text), decoded);
    }
}

void WideBarRatioTest::kindsWithFixedWidthsIgnoreIt() {
    for (const char* kind : {"bcCode128B", "bcCode93", "bcCodeEAN13", "bcCodePostNet"}) {
        const auto k = barcodeKindFromName(kind);
        QVERIFY(k);
        QVERIFY(!takesWideBarRatio(*k));
        const QString data = *k == BarcodeKind::Ean13 ? u"8690504012344"_qs : u"12345"_qs;
        const BarcodeSymbol two = encodeBarcodeUncached(*k, data, {false, 2});
        const BarcodeSymbol three = encodeBarcodeUncached(*k, data, {false, 3});
        QCOMPARE(two.width, three.width);
        QCOMPARE(two.rects.size(), three.rects.size());
    }
}

QTEST_MAIN(WideBarRatioTest)
#include "tst_wide_bar_ratio.moc"
