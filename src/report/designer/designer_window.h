/*
 * Declares the modal designer dialog built around one DesignDocument. The document is held by
 * reference, so the caller must keep it alive as long as the window exists, while the host,
 * prompts and options are value members. The child widgets, the zoom box and the status labels are
 * raw pointers that start as nullptr, and the public getters return them as they stand.
 */
#pragma once

#include "report/designer/design_document.h"
#include "report/designer/designer.h"
#include "report/designer/designer_options.h"

#include <QDialog>
#include <QHash>

#include <initializer_list>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QTabBar;
class QTabWidget;

namespace report::designer {

class DataTree;
class DialogPageEditor;
class PageCanvas;
class PropertyPanel;
class ScriptPage;

// The designer window: palette, page canvas with rulers, property panel, data tree, script
// page, menus and shortcuts, around one document. Modal; closing asks about unsaved changes.
class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    // The host arrives by const reference, but m_host is a value member, so the caller's object
    // need not outlive the window.
    DesignerWindow(DesignDocument& document, const DesignerHost& host, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    DesignDocument& document() { return m_document; }
    PageCanvas* canvas() const { return m_canvas; }
    PropertyPanel* propertyPanel() const { return m_propertyPanel; }
    DataTree* dataTree() const { return m_dataTree; }
    ScriptPage* scriptPage() const { return m_scriptPage; }
    DialogPageEditor* dialogEditor() const { return m_dialogEditor; }
    void showDialogPages();
    // Actions by their object names ("save", "undo", "insertText"...).
    QAction* action(const QString& name) const;
    bool savedOnce() const { return m_savedOnce; }
    bool discardedChanges() const { return m_discarded; }

    bool save(bool askForName);
    void showScript(int position = -1);
    void showPage();

public slots:
    // Overrides QDialog::done, the slot that both accept() and reject() end in, so closing either
    // way passes through here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Declared const, so it cannot modify this window's non-mutable members.
    template <typename Container>
    void addNamedActions(Container* container, std::initializer_list<const char*> names) const;
    // The shortcut and the slot default to empty, so an action can be made with no key and nothing
    // connected.
    QAction* makeAction(const QString& name, const QString& text, QKeySequence shortcut = {},
                        std::function<void()> slot = {});
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildDocks();
    void updateTitle();
    void updateActions();
    void updatePageTabs();
    void updateStatus();
    void applyOptions(const DesignerOptions& options);
    void fitPage();
    void editObject(const QString& name);
    void editText(const QString& name);
    void chooseBarcodeKind(const QString& name);
    void loadPicture(const QString& name);
    void insertPictureFromFile();
    void insertBandOfKind(BandKind kind);
    void createEvent(const QString& component, const QString& event);
    void openPageSettings();
    void openPrintSettings();
    void openDataSetList();
    void preview();
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    bool scriptActive() const;
    void showError(const QString& message);

    DesignDocument& m_document;
    DesignerHost m_host;
    DesignerPrompts m_prompts;
    DesignerOptions m_options;
    QMainWindow* m_main = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTabBar* m_pageTabs = nullptr;
    PageCanvas* m_canvas = nullptr;
    PropertyPanel* m_propertyPanel = nullptr;
    DataTree* m_dataTree = nullptr;
    ScriptPage* m_scriptPage = nullptr;
    DialogPageEditor* m_dialogEditor = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_selectionInfo = nullptr;
    QHash<QString, QAction*> m_actions;
    std::vector<DataSetEntry> m_treeDataSets;
    std::vector<Variable> m_treeVariables;
    // These back savedOnce() and discardedChanges(), and both start false.
    bool m_savedOnce = false;
    bool m_discarded = false;
    bool m_firstShow = true;
};

} // namespace report::designer
