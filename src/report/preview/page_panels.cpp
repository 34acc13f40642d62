#include "report/preview/page_panels.h"

#include "report/preview/page_rendering.h"
#include "report/preview/preview_document.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

namespace report {

namespace {

// Small enough that a page of labels fits a narrow column, large enough to tell pages apart.
constexpr double kThumbnailDpi = 12;
constexpr int kThumbnailWidth = 110;
// Thumbnails are drawn a few at a time so that a report of thousands of pages opens at once.
constexpr int kThumbnailsPerTurn = 8;

} // namespace

PagePanels::PagePanels(bool outline, bool thumbnails, QWidget* parent)
    : QTabWidget(parent) {
    setObjectName(QStringLiteral("pagePanels"));
    if (outline) {
        m_outline = new QTreeWidget(this);
        m_outline->setObjectName(QStringLiteral("outline"));
        m_outline->setHeaderHidden(true);
        m_outline->setRootIsDecorated(false);
        addTab(m_outline, QStringLiteral("Anahat"));
        connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            emit pageChosen(m_outline->indexOfTopLevelItem(item));
        });
    }
    if (thumbnails) {
        m_thumbnails = new QListWidget(this);
        m_thumbnails->setObjectName(QStringLiteral("thumbnails"));
        m_thumbnails->setViewMode(QListView::IconMode);
        m_thumbnails->setFlow(QListView::TopToBottom);
        m_thumbnails->setWrapping(false);
        m_thumbnails->setMovement(QListView::Static);
        m_thumbnails->setIconSize(QSize(kThumbnailWidth, kThumbnailWidth * 3 / 2));
        addTab(m_thumbnails, QStringLiteral("Küçük resimler"));
        connect(m_thumbnails, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { emit pageChosen(m_thumbnails->row(item)); });
        m_renderTimer = new QTimer(this);
        m_renderTimer->setInterval(0);
        connect(m_renderTimer, &QTimer::timeout, this, &PagePanels::renderSomeThumbnails);
    }
    setTabBarAutoHide(true);
}

void PagePanels::setDocument(std::shared_ptr<const PreviewDocument> document) {
    m_document = std::move(document);
    const int pages = m_document ? m_document->pageCount() : 0;
    if (m_outline) {
        m_outline->clear();
        for (int i = 0; i < pages; ++i)
            m_outline->addTopLevelItem(
                new QTreeWidgetItem(QStringList{QStringLiteral("Sayfa %1").arg(i + 1)}));
    }
    if (m_thumbnails) {
        m_thumbnails->clear();
        for (int i = 0; i < pages; ++i)
            m_thumbnails->addItem(QString::number(i + 1));
        m_nextThumbnail = 0;
        if (pages > 0)
            m_renderTimer->start();
    }
}

void PagePanels::renderSomeThumbnails() {
    const int pages = m_document ? m_document->pageCount() : 0;
    for (int n = 0; n < kThumbnailsPerTurn && m_nextThumbnail < pages; ++n, ++m_nextThumbnail) {
        const QImage image = renderPage(*m_document, m_nextThumbnail, kThumbnailDpi);
        if (QListWidgetItem* item = m_thumbnails->item(m_nextThumbnail))
            item->setIcon(
                QPixmap::fromImage(image.scaledToWidth(kThumbnailWidth, Qt::SmoothTransformation)));
    }
    if (m_nextThumbnail >= pages)
        m_renderTimer->stop();
}

void PagePanels::showPage(int page) {
    if (m_outline) {
        const QSignalBlocker blocker(m_outline);
        m_outline->setCurrentItem(m_outline->topLevelItem(page));
    }
    if (m_thumbnails) {
        const QSignalBlocker blocker(m_thumbnails);
        m_thumbnails->setCurrentRow(page);
    }
}

} // namespace report
