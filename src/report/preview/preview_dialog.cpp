#include "report/preview/preview_dialog.h"

#include "report/preview/output_progress_window.h"

#include "report/preview/find_bar.h"
#include "report/preview/page_panels.h"
#include "report/preview/page_printing.h"
#include "report/preview/page_ranges.h"
#include "report/preview/page_rendering.h"
#include "report/preview/page_setup_dialog.h"
#include "report/preview/page_view.h"
#include "report/preview/prepared_report_file_name.h"
#include "report/preview/preview_document.h"
#include "report/preview/preview_icons.h"
#include "report/preview/preview_settings.h"
#include "report/preview/text_search.h"
#include "report/preview/zoom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {
namespace {

// Pictures copied to the clipboard carry this resolution, so they paste at the paper's size.
constexpr double kCopyDotsPerInch = 300;
// A copied picture is kept under this many pixels; larger pages are copied at less resolution.
constexpr double kMaxCopyPixels = 40e6;

constexpr std::array kZoomChoices{0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
const QString kPageWidthChoice = QStringLiteral("Sayfa genişliği");
const QString kWholePageChoice = QStringLiteral("Tüm sayfa");
// A template's outline width below this would hide the panel it asked for.
constexpr int kMinPanelWidth = 60;

QString withShortcut(const QString& tip, const QKeySequence& keys) {
    return keys.isEmpty()
               ? tip
               : QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText));
}

