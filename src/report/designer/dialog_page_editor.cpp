/*
 * Builds the tab that edits a report's dialog pages: a tab bar with add and delete buttons, a
 * palette of checkable control kinds, and the form canvas beside the property list. Clicks, drags
 * and edits on the canvas and the list come here as signals and go to the document as dialog
 * commands or a document edit. The document's definitionChanged signal drives refresh, which
 * rebuilds the tabs, the canvas and the property list from the current definition. The only state
 * of its own is m_page; refresh clamps it to the pages that exist, and the view holds the
 * selection.
 */
#include "report/designer/dialog_page_editor.h"

#include "report/designer/dialog_commands.h"
#include "report/designer/dialog_form_view.h"
#include "report/designer/dialog_property_list.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace report::designer {

DialogPageEditor::DialogPageEditor(DesignDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("dialogPageTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    top->addWidget(m_tabs, 1);
    auto* add = new QPushButton(QStringLiteral("Diyalog sayfası ekle"), this);
    add->setObjectName(QStringLiteral("addDialogPage"));
    auto* remove = new QPushButton(QStringLiteral("Diyalog sayfasını sil"), this);
    remove->setObjectName(QStringLiteral("deleteDialogPage"));
    top->addWidget(add);
    top->addWidget(remove);
    layout->addLayout(top);

    m_palette = new QToolBar(this);
    m_palette->setObjectName(QStringLiteral("dialogPalette"));
    m_palette->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The group is exclusive, so checking one kind unchecks the one checked before.
    auto* group = new QActionGroup(this);
    // Walks every enum value from 0 up to CheckListBox as an int; TabSheet gets no action, so the
    // palette never offers it.
    for (int k = 0; k <= static_cast<int>(DialogControlKind::CheckListBox); ++k) {
        const auto kind = static_cast<DialogControlKind>(k);
        if (kind == DialogControlKind::TabSheet)
            continue;
        QAction* action = m_palette->addAction(dialogControlCaption(kind));
        action->setObjectName(QStringLiteral("insert") + dialogControlStem(kind));
        action->setToolTip(QStringLiteral("%1 (%2): tıklayıp sayfada yerini seçin")
                               .arg(dialogControlCaption(kind), dialogControlElementName(kind)));
        action->setCheckable(true);
        group->addAction(action);
        // Only arms the view; its next click on the canvas turns into insertRequested with this
        // kind.
        connect(action, &QAction::triggered, this, [this, kind] { m_view->setInsertKind(kind); });
    }
    layout->addWidget(m_palette);

    auto* splitter = new QSplitter(this);
    auto* scroll = new QScrollArea(splitter);
    // Created without a parent; setWidget gives the scroll area ownership, and widgetResizable
    // lets the canvas grow with the viewport.
    m_view = new DialogFormView;
    scroll->setWidget(m_view);
    scroll->setWidgetResizable(true);
    m_properties = new DialogPropertyList(splitter);
    splitter->addWidget(scroll);
    splitter->addWidget(m_properties);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // The 3:1 split of the first layout; the stretch factors above keep that ratio when the window
    // resizes.
    splitter->setSizes({3000, 1000}); // the canvas takes the most of the room
    layout->addWidget(splitter, 1);

    connect(add, &QPushButton::clicked, this, &DialogPageEditor::addPage);
    // Deletes the current page; if m_page then lies past the end, refresh moves it to the last
    // page left.
    connect(remove, &QPushButton::clicked, this, [this] { deleteDialogPage(m_document, m_page); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The bar reports -1 when it runs empty; refresh blocks its signals, so its own
        // setCurrentIndex never lands here.
        if (index >= 0)
            setCurrentPage(index);
    });
    connect(m_view, &DialogFormView::selectionChanged, this, &DialogPageEditor::showProperties);
    connect(m_view, &DialogFormView::insertRequested, this,
            [this, group](DialogControlKind kind, const QString& parent, QPointF point) {
                // Clears the palette once an insert is asked for, so no kind shows checked
                // afterwards.
                if (QAction* checked = group->checkedAction())
                    checked->setChecked(false);
                const QString name = insertDialogControl(m_document, m_page, kind, parent, point);
                // An empty name means nothing was inserted, and the old selection stays.
                if (!name.isEmpty())
                    m_view->setSelected(name);
            });
    connect(m_view, &DialogFormView::rectRequested, this,
            [this](const QString& name, const QRectF& rect) {
                // A move or resize goes through edit with its caption, so it becomes one undo
                // step.
                m_document.edit(QStringLiteral("Denetimi taşı"), [&](ReportDefinition& d) {
                    return setDialogControlRect(d, m_page, name, rect);
                });
            });
    connect(m_properties, &DialogPropertyList::propertyEdited, this,
            &DialogPageEditor::editProperty);
    connect(m_properties, &DialogPropertyList::eventRequested, this,
            [this](const QString& property) {
                // Emits only when a handler was made, passing where the script should show it.
                if (const auto result =
                        createDialogEventHandler(m_document, m_page, m_view->selected(), property))
                    emit eventCreated(result->cursor);
            });
    connect(&m_document, &DesignDocument::definitionChanged, this, &DialogPageEditor::refresh);
    // Runs once now so the first page shows before any change arrives.
    refresh();
}

void DialogPageEditor::setCurrentPage(int index) {
    // Same index: nothing to do, and the selection is kept.
    if (index == m_page)
        return;
    m_page = index;
    // Control names belong to one page, so the selection is dropped before the new page shows.
    m_view->setSelected(QString());
    refresh();
}

void DialogPageEditor::addPage() {
    const int index = addDialogPage(m_document);
    // Resetting to -1 means setCurrentPage never takes its early return, so the selection is
    // cleared and refresh runs even when m_page already equals the new index.
    m_page = -1;
    setCurrentPage(index);
}

void DialogPageEditor::deleteSelection() {
    if (!m_view->selected().isEmpty())
        deleteDialogControl(m_document, m_page, m_view->selected());
}

void DialogPageEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogPageEditor::refresh() {
    const auto& pages = m_document.definition().dialogPages;
    // Clamps the page: past the end goes to the last page (-1 when none are left), and a negative
    // index goes to 0 once pages exist. With three pages and m_page 3 after a delete, it becomes
    // 2.
    if (m_page >= int(pages.size()))
        m_page = int(pages.size()) - 1;
    if (m_page < 0 && !pages.empty())
        m_page = 0;
    {
        // Blocks currentChanged while tabs are renamed, added or removed, so setCurrentPage is not
        // called with passing indexes.
        const QSignalBlocker block(m_tabs);
        // Reuses the existing tabs: extra ones are cut from the end, the rest are renamed, and
        // missing ones are appended.
        while (m_tabs->count() > int(pages.size()))
            m_tabs->removeTab(m_tabs->count() - 1);
        for (int i = 0; i < int(pages.size()); ++i) {
            if (i < m_tabs->count())
                m_tabs->setTabText(i, pages[std::size_t(i)].name);
            else
                m_tabs->addTab(pages[std::size_t(i)].name);
        }
        m_tabs->setCurrentIndex(m_page);
    }
    // With no page (m_page -1), inserting is off and the view and the list show nothing.
    m_palette->setEnabled(m_page >= 0);
    m_view->showPage(m_page >= 0 ? &pages[std::size_t(m_page)] : nullptr);
    showProperties();
}

void DialogPageEditor::showProperties() {
    const auto& pages = m_document.definition().dialogPages;
    // Guards against an index the definition no longer has.
    if (m_page < 0 || m_page >= int(pages.size())) {
        m_properties->showComponent(nullptr, nullptr);
        return;
    }
    const DialogPage& page = pages[std::size_t(m_page)];
    // When the lookup gives null, the list shows the page's own properties.
    m_properties->showComponent(&page, findDialogControl(page, m_view->selected()));
}

void DialogPageEditor::editProperty(const QString& property, const QString& text) {
    const QString selected = m_view->selected();
    QString error;
    const bool changed = setDialogProperty(m_document, m_page, selected, property, text, &error);
    // The command reports a rejected value through error; it is shown with the property's caption
    // as the title.
    if (!error.isEmpty())
        QMessageBox::warning(this, dialogPropertyCaption(property), error);
    // A rename changes the control's key, so the selection follows the new name.
    if (changed && property == u"Name" && !selected.isEmpty())
        m_view->setSelected(text);
    if (!changed)
        showProperties();
}

} // namespace report::designer
