// What one barcode costs a label: encoding (cache hit and miss) and painting at printer
// resolution and to PDF.
#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace report;

namespace {

const QRectF builtInObject(10, 10, 104.0, 38.30705); // the shelf label's barcode, px at 96 dpi

void encodeCached(benchmark::State& state) {
    clearBarcodeCache();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            encodeBarcode(BarcodeKind::Ean13, QStringLiteral("8690504012344")));
}
BENCHMARK(encodeCached);

void encodeUncached(benchmark::State& state) {
    const auto kind = BarcodeKind(state.range(0));
    const QString data = kind == BarcodeKind::Ean13 ? QStringLiteral("8690504012344")
                                                    : QStringLiteral("869000000000");
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBarcodeUncached(kind, data));
    state.SetLabel(QString(barcodeKindInfo(kind).displayName).toStdString());
}
BENCHMARK(encodeUncached)
    ->Arg(int(BarcodeKind::Ean13))
    ->Arg(int(BarcodeKind::Ean128))
    ->Arg(int(BarcodeKind::QrCode));

void paintRaster(benchmark::State& state) {
    const double dpi = double(state.range(0));
    const BarcodeSymbolPtr symbol = encodeBarcode(BarcodeKind::Ean13, "8690504012344");
    QImage image(int(130 * dpi / 96), int(60 * dpi / 96), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(dpi / 96, dpi / 96);
        paintBarcode(painter, builtInObject, *symbol);
    }
}
BENCHMARK(paintRaster)->Arg(203)->Arg(300);

// Many labels on one PDF page stream, as a long print job writes them.
void paintPdf(benchmark::State& state) {
    const BarcodeSymbolPtr symbol = encodeBarcode(BarcodeKind::Ean13, "8690504012344");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QSizeF(89.9, 30), QPageSize::Millimeter));
    QPainter painter(&pdf);
    painter.scale(pdf.resolution() / 96.0, pdf.resolution() / 96.0);
    for (auto _ : state)
        paintBarcode(painter, builtInObject, *symbol);
    painter.end();
}
BENCHMARK(paintPdf);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
