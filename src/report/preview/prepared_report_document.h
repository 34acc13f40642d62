#pragma once

#include "report/engine/prepared_report.h"
#include "report/output/page_renderer.h"
#include "report/preview/preview_document.h"

namespace report {

// A prepared report as the preview sees it: pages painted by the engine's renderer, texts and
// barcode digits to find, PDF through the engine's export, printing on each page's own paper,
// and saving as a prepared-report file.
class PreparedReportDocument : public PreviewDocument {
public:
    explicit PreparedReportDocument(PreparedReportPtr report, QString name = {});

    const PreparedReportPtr& preparedReport() const { return m_report; }

    int pageCount() const override;
    QSizeF pageSizeMm(int page) const override;
    void paintPage(int page, QPainter& painter, const QRectF& target) const override;
    void printPage(int page, QPainter& painter, const QRectF& target) const override;
    std::vector<PageText> pageTexts(int page) const override;
    QString suggestedFileName() const override { return m_name; }

    bool writePdf(const QString& path, const std::vector<int>& pages, QString& error,
                  const OutputProgress& progress = {}) const override;
    bool print(QPrinter& printer, const std::vector<int>& pages, const PageSetup& setup,
               QString& error) const override;

    bool canSave() const override { return true; }
    bool save(const QString& path, QString& error) const override;

private:
    void paint(int page, QPainter& painter, const QRectF& target,
               const RenderOptions& options) const;
    // The report itself when `pages` are all of them in order, else a copy of those pages.
    PreparedReportPtr reportOf(const std::vector<int>& pages) const;

    PreparedReportPtr m_report;
    QString m_name;
    // Painting is const for the preview but the renderer keeps fonts and scaled pictures.
    mutable PageRenderer m_renderer;
};

// Reads a prepared-report file into a document: what the preview's open button uses.
std::shared_ptr<const PreviewDocument> openPreparedReportFile(const QString& path, QString& error);

} // namespace report
