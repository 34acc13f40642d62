/*
 * Builds the modal report designer: a dialog that embeds a QMainWindow whose tabs hold the page
 * canvas, the script page and the dialog-page editor, with docks for properties and data. Every
 * command is a named QAction created once in buildActions and later looked up by name to fill
 * menus, tool bars and the canvas context menu. Document signals drive the title, action enabling,
 * page tabs and status bar, and most edits go through free functions that take the DesignDocument.
 * The active tab decides whether clipboard and undo commands act on the script editor or on the
 * document. Script text is committed to the document before saving, previewing, closing or
 * creating event handlers.
 */
#include "report/designer/designer_window.h"

#include "report/designer/dialog_page_editor.h"

#include "report/designer/band_arrangement.h"
#include "report/designer/barcode_chooser.h"
#include "report/designer/data_tree.h"
#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/designer_icons.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/designer/page_canvas.h"
#include "report/designer/property_panel.h"
#include "report/designer/report_dialogs.h"
#include "report/designer/script_page.h"
#include "report/designer/text_editor_dialog.h"
#include "report/io/template_file.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// These are preset zoom factors for the tool bar combo box; each one is stored as its item's data,
// so 1 is the 100% entry.
constexpr double kZoomSteps[] = {0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8};

// The bands the palette offers, in the order of a report.
constexpr BandKind kOfferedBands[] = {
    BandKind::ReportTitle, BandKind::PageHeader,  BandKind::MasterData,
    BandKind::DetailData,  BandKind::GroupHeader, BandKind::GroupFooter,
    BandKind::Footer,      BandKind::PageFooter,  BandKind::ReportSummary,
};

// Formats a factor as a rounded percentage: 1.5 gives "150%" and 0.333 gives "33%".
QString zoomText(double zoom) {
    return QStringLiteral("%1%").arg(std::round(zoom * 100));
}

} // namespace

// m_prompts and m_options are set in the initialiser list, so the loaded preferences and prompts
// exist before any widget below is created or configured.
DesignerWindow::DesignerWindow(DesignDocument& document, const DesignerHost& host, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_host(host)
    , m_prompts(completedPrompts(host.prompts))
    , m_options(loadDesignerOptions()) {
    // These flags give the dialog its own title, system menu, min/max and close buttons, while
    // setModal keeps the rest of the application blocked while it is open.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(true);

    m_main = new QMainWindow(this);
    // QMainWindow makes itself a window of its own; here it is the dialog's content.
    m_main->setWindowFlags(Qt::Widget);
    // Docks may be tabbed together. Using a QMainWindow lets restoreState bring back dock and tool
    // bar positions at the end of the constructor.
    m_main->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_main);

    m_canvas = new PageCanvas(m_document, this);
    // The canvas receives the loaded options immediately, so grid and snap are right from the
    // first paint.
    m_canvas->setOptions(m_options);
    m_scriptPage = new ScriptPage(m_document, this);
    // This bar of page names sits above the canvas. updatePageTabs keeps it in step with the
    // document and hides it when there is only one page.
    m_pageTabs = new QTabBar(this);
    m_pageTabs->setDrawBase(false);
    m_pageTabs->setExpanding(false);
    auto* pageArea = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_pageTabs);
    pageLayout->addWidget(m_canvas, 1);
    // Tab 0 must stay the page area, because showPage selects it by index; the script and dialog
    // tabs are selected by widget.
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->addTab(pageArea, QStringLiteral("Sayfa"));
    m_tabs->addTab(m_scriptPage, QStringLiteral("Betik"));
    m_dialogEditor = new DialogPageEditor(m_document, this);
    m_tabs->addTab(m_dialogEditor, QStringLiteral("Diyalog sayfaları"));
    // When the dialog editor creates an event handler, it reports a script position and the script
    // tab opens at that position.
    connect(m_dialogEditor, &DialogPageEditor::eventCreated, this,
            [this](int cursor) { showScript(cursor); });
    m_main->setCentralWidget(m_tabs);

    // Order matters here. Actions must exist before menus and tool bars look them up by name, and
    // buildDocks creates m_propertyPanel and m_dataTree, which the rest of the constructor uses.
    buildActions();
    buildDocks();
    buildMenus();
    buildToolBars();

    m_position = new QLabel(this);
    m_selectionInfo = new QLabel(this);
    m_main->statusBar()->addWidget(m_position);
    m_main->statusBar()->addWidget(m_selectionInfo, 1);

    // Both the modified flag and the file name feed into the window title.
    connect(&m_document, &DesignDocument::modifiedChanged, this, &DesignerWindow::updateTitle);
    connect(&m_document, &DesignDocument::fileNameChanged, this, &DesignerWindow::updateTitle);
    connect(&m_document, &DesignDocument::historyChanged, this, &DesignerWindow::updateActions);
    connect(&m_document, &DesignDocument::selectionChanged, this, &DesignerWindow::updateActions);
    connect(&m_document, &DesignDocument::selectionChanged, this, &DesignerWindow::updateStatus);
    // Every definition change refreshes the tabs and the status bar. The data tree is rebuilt only
    // when the datasets or variables differ from the copies kept in m_treeDataSets and
    // m_treeVariables, so ordinary object edits do not rebuild it.
    connect(&m_document, &DesignDocument::definitionChanged, this, [this] {
        updatePageTabs();
        updateStatus();
        const ReportDefinition& d = m_document.definition();
        if (d.dataSets != m_treeDataSets || d.variables != m_treeVariables) {
            m_treeDataSets = d.dataSets;
            m_treeVariables = d.variables;
            m_dataTree->refresh(d);
        }
    });
    connect(&m_document, &DesignDocument::currentPageChanged, this,
            &DesignerWindow::updatePageTabs);
    // updatePageTabs blocks this bar's signals, so only user clicks arrive here. A negative index,
    // meaning no tab, is ignored.
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_document.setCurrentPage(index);
    });
    connect(m_canvas, &PageCanvas::objectDoubleClicked, this, &DesignerWindow::editObject);
    // The pointer position is shown relative to the printable area's top-left corner, converted
    // from pixels to millimetres with one decimal.
    connect(m_canvas, &PageCanvas::pointerMoved, this, [this](QPointF page) {
        const QPointF area = printableRect(m_document.currentPage()).topLeft();
        m_position->setText(QStringLiteral("x %1 mm, y %2 mm")
                                .arg(pxToMm(page.x() - area.x()), 0, 'f', 1)
                                .arg(pxToMm(page.y() - area.y()), 0, 'f', 1));
    });
    // This fires for every canvas zoom change, including the one made inside zoomToFit. For that
    // reason fitPage must assign 0 after calling zoomToFit, not before.
    connect(m_canvas, &PageCanvas::zoomChanged, this, [this](double zoom) {
        m_zoom->setCurrentText(zoomText(zoom));
        m_options.zoom = zoom; // fitPage() puts the "fit" choice back
    });
    // After one object is placed, the palette returns to the select tool. The null check tolerates
    // a failed lookup by name.
    connect(m_canvas, &PageCanvas::insertionFinished, this, [this] {
        if (QAction* select = action(QStringLiteral("toolSelect")))
            select->setChecked(true);
    });
    // Leaving the script tab commits its text to the document. updateActions then switches undo,
    // redo and the clipboard commands between the editor and the document.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (!scriptActive())
            m_scriptPage->commitToDocument();
        updateActions();
    });

    // The property panel has no pointer back to this window; these callbacks let it open the
    // editors, file dialogs and error prompts owned here.
    m_propertyPanel->editText = [this](const QString& name) { editText(name); };
    m_propertyPanel->loadPicture = [this](const QString& name) { loadPicture(name); };
    m_propertyPanel->createEvent = [this](const QString& c, const QString& e) {
        createEvent(c, e);
    };
    m_propertyPanel->showError = [this](const QString& message) { showError(message); };

    // Seeding the comparison copies means the first definitionChanged signal does not rebuild the
    // tree needlessly.
    m_treeDataSets = m_document.definition().dataSets;
    m_treeVariables = m_document.definition().variables;
    m_dataTree->refresh(m_document.definition());
    // This is the initial sync of every view, because the connections above fire only on later
    // changes.
    updatePageTabs();
    updateTitle();
    updateActions();
    updateStatus();

    // Saved geometry is tried first. With none saved, or if the restore fails, the window takes
    // 90% of the available screen, capped at 1400×900: a 1920×1080 screen gives 1400×900 and a
    // 1280×720 screen gives 1152×648. Without a primary screen, a 1280×800 area is assumed.
    const QByteArray geometry = loadDesignerGeometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1280, 800);
        resize(std::min(1400, screen.width() * 9 / 10), std::min(900, screen.height() * 9 / 10));
    }
    // Docks and tool bars are restored by object name, which is why each one sets a name. An empty
    // array leaves the default layout in place.
    m_main->restoreState(loadDesignerState());
}

