#pragma once

#include "report/preview/export_dialog.h"
#include "report/preview/page_setup.h"
#include "report/preview/preview_hooks.h"
#include "report/preview/preview_options.h"

#include <QDialog>

#include <map>
#include <memory>

class QAction;
class QComboBox;
class QSpinBox;
class QToolBar;

namespace report {

class FindBar;
class PagePanels;
class PageView;
class PreviewDocument;

enum class PreviewAction {
    Print,
    PageSetup,
    Open,
    Save,
    Export,
    QuickExport,
    Find,
    Selection,
    Copy,
    ZoomIn,
    ZoomOut,
    PageWidth,
    WholePage,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
};

// The preview window: a toolbar with captions over the pages, a find strip below them.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(std::shared_ptr<const PreviewDocument> document, const PreviewOptions& options,
                  PreviewHooks hooks, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    std::shared_ptr<const PreviewDocument> document() const { return m_document; }
    QToolBar* toolBar() const { return m_toolBar; }
    PageView* pageView() const { return m_view; }
    FindBar* findBar() const { return m_findBar; }
    // The outline and thumbnail panels; null when the template asks for neither.
    PagePanels* pagePanels() const { return m_panels; }
    // Null when the options leave the action out.
    QAction* action(PreviewAction which) const;
    const PageSetup& pageSetup() const { return m_pageSetup; }

    void print();
    void editPageSetup();
    void openPreparedReport();
    void savePreparedReport();
    void exportAs(ExportFormat format);
    void quickExport();
    // The selected area, or else the current page, as a picture (and its texts) on the clipboard.
    void copy();
    void findNext();
    void findPrevious();

    void done(int result) override;

    // Shows another document (or more pages of it), staying on the current page.
    void setDocument(std::shared_ptr<const PreviewDocument> document);
    // While more pages are still to come, printing, exporting, saving, opening and finding
    // (which take the whole document) are off; the pages there can be looked through.
    void setWaitingForPages(bool waiting);
    bool isWaitingForPages() const { return m_waitingForPages; }

private:
    void buildToolBar(const PreviewOptions& options);
    QAction* addAction(PreviewAction which, const QString& caption, const QString& icon,
                       const QString& toolTip);
    void addZoomBox();
    void addPageBox();
    void updateTitle();
    void updateActions();
    void showZoom();
    void applyZoomText();
    void showCurrentPage(int page);
    void setFindVisible(bool visible);
    void search();
    void showFindCount();
    QString askSaveFile(const QString& title, const QString& folder, const QString& filter,
                        const QString& suffix);
    void rememberExportFolder(const QString& file);
    void showError(const QString& title, const QString& text);

    std::shared_ptr<const PreviewDocument> m_document;
    bool m_waitingForPages = false;
    PreviewHooks m_hooks;
    PageSetup m_pageSetup;
    std::map<PreviewAction, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    PageView* m_view = nullptr;
    FindBar* m_findBar = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QSpinBox* m_pageBox = nullptr;
    PagePanels* m_panels = nullptr; // only when the template asks for an outline or thumbnails
};

} // namespace report
