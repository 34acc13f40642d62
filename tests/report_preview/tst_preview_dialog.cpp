// The preview window driven as a user would: its toolbar, zoom, pages, find, export, copy, page
// setup, prepared-report files and the preferences it keeps.
#include "dialog_driver.h"
#include "fake_document.h"
#include "pdf_info.h"

#include "report/preview/export_dialog.h"
#include "report/preview/find_bar.h"
#include "report/preview/page_rendering.h"
#include "report/preview/page_setup_dialog.h"
#include "report/preview/page_view.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/show_preview.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace report;

namespace {

// The space PageStack leaves around pages, used for expected page positions and fit widths.
constexpr int kGap = PageStack::kGap;

// Each fake page is 90 × 30 and holds one text "Etiket n" in a 60 × 8 box at (5, 3). A count of 0
// gives an empty document.
std::shared_ptr<FakeDocument> labels(int count) {
    std::vector<FakePage> pages;
    for (int i = 0; i < count; ++i) {
        pages.push_back(
            {QSizeF(90, 30), {{QStringLiteral("Etiket %1").arg(i + 1), QRectF(5, 3, 60, 8)}}});
    }
    return std::make_shared<FakeDocument>(std::move(pages));
}

// A window of known size rather than the screen's, for exact geometry.
PreviewOptions windowed() {
    // Default options open maximised. Turning that off lets showDialog resize the window to 1000 ×
    // 700, so geometry checks repeat across screens.
    PreviewOptions options;
    options.maximized = false;
    return options;
}

// view belongs to the dialog and is valid only while dialog lives.
struct ShownPreview {
    std::unique_ptr<PreviewDialog> dialog;
    PageView* view = nullptr;
};

// The dialog is shown without exec, so tests drive it directly. Waiting for exposure lets layout
// and the first paint happen before geometry is read.
ShownPreview showDialog(std::shared_ptr<const PreviewDocument> document,
                        const PreviewOptions& options = windowed(), PreviewHooks hooks = {}) {
    ShownPreview shown;
    shown.dialog = std::make_unique<PreviewDialog>(std::move(document), options, std::move(hooks));
    if (!options.maximized) {
        shown.dialog->resize(1000, 700);
    }
    shown.dialog->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(shown.dialog.get());
    shown.view = shown.dialog->pageView();
    return shown;
}

// The toolbar as a user reads it: captions, "|" for separators, object names for boxes.
QStringList toolbarEntries(const QToolBar* toolBar) {
    QStringList entries;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator()) {
            entries << QStringLiteral("|");
        } else if (qobject_cast<QWidgetAction*>(action) || action->text().isEmpty()) {
            entries << action->objectName();
        } else {
            entries << action->text();
        }
    }
    return entries;
}

// The answer must be registered before the action that opens the file dialog, because the modal
// dialog blocks that action until it closes.
void chooseFile(const QString& path) {
    answerNextModal<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // public there, protected on QFileDialog
    });
}

// This is the organisation and application pair the dialog stores its preferences under.
// preferencesLiveUnderTheEngineKey checks it in the settings file name.
QSettings engineSettings() {
    return QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine"));
}

} // namespace

class PreviewDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensModalMaximisedAtTrueSize();
    void toolbarHoldsExactlyTheChosenActions();
    void buttonsAndCaptionsFollowOptions_data();
    void buttonsAndCaptionsFollowOptions();

    void zoomButtonsAndPercentBox();
    void fitsFollowTheWindow();
    void pagesArePaintedAtTheScreenScale();
    void wheelScrollsAndCtrlWheelZoomsAboutThePointer();

    void navigationButtonsAndPageBox();
    void keyboardMovesByPages();
    void scrollingMovesTheCurrentPage();

    void findHighlightsAndMovesBetweenPages();
    void escapeClosesTheFindStripOnly();

    void quickExportWritesPdfAndRemembersFolder();
    void exportPngOfTheCurrentPage();
    void exportRefusesABadPageRange();

    void copyPutsThePageOnTheClipboard();
    void copyTakesTheSelectedArea();

    void pageSetupGoesToThePrint();
    void pageSetupCanPrepareAgain();

    void saveAndOpenPreparedReport();
    void openFailureKeepsTheDocument();
    void preferencesLiveUnderTheEngineKey();
    void emptyReportDisablesPageActions();
};

// Every test starts with no stored preferences and an empty clipboard, so remembered folders, zoom
// or an earlier copy cannot carry over.
void PreviewDialogTest::init() {
    engineSettings().clear();
    QApplication::clipboard()->clear();
}

void PreviewDialogTest::cleanup() {
    // A dialog left open by a failed check must not swallow the next test's clicks.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // Events are processed after each close, so the closed dialog leaves before the next
        // activeModalWidget check.
        modal->close();
        QCoreApplication::processEvents();
    }
}

