#include "report/preview/preview_document.h"

#include "report/preview/page_printing.h"
#include "report/preview/page_rendering.h"
#include "report/preview/page_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {
namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

QString noPages() {
    return QStringLiteral("Yazılacak sayfa yok.");
}

bool validPages(const PreviewDocument& document, const std::vector<int>& pages) {
    return !pages.empty() && std::all_of(pages.begin(), pages.end(), [&](int page) {
        return page >= 0 && page < document.pageCount();
    });
}

QString pngName(const QFileInfo& info, int page) {
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    return info.dir().filePath(
        QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(page + 1).arg(suffix));
}

} // namespace

bool PreviewDocument::writePdf(const QString& path, const std::vector<int>& pages, QString& error,
                               const OutputProgress& progress) const {
    if (!validPages(*this, pages)) {
        error = noPages();
        return false;
    }
    // Written beside the target and put in place only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = cannotWrite(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(suggestedFileName());
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(PageSetup().layoutFor(pageSizeMm(pages.front())));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            error = cannotWrite(path, QStringLiteral("PDF başlatılamadı."));
            return false;
        }
        bool first = true;
        int done = 0;
        for (int page : pages) {
            if (!first) {
                writer.setPageLayout(PageSetup().layoutFor(pageSizeMm(page)));
                writer.newPage();
            }
            first = false;
            const QSizeF sizeMm = pageSizeMm(page);
            const double dpi = writer.resolution();
            painter.save();
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            paintPage(
                page, painter,
                QRectF(0, 0, mmToPixels(sizeMm.width(), dpi), mmToPixels(sizeMm.height(), dpi)));
            painter.restore();
            if (progress && !progress(++done, int(pages.size()))) {
                painter.end();
                file.cancelWriting();
                error.clear();
                return false;
            }
        }
    }
    if (!file.commit()) {
        error = cannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

QStringList PreviewDocument::writePng(const QString& path, const std::vector<int>& pages,
                                      int dotsPerInch, QString& error) const {
    if (!validPages(*this, pages)) {
        error = noPages();
        return {};
    }
    const QFileInfo info(path);
    QStringList written;
    for (int page : pages) {
        const QString name = pages.size() == 1 ? path : pngName(info, page);
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            error = cannotWrite(name, file.errorString());
            return written;
        }
        QImageWriter writer(&file, "png");
        if (!writer.write(renderPage(*this, page, dotsPerInch))) {
            file.cancelWriting();
            error = cannotWrite(name, writer.errorString());
            return written;
        }
        if (!file.commit()) {
            error = cannotWrite(name, file.errorString());
            return written;
        }
        written << name;
    }
    return written;
}

bool PreviewDocument::print(QPrinter& printer, const std::vector<int>& pages,
                            const PageSetup& setup, QString& error) const {
    return printPages(printer, *this, pages, setup, error);
}

bool PreviewDocument::save(const QString&, QString& error) const {
    error = QStringLiteral("Bu rapor hazır rapor dosyası olarak kaydedilemez.");
    return false;
}

} // namespace report