DesignerWindow::~DesignerWindow() = default;

// Returns a null pointer for a name that makeAction never registered.
QAction* DesignerWindow::action(const QString& name) const {
    return m_actions.value(name);
}

// Fills a menu or a tool bar from action names; a null name stands for a separator.
template <typename Container>
void DesignerWindow::addNamedActions(Container* container,
                                     std::initializer_list<const char*> names) const {
    // Each name is converted from Latin-1, so the literals passed in must be plain ASCII action
    // names.
    for (const char* name : names) {
        if (name)
            container->addAction(action(QString::fromLatin1(name)));
        else
            container->addSeparator();
    }
}

// Creates an action owned by the window, registers it under name and returns it. When a shortcut
// is given, it is also appended to the tooltip in the platform's native key text, for example
// "Kaydet (Ctrl+S)".
QAction* DesignerWindow::makeAction(const QString& name, const QString& text, QKeySequence shortcut,
                                    std::function<void()> slot) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    }
    // WindowShortcut combined with adding the action to the dialog lets the shortcut fire from any
    // child widget, even when no visible menu or tool bar shows the action.
    a->setShortcutContext(Qt::WindowShortcut);
    // slot may be empty; the palette and the view toggles connect their own handlers after
    // creation.
    if (slot)
        connect(a, &QAction::triggered, this, std::move(slot));
    addAction(a);
    // Registering a name a second time would replace the earlier action in the lookup.
    m_actions.insert(name, a);
    return a;
}

