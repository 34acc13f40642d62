#include "report/designer/barcode_samples.h"

namespace report::designer {

QString barcodeSampleData(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Code25Interleaved:
    case BarcodeKind::Code25Industrial:
    case BarcodeKind::Code25Matrix:
    case BarcodeKind::Code128C:
        return QStringLiteral("12345678");
    case BarcodeKind::Code39:
    case BarcodeKind::Code93:
        return QStringLiteral("ETIKET-123");
    case BarcodeKind::Code39Extended:
    case BarcodeKind::Code93Extended:
    case BarcodeKind::Code128:
        return QStringLiteral("Etiket 123");
    case BarcodeKind::Code128A:
    case BarcodeKind::Ean128A:
        return QStringLiteral("ABC123");
    case BarcodeKind::Code128B:
    case BarcodeKind::Ean128B:
        return QStringLiteral("abc123");
    case BarcodeKind::Msi:
        return QStringLiteral("1234567");
    case BarcodeKind::PostNet:
        return QStringLiteral("12345");
    case BarcodeKind::Codabar:
        return QStringLiteral("A40156B");
    case BarcodeKind::Ean8:
        return QStringLiteral("96385074");
    case BarcodeKind::Ean13:
        return QStringLiteral("8690504012344");
    case BarcodeKind::UpcA:
        return QStringLiteral("012345678905");
    case BarcodeKind::UpcE0:
        return QStringLiteral("01234565");
    case BarcodeKind::UpcE1:
        return QStringLiteral("12345670");
    case BarcodeKind::UpcSupp2:
        return QStringLiteral("12");
    case BarcodeKind::UpcSupp5:
        return QStringLiteral("12345");
    case BarcodeKind::Ean128:
    case BarcodeKind::Ean128C:
        return QStringLiteral("869000000000");
    case BarcodeKind::UspsIntelligentMail:
        return QStringLiteral("01234567094987654321");
    case BarcodeKind::Gs1Code128:
        return QStringLiteral("[01]98898765432106");
    case BarcodeKind::Pharmacode:
        return QStringLiteral("1234");
    case BarcodeKind::DeutschePostIdentcode:
        return QStringLiteral("12345678901");
    case BarcodeKind::DeutschePostLeitcode:
        return QStringLiteral("1234567890123");
    case BarcodeKind::Pdf417:
        return QStringLiteral("Etiket PDF417");
    case BarcodeKind::DataMatrix:
        return QStringLiteral("Etiket DataMatrix");
    case BarcodeKind::QrCode:
        return QStringLiteral("Etiket QR");
    case BarcodeKind::Aztec:
        return QStringLiteral("Etiket Aztec");
    case BarcodeKind::MaxiCode:
        return QStringLiteral("ETIKET MAXICODE");
    case BarcodeKind::Gs1DataBarExpanded:
    case BarcodeKind::Gs1DataBarExpandedStacked:
        return QStringLiteral("(01)98898765432106(3202)012345");
    }
    return QStringLiteral("12345678");
}

} // namespace report::designer