void PreviewDialogTest::opensModalMaximisedAtTrueSize() {
    struct Seen {
        bool modal = false;
        bool maximised = false;
        double zoom = 0;
        double pixelsPerMm = 0;
        int pageWidth = 0;
        QString zoomText;
        QString title;
    } seen;
    // The dialog is only reachable while it is open, so its state is copied into seen and checked
    // after showPreview returns.
    answerNextModal<PreviewDialog>([&seen](PreviewDialog* dialog) {
        PageView* view = dialog->pageView();
        seen.modal = dialog->isModal();
        seen.maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
        seen.zoom = view->zoom();
        seen.pixelsPerMm = view->pixelsPerMm();
        seen.pageWidth = view->pageRectInViewport(0).width();
        seen.zoomText = dialog->findChild<QComboBox*>(QStringLiteral("zoomBox"))->currentText();
        seen.title = dialog->windowTitle();
        dialog->accept();
    });
    PreviewOptions options; // the report component's settings: modal, maximised, 100 %
    showPreview(nullptr, threeLabels(), options);

    QVERIFY(seen.modal);
    QVERIFY(seen.maximised);
    QCOMPARE(seen.zoom, 1.0);
    const double dpi = QApplication::primaryScreen()->logicalDotsPerInchX();
    // At zoom 1, one millimetre is logical dpi / 25.4 pixels. At 96 dpi that is about 3.78, so the
    // 90 mm label is qRound(340.16) = 340 pixels wide.
    QCOMPARE(seen.pixelsPerMm, dpi / 25.4);
    // 90 mm of paper on the screen at its true size.
    QCOMPARE(seen.pageWidth, qRound(90 * dpi / 25.4));
    QCOMPARE(seen.zoomText, QStringLiteral("%100"));
    QCOMPARE(seen.title, QStringLiteral("Önizleme - deneme"));
}

void PreviewDialogTest::toolbarHoldsExactlyTheChosenActions() {
    // The dialog is built but never shown; the toolbar contents do not need a visible window.
    PreviewDialog dialog(threeLabels(), PreviewOptions{}, {});
    const QStringList expected{"Yazdır",
                               "Sayfa yapısı",
                               "Aç",
                               "Kaydet",
                               "Dışa aktar",
                               "Hızlı dışa aktar",
                               "|",
                               "Bul",
                               "Seçim",
                               "Kopyala",
                               "|",
                               "Yakınlaştır",
                               "Uzaklaştır",
                               "zoomBoxAction",
                               "Sayfa genişliği",
                               "Tüm sayfa",
                               "|",
                               "İlk sayfa",
                               "Önceki",
                               "pageBoxAction",
                               "Sonraki",
                               "Son sayfa"};
    // The comparison covers order, separators and the widget actions.
    QCOMPARE(toolbarEntries(dialog.toolBar()), expected);

    for (QAction* action : dialog.toolBar()->actions()) {
        if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) {
            continue;
        }
        // Each icon must exist and must also produce a pixmap at 24 pixels.
        QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        QVERIFY2(!action->icon().pixmap(24).isNull(), qPrintable(action->text()));
        // A tooltip passes if it starts with the caption's first three letters or is longer than
        // the caption.
        QVERIFY2(action->toolTip().startsWith(action->text().left(3)) ||
                     action->toolTip().length() > action->text().length(),
                 qPrintable(action->text()));
        auto* button = qobject_cast<QToolButton*>(dialog.toolBar()->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }

    // Export offers PDF and PNG from its menu.
    QMenu* exportMenu = dialog.action(PreviewAction::Export)->menu();
    QVERIFY(exportMenu);
    QStringList formats;
    for (QAction* entry : exportMenu->actions()) {
        formats << entry->text();
    }
    QCOMPARE(formats, QStringList({"PDF dosyası...", "PNG resmi..."}));

    // Nowhere an outline, a tools menu or a way into the designer.
    for (const QAction* action : dialog.findChildren<QAction*>()) {
        // findChildren searches recursively, so actions inside menus are checked against each word
        // as well.
        for (const char* word : {"Anahat", "Araçlar", "Tasarım", "Tasarla", "Düzenle"}) {
            QVERIFY2(!action->text().contains(QString::fromUtf8(word)), qPrintable(action->text()));
        }
    }
}

void PreviewDialogTest::buttonsAndCaptionsFollowOptions_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<QStringList>("entries");
    // Buttons travel through the data table as int, and PreviewButtons::fromInt restores the
    // flags.
    QTest::newRow("print and pages")
        << int(PreviewButtons(PreviewButton::Print) | PreviewButton::Navigator) << true
        << QStringList{"Yazdır",        "|",       "İlk sayfa", "Önceki",
                       "pageBoxAction", "Sonraki", "Son sayfa"};
    // With captions off, only the button style changes. toolbarEntries reads action texts, so the
    // expected words stay the same.
    QTest::newRow("zoom without captions")
        << int(PreviewButtons(PreviewButton::Zoom)) << false
        << QStringList{"Yakınlaştır", "Uzaklaştır", "zoomBoxAction", "Sayfa genişliği",
                       "Tüm sayfa"};
    // Copy and Find together appear with no separator between Bul and Kopyala.
    QTest::newRow("copy and find") << int(PreviewButtons(PreviewButton::Copy) | PreviewButton::Find)
                                   << true << QStringList{"Bul", "Kopyala"};
}

