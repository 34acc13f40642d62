#pragma once

#include <QTabWidget>

#include <memory>

class QListWidget;
class QTimer;
class QTreeWidget;

namespace report {

class PreviewDocument;

// The panels a template may ask for beside the pages: an outline (one entry per page; the
// report's bands give no outline texts of their own) and small pictures of the pages. A click
// on either asks for that page; the shown page is marked in both.
class PagePanels : public QTabWidget {
    Q_OBJECT
public:
    PagePanels(bool outline, bool thumbnails, QWidget* parent = nullptr);

    void setDocument(std::shared_ptr<const PreviewDocument> document);
    void showPage(int page);
    QTreeWidget* outline() const { return m_outline; }
    QListWidget* thumbnails() const { return m_thumbnails; }

signals:
    void pageChosen(int page);

private:
    void renderSomeThumbnails();

    std::shared_ptr<const PreviewDocument> m_document;
    QTreeWidget* m_outline = nullptr;
    QListWidget* m_thumbnails = nullptr;
    QTimer* m_renderTimer = nullptr;
    int m_nextThumbnail = 0;
};

} // namespace report