QString startFolder(const QString& remembered) {
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        return remembered;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

PreviewDialog::PreviewDialog(std::shared_ptr<const PreviewDocument> document,
                             const PreviewOptions& options, PreviewHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("reportPreview"));
    setModal(options.modal);
    setSizeGripEnabled(false);

    m_view = new PageView;
    m_view->setObjectName(QStringLiteral("pages"));
    m_findBar = new FindBar;
    m_findBar->setObjectName(QStringLiteral("findBar"));
    m_findBar->hide();

    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(QStringLiteral("previewToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(options.showCaptions ? Qt::ToolButtonTextUnderIcon
                                                       : Qt::ToolButtonIconOnly);
    buildToolBar(options);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    if (options.outlineVisible || options.thumbnailVisible) {
        m_panels = new PagePanels(options.outlineVisible, options.thumbnailVisible);
        auto* split = new QSplitter(Qt::Horizontal);
        split->addWidget(m_panels);
        split->addWidget(m_view);
        split->setStretchFactor(1, 1);
        split->setSizes({std::max(options.outlineWidth, kMinPanelWidth), width()});
        layout->addWidget(split, 1);
        connect(m_panels, &PagePanels::pageChosen, m_view, &PageView::goToPage);
    } else {
        layout->addWidget(m_view, 1);
    }
    layout->addWidget(m_findBar);

    connect(m_view, &PageView::zoomChanged, this, &PreviewDialog::showZoom);
    connect(m_view, &PageView::currentPageChanged, this, &PreviewDialog::showCurrentPage);
    connect(m_view, &PageView::selectionChanged, this, &PreviewDialog::updateActions);
    connect(m_findBar, &FindBar::searchChanged, this, &PreviewDialog::search);
    connect(m_findBar, &FindBar::nextRequested, this, &PreviewDialog::findNext);
    connect(m_findBar, &FindBar::previousRequested, this, &PreviewDialog::findPrevious);
    connect(m_findBar, &FindBar::closeRequested, this, [this] { setFindVisible(false); });

    const PreviewSettings settings;
    if (!restoreGeometry(settings.geometry())) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        resize(screen.size() * 4 / 5);
    }
    if (options.maximized) {
        // Without a window manager nobody honours the maximised state: take the work area too.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }

    if (options.rememberZoom) {
        m_view->setZoom(settings.zoom());
        m_view->setZoomMode(settings.zoomMode());
    } else {
        m_view->setZoom(options.zoom);
        m_view->setZoomMode(options.zoomMode);
    }
    setDocument(std::move(document));
    showZoom();
    m_view->setFocus();
}

PreviewDialog::~PreviewDialog() = default;

QAction* PreviewDialog::addAction(PreviewAction which, const QString& caption, const QString& icon,
                                  const QString& toolTip) {
    auto* action = new QAction(previewIcon(icon), caption, this);
    action->setToolTip(toolTip);
    m_toolBar->addAction(action);
    m_actions[which] = action;
    return action;
}

void PreviewDialog::buildToolBar(const PreviewOptions& options) {
    const PreviewButtons buttons = options.buttons;
    auto has = [&](PreviewButton button) { return buttons.testFlag(button); };
    auto named = [](QAction* action, const char* name, const QKeySequence& keys = {}) {
        action->setObjectName(QLatin1String(name));
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setToolTip(withShortcut(action->toolTip(), keys));
        }
        return action;
    };
    auto separate = [this] {
        if (!m_toolBar->actions().isEmpty() && !m_toolBar->actions().last()->isSeparator()) {
            m_toolBar->addSeparator();
        }
    };

    if (has(PreviewButton::Print)) {
        connect(named(addAction(PreviewAction::Print, QStringLiteral("Yazdır"),
                                QStringLiteral("print"), QStringLiteral("Raporu yazdır")),
                      "print", QKeySequence::Print),
                &QAction::triggered, this, &PreviewDialog::print);
    }
    if (has(PreviewButton::PageSetup)) {
        connect(named(addAction(PreviewAction::PageSetup, QStringLiteral("Sayfa yapısı"),
                                QStringLiteral("page-setup"),
                                QStringLiteral("Yazdırılacak kağıdı, yönlendirmeyi ve kenar "
                                               "boşluklarını ayarla")),
                      "pageSetup"),
                &QAction::triggered, this, &PreviewDialog::editPageSetup);
    }
    if (has(PreviewButton::Load)) {
        connect(named(addAction(PreviewAction::Open, QStringLiteral("Aç"), QStringLiteral("open"),
                                QStringLiteral("Kaydedilmiş hazır raporu aç")),
                      "open", QKeySequence::Open),
                &QAction::triggered, this, &PreviewDialog::openPreparedReport);
    }
    if (has(PreviewButton::Save)) {
        connect(
            named(addAction(PreviewAction::Save, QStringLiteral("Kaydet"), QStringLiteral("save"),
                            QStringLiteral("Hazır raporu dosyaya kaydet")),
                  "save", QKeySequence::Save),
            &QAction::triggered, this, &PreviewDialog::savePreparedReport);
    }
    if (has(PreviewButton::Export)) {
        QAction* action = named(addAction(PreviewAction::Export, QStringLiteral("Dışa aktar"),
                                          QStringLiteral("export"),
                                          QStringLiteral("Raporu PDF ya da PNG olarak dışa aktar")),
                                "export");
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("exportMenu"));
        QAction* pdf = menu->addAction(QStringLiteral("PDF dosyası..."));
        QAction* png = menu->addAction(QStringLiteral("PNG resmi..."));
        pdf->setObjectName(QStringLiteral("exportPdf"));
        png->setObjectName(QStringLiteral("exportPng"));
        connect(pdf, &QAction::triggered, this, [this] { exportAs(ExportFormat::Pdf); });
        connect(png, &QAction::triggered, this, [this] { exportAs(ExportFormat::Png); });
        action->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
    if (has(PreviewButton::ExportQuick)) {
        connect(named(addAction(PreviewAction::QuickExport, QStringLiteral("Hızlı dışa aktar"),
                                QStringLiteral("quick-export"),
                                QStringLiteral("Bütün sayfaları tek adımda PDF olarak kaydet")),
                      "quickExport"),
                &QAction::triggered, this, &PreviewDialog::quickExport);
    }
    separate();
    if (has(PreviewButton::Find)) {
        QAction* action =
            named(addAction(PreviewAction::Find, QStringLiteral("Bul"), QStringLiteral("find"),
                            QStringLiteral("Sayfalarda metin ara")),
                  "find", QKeySequence::Find);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, &PreviewDialog::setFindVisible);
        auto* next = new QAction(this);
        next->setShortcut(QKeySequence::FindNext);
        auto* previous = new QAction(this);
        previous->setShortcut(QKeySequence::FindPrevious);
        QWidget::addAction(next);
        QWidget::addAction(previous);
        connect(next, &QAction::triggered, this, &PreviewDialog::findNext);
        connect(previous, &QAction::triggered, this, &PreviewDialog::findPrevious);
    }
    if (has(PreviewButton::Selection)) {
        QAction* action = named(addAction(PreviewAction::Selection, QStringLiteral("Seçim"),
                                          QStringLiteral("selection"),
                                          QStringLiteral("Sayfada kopyalanacak alanı seç")),
                                "selection");
        action->setCheckable(true);
        connect(action, &QAction::toggled, m_view, &PageView::setSelectionMode);
    }
    if (has(PreviewButton::Copy)) {
        connect(
            named(addAction(PreviewAction::Copy, QStringLiteral("Kopyala"), QStringLiteral("copy"),
                            QStringLiteral("Sayfayı ya da seçili alanı resim olarak panoya "
                                           "kopyala")),
                  "copy", QKeySequence::Copy),
            &QAction::triggered, this, &PreviewDialog::copy);
    }
    separate();
    if (has(PreviewButton::Zoom)) {
        connect(named(addAction(PreviewAction::ZoomIn, QStringLiteral("Yakınlaştır"),
                                QStringLiteral("zoom-in"), QStringLiteral("Yakınlaştır")),
                      "zoomIn", QKeySequence::ZoomIn),
                &QAction::triggered, m_view, &PageView::zoomIn);
        connect(named(addAction(PreviewAction::ZoomOut, QStringLiteral("Uzaklaştır"),
                                QStringLiteral("zoom-out"), QStringLiteral("Uzaklaştır")),
                      "zoomOut", QKeySequence::ZoomOut),
                &QAction::triggered, m_view, &PageView::zoomOut);
        addZoomBox();
        connect(named(addAction(PreviewAction::PageWidth, QStringLiteral("Sayfa genişliği"),
                                QStringLiteral("page-width"),
                                QStringLiteral("Sayfayı pencerenin genişliğine sığdır")),
                      "pageWidth"),
                &QAction::triggered, m_view, [this] { m_view->setZoomMode(ZoomMode::PageWidth); });
        connect(named(addAction(PreviewAction::WholePage, QStringLiteral("Tüm sayfa"),
                                QStringLiteral("whole-page"),
                                QStringLiteral("Sayfanın tamamını pencereye sığdır")),
                      "wholePage"),
                &QAction::triggered, m_view, [this] { m_view->setZoomMode(ZoomMode::WholePage); });
    }
    separate();
    if (has(PreviewButton::Navigator)) {
        connect(named(addAction(PreviewAction::FirstPage, QStringLiteral("İlk sayfa"),
                                QStringLiteral("first-page"), QStringLiteral("İlk sayfa (Home)")),
                      "firstPage"),
                &QAction::triggered, m_view, [this] { m_view->goToPage(0); });
        connect(
            named(addAction(PreviewAction::PreviousPage, QStringLiteral("Önceki"),
                            QStringLiteral("previous-page"), QStringLiteral("Önceki sayfa (PgUp)")),
                  "previousPage"),
            &QAction::triggered, m_view, [this] { m_view->goToPage(m_view->currentPage() - 1); });
        addPageBox();
        connect(
            named(addAction(PreviewAction::NextPage, QStringLiteral("Sonraki"),
                            QStringLiteral("next-page"), QStringLiteral("Sonraki sayfa (PgDn)")),
                  "nextPage"),
            &QAction::triggered, m_view, [this] { m_view->goToPage(m_view->currentPage() + 1); });
        connect(named(addAction(PreviewAction::LastPage, QStringLiteral("Son sayfa"),
                                QStringLiteral("last-page"), QStringLiteral("Son sayfa (End)")),
                      "lastPage"),
                &QAction::triggered, m_view, [this] { m_view->goToPage(m_view->pageCount() - 1); });
    }
    // A trailing separator would draw a stray line at the end of the toolbar.
    if (!m_toolBar->actions().isEmpty() && m_toolBar->actions().last()->isSeparator()) {
        m_toolBar->removeAction(m_toolBar->actions().last());
    }
}

