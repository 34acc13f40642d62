#pragma once

#include "report/output/output_progress.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPrinter;

namespace report {

struct PageSetup;

// A piece of text on a page, for finding and copying: its rectangle is in millimetres from the
// page's top-left corner.
struct PageText {
    QString text;
    QRectF rectMm;

    friend bool operator==(const PageText&, const PageText&) = default;
};

// What the preview needs of a prepared report: page sizes, painting, the texts on a page, and
// the files it can be written to. Painting draws vectors at the painter's own resolution, so a
// page is sharp at every zoom.
class PreviewDocument {
public:
    virtual ~PreviewDocument() = default;

    virtual int pageCount() const = 0;
    virtual QSizeF pageSizeMm(int page) const = 0;

    // Paints the whole page into `target` (painter coordinates), scaled to fill it. The caller
    // has filled the paper colour and restores the painter's state afterwards.
    virtual void paintPage(int page, QPainter& painter, const QRectF& target) const = 0;

    // As paintPage, for a printer: leaves out what is not meant to be printed.
    virtual void printPage(int page, QPainter& painter, const QRectF& target) const {
        paintPage(page, painter, target);
    }

    virtual std::vector<PageText> pageTexts(int page) const = 0;

    // A name to offer for saved and exported files, without folder or extension.
    virtual QString suggestedFileName() const { return {}; }

    // Writes `pages` (zero-based) to one PDF file, each page at its own size. On failure returns
    // false with a message for the user; an existing file is then left as it was. `progress`
    // hears of every page written and may stop the export: then nothing is written and the
    // error is empty.
    virtual bool writePdf(const QString& path, const std::vector<int>& pages, QString& error,
                          const OutputProgress& progress = {}) const;
    // Writes one PNG file per page at `dotsPerInch`: `path` itself for a single page, otherwise
    // the name with "-" and the page number before the extension. Returns the files written;
    // `error` is set when that is not all of them.
    virtual QStringList writePng(const QString& path, const std::vector<int>& pages,
                                 int dotsPerInch, QString& error) const;

    // Prints `pages` on a printer the user has set up (printer, copies); the printer's own page
    // range is not looked at. By default each page goes on paper of its own size, or inside the
    // margins of the page setup's paper. False with `error` set when it could not print.
    virtual bool print(QPrinter& printer, const std::vector<int>& pages, const PageSetup& setup,
                       QString& error) const;

    // Whether the document can be kept as a prepared-report file that reopens identically.
    virtual bool canSave() const { return false; }
    virtual bool save(const QString& path, QString& error) const;
};

} // namespace report