// Creates every named action in one place. The names here are the keys used by buildMenus,
// buildToolBars, the context menu and updateActions.
void DesignerWindow::buildActions() {
    makeAction("save", QStringLiteral("Kaydet"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        save(false);
    })->setIcon(designerIcon(IconId::Save));
    makeAction("saveAs", QStringLiteral("Farklı kaydet…"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { save(true); });
    makeAction("preview", QStringLiteral("Önizleme"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        preview();
    })->setIcon(designerIcon(IconId::Preview));
    // Preview stays disabled for good when the host supplies no preview callback.
    action("preview")->setEnabled(bool(m_host.preview));
    makeAction("pageSettings", QStringLiteral("Sayfa ayarları…"), {}, [this] {
        openPageSettings();
    })->setIcon(designerIcon(IconId::PageSettings));
    makeAction("printSettings", QStringLiteral("Yazdırma ayarları…"), {},
               [this] { openPrintSettings(); });
    makeAction("dataSets", QStringLiteral("Raporun veri kümeleri…"), {}, [this] {
        openDataSetList();
    })->setIcon(designerIcon(IconId::DataSets));
    makeAction("close", QStringLiteral("Kapat"), {}, [this] { reject(); });

    QAction* undoAction = makeAction("undo", QStringLiteral("Geri al"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    undoAction->setIcon(designerIcon(IconId::Undo));
    QAction* redoAction = makeAction("redo", QStringLiteral("Yinele"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
    // setShortcuts replaces the single shortcut with two, so both Ctrl+Y and Ctrl+Shift+Z redo.
    // The tooltip, built in makeAction, mentions only Ctrl+Y.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redoAction->setIcon(designerIcon(IconId::Redo));
    makeAction("cut", QStringLiteral("Kes"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
        cut();
    })->setIcon(designerIcon(IconId::Cut));
    makeAction("copy", QStringLiteral("Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        copy();
    })->setIcon(designerIcon(IconId::Copy));
    makeAction("paste", QStringLiteral("Yapıştır"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        paste();
    })->setIcon(designerIcon(IconId::Paste));
    makeAction("duplicate", QStringLiteral("Çoğalt"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        // The duplicate is offset two grid steps right and down so it lands visibly apart from the
        // original.
        duplicateSelection(m_document, QPointF(m_canvas->gridPx() * 2, m_canvas->gridPx() * 2));
    });
    makeAction("delete", QStringLiteral("Sil"), QKeySequence(Qt::Key_Delete), [this] {
        // Delete follows the active tab: the dialog-page editor keeps its own selection, and every
        // other tab deletes document objects.
        if (m_tabs->currentWidget() == m_dialogEditor)
            m_dialogEditor->deleteSelection();
        else
            deleteSelection(m_document);
    })->setIcon(designerIcon(IconId::Delete));
    makeAction("selectAll", QStringLiteral("Tümünü seç"), QKeySequence(Qt::CTRL | Qt::Key_A),
               [this] { selectAll(m_document); });

    // The palette: a tool stays armed until the page is clicked.
    auto* tools = new QActionGroup(this);
    // Makes a checkable action in the exclusive tools group. An empty factory stands for the
    // select tool and disarms insertion; any other factory arms the canvas with it, switches to
    // the page tab and focuses the canvas.
    auto tool = [&](const QString& name, const QString& text, IconId icon,
                    std::function<ReportObject()> factory) {
        QAction* a = makeAction(name, text);
        a->setIcon(designerIcon(icon));
        a->setCheckable(true);
        tools->addAction(a);
        connect(a, &QAction::triggered, this, [this, factory] {
            if (factory) {
                m_canvas->armInsertion(factory);
                showPage();
                m_canvas->setFocus();
            } else {
                m_canvas->disarmInsertion();
            }
        });
        return a;
    };
    tool("toolSelect", QStringLiteral("Seç"), IconId::Select, {})->setChecked(true);
    tool("insertText", QStringLiteral("Metin"), IconId::Text,
         [] { return ReportObject(newTextObject()); });
    // Clicking the barcode button itself arms EAN-13. Its drop-down lists the kinds of the linear
    // and two-dimensional groups, and each entry arms its own kind.
    QAction* barcode = tool("insertBarcode", QStringLiteral("Barkod"), IconId::Barcode,
                            [] { return ReportObject(newBarcodeObject(BarcodeKind::Ean13)); });
    auto* barcodeMenu = new QMenu(this);
    for (BarcodeGroup group : {BarcodeGroup::Linear, BarcodeGroup::TwoDimensional}) {
        QMenu* sub =
            barcodeMenu->addMenu(group == BarcodeGroup::Linear ? QStringLiteral("Doğrusal")
                                                               : QStringLiteral("İki boyutlu"));
        for (const BarcodeKindInfo& info : barcodeKinds()) {
            if (info.group != group)
                continue;
            QAction* a = sub->addAction(barcodeSampleIcon(info.kind), QString(info.displayName));
            // kind is copied into a local so that each lambda captures a value of its own rather
            // than referring to the loop variable.
            const BarcodeKind kind = info.kind;
            connect(a, &QAction::triggered, this, [this, kind, barcode] {
                // Triggering a menu entry does not trigger the barcode button, so the button is
                // checked by hand to keep the exclusive group showing that a barcode is armed.
                barcode->setChecked(true);
                m_canvas->armInsertion([kind] { return ReportObject(newBarcodeObject(kind)); });
                showPage();
                m_canvas->setFocus();
            });
        }
    }
    barcodeMenu->addSeparator();
    connect(barcodeMenu->addAction(QStringLiteral("Örnekleriyle seç…")), &QAction::triggered, this,
            [this, barcode] {
                // The sample dialog starts at EAN-13. Cancelling, or closing without a choice,
                // leaves the current tool as it was.
                BarcodeKindDialog dialog(BarcodeKind::Ean13, this);
                if (dialog.exec() != QDialog::Accepted || !dialog.kind())
                    return;
                const BarcodeKind kind = *dialog.kind();
                barcode->setChecked(true);
                m_canvas->armInsertion([kind] { return ReportObject(newBarcodeObject(kind)); });
            });
    barcode->setMenu(barcodeMenu);
    // The picture action is neither checkable nor in the tools group. It first asks for a file,
    // and insertPictureFromFile arms the canvas only if that file loads.
    QAction* picture = makeAction("insertPicture", QStringLiteral("Resim…"));
    picture->setIcon(designerIcon(IconId::Picture));
    connect(picture, &QAction::triggered, this, &DesignerWindow::insertPictureFromFile);
    tool("insertLine", QStringLiteral("Çizgi"), IconId::Line,
         [] { return ReportObject(newLineObject()); });
    tool("insertRectangle", QStringLiteral("Dikdörtgen"), IconId::Rectangle,
         [] { return ReportObject(newShapeObject(ShapeKind::Rectangle)); });
    tool("insertEllipse", QStringLiteral("Elips"), IconId::Ellipse,
         [] { return ReportObject(newShapeObject(ShapeKind::Ellipse)); });

    // Clicking the band button inserts a master data band directly. Its menu offers each kind in
    // kOfferedBands, and every entry's object name is "band" followed by the kind's name.
    QAction* band = makeAction("insertBand", QStringLiteral("Bant"));
    band->setIcon(designerIcon(IconId::Band));
    auto* bandMenu = new QMenu(this);
    for (BandKind kind : kOfferedBands) {
        QAction* a = bandMenu->addAction(bandKindCaption(kind));
        a->setObjectName(QStringLiteral("band") + bandKindName(kind));
        connect(a, &QAction::triggered, this, [this, kind] { insertBandOfKind(kind); });
    }
    band->setMenu(bandMenu);
    connect(band, &QAction::triggered, this, [this] { insertBandOfKind(BandKind::MasterData); });
    makeAction("addPage", QStringLiteral("Sayfa ekle"), {}, [this] { addReportPage(m_document); });
    makeAction("deletePage", QStringLiteral("Sayfayı sil"), {},
               [this] { deleteCurrentPage(m_document); });

    // This helper makes one alignment action per Alignment value, each passing its value to
    // alignSelection on the current selection.
    auto align = [&](const QString& name, const QString& text, IconId icon, Alignment how) {
        makeAction(name, text, {}, [this, how] {
            alignSelection(m_document, how);
        })->setIcon(designerIcon(icon));
    };
    align("alignLefts", QStringLiteral("Sol kenarları hizala"), IconId::AlignLefts,
          Alignment::Lefts);
    align("alignCentres", QStringLiteral("Yatay ortala"), IconId::AlignCentres,
          Alignment::HorizontalCentres);
    align("alignRights", QStringLiteral("Sağ kenarları hizala"), IconId::AlignRights,
          Alignment::Rights);
    align("alignTops", QStringLiteral("Üst kenarları hizala"), IconId::AlignTops, Alignment::Tops);
    align("alignMiddles", QStringLiteral("Dikey ortala"), IconId::AlignMiddles,
          Alignment::VerticalCentres);
    align("alignBottoms", QStringLiteral("Alt kenarları hizala"), IconId::AlignBottoms,
          Alignment::Bottoms);
    // These centre the selection within its parent band or page rather than against other objects.
    makeAction("centreHorizontally", QStringLiteral("Bantta/sayfada yatay ortala"), {},
               [this] { alignSelection(m_document, Alignment::CentreInParentHorizontally); });
    makeAction("centreVertically", QStringLiteral("Bantta/sayfada dikey ortala"), {},
               [this] { alignSelection(m_document, Alignment::CentreInParentVertically); });
    makeAction("distributeHorizontally", QStringLiteral("Yatay eşit aralıkla dağıt"), {}, [this] {
        distributeSelection(m_document, Qt::Horizontal);
    })->setIcon(designerIcon(IconId::DistributeHorizontally));
    makeAction("distributeVertically", QStringLiteral("Dikey eşit aralıkla dağıt"), {}, [this] {
        distributeSelection(m_document, Qt::Vertical);
    })->setIcon(designerIcon(IconId::DistributeVertically));
    makeAction("sameWidth", QStringLiteral("Aynı genişlik"), {},
               [this] { sameSizeSelection(m_document, true, false); });
    makeAction("sameHeight", QStringLiteral("Aynı yükseklik"), {},
               [this] { sameSizeSelection(m_document, false, true); });
    makeAction("bringToFront", QStringLiteral("Öne getir"), {}, [this] {
        bringSelectionToFront(m_document);
    })->setIcon(designerIcon(IconId::BringToFront));
    makeAction("sendToBack", QStringLiteral("Arkaya gönder"), {}, [this] {
        sendSelectionToBack(m_document);
    })->setIcon(designerIcon(IconId::SendToBack));

    // Each view toggle writes its flag into m_options and pushes the whole struct to the canvas.
    // The values reach storage only when the window closes in done.
    QAction* grid = makeAction("showGrid", QStringLiteral("Izgarayı göster"));
    grid->setIcon(designerIcon(IconId::Grid));
    grid->setCheckable(true);
    grid->setChecked(m_options.showGrid);
    connect(grid, &QAction::toggled, this, [this](bool on) {
        m_options.showGrid = on;
        applyOptions(m_options);
    });
    QAction* snap = makeAction("snapToGrid", QStringLiteral("Izgaraya yapıştır"));
    snap->setIcon(designerIcon(IconId::Snap));
    snap->setCheckable(true);
    snap->setChecked(m_options.snapToGrid);
    connect(snap, &QAction::toggled, this, [this](bool on) {
        m_options.snapToGrid = on;
        applyOptions(m_options);
    });
    QAction* guides = makeAction("guides", QStringLiteral("Kılavuz çizgileri"));
    guides->setCheckable(true);
    guides->setChecked(m_options.guides);
    connect(guides, &QAction::toggled, this, [this](bool on) {
        m_options.guides = on;
        applyOptions(m_options);
    });
    // Zoom steps multiply and divide by 1.25, so zooming in then out returns to the same factor: 1
    // goes to 1.25 and back to 1.
    makeAction("zoomIn", QStringLiteral("Yakınlaştır"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
               [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); })
        ->setIcon(designerIcon(IconId::ZoomIn));
    makeAction("zoomOut", QStringLiteral("Uzaklaştır"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
               [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); })
        ->setIcon(designerIcon(IconId::ZoomOut));
    makeAction("zoomFit", QStringLiteral("Sayfaya sığdır"), QKeySequence(Qt::CTRL | Qt::Key_0),
               [this] { fitPage(); });
    // Switches to the script tab before checking, so the script page is visible while the check
    // runs.
    makeAction("checkSyntax", QStringLiteral("Sözdizimini denetle"),
               QKeySequence(Qt::CTRL | Qt::Key_F9), [this] {
                   showScript();
                   m_scriptPage->checkSyntax();
               });
}

// Menus reuse the actions built earlier, so one action can appear in several menus and bars while
// its text and enabled state are kept in a single object.
void DesignerWindow::buildMenus() {
    QMenuBar* bar = m_main->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&Dosya"));
    addNamedActions(file, {"save", "saveAs", nullptr, "preview", nullptr, "pageSettings",
                           "printSettings", "dataSets", nullptr, "close"});
    QMenu* edit = bar->addMenu(QStringLiteral("Dü&zen"));
    addNamedActions(edit, {"undo", "redo", nullptr, "cut", "copy", "paste", "duplicate", "delete",
                           nullptr, "selectAll"});
    QMenu* insert = bar->addMenu(QStringLiteral("&Ekle"));
    addNamedActions(insert, {"insertText", "insertBarcode", "insertPicture", "insertLine",
                             "insertRectangle", "insertEllipse", nullptr, "insertBand", nullptr,
                             "addPage", "deletePage"});
    QMenu* arrange = bar->addMenu(QStringLiteral("&Hizala"));
    addNamedActions(arrange,
                    {"alignLefts", "alignCentres", "alignRights", "alignTops", "alignMiddles",
                     "alignBottoms", nullptr, "centreHorizontally", "centreVertically", nullptr,
                     "distributeHorizontally", "distributeVertically", "sameWidth", "sameHeight",
                     nullptr, "bringToFront", "sendToBack"});
    QMenu* view = bar->addMenu(QStringLiteral("&Görünüm"));
    for (const char* name : {"showGrid", "snapToGrid", "guides"})
        view->addAction(action(QString::fromLatin1(name)));
    QMenu* gridSize = view->addMenu(QStringLiteral("Izgara aralığı"));
    auto* sizes = new QActionGroup(this);
    // The grid sizes form an exclusive group, and the entry within 1e-9 of the stored gridMm
    // starts checked. A stored size not in this list, such as 0.25 mm, leaves no entry checked.
    for (double mm : {0.5, 1.0, 2.0, 2.5, 5.0}) {
        // The label uses the current locale's number format, so 2.5 may show with a decimal comma.
        QAction* a = gridSize->addAction(QStringLiteral("%1 mm").arg(QLocale().toString(mm)));
        a->setCheckable(true);
        a->setChecked(std::fabs(mm - m_options.gridMm) < 1e-9);
        sizes->addAction(a);
        connect(a, &QAction::triggered, this, [this, mm] {
            m_options.gridMm = mm;
            applyOptions(m_options);
        });
    }
    view->addSeparator();
    for (const char* name : {"zoomIn", "zoomOut", "zoomFit"})
        view->addAction(action(QString::fromLatin1(name)));
    QMenu* report = bar->addMenu(QStringLiteral("&Rapor"));
    report->addAction(action("dataSets"));
    report->addAction(action("pageSettings"));
    report->addAction(action("printSettings"));
    report->addSeparator();
    report->addAction(action("checkSyntax"));

    // The canvas's context menu.
    for (const char* name : std::initializer_list<const char*>{
             "cut", "copy", "paste", "duplicate", "delete", nullptr, "bringToFront", "sendToBack",
             nullptr, "alignLefts", "alignTops", "centreHorizontally"}) {
        if (name) {
            m_canvas->addAction(action(QString::fromLatin1(name)));
        } else {
            auto* separator = new QAction(m_canvas);
            separator->setSeparator(true);
            m_canvas->addAction(separator);
        }
    }
    // With ActionsContextMenu, a right click on the canvas shows exactly the actions added above.
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DesignerWindow::buildToolBars() {
    QToolBar* standard = m_main->addToolBar(QStringLiteral("Standart"));
    standard->setObjectName(QStringLiteral("standardToolBar"));
    addNamedActions(standard, {"save", nullptr, "undo", "redo", nullptr, "cut", "copy", "paste",
                               "delete", nullptr, "preview", nullptr, "pageSettings", "dataSets"});
    standard->addSeparator();
    standard->addAction(action("zoomOut"));
    // In this editable combo, preset items carry their factor as item data and the fit entry
    // carries 0, which the activated handler treats as "fit".
    m_zoom = new QComboBox(this);
    m_zoom->setEditable(true);
    // Typed values are applied but never added as new items.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    for (double z : kZoomSteps)
        m_zoom->addItem(zoomText(z), z);
    m_zoom->addItem(QStringLiteral("Sığdır"), 0.0);
    m_zoom->setMinimumContentsLength(6);
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const double z = m_zoom->itemData(index).toDouble();
        if (z > 0)
            m_canvas->setZoom(z);
        else
            fitPage();
    });
    // Typed text is read as a percentage in the current locale, with any '%' removed, so "125 %"
    // becomes 1.25. Non-numeric or non-positive input is ignored, and in every case the box is
    // reset to the canvas's actual zoom.
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QString text = m_zoom->currentText();
        text.remove(u'%');
        bool ok = false;
        const double percent = QLocale().toDouble(text.trimmed(), &ok);
        if (ok && percent > 0)
            m_canvas->setZoom(percent / 100);
        m_zoom->setCurrentText(zoomText(m_canvas->zoom()));
    });
    standard->addWidget(m_zoom);
    standard->addAction(action("zoomIn"));

    QToolBar* arrange = m_main->addToolBar(QStringLiteral("Hizalama"));
    arrange->setObjectName(QStringLiteral("arrangeToolBar"));
    addNamedActions(arrange,
                    {"alignLefts", "alignCentres", "alignRights", "alignTops", "alignMiddles",
                     "alignBottoms", nullptr, "distributeHorizontally", "distributeVertically",
                     nullptr, "bringToFront", "sendToBack", nullptr, "showGrid", "snapToGrid"});

    // The palette is constructed separately so it can be placed in the left area with icon-only 24
    // px buttons.
    QToolBar* palette = new QToolBar(QStringLiteral("Nesneler"), this);
    palette->setObjectName(QStringLiteral("paletteToolBar"));
    palette->setToolButtonStyle(Qt::ToolButtonIconOnly);
    palette->setIconSize(QSize(24, 24));
    addNamedActions(palette,
                    {"toolSelect", nullptr, "insertText", "insertBarcode", "insertPicture",
                     "insertLine", "insertRectangle", "insertEllipse", nullptr, "insertBand"});
    // MenuButtonPopup splits the button: clicking runs the action's default and the arrow opens
    // the attached menu. widgetForAction returns the button only after the action has been added
    // above.
    for (const char* name : {"insertBarcode", "insertBand"})
        if (auto* button = qobject_cast<QToolButton*>(
                palette->widgetForAction(action(QString::fromLatin1(name)))))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    m_main->addToolBar(Qt::LeftToolBarArea, palette);
}

// The property panel and the data tree each sit in a right-side dock that can be moved and floated
// but not closed. Their object names let the constructor's restoreState find them.
void DesignerWindow::buildDocks() {
    m_propertyPanel = new PropertyPanel(m_document, m_host.dataSets, this);
    auto* propertyDock = new QDockWidget(QStringLiteral("Özellikler"), m_main);
    propertyDock->setObjectName(QStringLiteral("propertyDock"));
    propertyDock->setWidget(m_propertyPanel);
    propertyDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_main->addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    m_dataTree = new DataTree(m_host.dataSets, this);
    auto* dataDock = new QDockWidget(QStringLiteral("Veri"), m_main);
    dataDock->setObjectName(QStringLiteral("dataDock"));
    dataDock->setWidget(m_dataTree);
    dataDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_main->addDockWidget(Qt::RightDockWidgetArea, dataDock);
    // The 3:1 vertical split favours properties, and 300 px is only the starting width; any state
    // restored later in the constructor overrides both.
    m_main->resizeDocks({propertyDock, dataDock}, {3, 1}, Qt::Vertical);
    m_main->resizeDocks({propertyDock}, {300}, Qt::Horizontal);
    connect(m_dataTree, &DataTree::expressionActivated, this, [this](const QString& expression) {
        // Double-clicking a field puts a text bound to it at the printable area's corner.
        const QTreeWidgetItem* item = m_dataTree->currentItem();
        // Field items carry the field in UserRole+2, and their UserRole and UserRole+1 data go to
        // insertFieldText with it. An item without a field inserts a text object holding the plain
        // expression.
        const QString field = item ? item->data(0, Qt::UserRole + 2).toString() : QString();
        const QPointF at = printableRect(m_document.currentPage()).topLeft();
        if (!field.isEmpty()) {
            insertFieldText(m_document, item->data(0, Qt::UserRole).toString(),
                            item->data(0, Qt::UserRole + 1).toString(), field, at);
        } else {
            MemoObject memo = newTextObject();
            memo.text = expression;
            insertObject(m_document, memo, at);
        }
    });
}

void DesignerWindow::updateTitle() {
    // [*] is Qt's placeholder, which shows a modification mark only while windowModified is true.
    setWindowTitle(
        QStringLiteral("Rapor tasarımcısı – %1[*]").arg(documentDisplayName(m_document)));
    setWindowModified(m_document.isModified());
}

bool DesignerWindow::scriptActive() const {
    return m_tabs->currentWidget() == m_scriptPage;
}

// With the script tab active, undo, redo, cut and copy stay enabled and act on the editor, and the
// undo and redo texts drop the document's labels.
void DesignerWindow::updateActions() {
    const bool script = scriptActive();
    const bool objects = !selectedObjects(m_document).empty();
    // objects counts what selectedObjects returns, while any looks at the raw selection. The
    // latter can be non-empty when selectedObjects returns nothing, which is why delete tests it
    // instead.
    const bool any = !m_document.selection().isEmpty();
    action("undo")->setEnabled(script || m_document.canUndo());
    action("redo")->setEnabled(script || m_document.canRedo());
    action("undo")->setText(m_document.canUndo() && !script
                                ? QStringLiteral("Geri al: %1").arg(m_document.undoLabel())
                                : QStringLiteral("Geri al"));
    action("redo")->setText(m_document.canRedo() && !script
                                ? QStringLiteral("Yinele: %1").arg(m_document.redoLabel())
                                : QStringLiteral("Yinele"));
    action("cut")->setEnabled(script || objects);
    action("copy")->setEnabled(script || objects);
    // On the dialog-pages tab, delete is always enabled and left to the dialog editor's own
    // selection.
    action("delete")->setEnabled((!script && any) || m_tabs->currentWidget() == m_dialogEditor);
    action("duplicate")->setEnabled(!script && objects);
    const int count = int(selectedObjects(m_document).size());
    // Alignment and ordering need one selected object, same-size needs two and distribution needs
    // three.
    for (const char* name :
         {"alignLefts", "alignCentres", "alignRights", "alignTops", "alignMiddles", "alignBottoms",
          "centreHorizontally", "centreVertically", "bringToFront", "sendToBack"})
        action(QString::fromLatin1(name))->setEnabled(!script && count >= 1);
    for (const char* name : {"distributeHorizontally", "distributeVertically"})
        action(QString::fromLatin1(name))->setEnabled(!script && count >= 3);
    for (const char* name : {"sameWidth", "sameHeight"})
        action(QString::fromLatin1(name))->setEnabled(!script && count >= 2);
    // Deleting a page is offered only while more than one page exists.
    action("deletePage")->setEnabled(m_document.definition().pages.size() > 1);
}

// Signals are blocked so that adjusting the tabs does not call setCurrentPage back. Existing tabs
// are renamed, surplus tabs are removed from the end and missing ones are appended; going from
// three pages to two drops the last tab and renames the first two.
void DesignerWindow::updatePageTabs() {
    const auto& pages = m_document.definition().pages;
    const QSignalBlocker block(m_pageTabs);
    while (m_pageTabs->count() > int(pages.size()))
        m_pageTabs->removeTab(m_pageTabs->count() - 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (int(i) < m_pageTabs->count())
            m_pageTabs->setTabText(int(i), pages[i].name);
        else
            m_pageTabs->addTab(pages[i].name);
    }
    m_pageTabs->setCurrentIndex(m_document.currentPageIndex());
    m_pageTabs->setVisible(pages.size() > 1);
}

void DesignerWindow::updateStatus() {
    const auto selected = selectedObjects(m_document);
    // A single object shows its geometry in millimetres with two decimals, several objects show a
    // count, and an empty selection shows the current page's name and paper size to four
    // significant digits, for example 210 × 297.
    if (selected.size() == 1) {
        const ObjectBase& o = objectBase(objectAt(m_document.definition(), selected.front()));
        m_selectionInfo->setText(QStringLiteral("%1: sol %2, üst %3, genişlik %4, yükseklik %5 mm")
                                     .arg(o.name)
                                     .arg(pxToMm(o.left), 0, 'f', 2)
                                     .arg(pxToMm(o.top), 0, 'f', 2)
                                     .arg(pxToMm(o.width), 0, 'f', 2)
                                     .arg(pxToMm(o.height), 0, 'f', 2));
    } else if (selected.size() > 1) {
        m_selectionInfo->setText(QStringLiteral("%1 nesne seçili").arg(selected.size()));
    } else {
        const ReportPage& page = m_document.currentPage();
        m_selectionInfo->setText(QStringLiteral("%1: %2 × %3 mm")
                                     .arg(page.name)
                                     .arg(page.paperWidth, 0, 'g', 4)
                                     .arg(page.paperHeight, 0, 'g', 4));
    }
}

// The stored copy and the canvas are updated together, so the preferences saved in done match what
// is on screen.
void DesignerWindow::applyOptions(const DesignerOptions& options) {
    m_options = options;
    m_canvas->setOptions(options);
}

void DesignerWindow::fitPage() {
    // Fitting is remembered as such: the next report, maybe of another size, is fitted too.
    m_canvas->zoomToFit();
    m_options.zoom = 0;
}

void DesignerWindow::showPage() {
    m_tabs->setCurrentIndex(0);
}

void DesignerWindow::showDialogPages() {
    m_tabs->setCurrentWidget(m_dialogEditor);
}

void DesignerWindow::showScript(int position) {
    m_tabs->setCurrentWidget(m_scriptPage);
    if (position >= 0)
        m_scriptPage->showPosition(position);
}

void DesignerWindow::showError(const QString& message) {
    m_prompts.showError(this, message);
}

// Script text is committed first so the saved file includes it. m_savedOnce becomes true after any
// successful save in this session and never goes back to false.
bool DesignerWindow::save(bool askForName) {
    m_scriptPage->commitToDocument();
    const bool saved =
        saveDocument(m_document, m_prompts, this, askForName, m_host.suggestedFileName);
    m_savedOnce = m_savedOnce || saved;
    return saved;
}

// Every close path arrives here, including the Close action and the window's close button. Script
// and live edits are committed, and the modified state is captured before confirmClose runs; if it
// returns false, the window stays open and nothing is stored. A document still modified afterwards
// counts as discarded, while one that was modified before the prompt and is no longer modified
// counts as saved.
void DesignerWindow::done(int result) {
    m_scriptPage->commitToDocument();
    if (m_document.isLive())
        m_document.commitLive();
    const bool modified = m_document.isModified();
    if (!confirmClose(m_document, m_prompts, this, m_host.suggestedFileName))
        return;
    if (m_document.isModified() && modified)
        m_discarded = true;
    else if (modified)
        m_savedOnce = true;
    // Preferences and layout are written only once the close has been confirmed.
    saveDesignerOptions(m_options);
    saveDesignerGeometry(saveGeometry(), m_main->saveState());
    QDialog::done(result);
}

void DesignerWindow::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to the canvas (cancel a drag, drop the selection), never closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DesignerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // The first zoom runs from the event loop after the show, so the canvas has been laid out
    // before fitting. The host's opened callback then receives the visible window once.
    QTimer::singleShot(0, this, [this] {
        // Labels are small: the first view fits the page unless a zoom was chosen before.
        if (m_options.zoom > 0)
            m_canvas->setZoom(m_options.zoom);
        else
            fitPage();
        m_zoom->setCurrentText(zoomText(m_canvas->zoom()));
        m_canvas->setFocus();
        if (m_host.opened)
            m_host.opened(this);
    });
}

void DesignerWindow::editObject(const QString& name) {
    // The object is looked up by name, and the editor is chosen by its kind; kinds other than
    // memo, barcode and picture do nothing.
    const auto l = locateObject(m_document.definition(), name);
    if (!l)
        return;
    switch (objectKind(objectAt(m_document.definition(), *l))) {
    case ObjectKind::Memo:
        editText(name);
        break;
    case ObjectKind::Barcode:
        chooseBarcodeKind(name);
        break;
    case ObjectKind::Picture:
        loadPicture(name);
        break;
    default:
        break;
    }
}

void DesignerWindow::editText(const QString& name) {
    const auto l = locateObject(m_document.definition(), name);
    if (!l)
        return;
    // A name that refers to something other than a text object is ignored.
    const auto* memo = std::get_if<MemoObject>(&objectAt(m_document.definition(), *l));
    if (!memo)
        return;
    TextEditorDialog dialog(memo->text, m_document.definition(), m_host.dataSets, this);
    if (dialog.exec() == QDialog::Accepted)
        setComponentsProperty(m_document, {name}, QStringLiteral("Text"), dialog.text());
}

void DesignerWindow::chooseBarcodeKind(const QString& name) {
    const auto l = locateObject(m_document.definition(), name);
    if (!l)
        return;
    const auto* barcode = std::get_if<BarcodeObject>(&objectAt(m_document.definition(), *l));
    if (!barcode)
        return;
    // The dialog starts at the object's current kind, parsed from its stored barType name. The
    // chosen kind is written back as that kind's name.
    BarcodeKindDialog dialog(barcodeKindFromName(barcode->barType), this);
    if (dialog.exec() == QDialog::Accepted && dialog.kind())
        setComponentsProperty(m_document, {name}, QStringLiteral("BarType"),
                              QString(barcodeKindInfo(*dialog.kind()).name));
}

namespace {

// Returns an empty array both when the user cancels and when the file fails to open; only a
// failure fills *error, which is how callers tell the two apart. An empty file also returns empty
// bytes with no error.
QByteArray readPictureFile(QWidget* parent, QString* error) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Resim seç"), QString(),
        QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.svg);;Tüm dosyalar (*)"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QStringLiteral("%1 açılamadı: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return {};
    }
    return file.readAll();
}

} // namespace