void PreviewDialog::addZoomBox() {
    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->setToolTip(QStringLiteral("Yakınlık yüzdesi"));
    m_zoomBox->setMinimumContentsLength(8);
    for (double zoom : kZoomChoices) {
        m_zoomBox->addItem(formatZoomPercent(zoom));
    }
    m_zoomBox->addItem(kPageWidthChoice);
    m_zoomBox->addItem(kWholePageChoice);
    // Typed text arrives by Return; the box inserts nothing, so only a pick from the list
    // would be reported as activated.
    connect(m_zoomBox, &QComboBox::textActivated, this, &PreviewDialog::applyZoomText);
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, &PreviewDialog::applyZoomText);
    m_toolBar->addWidget(m_zoomBox)->setObjectName(QStringLiteral("zoomBoxAction"));
}

void PreviewDialog::addPageBox() {
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    m_pageBox->setToolTip(QStringLiteral("Sayfa numarası"));
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(m_pageBox, &QSpinBox::valueChanged, m_view,
            [this](int number) { m_view->goToPage(number - 1); });
    m_toolBar->addWidget(m_pageBox)->setObjectName(QStringLiteral("pageBoxAction"));
}

QAction* PreviewDialog::action(PreviewAction which) const {
    const auto it = m_actions.find(which);
    return it == m_actions.end() ? nullptr : it->second;
}