void PreviewDialogTest::buttonsAndCaptionsFollowOptions() {
    QFETCH(int, buttons);
    QFETCH(bool, captions);
    PreviewOptions options;
    options.buttons = PreviewButtons::fromInt(buttons);
    options.showCaptions = captions;
    PreviewDialog dialog(threeLabels(), options, {});
    QTEST(toolbarEntries(dialog.toolBar()), "entries");
    QCOMPARE(dialog.toolBar()->toolButtonStyle(),
             captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // No row includes Save, so action(Save) is expected to be null: buttons that are not chosen
    // get no action.
    QCOMPARE(dialog.action(PreviewAction::Save) != nullptr,
             options.buttons.testFlag(PreviewButton::Save));
}

void PreviewDialogTest::zoomButtonsAndPercentBox() {
    auto shown = showDialog(threeLabels());
    PageView* view = shown.view;
    auto* zoomBox = shown.dialog->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    // The scale at zoom 1; every expected pixel width below is derived from it.
    const double fullSize = view->pixelsPerMmAtFullSize();

    // Zoom steps move by 25 percentage points: 1 → 1.25, then two steps out give 1.25 → 1.0 →
    // 0.75. Dividing by 1.25 would give 0.8 instead.
    shown.dialog->action(PreviewAction::ZoomIn)->trigger();
    QCOMPARE(view->zoom(), 1.25);
    QCOMPARE(view->pixelsPerMm(), 1.25 * fullSize);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("%125"));
    QCOMPARE(view->pageRectInViewport(0).width(), qRound(90 * 1.25 * fullSize));

    shown.dialog->action(PreviewAction::ZoomOut)->trigger();
    shown.dialog->action(PreviewAction::ZoomOut)->trigger();
    QCOMPARE(view->zoom(), 0.75);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("%75"));

    // A percentage typed into the box.
    zoomBox->setFocus();
    zoomBox->lineEdit()->selectAll();
    // The typed text uses the box's own "%250" form.
    QTest::keyClicks(zoomBox->lineEdit(), QStringLiteral("%250"));
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
    QCOMPARE(view->zoom(), 2.5);
    QCOMPARE(view->zoomMode(), ZoomMode::Percent);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("%250"));
    // Text that is no zoom leaves the zoom alone and shows it again.
    zoomBox->lineEdit()->selectAll();
    // Text that holds no number leaves the zoom unchanged.
    QTest::keyClicks(zoomBox->lineEdit(), QStringLiteral("buyuk"));
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
    QCOMPARE(view->zoom(), 2.5);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("%250"));

    // Page width: the widest page fills the view less the gaps.
    shown.dialog->action(PreviewAction::PageWidth)->trigger();
    QCOMPARE(view->zoomMode(), ZoomMode::PageWidth);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("Sayfa genişliği"));
    const int viewWidth = view->viewport()->width();
    const int pageWidth = view->pageRectInViewport(0).width();
    // The page may be up to 30 pixels narrower than the viewport minus a gap on each side, but
    // never wider.
    QVERIFY2(pageWidth <= viewWidth - 2 * kGap && pageWidth >= viewWidth - 2 * kGap - 30,
             qPrintable(QStringLiteral("%1 in %2").arg(pageWidth).arg(viewWidth)));
    QVERIFY(view->horizontalScrollBar()->maximum() == 0);

    // Whole page: the current page fits both ways and touches one of the limits.
    shown.dialog->action(PreviewAction::WholePage)->trigger();
    QCOMPARE(view->zoomMode(), ZoomMode::WholePage);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("Tüm sayfa"));
    const QRect page = view->pageRectInViewport(view->currentPage());
    // The room is the viewport less one gap on each side, across and down.
    const QSize room = view->viewport()->size() - QSize(2 * kGap, 2 * kGap);
    QVERIFY(page.width() <= room.width() + 1 && page.height() <= room.height() + 1);
    // A page within one pixel of either limit passes, which allows for rounding.
    QVERIFY(std::abs(page.width() - room.width()) <= 1 ||
            std::abs(page.height() - room.height()) <= 1);
    QVERIFY(view->viewport()->rect().contains(page));

    // Fits are chosen from the box too.
    zoomBox->setCurrentIndex(zoomBox->findText(QStringLiteral("%100")));
    emit zoomBox->textActivated(zoomBox->currentText());
    QCOMPARE(view->zoom(), 1.0);
    QCOMPARE(view->zoomMode(), ZoomMode::Percent);
}

void PreviewDialogTest::fitsFollowTheWindow() {
    auto shown = showDialog(threeLabels());
    shown.dialog->action(PreviewAction::PageWidth)->trigger();
    const double before = shown.view->zoom();
    // In PageWidth mode the zoom is recomputed after the resize is handled as events, so
    // QTRY_VERIFY waits for it.
    shown.dialog->resize(700, 700);
    QTRY_VERIFY(shown.view->zoom() < before);
    const int viewWidth = shown.view->viewport()->width();
    QVERIFY(shown.view->pageRectInViewport(0).width() <= viewWidth - 2 * kGap);
    QVERIFY(shown.view->pageRectInViewport(0).width() >= viewWidth - 2 * kGap - 30);
}

