#include "report/barcode/module_size.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;
// EAN/UPC's nominal module and the smallest magnification retail scanners must read.
constexpr double kEanNominalModuleMm = 0.33;
constexpr double kEanMinimumMagnification = 0.8;
// Half a pixel of slack: the box of an auto-sized object is the nominal width, which a
// rounded module may pass by a fraction.
constexpr double kFitSlackPixels = 0.5;

} // namespace

std::optional<double> minimumModuleMm(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean8:
    case BarcodeKind::Ean13:
    case BarcodeKind::UpcA:
    case BarcodeKind::UpcE0:
    case BarcodeKind::UpcE1:
    case BarcodeKind::UpcSupp2:
    case BarcodeKind::UpcSupp5:
        return kEanNominalModuleMm * kEanMinimumMagnification;
    default:
        return std::nullopt;
    }
}

QuietZone quietZoneModules(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
        return {11, 7};
    case BarcodeKind::Ean8:
        return {7, 7};
    case BarcodeKind::UpcA:
    case BarcodeKind::UpcE0:
    case BarcodeKind::UpcE1:
        return {9, 9};
    case BarcodeKind::UpcSupp2:
    case BarcodeKind::UpcSupp5:
        return {7, 5};
    case BarcodeKind::PostNet:
    case BarcodeKind::UspsIntelligentMail:
    case BarcodeKind::Pharmacode:
        return {6, 6}; // about 3 mm at postal sizes
    case BarcodeKind::QrCode:
        return {4, 4};
    case BarcodeKind::Pdf417:
        return {2, 2};
    case BarcodeKind::DataMatrix:
    case BarcodeKind::MaxiCode:
    case BarcodeKind::Gs1DataBarExpanded:
    case BarcodeKind::Gs1DataBarExpandedStacked:
        return {1, 1};
    case BarcodeKind::Aztec:
        return {0, 0};
    default:
        return {10, 10}; // Code 128, Code 39, Code 93, 2 of 5, Codabar, MSI, Identcode
    }
}

ModuleFit fitModule(double exactPixels, double modules, double boxPixels, bool autoSize,
                    bool snapped) {
    if (!snapped) {
        if (autoSize || modules <= 0 || exactPixels * modules <= boxPixels + kFitSlackPixels)
            return {exactPixels, {}};
        return {boxPixels / modules, {}};
    }
    const double nearest = std::max(1.0, std::round(exactPixels));
    if (autoSize || modules <= 0 || nearest * modules <= boxPixels + kFitSlackPixels)
        return {nearest, {}};
    const double largest = std::floor((boxPixels + kFitSlackPixels) / modules);
    if (largest >= 1)
        return {largest, {}};
    return {0, QStringLiteral("Barkod kutusuna sığmıyor: %1 modül için en az %2 nokta gerekir, "
                              "kutu %3 nokta")
                   .arg(modules, 0, 'g', 4)
                   .arg(std::ceil(modules))
                   .arg(std::floor(boxPixels))};
}

QString moduleWarning(BarcodeKind kind, const QString& objectName, double pixels, double dpi) {
    const std::optional<double> minimum = minimumModuleMm(kind);
    if (!minimum || dpi <= 0)
        return {};
    const double mm = pixels / dpi * kMmPerInch;
    constexpr double kRoundingSlackMm = 1e-6;
    if (mm + kRoundingSlackMm >= *minimum)
        return {};
    return QStringLiteral("%1: barkod çubuğu %2 mm (%3 nokta, %4 dpi), okuyucuların en az "
                          "istediği %5 mm'den ince; Zoom'u büyütün")
        .arg(objectName)
        .arg(mm, 0, 'f', 3)
        .arg(pixels)
        .arg(dpi)
        .arg(*minimum, 0, 'f', 3);
}

} // namespace report
