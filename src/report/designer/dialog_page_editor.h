#pragma once

#include "report/designer/design_document.h"

#include <QWidget>

class QTabBar;
class QToolBar;

namespace report::designer {

class DialogFormView;
class DialogPropertyList;

// The designer's tab for dialog pages: a tab per dialog page, a palette of the controls, the
// page's canvas and the properties of the selected control (or of the page). Every change is an
// undo step of the document, so undo, redo and save treat dialog pages like the rest.
class DialogPageEditor : public QWidget {
    Q_OBJECT
public:
    explicit DialogPageEditor(DesignDocument& document, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    void setCurrentPage(int index);
    DialogFormView* view() const { return m_view; }
    DialogPropertyList* properties() const { return m_properties; }
    QToolBar* palette() const { return m_palette; }
    // Adds a dialog page and shows it.
    void addPage();
    void deleteSelection();

signals:
    // An event procedure was made; the window shows the script there.
    void eventCreated(int cursor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void showProperties();
    void editProperty(const QString& property, const QString& text);

    DesignDocument& m_document;
    int m_page = 0;
    QTabBar* m_tabs = nullptr;
    QToolBar* m_palette = nullptr;
    DialogFormView* m_view = nullptr;
    DialogPropertyList* m_properties = nullptr;
};

} // namespace report::designer