void PreviewDialogTest::pagesArePaintedAtTheScreenScale() {
    auto document = threeLabels();
    auto shown = showDialog(document);
    shown.view->setZoom(4.0);
    const QRect page = shown.view->pageRectInViewport(shown.view->currentPage());
    // targets maps a page to the rectangle the fake document was asked to paint it into. Clearing
    // it first leaves only this repaint's calls.
    document->targets.clear();
    shown.view->viewport()->repaint();
    // The page's vectors are drawn afresh at 400 %, not a small picture blown up.
    QVERIFY(document->targets.count(shown.view->currentPage()));
    QCOMPARE(document->targets[shown.view->currentPage()].toRect(), page);
    // 90 mm at 400 % of the full-size scale, the same rectangle the view laid out for the page.
    QCOMPARE(page.width(), qRound(90 * 4.0 * shown.view->pixelsPerMmAtFullSize()));
}

void PreviewDialogTest::wheelScrollsAndCtrlWheelZoomsAboutThePointer() {
    auto shown = showDialog(labels(10));
    PageView* view = shown.view;
    QWidget* viewport = view->viewport();
    // The delta goes in angleDelta's y, where 120 is one notch and negative values scroll down.
    auto wheel = [viewport](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };

    const QPoint at = view->pageRectInViewport(1).center();
    wheel(at, -120, Qt::NoModifier);
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QCOMPARE(view->zoom(), 1.0);

    // The paper point under the pointer stays under it (across, only where the pages are wider
    // than the view: narrower ones stay centred).
    const QPoint pointer = view->pageRectInViewport(1).topLeft() + QPoint(40, 30);
    // The pointer's position in millimetres relative to page 1's top left, taken before the zoom.
    const QPointF paperBefore =
        QPointF(pointer - view->pageRectInViewport(1).topLeft()) / view->pixelsPerMm();
    wheel(pointer, 120, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 1.25);
    const QPointF paperAfter =
        QPointF(pointer - view->pageRectInViewport(1).topLeft()) / view->pixelsPerMm();
    // At 1.25 the 90 mm pages still fit across, so there is no horizontal scroll and only the
    // vertical paper position is compared.
    QVERIFY(view->horizontalScrollBar()->maximum() == 0);
    QVERIFY2(std::abs(paperAfter.y() - paperBefore.y()) < 0.5,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                            .arg(paperBefore.x())
                            .arg(paperBefore.y())
                            .arg(paperAfter.x())
                            .arg(paperAfter.y())));
    // -240 is two notches out: 1.25 → 1.0 → 0.75.
    wheel(pointer, -240, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 0.75);
    // Small touchpad steps add up to one notch.
    wheel(pointer, 60, Qt::ControlModifier);
    // 60 is half a notch, so nothing changes until a second half arrives and moves 0.75 → 1.0.
    QCOMPARE(view->zoom(), 0.75);
    wheel(pointer, 60, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 1.0);
}

void PreviewDialogTest::navigationButtonsAndPageBox() {
    auto shown = showDialog(labels(10));
    PageView* view = shown.view;
    view->setZoom(3.0); // one or two labels per screen
    auto* pageBox = shown.dialog->findChild<QSpinBox*>(QStringLiteral("pageBox"));
    auto* first = shown.dialog->action(PreviewAction::FirstPage);
    auto* previous = shown.dialog->action(PreviewAction::PreviousPage);
    auto* next = shown.dialog->action(PreviewAction::NextPage);
    auto* last = shown.dialog->action(PreviewAction::LastPage);

    QCOMPARE(view->currentPage(), 0);
    QCOMPARE(pageBox->text(), QStringLiteral("1 / 10"));
    // On the first page the backward actions are off and the forward ones are on.
    QVERIFY(!first->isEnabled() && !previous->isEnabled());
    QVERIFY(next->isEnabled() && last->isEnabled());

    next->trigger();
    QCOMPARE(view->currentPage(), 1);
    QCOMPARE(pageBox->value(), 2);
    // Going to a page scrolls so its top sits one gap below the top of the viewport.
    QCOMPARE(view->pageRectInViewport(1).top(), kGap);

    last->trigger();
    QCOMPARE(view->currentPage(), 9);
    QCOMPARE(pageBox->text(), QStringLiteral("10 / 10"));
    // Scrolled to the end, the last label is wholly in view from top to bottom.
    QVERIFY2(view->pageRectInViewport(9).top() >= 0 &&
                 view->pageRectInViewport(9).bottom() < view->viewport()->height(),
             qPrintable(QStringLiteral("%1 %2 in %3 %4")
                            .arg(view->pageRectInViewport(9).top())
                            .arg(view->pageRectInViewport(9).bottom())
                            .arg(view->viewport()->height())
                            .arg(view->verticalScrollBar()->maximum())));
    QVERIFY(!next->isEnabled() && !last->isEnabled());
    QVERIFY(first->isEnabled() && previous->isEnabled());

    previous->trigger();
    QCOMPARE(view->currentPage(), 8);
    first->trigger();
    QCOMPARE(view->currentPage(), 0);
    // Going back to the first page scrolls all the way up.
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    // A number typed into the box.
    pageBox->setFocus();
    pageBox->selectAll();
    // The box counts from 1 and shows "n / total", so typing 6 goes to index 5.
    QTest::keyClicks(pageBox, QStringLiteral("6"));
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(view->currentPage(), 5);
    QCOMPARE(view->pageRectInViewport(5).top(), kGap);
}

