#include "report/designer/live_label.h"

#include "report/designer/object_location.h"
#include "report/engine/report.h"
#include "report/output/page_renderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

const QColor kBelowPaper(0xF7, 0xF7, 0xF7); // as the canvas shows the surface below the paper

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// One record of a host dataset, read without moving the host's cursor (the host's datasets
// stay as its jobs left them). While every field of the host's dataset is empty (no label read
// yet) it answers with sample values.
class LiveLabel::OneRecord : public DataSet {
public:
    OneRecord(DataSet* host, const SampleValues& samples)
        : m_host(host)
        , m_samples(samples) {
        setComponentName(host->componentName());
        setUserName(host->userName());
    }

    // Decides between the host's values and the samples; true: samples.
    bool refresh() {
        m_useSamples = false;
        if (!m_samples)
            return false;
        for (const QString& field : m_host->fieldNames())
            if (!m_host->value(field).toString().isEmpty())
                return false;
        m_useSamples = !m_host->fieldNames().isEmpty();
        return m_useSamples;
    }

    QStringList fieldNames() const override { return m_host->fieldNames(); }
    bool fieldNamesCaseSensitive() const override { return m_host->fieldNamesCaseSensitive(); }
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void first() override { m_index = 0; }
    void next() override { ++m_index; }
    void prior() override { m_index = std::max(0, m_index - 1); }
    bool eof() override { return m_index >= 1; }
    QVariant value(const QString& field) override {
        return m_useSamples ? m_samples(userName(), field) : m_host->value(field);
    }

private:
    DataSet* m_host;
    const SampleValues& m_samples;
    bool m_useSamples = false;
    bool m_open = false;
    int m_index = 0;
};

LiveLabel::LiveLabel(const DataSetRegistry* hostData, SampleValues samples, FormatSettings format)
    : m_samples(std::move(samples))
    , m_report(std::make_unique<Report>()) {
    m_report->setFormatSettings(format);
    if (hostData)
        for (DataSet* d : hostData->all()) {
            m_records.push_back(std::make_unique<OneRecord>(d, m_samples));
            m_report->dataSets().add(m_records.back().get());
        }
}

LiveLabel::~LiveLabel() = default;

void LiveLabel::prepare(const ReportDefinition& definition, int pageIndex) {
    m_showsSamples = false;
    for (const auto& r : m_records)
        m_showsSamples = r->refresh() || m_showsSamples;
    // Only the page on the canvas: its own first page is what the canvas shows.
    ReportDefinition one = definition;
    if (pageIndex >= 0 && pageIndex < int(one.pages.size())) {
        ReportPage page = std::move(one.pages[size_t(pageIndex)]);
        one.pages.clear();
        one.pages.push_back(std::move(page));
    }
    m_report->setDefinition(std::move(one));
    m_report->prepareReport();
    m_report->clearErrors();
    m_pages = m_report->preparedReport();
    if (!m_pages)
        return;
    if (m_renderer)
        m_renderer->setReport(m_pages);
    else
        m_renderer = std::make_unique<PageRenderer>(m_pages);
}

QImage LiveLabel::render(const ReportPage& page, const QRectF& design, double zoom,
                         std::vector<int>* printedBands) const {
    const QSize size(std::max(1, int(std::ceil(design.width() * zoom))),
                     std::max(1, int(std::ceil(design.height() * zoom))));
    QImage image(size, QImage::Format_RGB32);
    // The renderer sizes fonts for the device's resolution: the zoom's, in dots per inch.
    const int dotsPerMetre = int(std::lround(96.0 * zoom / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(kBelowPaper);
    QPainter painter(&image);
    // Paper where the label prints: the page, and bands the design surface stacks below it.
    painter.scale(zoom, zoom);
    painter.translate(-design.topLeft());
    painter.fillRect(paperRect(page), Qt::white);
    for (size_t b = 0; b < page.bands.size(); ++b)
        painter.fillRect(bandRect(page, int(b)), Qt::white);
    if (!m_pages || m_pages->pageCount() == 0 || !m_renderer)
        return image;

    const PreparedPage& first = m_pages->page(0);
    const auto& placements = m_pages->firstPageBands();
    // Items no band drew: the page's own objects, in place.
    std::size_t next = first.firstItem;
    for (const BandPlacement& p : placements) {
        if (p.firstItem > next)
            m_renderer->renderItems(painter, next, p.firstItem - next);
        next = std::max(next, p.firstItem + p.itemCount);
    }
    if (first.firstItem + first.itemCount > next)
        m_renderer->renderItems(painter, next, first.firstItem + first.itemCount - next);

    // Each band's first print, moved by whole device pixels so it looks exactly as printed.
    for (size_t b = 0; b < page.bands.size(); ++b) {
        const Band& band = page.bands[b];
        const auto placed =
            std::find_if(placements.begin(), placements.end(),
                         [&](const BandPlacement& p) { return sameName(p.band, band.name); });
        if (placed == placements.end())
            continue;
        if (printedBands)
            printedBands->push_back(int(b));
        const QPointF shift = bandRect(page, int(b)).topLeft() - placed->rect.topLeft();
        const QPointF whole(std::round(shift.x() * zoom) / zoom,
                            std::round(shift.y() * zoom) / zoom);
        painter.save();
        painter.translate(whole);
        m_renderer->renderItems(painter, placed->firstItem, placed->itemCount);
        painter.restore();
    }
    return image;
}

} // namespace report::designer