void DesignerWindow::loadPicture(const QString& name) {
    QString error;
    const QByteArray bytes = readPictureFile(this, &error);
    if (bytes.isEmpty()) {
        if (!error.isEmpty())
            showError(error);
        return;
    }
    // Decoding or storing the picture can fail even after a successful read; such errors are
    // reported, while a failure without a message stays silent.
    if (!setPictureData(m_document, name, bytes, &error) && !error.isEmpty())
        showError(error);
}

// A cancelled or failed pick puts the palette back on the select tool. The image is decoded once
// here, and the insertion copies the same PictureObject.
void DesignerWindow::insertPictureFromFile() {
    QString error;
    const QByteArray bytes = readPictureFile(this, &error);
    if (bytes.isEmpty()) {
        if (!error.isEmpty())
            showError(error);
        action("toolSelect")->setChecked(true);
        return;
    }
    auto picture = newPictureObject(bytes, &error);
    if (!picture) {
        showError(error);
        return;
    }
    const PictureObject object = *picture;
    m_canvas->armInsertion([object] { return ReportObject(object); });
    showPage();
    m_canvas->setFocus();
}

void DesignerWindow::insertBandOfKind(BandKind kind) {
    QString dataSet, dataSetName;
    // Only data bands get a dataset, and only when the report has one. Other bands are inserted
    // with empty dataset names.
    if (isDataBand(kind) && !m_document.definition().dataSets.empty()) {
        // A data band walks the report's first dataset until the property panel says otherwise.
        dataSet = m_document.definition().dataSets.front().dataSet;
        dataSetName = m_document.definition().dataSets.front().dataSetName;
    }
    insertBand(m_document, kind, dataSet, dataSetName);
    showPage();
}

