#pragma once

#include "report/engine/prepared_report.h"

#include <QFont>
#include <QHash>
#include <QImage>

#include <vector>

class QPainter;

namespace report {

struct RenderOptions {
    // Bar edges of linear barcodes on whole device dots: on for raster images and printers.
    bool snapToDevicePixels = true;
    // Printers leave out the objects marked as not printable; screen and files show them.
    bool printing = false;
    // Which items to draw: black-and-white pages treat pictures apart from the rest.
    enum class Items { All, PicturesOnly, AllButPictures };
    Items items = Items::All;
};

// Draws prepared pages on any QPainter: screen, PDF, image or printer. The painter's logical
// unit must be one pixel at 96 per inch with the origin at the paper's top-left corner
// (beginPage() sets that up for a device); fonts are sized for the painter's device, so
// millimetres come out exact everywhere.
//
// A renderer keeps fonts between pages; keep one for a whole job. On raster devices pictures are
// scaled to the device once and kept with the decoded picture, for every later job too.
class PageRenderer {
public:
    explicit PageRenderer(PreparedReportPtr report);

    const PreparedReport& report() const { return *m_report; }
    // Draws another report from now on, keeping the pictures already scaled (a designer that
    // prepares the label again after each edit draws the same pictures again).
    void setReport(PreparedReportPtr report);

    // Scales the painter from px at 96 per inch to its device (whose resolution it reads).
    static void setUpPainter(QPainter& painter);

    void renderPage(QPainter& painter, int pageIndex, const RenderOptions& options = {});
    // Items `first` to `first + count` of the report (one band's print, say), as renderPage
    // draws them.
    void renderItems(QPainter& painter, std::size_t first, std::size_t count,
                     const RenderOptions& options = {});

private:
    void drawItem(QPainter& painter, const DisplayItem& item, const RenderOptions& options);
    void drawText(QPainter& painter, const DisplayItem& item);
    void drawPicture(QPainter& painter, const DisplayItem& item);
    const QFont& fontFor(quint32 fontId, double deviceDpi);
    void drawRasterPicture(QPainter& painter, const Picture& picture, const QRectF& target);
    static void drawDevicePicture(QPainter& painter, const Picture& picture, const QRectF& target);
    static const QImage& scaledPicture(const Picture& picture, QSize deviceSize);
    const QImage& scaledPart(const QImage& image, const QRect& source, QSize deviceSize);

    PreparedReportPtr m_report;
    double m_fontDpi = 0;
    std::vector<QFont> m_fonts;
    struct ScaledKey {
        qint64 picture; // the image's cache key: the renderer outlives a report
        QRect source;
        QSize size;
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
    };
    friend size_t qHash(const ScaledKey& key, size_t seed) noexcept {
        return qHashMulti(seed, key.picture, key.source.x(), key.source.y(), key.source.width(),
                          key.source.height(), key.size.width(), key.size.height());
    }
    QHash<ScaledKey, QImage> m_scaled;
};

// One page with a renderer of its own (for a single page; jobs keep a PageRenderer).
void renderPage(QPainter& painter, const PreparedReportPtr& report, int pageIndex,
                const RenderOptions& options = {});

} // namespace report