void PreviewDialogTest::keyboardMovesByPages() {
    auto shown = showDialog(labels(6));
    PageView* view = shown.view;
    view->setZoom(3.0);
    // The keys go to the view, which needs focus to receive them.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(view->currentPage(), 2);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->currentPage(), 1);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentPage(), 5);
    // PageDown on the last page and PageUp on the first leave the current page unchanged.
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(view->currentPage(), 5);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->currentPage(), 0);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->currentPage(), 0);
}

void PreviewDialogTest::scrollingMovesTheCurrentPage() {
    auto shown = showDialog(labels(10));
    PageView* view = shown.view;
    view->setZoom(3.0);
    auto* pageBox = shown.dialog->findChild<QSpinBox*>(QStringLiteral("pageBox"));
    // The distance between the tops of neighbouring pages, one page height plus a gap. Scrolling
    // four of these brings page 4 to the top.
    const int pageStep = view->pageRectInViewport(1).top() - view->pageRectInViewport(0).top();
    view->verticalScrollBar()->setValue(4 * pageStep);
    QCOMPARE(view->currentPage(), 4);
    QCOMPARE(pageBox->value(), 5);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // At the scroll maximum the last pages share the screen, so the current page is 8 or 9.
    QVERIFY(view->currentPage() >= 8);
}

void PreviewDialogTest::findHighlightsAndMovesBetweenPages() {
    auto shown = showDialog(threeLabels());
    PageView* view = shown.view;
    view->setZoom(2.0);
    QAction* find = shown.dialog->action(PreviewAction::Find);
    find->trigger();
    FindBar* bar = shown.dialog->findBar();
    QVERIFY(bar->isVisible());
    auto* text = bar->findChild<QLineEdit*>(QStringLiteral("findText"));
    auto* count = bar->findChild<QLabel*>(QStringLiteral("findCount"));
    QVERIFY(text->hasFocus());

    // "İNDİRİMLİ FİYAT" is on the first and the third label.
    QTest::keyClicks(text, QStringLiteral("indirimli"));
    // The search runs while typing, without Return. The first hit becomes current and its page is
    // brought into view.
    QCOMPARE(view->hits().size(), std::size_t(2));
    QCOMPARE(view->currentHit(), 0);
    QCOMPARE(view->currentPage(), 0);
    QCOMPARE(count->text(), QStringLiteral("1 / 2"));

    // The hit is painted over: the paper at the hit's corner turns orange.
    const QRect hitArea = view->pageRectInViewport(0).adjusted(0, 0, 0, 0);
    const double scale = view->pixelsPerMm();
    // The point 84 mm across and 23 mm down on page 0 is converted to pixels with the current
    // scale.
    const QPoint corner = hitArea.topLeft() + QPoint(qRound(84 * scale), qRound(23 * scale));
    const QColor painted = view->viewport()->grab().toImage().pixelColor(corner);
    // White paper has blue 255, so blue under 160 with red over 230 means the highlight was
    // painted there.
    QVERIFY2(painted.red() > 230 && painted.blue() < 160 && painted.green() < 230,
             qPrintable(painted.name()));

    // Return moves to the next hit. Here that is on page 2, and the view scrolls until that page's
    // centre is visible.
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(view->currentHit(), 1);
    QCOMPARE(view->currentPage(), 2);
    QCOMPARE(count->text(), QStringLiteral("2 / 2"));
    QVERIFY(view->viewport()->rect().contains(view->pageRectInViewport(2).center()));

    shown.dialog->findNext(); // wraps round
    QCOMPARE(view->currentHit(), 0);
    QCOMPARE(view->currentPage(), 0);
    // Shift+Return moves back. From the first of two hits it wraps to the last.
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(view->currentHit(), 1);
    QCOMPARE(view->currentPage(), 2);

    // Matching case: the capitals on the labels no longer match.
    bar->findChild<QCheckBox*>(QStringLiteral("findMatchCase"))->setChecked(true);
    // Changing the checkbox runs the search again at once, and the count label shows "Bulunamadı"
    // when nothing matches.
    QCOMPARE(view->hits().size(), std::size_t(0));
    QCOMPARE(count->text(), QStringLiteral("Bulunamadı"));

    // Triggering Find again hides the bar and drops the hits.
    find->trigger();
    QVERIFY(!bar->isVisible());
    QVERIFY(view->hits().empty());
}

