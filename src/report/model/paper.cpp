#include "report/model/paper.h"

#include <array>
#include <cmath>

namespace report {

namespace {

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};

// The desktop printer paper codes that have a QPageSize counterpart.
constexpr std::array kPaperCodes{
    PaperCode{1, QPageSize::Letter},      PaperCode{3, QPageSize::Tabloid},
    PaperCode{4, QPageSize::Ledger},      PaperCode{5, QPageSize::Legal},
    PaperCode{6, QPageSize::Statement},   PaperCode{7, QPageSize::Executive},
    PaperCode{8, QPageSize::A3},          PaperCode{9, QPageSize::A4},
    PaperCode{11, QPageSize::A5},         PaperCode{12, QPageSize::B4},
    PaperCode{13, QPageSize::B5},         PaperCode{14, QPageSize::Folio},
    PaperCode{15, QPageSize::Quarto},     PaperCode{20, QPageSize::Envelope10},
    PaperCode{27, QPageSize::EnvelopeDL}, PaperCode{28, QPageSize::EnvelopeC5},
    PaperCode{29, QPageSize::EnvelopeC3}, PaperCode{30, QPageSize::EnvelopeC4},
    PaperCode{31, QPageSize::EnvelopeC6}, PaperCode{34, QPageSize::EnvelopeB5},
    PaperCode{66, QPageSize::A2},         PaperCode{70, QPageSize::A6},
};

} // namespace

QPageSize::PageSizeId pageSizeIdForPaperCode(int paperSizeCode) {
    for (const auto& p : kPaperCodes)
        if (p.code == paperSizeCode)
            return p.id;
    return QPageSize::Custom;
}

std::optional<QSizeF> paperSizeMm(int paperSizeCode) {
    const QPageSize::PageSizeId id = pageSizeIdForPaperCode(paperSizeCode);
    if (id == QPageSize::Custom)
        return std::nullopt;
    return QPageSize::size(id, QPageSize::Millimeter);
}

int paperCodeForSize(QSizeF sizeMm) {
    const double w = std::min(sizeMm.width(), sizeMm.height());
    const double h = std::max(sizeMm.width(), sizeMm.height());
    for (const auto& p : kPaperCodes) {
        const QSizeF s = QPageSize::size(p.id, QPageSize::Millimeter);
        if (std::fabs(s.width() - w) <= 0.5 && std::fabs(s.height() - h) <= 0.5)
            return p.code;
    }
    return kCustomPaperSize;
}

QPageSize pageSizeOf(double paperWidthMm, double paperHeightMm) {
    const QSizeF portrait(std::min(paperWidthMm, paperHeightMm),
                          std::max(paperWidthMm, paperHeightMm));
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

void applyPaper(ReportPage& page, int paperSizeCode, Orientation orientation) {
    QSizeF size = paperSizeMm(paperSizeCode).value_or(QSizeF(page.paperWidth, page.paperHeight));
    if (!paperSizeMm(paperSizeCode))
        paperSizeCode = kCustomPaperSize;
    const double shortSide = std::min(size.width(), size.height());
    const double longSide = std::max(size.width(), size.height());
    page.paperSize = paperSizeCode;
    page.orientation = orientation;
    page.paperWidth = orientation == Orientation::Portrait ? shortSide : longSide;
    page.paperHeight = orientation == Orientation::Portrait ? longSide : shortSide;
}

} // namespace report
