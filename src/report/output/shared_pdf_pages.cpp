#include "report/output/shared_pdf_pages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <exception>
#include <string>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// Box corners are written to a thousandth of a point (0.35 µm).
constexpr int kBoxDecimals = 3;
// A page drawn within this of its paper needs no new box.
constexpr double kSamePoints = 0.0005;

QPDFObjectHandle box(double width, double height) {
    QPDFObjectHandle corners = QPDFObjectHandle::newArray();
    corners.appendItem(QPDFObjectHandle::newInteger(0));
    corners.appendItem(QPDFObjectHandle::newInteger(0));
    corners.appendItem(QPDFObjectHandle::newReal(width, kBoxDecimals));
    corners.appendItem(QPDFObjectHandle::newReal(height, kBoxDecimals));
    return corners;
}

// Qt stores the paper in whole points and hangs the drawing from the top of that paper. The
// page gets the exact paper, and its drawing moves by the difference in height so that it
// hangs from the new top: a box that only shrank would cut the drawing's top and leave room
// below.
void giveExactPaper(QPDFPageObjectHelper page, QSizeF paperMm) {
    QPDFObjectHandle dict = page.getObjectHandle();
    if (dict.hasKey("/UserUnit") || dict.hasKey("/Rotate"))
        return; // not a page as Qt writes a label
    const QPDFObjectHandle::Rectangle written = page.getMediaBox().getArrayAsRectangle();
    const double width = paperMm.width() * kPointsPerMm;
    const double height = paperMm.height() * kPointsPerMm;
    const double drop = height - written.ury;
    if (std::abs(width - written.urx) < kSamePoints && std::abs(drop) < kSamePoints &&
        written.llx == 0 && written.lly == 0)
        return;
    if (std::abs(drop) >= kSamePoints) {
        // The drawing's own stream is rewritten rather than given a second one: pages sharing
        // it then stay a few bytes each.
        QPDFObjectHandle contents = dict.getKey("/Contents");
        if (!contents.isStream())
            return;
        const std::string shift =
            "1 0 0 1 0 " + QByteArray::number(drop, 'f', 4).toStdString() + " cm\n";
        const std::shared_ptr<Buffer> data = contents.getStreamData(qpdf_dl_generalized);
        std::string text = shift;
        text.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        contents.replaceStreamData(text, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        // Links sit on the page, not in the drawing: they move with it.
        for (QPDFAnnotationObjectHelper& link : page.getAnnotations()) {
            QPDFObjectHandle annotation = link.getObjectHandle();
            QPDFObjectHandle rect = annotation.getKey("/Rect");
            if (!rect.isRectangle())
                continue;
            QPDFObjectHandle::Rectangle r = rect.getArrayAsRectangle();
            annotation.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(
                                               {r.llx, r.lly + drop, r.urx, r.ury + drop}));
        }
    }
    dict.replaceKey("/MediaBox", box(width, height));
    for (const char* other : {"/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"})
        if (dict.hasKey(other))
            dict.replaceKey(other, box(width, height));
}

} // namespace

QByteArray finishPdfPages(const QString& drawingsFile, const PdfPagePlan& plan, QString& error) {
    const std::vector<int>& drawingOf = plan.drawingOf;
    try {
        QPDF pdf;
        pdf.processFile(drawingsFile.toLocal8Bit().constData());
        std::vector<QPDFObjectHandle> drawings;
        std::size_t index = 0;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            if (index < plan.paperMm.size())
                giveExactPaper(page, plan.paperMm[index]);
            drawings.push_back(page.getObjectHandle());
            ++index;
        }

        // Qt writes one flat page tree; the new one lists a page object per printed page.
        QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        std::vector<bool> placed(drawings.size(), false);
        for (int drawing : drawingOf) {
            const auto k = std::size_t(drawing);
            if (k >= drawings.size()) {
                error = QStringLiteral("the PDF has no page drawing %1").arg(drawing + 1);
                return {};
            }
            if (!placed[k]) {
                placed[k] = true;
                kids.appendItem(drawings[k]);
            } else {
                // The same contents and resources by reference: only the dictionary is new.
                kids.appendItem(pdf.makeIndirectObject(drawings[k].shallowCopy()));
            }
        }
        tree.replaceKey("/Kids", kids);
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(qint64(drawingOf.size())));
        pdf.updateAllPagesCache();

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // Qt's streams are already compressed: keep them as they are.
        writer.setDecodeLevel(qpdf_dl_none);
        // Page objects go into compressed object streams, which makes a copy cost a few bytes.
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          qsizetype(buffer->getSize()));
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        return {};
    }
}

} // namespace report