void PreviewDialogTest::escapeClosesTheFindStripOnly() {
    auto shown = showDialog(threeLabels());
    shown.dialog->action(PreviewAction::Find)->trigger();
    auto* text = shown.dialog->findBar()->findChild<QLineEdit*>(QStringLiteral("findText"));
    QTest::keyClicks(text, QStringLiteral("etiket"));
    // With case ignored, "etiket" matches each page's "Etiket n" once.
    QCOMPARE(shown.view->hits().size(), std::size_t(3));
    // Escape is handled by the find bar. It hides the bar, unchecks the Find action and clears
    // hits, while the dialog stays open.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!shown.dialog->findBar()->isVisible());
    QVERIFY(!shown.dialog->action(PreviewAction::Find)->isChecked());
    QVERIFY(shown.view->hits().empty());
    QVERIFY(shown.dialog->isVisible());
}

void PreviewDialogTest::quickExportWritesPdfAndRemembersFolder() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdfinfo (poppler-utils) is not installed");
    }
    QTemporaryDir dir;
    auto shown = showDialog(threeLabels());
    const QString path = dir.filePath(QStringLiteral("etiketler.pdf"));
    chooseFile(path);
    shown.dialog->action(PreviewAction::QuickExport)->trigger();
    QCOMPARE(pdfPageCount(path), 3);
    // The folder of the written file is stored as Preview/exportFolder.
    QCOMPARE(engineSettings().value("Preview/exportFolder").toString(), dir.path());

    // The next save dialog opens in that folder, with the report's name offered.
    QString offeredFolder;
    QStringList offeredName;
    // Rejecting writes nothing. Only the dialog's starting folder and proposed name are recorded.
    answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        offeredFolder = dialog->directory().absolutePath();
        offeredName = dialog->selectedFiles();
        dialog->reject();
    });
    shown.dialog->quickExport();
    QCOMPARE(offeredFolder, dir.path());
    // The proposed name is the report name with .pdf, not the etiketler.pdf chosen last time.
    QCOMPARE(offeredName, QStringList{dir.filePath(QStringLiteral("deneme.pdf"))});
}

void PreviewDialogTest::exportPngOfTheCurrentPage() {
    QTemporaryDir dir;
    auto shown = showDialog(threeLabels());
    shown.dialog->action(PreviewAction::LastPage)->trigger();
    const QString path = dir.filePath(QStringLiteral("son.png"));
    // The options dialog opens first. The file dialog answer is registered inside it because the
    // file dialog only appears after the options are accepted.
    answerNextModal<ExportDialog>([path](ExportDialog* options) {
        options->findChild<QRadioButton*>(QStringLiteral("currentPage"))->setChecked(true);
        auto* resolution = options->findChild<QComboBox*>(QStringLiteral("resolution"));
        // The resolution entries carry their dpi as item data.
        resolution->setCurrentIndex(resolution->findData(203));
        chooseFile(path);
        options->accept();
    });
    shown.dialog->exportAs(ExportFormat::Png);
    const QImage written(path);
    QCOMPARE(written.size(), imageSizeFor(QSizeF(90, 30), 203));
    // A current-page export writes one file under the chosen name, with no numbered siblings.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"son.png"});
    // The third label says "Etiket 3": its picture differs from a render of the first.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
             renderPage(*shown.dialog->document(), 2, 203));
}

void PreviewDialogTest::exportRefusesABadPageRange() {
    QTemporaryDir dir;
    auto shown = showDialog(threeLabels());
    QString warning;
    // The range 2-7 goes past three pages, so accepting the options raises a warning instead of
    // closing the dialog.
    answerNextModal<ExportDialog>([&warning](ExportDialog* options) {
        options->findChild<QRadioButton*>(QStringLiteral("pageRange"))->setChecked(true);
        options->findChild<QLineEdit*>(QStringLiteral("pageRangeText"))->setText("2-7");
        answerNextModal<QMessageBox>(
            [&warning, options](QMessageBox* box) {
                warning = box->text();
                // The options dialog is still open once the warning returns. The zero timer
                // rejects it after the message box's own loop has ended.
                box->accept();
                // Still open after the warning; the user gives up.
                QTimer::singleShot(0, options, &QDialog::reject);
            },
            options);
        options->accept();
    });
    shown.dialog->exportAs(ExportFormat::Pdf);
    QVERIFY2(warning.contains(QStringLiteral("1 ile 3")), qPrintable(warning));
    // Giving up after the warning must leave no file behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void PreviewDialogTest::copyPutsThePageOnTheClipboard() {
    auto shown = showDialog(threeLabels());
    shown.dialog->action(PreviewAction::NextPage)->trigger();
    shown.dialog->action(PreviewAction::Copy)->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    // The whole 90 x 30 mm label at 300 dpi, tagged with that resolution.
    QCOMPARE(image.size(), QSize(1063, 354));
    QCOMPARE(image.dotsPerMeterX(), 11811);
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
             renderPage(*shown.dialog->document(), 1, 300));
    // The text placed beside the image is the copied page's text.
    QCOMPARE(copied->text(), QStringLiteral("Etiket 2"));
}

