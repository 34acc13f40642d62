#include "fuzz_inputs.h"

#include "report/output/page_renderer.h"
#include "report/preview/prepared_report_file.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace etiket::fuzz {

namespace {

// Pages drawn of each file, and the largest side of a drawing: enough to reach every kind of
// item, small enough for thousands of inputs a second.
constexpr int kPagesDrawn = 3;
constexpr int kMaxSidePx = 1024;

void drawPage(report::PageRenderer& renderer, int page) {
    const report::PageFormat& format = renderer.report().formatOf(page);
    const double mmToPx = 96 / 25.4;
    const int width = std::clamp(int(std::lround(format.widthMm * mmToPx)), 1, kMaxSidePx);
    const int height = std::clamp(int(std::lround(format.heightMm * mmToPx)), 1, kMaxSidePx);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::PageRenderer::setUpPainter(painter);
    renderer.renderPage(painter, page);
}

QByteArray saved(const report::PreparedReport& prepared) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    report::writePreparedReport(prepared, buffer, error);
    return buffer.data();
}

} // namespace

PreparedReportOutcome openPreparedReport(const QByteArray& bytes) {
    PreparedReportOutcome outcome;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const report::PreparedReportPtr prepared = report::readPreparedReport(buffer, outcome.error);
    if (!prepared)
        return outcome;
    outcome.accepted = true;
    outcome.pages = prepared->pageCount();
    report::PageRenderer renderer(prepared);
    for (int page = 0; page < std::min(outcome.pages, kPagesDrawn); ++page)
        drawPage(renderer, page);

    outcome.firstSave = saved(*prepared);
    QBuffer again(&outcome.firstSave);
    again.open(QIODevice::ReadOnly);
    QString error;
    if (const report::PreparedReportPtr reopened = report::readPreparedReport(again, error))
        outcome.secondSave = saved(*reopened);
    return outcome;
}

} // namespace etiket::fuzz