void PreviewDialog::setDocument(std::shared_ptr<const PreviewDocument> document) {
    m_document = std::move(document);
    m_view->setDocument(m_document);
    if (m_panels)
        m_panels->setDocument(m_document);
    if (m_pageBox) {
        const int count = m_document ? m_document->pageCount() : 0;
        const QSignalBlocker blocker(m_pageBox);
        m_pageBox->setRange(count > 0 ? 1 : 0, count);
        m_pageBox->setSuffix(QStringLiteral(" / %1").arg(count));
    }
    if (m_findBar->isVisible()) {
        search();
    }
    showCurrentPage(m_view->currentPage());
    updateTitle();
}

void PreviewDialog::updateTitle() {
    const QString name = m_document ? m_document->suggestedFileName() : QString();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Önizleme")
                                  : QStringLiteral("Önizleme - %1").arg(name));
}

void PreviewDialog::setWaitingForPages(bool waiting) {
    m_waitingForPages = waiting;
    updateActions();
}

void PreviewDialog::updateActions() {
    const int count = m_document ? m_document->pageCount() : 0;
    const int page = m_view->currentPage();
    auto enable = [this](PreviewAction which, bool on) {
        if (QAction* found = action(which)) {
            found->setEnabled(on);
        }
    };
    // What takes the whole document waits for its last page.
    const bool whole = !m_waitingForPages;
    enable(PreviewAction::Print, whole && count > 0);
    enable(PreviewAction::Open, whole && bool(m_hooks.open));
    enable(PreviewAction::Save, whole && m_document && m_document->canSave());
    enable(PreviewAction::Export, whole && count > 0);
    enable(PreviewAction::QuickExport, whole && count > 0);
    enable(PreviewAction::Copy, count > 0);
    enable(PreviewAction::Find, whole && count > 0);
    enable(PreviewAction::Selection, count > 0);
    enable(PreviewAction::FirstPage, page > 0);
    enable(PreviewAction::PreviousPage, page > 0);
    enable(PreviewAction::NextPage, page >= 0 && page < count - 1);
    enable(PreviewAction::LastPage, page >= 0 && page < count - 1);
}

