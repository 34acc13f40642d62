#include "report/designer/band_arrangement.h"

#include "report/designer/design_units.h"

#include <algorithm>

namespace report::designer {

int bandRank(BandKind kind) {
    switch (kind) {
    case BandKind::ReportTitle:
        return 0;
    case BandKind::PageHeader:
        return 1;
    case BandKind::ColumnHeader:
        return 2;
    case BandKind::Header:
        return 3;
    case BandKind::GroupHeader:
        return 4;
    case BandKind::MasterData:
        return 5;
    case BandKind::DetailData:
        return 6;
    case BandKind::SubdetailData:
        return 7;
    case BandKind::GroupFooter:
        return 8;
    case BandKind::Footer:
        return 9;
    case BandKind::ReportSummary:
        return 10;
    case BandKind::ColumnFooter:
        return 11;
    case BandKind::PageFooter:
        return 12;
    case BandKind::Overlay:
        return 13;
    case BandKind::Child:
        return 14;
    }
    return 14;
}

void arrangeBands(ReportPage& page) {
    std::vector<Band> main;
    std::vector<Band> children;
    for (Band& band : page.bands)
        (band.kind == BandKind::Child ? children : main).push_back(std::move(band));
    std::stable_sort(main.begin(), main.end(), [](const Band& a, const Band& b) {
        return bandRank(a.kind) < bandRank(b.kind);
    });
    // Each child follows the band that names it; a child nobody names goes last.
    std::vector<Band> ordered;
    std::vector<bool> placed(children.size(), false);
    auto placeChildrenOf = [&](const QString& parentChild, auto&& self) -> void {
        if (parentChild.isEmpty())
            return;
        for (size_t i = 0; i < children.size(); ++i)
            if (!placed[i] && children[i].name.compare(parentChild, Qt::CaseInsensitive) == 0) {
                placed[i] = true;
                ordered.push_back(children[i]);
                self(children[i].child, self);
            }
    };
    for (Band& band : main) {
        const QString child = band.child;
        ordered.push_back(std::move(band));
        placeChildrenOf(child, placeChildrenOf);
    }
    for (size_t i = 0; i < children.size(); ++i)
        if (!placed[i])
            ordered.push_back(std::move(children[i]));

    double top = kBandCaptionHeight;
    const double width = mmToPx(page.contentWidth());
    for (Band& band : ordered) {
        band.left = 0;
        band.top = top;
        band.width = width;
        top += band.height + kBandCaptionHeight;
    }
    page.bands = std::move(ordered);
}

double defaultBandHeight(BandKind kind) {
    switch (kind) {
    case BandKind::MasterData:
    case BandKind::DetailData:
    case BandKind::SubdetailData:
        return mmToPx(10);
    default:
        return mmToPx(8);
    }
}

QString bandKindCaption(BandKind kind) {
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("Rapor başlığı");
    case BandKind::ReportSummary:
        return QStringLiteral("Rapor özeti");
    case BandKind::PageHeader:
        return QStringLiteral("Sayfa başlığı");
    case BandKind::PageFooter:
        return QStringLiteral("Sayfa altlığı");
    case BandKind::Header:
        return QStringLiteral("Başlık");
    case BandKind::Footer:
        return QStringLiteral("Altlık");
    case BandKind::MasterData:
        return QStringLiteral("Ana veri");
    case BandKind::DetailData:
        return QStringLiteral("Ayrıntı verisi");
    case BandKind::SubdetailData:
        return QStringLiteral("Alt ayrıntı verisi");
    case BandKind::GroupHeader:
        return QStringLiteral("Grup başlığı");
    case BandKind::GroupFooter:
        return QStringLiteral("Grup altlığı");
    case BandKind::ColumnHeader:
        return QStringLiteral("Sütun başlığı");
    case BandKind::ColumnFooter:
        return QStringLiteral("Sütun altlığı");
    case BandKind::Child:
        return QStringLiteral("Alt bant");
    case BandKind::Overlay:
        return QStringLiteral("Kaplama");
    }
    return {};
}

} // namespace report::designer
