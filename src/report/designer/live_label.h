#pragma once

#include "report/data/dataset.h"
#include "report/data/dataset_registry.h"
#include "report/engine/prepared_report.h"
#include "report/format/format_settings.h"
#include "report/model/report_definition.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace report {
class Report;
class PageRenderer;
} // namespace report

namespace report::designer {

// A value to show for a field while the host's data has none: (dataset name, field) -> value.
using SampleValues = std::function<QVariant(const QString& dataSetName, const QString& field)>;

// The label as it will print, for the canvas: the designed page prepared by the engine over one
// record of the host's data (sample values while the host has none) and drawn by the engine's
// renderer, each band's first print moved to the band's place on the design surface.
class LiveLabel {
public:
    LiveLabel(const DataSetRegistry* hostData, SampleValues samples,
              FormatSettings format = FormatSettings::fromLocale(QLocale::system()));
    ~LiveLabel();
    LiveLabel(const LiveLabel&) = delete;
    LiveLabel& operator=(const LiveLabel&) = delete;

    // Prepares report page `pageIndex` of `definition` (only that page); the last result stays
    // until the next call.
    void prepare(const ReportDefinition& definition, int pageIndex);
    // Whether the last preparation showed sample values (the host had no data).
    bool showsSamples() const { return m_showsSamples; }
    PreparedReportPtr pages() const { return m_pages; }

    // The design surface `design` (page px) of `page` as printed at `zoom` device pixels per
    // page px: paper white, the surface below it light grey. Bands that printed nothing on the
    // first page are left out of `printedBands`, so the canvas can draw them its own way.
    QImage render(const ReportPage& page, const QRectF& design, double zoom,
                  std::vector<int>* printedBands = nullptr) const;

private:
    class OneRecord;
    SampleValues m_samples;
    std::vector<std::unique_ptr<OneRecord>> m_records;
    std::unique_ptr<Report> m_report;
    PreparedReportPtr m_pages;
    std::unique_ptr<PageRenderer> m_renderer;
    bool m_showsSamples = false;
};

} // namespace report::designer