void PreviewDialogTest::copyTakesTheSelectedArea() {
    auto shown = showDialog(threeLabels());
    PageView* view = shown.view;
    view->setZoom(2.0);
    shown.dialog->action(PreviewAction::Selection)->trigger();
    QVERIFY(view->selectionMode());

    // Drag across the top of the first label, over "Etiket 1" only.
    const QRect page = view->pageRectInViewport(0);
    const double scale = view->pixelsPerMm();
    // The drag runs from (2, 1) mm to (40, 12) mm on page 0, so the area should start at 2 mm and
    // be 38 mm wide, within half a millimetre after pixel rounding.
    const QPoint from = page.topLeft() + QPoint(qRound(2 * scale), qRound(1 * scale));
    const QPoint to = page.topLeft() + QPoint(qRound(40 * scale), qRound(12 * scale));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    QVERIFY(view->selection().has_value());
    QCOMPARE(view->selection()->page, 0);
    const QRectF area = view->selection()->rectMm;
    QVERIFY(std::abs(area.left() - 2) < 0.5 && std::abs(area.width() - 38) < 0.5);

    shown.dialog->action(PreviewAction::Copy)->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    // The image is the selected area at 300 dpi, and the text holds only what lies inside it.
    QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(), imageSizeFor(area.size(), 300));
    QCOMPARE(copied->text(), QStringLiteral("Etiket 1"));

    // Leaving the selection mode forgets the rectangle; copying takes the page again.
    shown.dialog->action(PreviewAction::Selection)->trigger();
    // After leaving the mode there is no selection, so the next copy takes the whole page again.
    QVERIFY(!view->selection());
}

void PreviewDialogTest::pageSetupGoesToThePrint() {
    std::vector<PrintRequest> printed;
    PreviewHooks hooks;
    // The hook replaces real printing. A failing QCOMPARE inside it returns from the lambda but
    // still marks the test failed.
    hooks.print = [&printed](QWidget*, std::shared_ptr<const PreviewDocument> document,
                             const PrintRequest& request) {
        QCOMPARE(document->pageCount(), 3);
        printed.push_back(request);
    };
    auto shown = showDialog(threeLabels(), windowed(), hooks);

    answerNextModal<PageSetupDialog>([](PageSetupDialog* dialog) {
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
        // The paper entries carry QPageSize ids as item data.
        paper->setCurrentIndex(paper->findData(int(QPageSize::A4)));
        dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))->setChecked(true);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin"))->setValue(15);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"))->setValue(12.5);
        dialog->accept();
    });
    shown.dialog->action(PreviewAction::PageSetup)->trigger();
    // The prepared pages stay as they were.
    QCOMPARE(shown.dialog->document()->pageSizeMm(0), QSizeF(90, 30));

    shown.dialog->action(PreviewAction::LastPage)->trigger();
    shown.dialog->action(PreviewAction::Print)->trigger();
    QCOMPARE(printed.size(), std::size_t(1));
    // LastPage was triggered just before printing, so the request carries page index 2.
    QCOMPARE(printed[0].currentPage, 2);
    QVERIFY(printed[0].pageSetup.paper.has_value());
    QCOMPARE(printed[0].pageSetup.paper->id(), QPageSize::A4);
    QCOMPARE(printed[0].pageSetup.orientation, QPageLayout::Landscape);
    // QMarginsF takes left, top, right and bottom. Right and bottom were not touched, so they stay
    // 0.
    QCOMPARE(printed[0].pageSetup.marginsMm, QMarginsF(15, 12.5, 0, 0));

    // Back to the pages' own paper.
    answerNextModal<PageSetupDialog>([](PageSetupDialog* dialog) {
        // Index 0 keeps each page's own paper. Orientation then has no meaning, so the landscape
        // option is disabled.
        dialog->findChild<QComboBox*>(QStringLiteral("paper"))->setCurrentIndex(0);
        QVERIFY(!dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))->isEnabled());
        dialog->accept();
    });
    shown.dialog->editPageSetup();
    shown.dialog->print();
    QCOMPARE(printed.size(), std::size_t(2));
    QVERIFY(printed[1].pageSetup.usesPageSizes());
}

void PreviewDialogTest::pageSetupCanPrepareAgain() {
    std::vector<PageSetup> asked;
    PreviewHooks hooks;
    // The dialog replaces its document with the one this hook returns. The view and the page box
    // maximum follow the new page count.
    hooks.reprepare = [&asked](const PageSetup& setup) -> std::shared_ptr<const PreviewDocument> {
        asked.push_back(setup);
        return labels(5);
    };
    auto shown = showDialog(threeLabels(), windowed(), hooks);
    answerNextModal<PageSetupDialog>([](PageSetupDialog* dialog) {
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
        paper->setCurrentIndex(paper->findData(int(QPageSize::A5)));
        dialog->accept();
    });
    shown.dialog->editPageSetup();
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(asked[0].paper->id(), QPageSize::A5);
    QCOMPARE(shown.dialog->document()->pageCount(), 5);
    QCOMPARE(shown.view->pageCount(), 5);
    QCOMPARE(shown.dialog->findChild<QSpinBox*>(QStringLiteral("pageBox"))->maximum(), 5);
}