void PreviewDialog::showZoom() {
    if (!m_zoomBox) {
        return;
    }
    switch (m_view->zoomMode()) {
    case ZoomMode::PageWidth:
        m_zoomBox->setEditText(kPageWidthChoice);
        break;
    case ZoomMode::WholePage:
        m_zoomBox->setEditText(kWholePageChoice);
        break;
    case ZoomMode::Percent:
        m_zoomBox->setEditText(formatZoomPercent(m_view->zoom()));
        break;
    }
}

void PreviewDialog::applyZoomText() {
    const QString text = m_zoomBox->currentText();
    if (text == kPageWidthChoice) {
        m_view->setZoomMode(ZoomMode::PageWidth);
    } else if (text == kWholePageChoice) {
        m_view->setZoomMode(ZoomMode::WholePage);
    } else if (const auto zoom = parseZoomPercent(text)) {
        m_view->setZoom(*zoom);
    }
    // Shows what is in force, also after text that was no zoom.
    showZoom();
    m_view->setFocus();
}

void PreviewDialog::showCurrentPage(int page) {
    if (m_panels && page >= 0)
        m_panels->showPage(page);
    if (m_pageBox && page >= 0) {
        const QSignalBlocker blocker(m_pageBox);
        m_pageBox->setValue(page + 1);
    }
    updateActions();
}

void PreviewDialog::print() {
    if (!m_document || m_document->pageCount() == 0) {
        return;
    }
    const PrintRequest request{m_view->currentPage(), m_pageSetup};
    if (m_hooks.print) {
        m_hooks.print(this, m_document, request);
    } else {
        printWithDialog(this, *m_document, request);
    }
}

void PreviewDialog::editPageSetup() {
    PageSetupDialog dialog(m_pageSetup, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    m_pageSetup = dialog.pageSetup();
    if (m_hooks.reprepare) {
        if (auto prepared = m_hooks.reprepare(m_pageSetup)) {
            setDocument(std::move(prepared));
        }
    }
}

void PreviewDialog::openPreparedReport() {
    if (!m_hooks.open) {
        return;
    }
    PreviewSettings settings;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Hazır raporu aç"),
                                                      startFolder(settings.preparedReportFolder()),
                                                      preparedReportFilter());
    if (path.isEmpty()) {
        return;
    }
    settings.setPreparedReportFolder(QFileInfo(path).absolutePath());
    QString error;
    auto opened = m_hooks.open(path, error);
    if (!opened) {
        showError(QStringLiteral("Hazır raporu aç"), error);
        return;
    }
    setDocument(std::move(opened));
}

void PreviewDialog::savePreparedReport() {
    if (!m_document || !m_document->canSave()) {
        return;
    }
    PreviewSettings settings;
    const QString path =
        askSaveFile(QStringLiteral("Hazır raporu kaydet"), settings.preparedReportFolder(),
                    preparedReportFilter(), kPreparedReportSuffix);
    if (path.isEmpty()) {
        return;
    }
    settings.setPreparedReportFolder(QFileInfo(path).absolutePath());
    QString error;
    if (!m_document->save(path, error)) {
        showError(QStringLiteral("Hazır raporu kaydet"), error);
    }
}

