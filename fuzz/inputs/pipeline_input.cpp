#include "fuzz_inputs.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/engine/report.h"
#include "report/io/template_reader.h"
#include "report/output/page_renderer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace etiket::fuzz {

namespace {

// A fuzzed template prepares a few pages: enough for page breaks and page footers.
constexpr int kFuzzPages = 20;
// The largest side of the drawn page: an A4 page at 300 dpi fits.
constexpr int kMaxSidePx = 4096;

LabelFields sampleLabel() {
    LabelFields fields;
    fields.FKopyaSayisi = 3;
    fields.FFirmaAdi = QStringLiteral("Kovanta Market");
    fields.FUrunAdi = QStringLiteral("Çay 1 kg Şekersiz İnce Öğütülmüş");
    fields.FBarkod = QStringLiteral("8690000000005");
    fields.FFiyat = QStringLiteral("129,90");
    fields.FBirimFiyat = QStringLiteral("129,90");
    fields.FBirim = QStringLiteral("KG");
    fields.FKdvText = QStringLiteral("%10");
    fields.FMensei = QStringLiteral("Yerli");
    fields.FFiyatTarihi = QStringLiteral("13.12.2026");
    return fields;
}

void drawFirstPage(const report::PreparedReportPtr& prepared, int dpi) {
    const report::PageFormat& format = prepared->formatOf(0);
    const int width = std::clamp(int(std::lround(format.widthMm / 25.4 * dpi)), 1, kMaxSidePx);
    const int height = std::clamp(int(std::lround(format.heightMm / 25.4 * dpi)), 1, kMaxSidePx);
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::PageRenderer::setUpPainter(painter);
    report::renderPage(painter, prepared, 0);
}

} // namespace

PipelineOutcome renderTemplate(const QByteArray& templateBytes, Budgets budgets, int dpi) {
    LabelFields fields = sampleLabel();
    LabelDataSets dataSets(fields);
    report::Report report;
    dataSets.registerInto(report.dataSets());
    if (budgets == Budgets::Fuzzing) {
        report::PreparationLimits limits;
        limits.pages = kFuzzPages;
        report.setPreparationLimits(limits);
    }
    report.setDefinition(report::readTemplate(templateBytes).definition);

    PipelineOutcome outcome;
    outcome.prepared = report.prepareReport();
    const report::PreparedReportPtr prepared = report.preparedReport();
    outcome.pages = prepared ? prepared->pageCount() : 0;
    if (outcome.pages > 0)
        drawFirstPage(prepared, dpi);
    outcome.errors = report::errorTexts(report.errors()).join(u'\n');
    dataSets.unregisterFrom(report.dataSets());
    return outcome;
}

} // namespace etiket::fuzz