void DesignerWindow::createEvent(const QString& component, const QString& event) {
    // The script is committed before the handler is created so it is added to the current text.
    // The script tab then opens at the returned cursor.
    m_scriptPage->commitToDocument();
    if (const auto result = createEventHandler(m_document, component, event))
        showScript(result->cursor);
}

void DesignerWindow::openPageSettings() {
    // The dialog edits only the current page's settings; an apply failure with a message is
    // reported.
    PageSettingsDialog dialog(pageSettingsOf(m_document.currentPage()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!applyPageSettings(m_document, dialog.settings(), &error) && !error.isEmpty())
        showError(error);
}

void DesignerWindow::openPrintSettings() {
    // The dialog is offered the names of the printers currently installed.
    PrintSettingsDialog dialog(m_document.definition().print, QPrinterInfo::availablePrinterNames(),
                               this);
    if (dialog.exec() == QDialog::Accepted)
        setPrintSettings(m_document, dialog.settings());
}

void DesignerWindow::openDataSetList() {
    DataSetListDialog dialog(m_document.definition().dataSets, m_host.dataSets, this);
    if (dialog.exec() == QDialog::Accepted)
        setReportDataSets(m_document, dialog.dataSets());
}

// The script is committed first so the preview uses the text as edited.
void DesignerWindow::preview() {
    if (!m_host.preview)
        return;
    m_scriptPage->commitToDocument();
    m_host.preview(this, m_document.definition());
}

void DesignerWindow::copy() {
    if (scriptActive()) {
        m_scriptPage->editor()->copy();
        return;
    }
    // An empty result, such as when nothing is selected, leaves the clipboard untouched. Otherwise
    // only the objects format is set, and the clipboard takes ownership of mime.
    const QByteArray bytes = copySelection(m_document);
    if (bytes.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kObjectsMimeType), bytes);
    QApplication::clipboard()->setMimeData(mime);
}

