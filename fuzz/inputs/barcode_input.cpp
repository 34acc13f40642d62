#include "fuzz_inputs.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_kind.h"
#include "report/barcode/barcode_painter.h"

#include <QImage>
#include <QPainter>

namespace etiket::fuzz {

bool encodeAndPaintBarcode(const QByteArray& bytes) {
    if (bytes.size() < 2)
        return false;
    const std::span<const report::BarcodeKindInfo> kinds = report::barcodeKinds();
    const report::BarcodeKind kind = kinds[quint8(bytes[0]) % kinds.size()].kind;
    const quint8 flags = quint8(bytes[1]);
    const QString data = QString::fromUtf8(bytes.mid(2));
    const report::BarcodeSymbol symbol =
        report::encodeBarcodeUncached(kind, data, report::BarcodeOptions{bool(flags & 1)});

    report::BarcodePaintOptions options;
    options.rotation = 90 * ((flags >> 1) & 3);
    options.showText = flags & 8;
    options.zoom = 0.5 + ((flags >> 4) & 3);
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::paintBarcode(painter, QRectF(8, 8, 224, 144), symbol, options);
    return symbol.isValid();
}

} // namespace etiket::fuzz