void PreviewDialogTest::saveAndOpenPreparedReport() {
    QTemporaryDir dir;
    PreviewHooks hooks;
    hooks.open = &FakeDocument::open;
    std::vector<FakePage> pages{{QSizeF(90, 30), {}}, {QSizeF(100, 40), {}}};
    auto shown = showDialog(std::make_shared<FakeDocument>(pages), windowed(), hooks);
    QVERIFY(shown.dialog->action(PreviewAction::Save)->isEnabled());
    QVERIFY(shown.dialog->action(PreviewAction::Open)->isEnabled());

    const QString path = dir.filePath(QStringLiteral("hazir.hrp"));
    chooseFile(path);
    shown.dialog->action(PreviewAction::Save)->trigger();
    QVERIFY(QFile::exists(path));
    // The folder of the saved file is stored as Preview/preparedReportFolder, separate from the
    // export folder.
    QCOMPARE(engineSettings().value("Preview/preparedReportFolder").toString(), dir.path());

    chooseFile(path);
    shown.dialog->action(PreviewAction::Open)->trigger();
    // The title and the pages now come from the document the open hook returned, and the view
    // starts again at the first page.
    QCOMPARE(shown.dialog->windowTitle(), QStringLiteral("Önizleme - açılan"));
    QCOMPARE(shown.dialog->document()->pageCount(), 2);
    QCOMPARE(shown.dialog->document()->pageSizeMm(1), QSizeF(100, 40));
    QCOMPARE(shown.view->currentPage(), 0);
}

void PreviewDialogTest::openFailureKeepsTheDocument() {
    QTemporaryDir dir;
    PreviewHooks hooks;
    // The hook fails on any path, so the dialog has to show its message and keep what it had.
    hooks.open = [](const QString&, QString& error) -> std::shared_ptr<const PreviewDocument> {
        error = QStringLiteral("Dosya bozuk.");
        return nullptr;
    };
    auto shown = showDialog(threeLabels(), windowed(), hooks);
    const auto before = shown.dialog->document();
    const QString path = dir.filePath(QStringLiteral("bozuk.hrp"));
    // An empty file at the path, for the open dialog to pick.
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.close();

    QString shownError;
    chooseFile(path);
    answerNextModal<QMessageBox>([&shownError](QMessageBox* box) {
        shownError = box->text();
        box->accept();
    });
    shown.dialog->openPreparedReport();
    QCOMPARE(shownError, QStringLiteral("Dosya bozuk."));
    // The same document object is still in place, not a copy and not null.
    QCOMPARE(shown.dialog->document(), before);
}

void PreviewDialogTest::preferencesLiveUnderTheEngineKey() {
    {
        // The scope destroys the accepted dialog, and the checks below expect the geometry and
        // zoom to be stored by then.
        auto shown = showDialog(threeLabels());
        shown.view->setZoom(2.0);
        shown.dialog->accept();
    }
    QSettings settings = engineSettings();
    QVERIFY(!settings.value("Preview/geometry").toByteArray().isEmpty());
    QCOMPARE(settings.value("Preview/zoom").toDouble(), 2.0);
    // In the user's configuration folder, not beside the program.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME was pointed at a temporary folder in main, so the settings file must lie
    // under it.
    QVERIFY2(settings.fileName().startsWith(configHome), qPrintable(settings.fileName()));
    QVERIFY(settings.fileName().endsWith(QStringLiteral("etiket/report-engine.conf")));

    // The report component's own zoom wins unless the host asks for the remembered one.
    {
        auto shown = showDialog(threeLabels());
        // Default options do not remember zoom, so the stored 2.0 is ignored.
        QCOMPARE(shown.view->zoom(), 1.0);
    }
    PreviewOptions remembering = windowed();
    remembering.rememberZoom = true;
    auto shown = showDialog(threeLabels(), remembering);
    QCOMPARE(shown.view->zoom(), 2.0);
}

void PreviewDialogTest::emptyReportDisablesPageActions() {
    int printed = 0;
    PreviewHooks hooks;
    hooks.print = [&printed](QWidget*, std::shared_ptr<const PreviewDocument>,
                             const PrintRequest&) { ++printed; };
    // A document with no pages at all.
    auto shown =
        showDialog(std::make_shared<FakeDocument>(std::vector<FakePage>{}), windowed(), hooks);
    for (PreviewAction which :
         {PreviewAction::Print, PreviewAction::Export, PreviewAction::QuickExport,
          PreviewAction::Copy, PreviewAction::Find, PreviewAction::NextPage,
          PreviewAction::LastPage, PreviewAction::FirstPage}) {
        QVERIFY(!shown.dialog->action(which)->isEnabled());
    }
    // Calling print and copy directly goes past the disabled actions, and both must still do
    // nothing.
    shown.dialog->print();
    shown.dialog->copy();
    QCOMPARE(printed, 0);
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    QVERIFY(!clipboard || !clipboard->hasImage());
    // Painting with no pages must go through, and the page box reads "0 / 0".
    shown.view->viewport()->repaint();
    QCOMPARE(shown.dialog->findChild<QSpinBox*>(QStringLiteral("pageBox"))->text(),
             QStringLiteral("0 / 0"));
}

int main(int argc, char** argv) {
    // Preferences go to a private configuration folder, never the user's own.
    QTemporaryDir config;
    // Set before QApplication exists, so QSettings writes into the temporary folder for the whole
    // run.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    PreviewDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview_dialog.moc"