void DesignerWindow::cut() {
    if (scriptActive()) {
        m_scriptPage->editor()->cut();
        return;
    }
    // Cut is a copy followed by a delete through the same document function as the Delete action.
    copy();
    deleteSelection(m_document);
}

void DesignerWindow::paste() {
    if (scriptActive()) {
        m_scriptPage->editor()->paste();
        return;
    }
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // The designer's own format takes precedence and pastes two grid steps away. Failing that,
    // non-empty plain text becomes a text object at the printable area's corner.
    if (mime && mime->hasFormat(QString::fromLatin1(kObjectsMimeType))) {
        const double step = m_canvas->gridPx() * 2;
        pasteObjects(m_document, mime->data(QString::fromLatin1(kObjectsMimeType)),
                     QPointF(step, step));
    } else if (mime && mime->hasText() && !mime->text().isEmpty()) {
        // Text from elsewhere becomes a text object.
        MemoObject memo = newTextObject();
        memo.text = mime->text();
        insertObject(m_document, memo, printableRect(m_document.currentPage()).topLeft());
    }
    // Switching to the page tab shows the result of any paste that happened.
    showPage();
}

void DesignerWindow::undo() {
    // On the script tab, undo and redo act on the editor's own history rather than the document's.
    if (scriptActive()) {
        m_scriptPage->editor()->undo();
        return;
    }
    m_document.undo();
}

void DesignerWindow::redo() {
    if (scriptActive()) {
        m_scriptPage->editor()->redo();
        return;
    }
    m_document.redo();
}

} // namespace report::designer
