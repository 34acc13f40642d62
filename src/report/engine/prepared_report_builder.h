#pragma once

#include "report/engine/prepared_report.h"

#include <QHash>

#include <memory>

namespace report {

// Fills a PreparedReport page by page, storing each distinct resource once.
class PreparedReportBuilder {
public:
    PreparedReportBuilder();

    void beginPage(const PageFormat& format);
    void add(const DisplayItem& item);
    int pageCount() const { return m_report->pageCount(); }
    std::size_t memoryUsage() const {
        return m_report->pageMemoryUsage() + m_report->resourceMemoryUsage();
    }
    // Items of the page begun last, from `first` on (for moving a laid-out row).
    std::size_t itemCount() const { return m_report->m_items.size(); }
    // The report as built so far (its resources are final once added).
    const PreparedReport& current() const { return *m_report; }
    DisplayItem& itemAt(std::size_t index) { return m_report->m_items[index]; }

    // Notes that band `name` drew the items from `firstItem` on inside `rect` (kept for the
    // first page only).
    void placeBand(const QString& name, const QRectF& rect, std::size_t firstItem);

    quint32 font(const FontSpec& font);
    quint32 textStyle(const TextStyle& style);
    quint32 textBlock(const std::shared_ptr<const TextBlock>& block);
    quint32 boxStyle(const BoxStyle& style);
    quint32 shapeStyle(const ShapeStyle& style);
    quint32 picture(const PicturePtr& picture);
    quint32 barcode(const BarcodeResource& barcode);

    // A copy of the pages finished so far (all but the one begun last), for showing them while
    // the rest are prepared. Costs a copy of those pages' items.
    std::shared_ptr<const PreparedReport> finishedPages() const;

    // Hands the report over; the builder is empty afterwards.
    std::shared_ptr<const PreparedReport> finish();

private:
    std::shared_ptr<PreparedReport> m_report;
    QHash<const void*, quint32> m_textBlockIds;
    QHash<const void*, quint32> m_pictureIds;
    QHash<QByteArray, quint32> m_styleIds; // serialised small styles of every kind
};

} // namespace report
