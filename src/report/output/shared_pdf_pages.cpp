#include "report/output/shared_pdf_pages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace report {

QByteArray sharePdfPages(const QString& drawingsFile, const std::vector<int>& drawingOf,
                         QString& error) {
    try {
        QPDF pdf;
        pdf.processFile(drawingsFile.toLocal8Bit().constData());
        std::vector<QPDFObjectHandle> drawings;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            drawings.push_back(page.getObjectHandle());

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
