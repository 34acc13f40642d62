#include "report/barcode/barcode_kind.h"

#include <array>

namespace report {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr auto linear = BarcodeGroup::Linear;
constexpr auto twoD = BarcodeGroup::TwoDimensional;

constexpr std::array kinds{
    BarcodeKindInfo{BarcodeKind::Code25Interleaved, "bcCode_2_5_interleaved"_L1,
                    "2_5_interleaved"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code25Industrial, "bcCode_2_5_industrial"_L1, "2_5_industrial"_L1,
                    linear},
    BarcodeKindInfo{BarcodeKind::Code25Matrix, "bcCode_2_5_matrix"_L1, "2_5_matrix"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code39, "bcCode39"_L1, "Code39"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code39Extended, "bcCode39Extended"_L1, "Code39 Extended"_L1,
                    linear},
    BarcodeKindInfo{BarcodeKind::Code128, "bcCode128"_L1, "Code128"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code128A, "bcCode128A"_L1, "Code128A"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code128B, "bcCode128B"_L1, "Code128B"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code128C, "bcCode128C"_L1, "Code128C"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code93, "bcCode93"_L1, "Code93"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Code93Extended, "bcCode93Extended"_L1, "Code93 Extended"_L1,
                    linear},
    BarcodeKindInfo{BarcodeKind::Msi, "bcCodeMSI"_L1, "MSI"_L1, linear},
    BarcodeKindInfo{BarcodeKind::PostNet, "bcCodePostNet"_L1, "PostNet"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Codabar, "bcCodeCodabar"_L1, "Codabar"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean8, "bcCodeEAN8"_L1, "EAN8"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean13, "bcCodeEAN13"_L1, "EAN13"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UpcA, "bcCodeUPC_A"_L1, "UPC_A"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UpcE0, "bcCodeUPC_E0"_L1, "UPC_E0"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UpcE1, "bcCodeUPC_E1"_L1, "UPC_E1"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UpcSupp2, "bcCodeUPC_Supp2"_L1, "UPC_Supp2"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UpcSupp5, "bcCodeUPC_Supp5"_L1, "UPC_Supp5"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean128, "bcCodeEAN128"_L1, "EAN128"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean128A, "bcCodeEAN128A"_L1, "EAN128A"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean128B, "bcCodeEAN128B"_L1, "EAN128B"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Ean128C, "bcCodeEAN128C"_L1, "EAN128C"_L1, linear},
    BarcodeKindInfo{BarcodeKind::UspsIntelligentMail, "bcCodeUSPSIntelligentMail"_L1,
                    "USPS Intelligent Mail"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Gs1Code128, "bcGS1Code128"_L1, "GS1 Code128"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Pharmacode, "bcCodePharmacode"_L1, "Pharmacode"_L1, linear},
    BarcodeKindInfo{BarcodeKind::DeutschePostIdentcode, "bcDeutschePostIdentcode"_L1,
                    "Deutsche Post Identcode"_L1, linear},
    BarcodeKindInfo{BarcodeKind::DeutschePostLeitcode, "bcDeutschePostLeitcode"_L1,
                    "Deutsche Post Leitcode"_L1, linear},
    BarcodeKindInfo{BarcodeKind::Pdf417, "bcCodePDF417"_L1, "PDF417"_L1, twoD},
    BarcodeKindInfo{BarcodeKind::DataMatrix, "bcCodeDataMatrix"_L1, "DataMatrix"_L1, twoD},
    BarcodeKindInfo{BarcodeKind::QrCode, "bcCodeQR"_L1, "QRCode"_L1, twoD},
    BarcodeKindInfo{BarcodeKind::Aztec, "bcCodeAztec"_L1, "Aztec"_L1, twoD},
    BarcodeKindInfo{BarcodeKind::MaxiCode, "bcCodeMaxiCode"_L1, "MaxiCode"_L1, twoD},
    BarcodeKindInfo{BarcodeKind::Gs1DataBarExpanded, "bcGS1DatabarE"_L1, "GS1 Databar E."_L1, twoD},
    BarcodeKindInfo{BarcodeKind::Gs1DataBarExpandedStacked, "bcGS1DatabarES"_L1,
                    "GS1 Databar E.S."_L1, twoD},
};

constexpr bool tableFollowsEnumOrder() {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (static_cast<std::size_t>(kinds[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(tableFollowsEnumOrder(), "the kind table must list kinds in enum order");
static_assert(kinds.back().kind == BarcodeKind::Gs1DataBarExpandedStacked);

} // namespace

std::span<const BarcodeKindInfo> barcodeKinds() {
    return kinds;
}

const BarcodeKindInfo& barcodeKindInfo(BarcodeKind kind) {
    return kinds[static_cast<std::size_t>(kind)];
}

std::optional<BarcodeKind> barcodeKindFromName(QAnyStringView name) {
    const QString trimmed = name.toString().trimmed();
    for (const BarcodeKindInfo& info : kinds) {
        if (trimmed.compare(info.name, Qt::CaseInsensitive) == 0 ||
            trimmed.compare(info.displayName, Qt::CaseInsensitive) == 0)
            return info.kind;
    }
    return std::nullopt;
}

int barcodeKindOrdinal(BarcodeKind kind) {
    return static_cast<int>(kind);
}

std::optional<BarcodeKind> barcodeKindFromOrdinal(int ordinal) {
    if (ordinal < 0 || ordinal >= static_cast<int>(kinds.size()))
        return std::nullopt;
    return kinds[static_cast<std::size_t>(ordinal)].kind;
}

} // namespace report