void PreviewDialog::exportAs(ExportFormat format) {
    if (!m_document || m_document->pageCount() == 0) {
        return;
    }
    ExportDialog options(format, m_document->pageCount(), std::max(0, m_view->currentPage()), this);
    if (options.exec() != QDialog::Accepted) {
        return;
    }
    const bool pdf = format == ExportFormat::Pdf;
    const QString path = askSaveFile(exportFormatTitle(format), PreviewSettings().exportFolder(),
                                     pdf ? QStringLiteral("PDF dosyası (*.pdf)")
                                         : QStringLiteral("PNG resmi (*.png)"),
                                     pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
    if (path.isEmpty()) {
        return;
    }
    rememberExportFolder(path);
    QString error;
    OutputProgressWindow progress(this, QStringLiteral("Dışa aktarılıyor"));
    const bool written =
        pdf ? m_document->writePdf(path, options.pages(), error, progress.callback())
            : m_document->writePng(path, options.pages(), options.dotsPerInch(), error).size() ==
                  qsizetype(options.pages().size());
    if (!written && !progress.wasCancelled()) {
        showError(exportFormatTitle(format), error);
    }
}

void PreviewDialog::quickExport() {
    if (!m_document || m_document->pageCount() == 0) {
        return;
    }
    const QString title = QStringLiteral("Hızlı dışa aktar (PDF)");
    const QString path = askSaveFile(title, PreviewSettings().exportFolder(),
                                     QStringLiteral("PDF dosyası (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) {
        return;
    }
    rememberExportFolder(path);
    QString error;
    OutputProgressWindow progress(this, QStringLiteral("Dışa aktarılıyor"));
    if (!m_document->writePdf(path, allPages(m_document->pageCount()), error,
                              progress.callback()) &&
        !progress.wasCancelled()) {
        showError(title, error);
    }
}

void PreviewDialog::copy() {
    if (!m_document || m_document->pageCount() == 0) {
        return;
    }
    const auto& selection = m_view->selection();
    const int page = selection ? selection->page : std::max(0, m_view->currentPage());
    const QRectF area =
        selection ? selection->rectMm : QRectF(QPointF(0, 0), m_document->pageSizeMm(page));
    double dpi = kCopyDotsPerInch;
    const double pixels = mmToPixels(area.width(), dpi) * mmToPixels(area.height(), dpi);
    if (pixels > kMaxCopyPixels) {
        dpi *= std::sqrt(kMaxCopyPixels / pixels);
    }
    auto data = std::make_unique<QMimeData>();
    data->setImageData(renderPageRegion(*m_document, page, area, dpi));
    const QString text = textInArea(*m_document, page, area);
    if (!text.isEmpty()) {
        data->setText(text);
    }
    QApplication::clipboard()->setMimeData(data.release());
}

void PreviewDialog::setFindVisible(bool visible) {
    if (QAction* find = action(PreviewAction::Find)) {
        const QSignalBlocker blocker(find);
        find->setChecked(visible);
    }
    m_findBar->setVisible(visible);
    if (visible) {
        m_findBar->focusText();
        search();
    } else {
        m_view->setHits({});
        m_view->setFocus();
    }
}

void PreviewDialog::search() {
    if (!m_document) {
        return;
    }
    m_view->setHits(findText(*m_document, m_findBar->text(), m_findBar->matchCase()));
    m_view->showHit(nextHit(m_view->hits(), -1, std::max(0, m_view->currentPage()), true));
    showFindCount();
}

void PreviewDialog::findNext() {
    if (!m_findBar->isVisible()) {
        setFindVisible(true);
        return;
    }
    m_view->showHit(nextHit(m_view->hits(), m_view->currentHit(), m_view->currentPage(), true));
    showFindCount();
}

void PreviewDialog::findPrevious() {
    if (!m_findBar->isVisible()) {
        setFindVisible(true);
        return;
    }
    m_view->showHit(nextHit(m_view->hits(), m_view->currentHit(), m_view->currentPage(), false));
    showFindCount();
}

void PreviewDialog::showFindCount() {
    m_findBar->showCount(m_view->currentHit(), int(m_view->hits().size()));
}

QString PreviewDialog::askSaveFile(const QString& title, const QString& folder,
                                   const QString& filter, const QString& suffix) {
    QString name = m_document ? m_document->suggestedFileName() : QString();
    if (name.isEmpty()) {
        name = QStringLiteral("rapor");
    }
    QFileDialog dialog(this, title, QDir(startFolder(folder)).filePath(name + u'.' + suffix),
                       filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void PreviewDialog::rememberExportFolder(const QString& file) {
    PreviewSettings().setExportFolder(QFileInfo(file).absolutePath());
}

void PreviewDialog::showError(const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text);
}

void PreviewDialog::done(int result) {
    PreviewSettings settings;
    settings.setGeometry(saveGeometry());
    settings.setZoom(m_view->zoomMode(), m_view->zoom());
    QDialog::done(result);
}

} // namespace report
