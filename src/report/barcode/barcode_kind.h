#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>

#include <optional>
#include <span>

namespace report {

// Every barcode kind a template can name. The order is part of the contract: scripts see a
// kind as its ordinal (barcodeKindOrdinal), so new kinds go at the end.
enum class BarcodeKind {
    Code25Interleaved,
    Code25Industrial,
    Code25Matrix,
    Code39,
    Code39Extended,
    Code128,
    Code128A,
    Code128B,
    Code128C,
    Code93,
    Code93Extended,
    Msi,
    PostNet,
    Codabar,
    Ean8,
    Ean13,
    UpcA,
    UpcE0,
    UpcE1,
    UpcSupp2,
    UpcSupp5,
    Ean128,
    Ean128A,
    Ean128B,
    Ean128C,
    UspsIntelligentMail,
    Gs1Code128,
    Pharmacode,
    DeutschePostIdentcode,
    DeutschePostLeitcode,
    Pdf417,
    DataMatrix,
    QrCode,
    Aztec,
    MaxiCode,
    Gs1DataBarExpanded,
    Gs1DataBarExpandedStacked,
};

enum class BarcodeGroup { Linear, TwoDimensional };

struct BarcodeKindInfo {
    BarcodeKind kind;
    QLatin1StringView name;        // the name templates and scripts use, e.g. "bcCodeEAN13"
    QLatin1StringView displayName; // the name shown to people, e.g. "EAN13"
    BarcodeGroup group;
};

// All kinds in ordinal order.
std::span<const BarcodeKindInfo> barcodeKinds();

const BarcodeKindInfo& barcodeKindInfo(BarcodeKind kind);

// Matches the template name or the display name, ignoring letter case.
std::optional<BarcodeKind> barcodeKindFromName(QAnyStringView name);

int barcodeKindOrdinal(BarcodeKind kind);
std::optional<BarcodeKind> barcodeKindFromOrdinal(int ordinal);

} // namespace report
