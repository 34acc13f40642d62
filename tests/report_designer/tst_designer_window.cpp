/*
 * Drives the report designer window through simulated mouse, keyboard, drag-and-drop and clipboard
 * input, and checks the report definition it edits. Each test builds a Designer fixture that joins
 * a DesignDocument to a DesignerWindow through a DesignerHost. The host's prompts are answered
 * from an Answers record, and the fixture shows the window offscreen and turns millimetre
 * positions on a margin-free label page into screen points. Edits go in through the canvas,
 * palette actions and property panel, and are read back as object rectangles, selection and undo
 * labels. Many tests undo at the end and compare against a copy taken before the edit, which
 * checks that each gesture is exactly one undo step.
 */
#include "designer_test_support.h"

#include "report/designer/data_tree.h"
#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/designer.h"
#include "report/designer/designer_window.h"
#include "report/designer/object_location.h"
#include "report/designer/page_canvas.h"
#include "report/designer/property_panel.h"
#include "report/designer/script_page.h"
#include "report/io/template_file.h"
#include "report/model/blank_report.h"

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace report;
using namespace report::designer;

// Registering these types lets the data-driven tests pass them through QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(report::designer::UnsavedChoice)
Q_DECLARE_METATYPE(report::ObjectKind)
Q_DECLARE_METATYPE(report::designer::Handle)

class TestDesignerWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once, init before every test function, and each _data function
    // before its test to supply the named rows.
    void initTestCase();
    void init();
    void blankReportFromMissingTemplate();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void paletteToolInsertsWhereClicked_data();
    void paletteToolInsertsWhereClicked();
    void dragMovesSelection_data();
    void dragMovesSelection();
    void arrowKeysMoveAndSize_data();
    void arrowKeysMoveAndSize();
    void handleDragResizes_data();
    void handleDragResizes();
    void propertyPanelEditsEverySelectedObject();
    void undoRedoWalkBackToIdenticalDefinitions();
    void fieldDroppedFromDataTreeIsBoundText();
    void rubberBandSelectsWhatItTouches();
    void escapeCancelsDrag();
    void bandHeightFollowsItsBottomEdge();
    void clipboardCopyAndPaste();
    void scriptEditsAreSavedAndUndoneInTheEditor();
    void failedSaveKeepsFileAndDesignerOpen();
    void zoomIsRememberedOnlyWhenChosen_data();
    void zoomIsRememberedOnlyWhenChosen();

private:
    // Temporary folder that receives the settings files for the whole run; it is removed when the
    // test object is destroyed.
    QTemporaryDir m_settings;
};

namespace {

// The field names the test data registry's DataEtiket dataset is expected to list in the data
// tree, in this exact order.
const QStringList kLabelFields = {"firma_adi", "urun_adi", "barkod", "fiyat",       "birim_fiyat",
                                  "birim",     "kdv_text", "mensei", "fiyat_tarihi"};

// The answers a user would give, counted.
struct Answers {
    // The value the save dialog returns; withTemplateExtension later adds the template extension
    // when it is typed without one.
    QString fileName; // empty: the file dialog is cancelled
    UnsavedChoice unsaved = UnsavedChoice::Cancel;
    // Records every name the designer suggests to the save dialog, so a test can check that only
    // the first save asked for a name.
    QStringList fileSuggestions;
    int unsavedQuestions = 0;
    QStringList errors;

    // The returned callbacks capture this, so the Answers object must outlive any host or window
    // that holds them; in Designer it is a member declared before the window.
    DesignerPrompts prompts() {
        DesignerPrompts p;
        p.askSaveFileName = [this](QWidget*, const QString& suggestion) {
            fileSuggestions << suggestion;
            return fileName;
        };
        // Each call counts as one question, whichever choice is returned, so tests can tell a
        // refused close from a close that never asked.
        p.askUnsavedChanges = [this](QWidget*, const QString&) {
            ++unsavedQuestions;
            return unsaved;
        };
        // Errors are collected instead of shown, which lets failed saves be counted without a
        // modal box blocking the test.
        p.showError = [this](QWidget*, const QString& message) { errors << message; };
        return p;
    }
};

// A label-sized page without margins, so page and printable area coincide.
ReportDefinition labelReport() {
    // newBlankReport supplies the single page edited below; with 90 x 40 mm paper and zero
    // margins, area(0, 0) is the page corner.
    ReportDefinition d = newBlankReport();
    ReportPage& page = d.pages.front();
    page.paperSize = kCustomPaperSize;
    page.paperWidth = 90;
    page.paperHeight = 40;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    d.scriptText.clear(); // the script page tests type their own
    return d;
}

// A designer window on a document, shown offscreen at a fixed zoom.
struct Designer {
    // Declared before document and window so the registry and prompts exist when the window is
    // built and are destroyed only after it.
    test::LabelDataSets data;
    Answers answers;
    DesignDocument document;
    std::unique_ptr<DesignerWindow> window;

    // The default is a fresh labelReport for every fixture; an empty fileName makes the document
    // unnamed, so the first save asks for a name.
    explicit Designer(ReportDefinition definition = labelReport(), const QString& fileName = {})
        : document(std::move(definition), fileName) {
        // host.dataSets points into this fixture's registry, so the window must not outlive the
        // fixture.
        DesignerHost host;
        host.dataSets = &data.registry;
        host.prompts = answers.prompts();
        window = std::make_unique<DesignerWindow>(document, host);
    }

    // Shows the window at `zoom`; 0 leaves the zoom it opens with.
    bool open(double zoom = 2) {
        window->show();
        // Returns false rather than asserting so callers can wrap it in QVERIFY inside the test
        // function itself.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QCoreApplication::processEvents(); // the first show's zoom
        if (zoom > 0)
            canvas()->setZoom(zoom);
        return true;
    }

    PageCanvas* canvas() const { return window->canvas(); }
    QWidget* surface() const { return canvas()->viewport(); }
    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    const ReportDefinition& definition() const { return document.definition(); }

    // Where a page point (px) lies on screen, and where mm from the printable corner lie.
    QPoint view(QPointF page) const { return canvas()->pageToView(page).toPoint(); }
    // Adds millimetres, converted to page pixels, to the printable corner; on labelReport that
    // corner is the page origin, so area(12, 7) is 12 mm right and 7 mm down.
    QPointF area(double xMm, double yMm) const {
        return printableRect(document.currentPage()).topLeft() + QPointF(mmToPx(xMm), mmToPx(yMm));
    }

    // Returns nullptr when no object has that name, for example after a cut, so a test can check
    // removal without a crash.
    const ReportObject* object(const QString& name) const {
        const auto l = locateObject(definition(), name);
        return l ? &objectAt(definition(), *l) : nullptr;
    }
    // Returns an empty rectangle for an unknown name; otherwise the object's rectangle on the
    // current page in page pixels, band offset included.
    QRectF rectOf(const QString& name) const {
        const auto l = locateObject(definition(), name);
        return l ? objectRectOnPage(document.currentPage(), l->band, objectAt(definition(), *l))
                 : QRectF();
    }

    // Arms a palette tool and clicks the page at `page`.
    QString insertWithTool(const char* tool, QPointF page) {
        // Triggering the palette action arms the canvas, and the click inserts there; the new
        // object becomes the selection.
        action(tool)->trigger();
        QTest::mouseClick(surface(), Qt::LeftButton, {}, view(page));
        // value(0) returns an empty string when nothing is selected, so a click that inserts
        // nothing yields an empty name instead of failing.
        return document.selection().value(0);
    }

    // Works in page pixels; the press and the release carry the modifiers, and each move is built
    // by hand so it carries them too.
    void drag(QPointF fromPage, QPointF toPage, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint from = view(fromPage);
        const QPoint to = view(toPage);
        QTest::mousePress(surface(), Qt::LeftButton, modifiers, from);
        // Two steps: the first passes the drag distance, the second lands. QTest::mouseMove
        // carries no modifiers, and Alt during the move matters.
        for (const QPoint at : {from + (to - from) / 2, to}) {
            // buttons is LeftButton on every move, so the canvas sees the button held for the
            // whole drag.
            QMouseEvent move(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(surface(), &move);
        }
        QTest::mouseRelease(surface(), Qt::LeftButton, modifiers, to);
    }
};

// A point on a line away from its handles (its middle holds two).
QPointF along(const QRectF& line) {
    // A quarter of the way along the diagonal from the top-left end; for a line from (0, 0) to
    // (100, 0) this gives (25, 0).
    return line.topLeft() + (line.bottomRight() - line.topLeft()) / 4;
}

// Absolute tolerance of one millionth of a page pixel, enough to absorb mm-to-pixel round trips
// without hiding a pixel-sized error.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// Converts back to millimetres so a failure message reads in the same units as the data tables.
QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3 x %4) mm")
        .arg(pxToMm(r.x()))
        .arg(pxToMm(r.y()))
        .arg(pxToMm(r.width()))
        .arg(pxToMm(r.height()));
}

bool sameRect(const QRectF& a, const QRectF& b) {
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

// A macro rather than a function because QVERIFY2 returns from the function it is expanded in,
// which must be the test slot for the failure to end the test.
#define COMPARE_RECT(actual, expected)                                                             \
    QVERIFY2(sameRect(actual, expected),                                                           \
             qPrintable(describe(actual) + QStringLiteral(" != ") + describe(expected)))

} // namespace

void TestDesignerWindow::initTestCase() {
    // The designer keeps its options and geometry between runs; tests start from the defaults.
    QVERIFY(m_settings.isValid());
    // Both the native and the INI settings paths are pointed at the temporary folder, so every
    // settings read and write of the run stays there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestDesignerWindow::init() {
    // Clears the designer's stored options before each test function, so a zoom remembered by one
    // test cannot change where another test's clicks land.
    QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine")).clear();
}

// designReport runs the designer as a dialog; the host.opened callback drives it while it is open
// and accepts it to end the call.
void TestDesignerWindow::blankReportFromMissingTemplate() {
    QTemporaryDir dir;
    test::LabelDataSets data;
    Answers answers;
    // The dialog answer has no extension; the check on the saved path shows the template extension
    // being added.
    answers.fileName = dir.filePath(QStringLiteral("UrunBarkod")); // typed without extension
    DesignerHost host;
    host.dataSets = &data.registry;
    host.prompts = answers.prompts();
    host.defaultPaperSize = 11; // A5
    host.defaultOrientation = Orientation::Landscape;
    host.suggestedFileName = dir.filePath(QStringLiteral("Onerilen.fr3"));
    // QVERIFY inside the lambda only returns from the lambda, so ran is set as its last step and
    // checked afterwards to prove every check in it passed.
    bool ran = false;
    host.opened = [&](QDialog* dialog) {
        auto* window = qobject_cast<DesignerWindow*>(dialog);
        QVERIFY(window);
        const ReportDefinition& d = window->document().definition();
        QCOMPARE(int(d.dataPages.size()), 1);
        QCOMPARE(int(d.pages.size()), 1);
        const ReportPage& page = d.pages.front();
        QCOMPARE(page.name, QStringLiteral("Page1"));
        QCOMPARE(page.paperSize, 11);
        QCOMPARE(page.orientation, Orientation::Landscape);
        // These sizes come from the host's paper size and orientation defaults, since the empty
        // definition carries no page of its own.
        QCOMPARE(page.paperWidth, 210.0);
        QCOMPARE(page.paperHeight, 148.0);
        for (double margin : {page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin})
            QCOMPARE(margin, 10.0);
        QVERIFY(!window->document().isModified());

        // Inserting one text object is the first change; the document must report it as modified
        // before the save below clears that.
        window->action(QStringLiteral("insertText"))->trigger();
        const QPointF at = printableRect(page).topLeft() + QPointF(40, 40);
        QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {},
                          window->canvas()->pageToView(at).toPoint());
        QVERIFY(window->document().isModified());

        // The first save asks for a name, the next ones write to it.
        window->action(QStringLiteral("save"))->trigger();
        QCOMPARE(answers.fileSuggestions, QStringList({host.suggestedFileName}));
        QVERIFY(window->windowTitle().contains(QStringLiteral("UrunBarkod.fr3")));
        // A second object at 40 px lower gives the file a different content, so the backup check
        // below can tell the two saves apart.
        window->action(QStringLiteral("insertText"))->trigger();
        QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {},
                          window->canvas()->pageToView(at + QPointF(0, 40)).toPoint());
        window->action(QStringLiteral("save"))->trigger();
        // Still one suggestion: the second save wrote to the name from the first without asking
        // again.
        QCOMPARE(answers.fileSuggestions.size(), 1);
        QVERIFY(!window->document().isModified());
        ran = true;
        window->accept();
    };
    // An empty definition and file name stand for what a failed load returns; designReport fills
    // both in place on return.
    ReportDefinition definition; // what a load of a missing file leaves
    QString fileName;
    const DesignResult result = designReport(nullptr, definition, fileName, host);
    QVERIFY(ran);
    QVERIFY(result.saved);
    QVERIFY(!result.discardedChanges);
    QCOMPARE(answers.unsavedQuestions, 0);
    const QString expected = dir.filePath(QStringLiteral("UrunBarkod.fr3"));
    QCOMPARE(fileName, expected);
    // The caller's definition holds both inserted objects, and the file on disk loads back equal
    // to it.
    QCOMPARE(definition.pages.front().objects.size(), size_t(2));
    const LoadResult loaded = loadTemplate(expected);
    QCOMPARE(loaded.status, LoadStatus::Loaded);
    QCOMPARE(loaded.definition, definition);
    // The first save's file was kept when the second replaced it.
    const LoadResult previous = loadTemplate(expected + QStringLiteral(".bak"));
    QCOMPARE(previous.status, LoadStatus::Loaded);
    QCOMPARE(previous.definition.pages.front().objects.size(), size_t(1));
}

void TestDesignerWindow::closeAsksAboutUnsavedChanges_data() {
    // edit decides whether anything is changed before closing; named decides whether the document
    // already has a file.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("named");
    QTest::addColumn<UnsavedChoice>("choice");
    // typedName is what the save dialog returns for an unnamed document; empty means the dialog is
    // cancelled.
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("closes");
    // closes, written and discarded are the expected window visibility, file write and
    // discardedChanges() after the close action.
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("unchanged: no question")
        << false << true << UnsavedChoice::Cancel << "" << true << false << false;
    QTest::newRow("Kaydet") << true << true << UnsavedChoice::Save << "" << true << true << false;
    QTest::newRow("Kaydetme") << true << true << UnsavedChoice::Discard << "" << true << false
                              << true;
    QTest::newRow("İptal") << true << true << UnsavedChoice::Cancel << "" << false << false
                           << false;
    // An unnamed document answered with Save goes through the file dialog, which here returns a
    // name, so the close completes and the file is written.
    QTest::newRow("Kaydet, new report named")
        << true << false << UnsavedChoice::Save << "Yeni" << true << true << false;
    // The file dialog returning an empty name aborts the save, and with it the close.
    QTest::newRow("Kaydet, file dialog cancelled")
        << true << false << UnsavedChoice::Save << "" << false << false << false;
}

void TestDesignerWindow::closeAsksAboutUnsavedChanges() {
    QFETCH(bool, edit);
    QFETCH(bool, named);
    QFETCH(UnsavedChoice, choice);
    QFETCH(QString, typedName);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    QFETCH(bool, discarded);
    QTemporaryDir dir;
    // The path is only given to the document when named is true; otherwise it serves just as the
    // place where nothing should appear.
    const QString path = dir.filePath(QStringLiteral("RafYatayBarkod.fr3"));
    Designer d(labelReport(), named ? path : QString());
    d.answers.unsaved = choice;
    if (!typedName.isEmpty())
        d.answers.fileName = dir.filePath(typedName);
    QVERIFY(d.open());
    if (edit)
        d.insertWithTool("insertText", d.area(5, 5));
    // Copied after the edit, so it is what the window showed at the moment of closing.
    const ReportDefinition shown = d.definition();

    d.action("close")->trigger();
    // Only an edited document asks; an unchanged one closes without a question.
    QCOMPARE(d.answers.unsavedQuestions, edit ? 1 : 0);
    QCOMPARE(d.window->isVisible(), !closes);
    QCOMPARE(d.window->discardedChanges(), discarded);
    QCOMPARE(d.window->savedOnce(), written);
    // For an unnamed document with a cancelled dialog the name is empty, and the isEmpty guard
    // below keeps QFile::exists from being asked about an empty path.
    const QString file = named ? path : withTemplateExtension(d.answers.fileName);
    QCOMPARE(!file.isEmpty() && QFile::exists(file), written);
    if (written)
        QCOMPARE(loadTemplate(file).definition, shown);
    if (!closes) {
        // The title bar's close box asks the same and is refused the same way.
        QVERIFY(!d.window->close());
        QCOMPARE(d.answers.unsavedQuestions, 2);
        QVERIFY(d.window->isVisible());
    }
    // Whatever was answered, what the window showed is what the caller gets.
    QCOMPARE(d.definition(), shown);
    QVERIFY(d.answers.errors.isEmpty());
}

void TestDesignerWindow::paletteToolInsertsWhereClicked_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<ObjectKind>("kind");
    QTest::addColumn<QString>("name");
    // Each row uses a fresh designer, so the first object of each kind is numbered 1; rectangle
    // and ellipse both produce a Shape and both get Shape1.
    QTest::newRow("text") << "insertText" << ObjectKind::Memo << "Memo1";
    QTest::newRow("barcode") << "insertBarcode" << ObjectKind::Barcode << "BarCode1";
    QTest::newRow("line") << "insertLine" << ObjectKind::Line << "Line1";
    QTest::newRow("rectangle") << "insertRectangle" << ObjectKind::Shape << "Shape1";
    QTest::newRow("ellipse") << "insertEllipse" << ObjectKind::Shape << "Shape1";
}

void TestDesignerWindow::paletteToolInsertsWhereClicked() {
    QFETCH(QString, tool);
    QFETCH(ObjectKind, kind);
    QFETCH(QString, name);
    Designer d;
    QVERIFY(d.open());
    const ReportDefinition before = d.definition();
    // A click a little off the 12 mm / 7 mm grid lines lands on them.
    const QString inserted = d.insertWithTool(qPrintable(tool), d.area(12.2, 6.8));
    QCOMPARE(inserted, name);
    const ReportObject* object = d.object(name);
    QVERIFY(object);
    QCOMPARE(objectKind(*object), kind);
    QCOMPARE(d.rectOf(name).topLeft(), d.area(12, 7));
    QCOMPARE(d.document.selection(), QStringList({name}));
    // The tool is used up: the palette is back on the arrow, a second click selects.
    QVERIFY(d.action("toolSelect")->isChecked());
    QVERIFY(!d.canvas()->isInsertionArmed());
    // A click on empty paper at (60, 30) mm must only change the selection; the object count stays
    // at one.
    QTest::mouseClick(d.surface(), Qt::LeftButton, {}, d.view(d.area(60, 30)));
    QCOMPARE(d.definition().pages.front().objects.size(), size_t(1));
    // One undo removes the insertion, showing that arming the tool and clicking form a single
    // step.
    d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

void TestDesignerWindow::dragMovesSelection_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPointF>("dragMm");
    QTest::addColumn<QPointF>("expectedMm");
    // From (10, 10) mm; the grid is 1 mm.
    QTest::newRow("snaps to the grid")
        << Qt::KeyboardModifiers() << QPointF(7.3, 4.2) << QPointF(17, 14);
    QTest::newRow("Alt: no snapping")
        << Qt::KeyboardModifiers(Qt::AltModifier) << QPointF(7.3, 4.2) << QPointF(17.3, 14.2);
    // Rounding also holds backwards: 10 - 3.6 = 6.4 becomes 6, and 10 - 8.1 = 1.9 becomes 2.
    QTest::newRow("back and up") << Qt::KeyboardModifiers() << QPointF(-3.6, -8.1) << QPointF(6, 2);
}

void TestDesignerWindow::dragMovesSelection() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPointF, dragMm);
    QFETCH(QPointF, expectedMm);
    Designer d;
    QVERIFY(d.open());
    const QString name = d.insertWithTool("insertText", d.area(10, 10));
    const ReportDefinition before = d.definition();
    const QRectF start = d.rectOf(name);
    // Grabbing the centre avoids the resize handles on the edges, so the press starts a move.
    const QPointF grab = start.center();
    d.drag(grab, grab + QPointF(mmToPx(dragMm.x()), mmToPx(dragMm.y())), modifiers);
    const QRectF moved = d.rectOf(name);
    // Screen pixels at zoom 2 are half a page pixel: the unsnapped move is exact to that.
    const QPointF expected = d.area(expectedMm.x(), expectedMm.y());
    // With Alt the position is only as exact as the half-pixel screen step, so the top-left is
    // compared within 0.5 page pixels.
    QVERIFY2((moved.topLeft() - expected).manhattanLength() <= 0.5 + 1e-9,
             qPrintable(describe(moved)));
    // Without modifiers the snapped rectangle must be exact, size included.
    if (!modifiers)
        COMPARE_RECT(moved, QRectF(expected, start.size()));
    QCOMPARE(moved.size(), start.size());
    QCOMPARE(d.document.selection(), QStringList({name}));
    // The whole drag is one step.
    d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

void TestDesignerWindow::arrowKeysMoveAndSize_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRectF>("expectedMm");
    // The object starts at (10.5, 20.5) mm, 25 x 5 mm; the grid is 1 mm, one pixel 0.2646 mm.
    const double px = pxToMm(1);
    const Qt::KeyboardModifiers none;
    // Without Shift the key moves to the next grid line, not by a full millimetre: 10.5 goes to
    // 11, and Left from 10.5 goes to 10.
    QTest::newRow("right: next grid line") << int(Qt::Key_Right) << none << QRectF(11, 20.5, 25, 5);
    QTest::newRow("left: previous grid line")
        << int(Qt::Key_Left) << none << QRectF(10, 20.5, 25, 5);
    QTest::newRow("down") << int(Qt::Key_Down) << none << QRectF(10.5, 21, 25, 5);
    QTest::newRow("up") << int(Qt::Key_Up) << none << QRectF(10.5, 20, 25, 5);
    QTest::newRow("Shift+right: one pixel")
        << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QRectF(10.5 + px, 20.5, 25, 5);
    QTest::newRow("Shift+up: one pixel")
        << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QRectF(10.5, 20.5 - px, 25, 5);
    // Ctrl changes size instead of position: the right edge at 35.5 mm snaps to 36, so the width
    // grows from 25 to 25.5.
    QTest::newRow("Ctrl+right: wider to the grid")
        << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << QRectF(10.5, 20.5, 25.5, 5);
    QTest::newRow("Ctrl+Shift+down: one pixel taller")
        << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
        << QRectF(10.5, 20.5, 25, 5 + px);
}

void TestDesignerWindow::arrowKeysMoveAndSize() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRectF, expectedMm);
    Designer d;
    QVERIFY(d.open());
    // Snapping is switched off only for the insert so the object can start at 10.5 mm, halfway
    // between grid lines, then switched back on for the key.
    d.action("snapToGrid")->setChecked(false); // to place it between grid lines
    const QString name = d.insertWithTool("insertText", d.area(10.5, 20.5));
    d.action("snapToGrid")->setChecked(true);
    // Resizing to corners (10.5, 20.5) and (35.5, 25.5) mm gives the 25 x 5 mm size the table
    // assumes.
    QVERIFY(resizeObject(d.document, name, QRectF(d.area(10.5, 20.5), d.area(35.5, 25.5))));
    // Taken after the resize, so the undo below must revert the key press alone.
    const ReportDefinition before = d.definition();
    d.canvas()->setFocus();
    QTest::keyClick(d.canvas(), Qt::Key(key), modifiers);
    const QPointF corner = d.area(expectedMm.x(), expectedMm.y());
    COMPARE_RECT(d.rectOf(name),
                 QRectF(corner, QSizeF(mmToPx(expectedMm.width()), mmToPx(expectedMm.height()))));
    d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

void TestDesignerWindow::handleDragResizes_data() {
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<QPointF>("dragMm");
    QTest::addColumn<QRectF>("expectedMm");
    // The rectangle starts at (10, 10) mm, 25 x 12.5 mm; the handle's edges snap to the grid.
    QTest::newRow("bottom right") << Handle::BottomRight << QPointF(5.2, 2.1)
                                  << QRectF(10, 10, 30, 15);
    // The left handle moves only the left edge: 10 - 3.9 = 6.1 snaps to 6, the width becomes 35 -
    // 6 = 29, and the 6 mm vertical drag is ignored.
    QTest::newRow("left edge") << Handle::Left << QPointF(-3.9, 6) << QRectF(6, 10, 29, 12.5);
    // The top handle moves only the top edge: 10 + 4.1 = 14.1 snaps to 14, the height becomes 22.5
    // - 14 = 8.5, and the 1 mm sideways drag is ignored.
    QTest::newRow("top edge") << Handle::Top << QPointF(1, 4.1) << QRectF(10, 14, 25, 8.5);
}

void TestDesignerWindow::handleDragResizes() {
    QFETCH(Handle, handle);
    QFETCH(QPointF, dragMm);
    QFETCH(QRectF, expectedMm);
    Designer d;
    QVERIFY(d.open());
    const QString name = d.insertWithTool("insertRectangle", d.area(10, 10));
    const ReportDefinition before = d.definition();
    // handlePoint gives the grip position of that handle on the object's rectangle, so the press
    // starts a resize instead of a move.
    const QPointF grip = handlePoint(d.rectOf(name), handle);
    d.drag(grip, grip + QPointF(mmToPx(dragMm.x()), mmToPx(dragMm.y())));
    const QPointF corner = d.area(expectedMm.x(), expectedMm.y());
    COMPARE_RECT(d.rectOf(name),
                 QRectF(corner, QSizeF(mmToPx(expectedMm.width()), mmToPx(expectedMm.height()))));
    d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

namespace {

// The property panel's line for a property.
QTreeWidgetItem* propertyItem(PropertyPanel* panel, const QString& property) {
    // The iterator walks every item depth first, nested rows included, and the first line whose
    // row has this property name is returned.
    const auto& rows = panel->rows();
    for (QTreeWidgetItemIterator it(panel->tree()); *it; ++it) {
        // Lines carry their index into rows() under Qt::UserRole.
        const QVariant index = (*it)->data(0, Qt::UserRole);
        // The range check skips lines whose stored index is missing, negative or past the end of
        // rows(), such as group headings.
        if (index.isValid() && index.toInt() >= 0 && size_t(index.toInt()) < rows.size() &&
            rows[size_t(index.toInt())].property == property)
            return *it;
    }
    return nullptr;
}

// Edits a number row of the property panel as a user does: opens its editor, types, presses Enter.
bool editPropertyNumber(PropertyPanel* panel, const QString& property, double value) {
    // Returns false when the panel offers no row for the property, which happens when it is not
    // common to every selected object.
    QTreeWidget* tree = panel->tree();
    QTreeWidgetItem* found = propertyItem(panel, property);
    if (!found)
        return false;
    // Scrolling first keeps the item inside the viewport so its editor can open.
    tree->scrollToItem(found);
    tree->editItem(found, 1);
    // The editor is looked up as a child of the viewport because editItem creates it there; no
    // spin box means the row is not a number row.
    auto* spin = tree->viewport()->findChild<QDoubleSpinBox*>();
    if (!spin)
        return false;
    spin->setValue(value);
    QTest::keyClick(spin, Qt::Key_Return);
    // Enter commits through a queued call, and the property panel applies the value after the
    // editor has closed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Shows that a property edit made in the panel is applied to every selected object, and that a row
// appears only when all targets share the property.
void TestDesignerWindow::propertyPanelEditsEverySelectedObject() {
    Designer d;
    QVERIFY(d.open());
    const QString memo = d.insertWithTool("insertText", d.area(5, 5));
    const QString barcode = d.insertWithTool("insertBarcode", d.area(40, 5));
    const QString line = d.insertWithTool("insertLine", d.area(5, 30));
    // Shift-clicks add to the selection.
    QTest::mouseClick(d.surface(), Qt::LeftButton, {}, d.view(d.rectOf(memo).center()));
    QTest::mouseClick(d.surface(), Qt::LeftButton, Qt::ShiftModifier,
                      d.view(d.rectOf(barcode).center()));
    // The line is clicked a quarter of the way along because its middle holds handles, and a click
    // there would grab one.
    QTest::mouseClick(d.surface(), Qt::LeftButton, Qt::ShiftModifier,
                      d.view(along(d.rectOf(line))));
    QCOMPARE(d.document.selection(), QStringList({memo, barcode, line}));
    QCoreApplication::processEvents(); // the property panel follows the selection
    QCOMPARE(d.window->propertyPanel()->targets(), QStringList({memo, barcode, line}));
    const ReportDefinition before = d.definition();

    // Lengths show in millimetres and are stored in pixels.
    QVERIFY(editPropertyNumber(d.window->propertyPanel(), QStringLiteral("Left"), 12.5));
    for (const QString& name : {memo, barcode, line})
        QCOMPARE(objectBase(*d.object(name)).left, mmToPx(12.5));
    // The line has no font, so the font row is not offered for all three.
    QVERIFY(!editPropertyNumber(d.window->propertyPanel(), QStringLiteral("Font.Height"), 20));
    // Shift-clicking an already selected object removes it, leaving the two objects that have a
    // font.
    QTest::mouseClick(d.surface(), Qt::LeftButton, Qt::ShiftModifier,
                      d.view(along(d.rectOf(line))));
    QCoreApplication::processEvents();
    QCOMPARE(d.window->propertyPanel()->targets(), QStringList({memo, barcode}));
    QVERIFY(editPropertyNumber(d.window->propertyPanel(), QStringLiteral("Font.Height"), 20));
    QCOMPARE(std::get<MemoObject>(*d.object(memo)).font.height, 20);
    QCOMPARE(std::get<BarcodeObject>(*d.object(barcode)).font.height, 20);
    // A check box row: clicking it sets the flag on both.
    QTreeWidgetItem* visible = propertyItem(d.window->propertyPanel(), QStringLiteral("Visible"));
    QVERIFY(visible);
    QCOMPARE(visible->checkState(1), Qt::Checked);
    visible->setCheckState(1, Qt::Unchecked);
    QCoreApplication::processEvents(); // applied once the tree's own signal has returned
    QVERIFY(!objectBase(*d.object(memo)).visible);
    QVERIFY(!objectBase(*d.object(barcode)).visible);
    QVERIFY(objectBase(*d.object(line)).visible);

    // Each edit is one step on all objects at once.
    for (int i = 0; i < 3; ++i)
        d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

void TestDesignerWindow::undoRedoWalkBackToIdenticalDefinitions() {
    Designer d;
    QVERIFY(d.open());
    QVERIFY(!d.action("undo")->isEnabled());
    std::vector<ReportDefinition> states{d.definition()};
    // record asserts that each action really changed the definition before storing the new state,
    // so no step in the list is a no-op.
    auto record = [&] {
        QVERIFY(d.definition() != states.back());
        states.push_back(d.definition());
    };
    const QString memo = d.insertWithTool("insertText", d.area(5, 5));
    record();
    const QString barcode = d.insertWithTool("insertBarcode", d.area(40, 10));
    record();
    // The drag grabs the memo's centre, which also makes the memo the selection for the key press
    // and the Text edit that follow.
    d.drag(d.rectOf(memo).center(), d.rectOf(memo).center() + QPointF(mmToPx(3), mmToPx(9)));
    record();
    QTest::keyClick(d.canvas(), Qt::Key_Right, Qt::ShiftModifier);
    record();
    QVERIFY(setSelectionProperty(d.document, QStringLiteral("Text"), QStringLiteral("Fiyat")));
    record();
    // Select all and duplicate give one recorded state, since selecting is no undo step.
    d.action("selectAll")->trigger();
    d.action("duplicate")->trigger();
    record();
    QTest::mouseClick(d.surface(), Qt::LeftButton, {}, d.view(d.rectOf(barcode).center()));
    d.action("delete")->trigger();
    record();
    QVERIFY(!d.action("redo")->isEnabled());

    // Walks back from the newest state; states always holds the opening definition, so size() - 1
    // cannot wrap.
    for (size_t i = states.size() - 1; i > 0; --i) {
        QVERIFY(d.action("undo")->isEnabled());
        d.action("undo")->trigger();
        QCOMPARE(d.definition(), states[i - 1]);
    }
    QVERIFY(!d.action("undo")->isEnabled());
    // Undoing everything returns to the opening state, and the document is no longer modified.
    QVERIFY(!d.document.isModified());
    for (size_t i = 1; i < states.size(); ++i) {
        QVERIFY(d.action("redo")->isEnabled());
        d.action("redo")->trigger();
        QCOMPARE(d.definition(), states[i]);
    }
    QVERIFY(!d.action("redo")->isEnabled());
    // Redoing past the opening state makes the document modified again.
    QVERIFY(d.document.isModified());
}

void TestDesignerWindow::fieldDroppedFromDataTreeIsBoundText() {
    Designer d;
    QVERIFY(d.open());
    DataTree* tree = d.window->dataTree();
    const auto found =
        tree->findItems(QStringLiteral("DataEtiket"), Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one item named DataEtiket is expected anywhere in the tree, nested items included.
    QCOMPARE(found.size(), 1);
    QTreeWidgetItem* dataSet = found.front();
    QStringList fields;
    for (int i = 0; i < dataSet->childCount(); ++i)
        fields << dataSet->child(i)->text(0);
    QCOMPARE(fields, kLabelFields);
    QTreeWidgetItem* price = dataSet->child(int(kLabelFields.indexOf("fiyat")));

    // What a drag from the tree carries, dropped on the page.
    std::unique_ptr<QMimeData> mime(tree->model()->mimeData({tree->indexFromItem(price)}));
    QVERIFY(mime);
    // 20.2 and 10.1 mm snap to the grid, so the dropped text's corner is expected at exactly (20,
    // 10) mm.
    const QPoint at = d.view(d.area(20.2, 10.1));
    // The enter event must be accepted first; without that the canvas would not take the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(d.surface(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(d.surface(), &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(d.document.selection().size(), 1);
    const QString name = d.document.selection().front();
    const auto* memo = std::get_if<MemoObject>(d.object(name));
    QVERIFY(memo);
    // The text is a bracketed dataset-and-field expression, and the binding records the dataset's
    // display name, its registry name and the field.
    QCOMPARE(memo->text, QStringLiteral("[DataEtiket.\"fiyat\"]"));
    QCOMPARE(memo->binding.dataSetName, QStringLiteral("DataEtiket"));
    QCOMPARE(memo->binding.dataSet, QStringLiteral("barkodUserDataSet"));
    QCOMPARE(memo->binding.dataField, QStringLiteral("fiyat"));
    QCOMPARE(d.rectOf(name).topLeft(), d.area(20, 10));
    // Dropping a field adds its dataset to the report's dataset list, once.
    QCOMPARE(d.definition().dataSets.size(), size_t(1));
    QCOMPARE(d.definition().dataSets.front().dataSetName, QStringLiteral("DataEtiket"));
    // The tree now shows the dataset as one the report uses.
    const auto refreshed =
        tree->findItems(QStringLiteral("DataEtiket"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(refreshed.front()->toolTip(0), QStringLiteral("Raporda kullanılıyor"));
    // The same undo removes the object and the dataset entry, so both were added as one step.
    d.action("undo")->trigger();
    QVERIFY(d.definition().dataSets.empty());
}

void TestDesignerWindow::rubberBandSelectsWhatItTouches() {
    Designer d;
    QVERIFY(d.open());
    const QString a = d.insertWithTool("insertText", d.area(5, 5));
    const QString b = d.insertWithTool("insertLine", d.area(5, 15));
    const QString c = d.insertWithTool("insertText", d.area(50, 25));
    // From empty paper across the first text's corner and the line's start.
    d.drag(d.area(2, 8), d.area(10, 18));
    QCOMPARE(d.document.selection(), QStringList({a, b}));
    // Shift adds; a click on empty paper clears.
    d.drag(d.area(48, 22), d.area(52, 27), Qt::ShiftModifier);
    QCOMPARE(d.document.selection(), QStringList({a, b, c}));
    QTest::mouseClick(d.surface(), Qt::LeftButton, {}, d.view(d.area(80, 35)));
    QVERIFY(d.document.selection().isEmpty());
    QVERIFY(!d.document.canRedo());
    // The undo label is still that of the last insertion, and nothing can be redone, so the rubber
    // band selections and the clearing click added no undo steps.
    QCOMPARE(d.document.undoLabel(), QStringLiteral("Ekle: metin")); // selecting is no step
}

void TestDesignerWindow::escapeCancelsDrag() {
    Designer d;
    QVERIFY(d.open());
    const QString name = d.insertWithTool("insertRectangle", d.area(10, 10));
    const ReportDefinition before = d.definition();
    const QString undoBefore = d.document.undoLabel();
    // The centre grab moves the rectangle and the bottom-right grab resizes it; Escape must cancel
    // both kinds of drag.
    for (const QPointF grab : {d.rectOf(name).center(), d.rectOf(name).bottomRight()}) {
        const QPoint from = d.view(grab);
        const QPoint to = d.view(grab + QPointF(mmToPx(8), mmToPx(6)));
        QTest::mousePress(d.surface(), Qt::LeftButton, {}, from);
        // The first move, 10 screen pixels, passes the drag distance; QTest::mouseMove is enough
        // here because no modifiers are held.
        QTest::mouseMove(d.surface(), from + QPoint(10, 10));
        QTest::mouseMove(d.surface(), to);
        QVERIFY(d.definition() != before); // shown while dragging
        QTest::keyClick(d.canvas(), Qt::Key_Escape);
        QCOMPARE(d.definition(), before);
        // Releasing after Escape must not apply the drag again.
        QTest::mouseRelease(d.surface(), Qt::LeftButton, {}, to);
        QCOMPARE(d.definition(), before);
        // An unchanged undo label shows no step was recorded for the cancelled drag.
        QCOMPARE(d.document.undoLabel(), undoBefore);
        QVERIFY(d.window->isVisible()); // Escape never closes the designer
    }
}

void TestDesignerWindow::bandHeightFollowsItsBottomEdge() {
    Designer d;
    QVERIFY(d.open());
    // insertBand adds a MasterData band as the page's first band and selects it.
    d.action("insertBand")->trigger();
    const Band& band = d.definition().pages.front().bands.front();
    QCOMPARE(band.kind, BandKind::MasterData);
    const QString name = band.name;
    QCOMPARE(d.document.selection(), QStringList({name}));
    const ReportDefinition before = d.definition();
    const QRectF r = bandRect(d.document.currentPage(), 0);
    // The midpoint of the band's bottom edge, so the press grabs that edge rather than an object
    // inside the band.
    const QPointF edge(r.center().x(), r.bottom());
    d.drag(edge, edge + QPointF(0, mmToPx(7.3)));
    // The bottom lands on a grid line counted from the band's top.
    const double expected = mmToPx(std::round(pxToMm(r.height()) + 7.3));
    QCOMPARE(d.definition().pages.front().bands.front().height, expected);
    // Resizing keeps the band selected.
    QCOMPARE(d.document.selection(), QStringList({name}));
    d.action("undo")->trigger();
    QCOMPARE(d.definition(), before);
}

void TestDesignerWindow::clipboardCopyAndPaste() {
    Designer d;
    QVERIFY(d.open());
    const QString name = d.insertWithTool("insertText", d.area(10, 10));
    QVERIFY(setSelectionProperty(d.document, QStringLiteral("Text"), QStringLiteral("Fiyat")));
    d.action("copy")->trigger();
    // Paste places the copy two grid steps right and down from the original and numbers it as the
    // next memo.
    d.action("paste")->trigger();
    // Beside the original, two grid steps away, under a name of its own.
    QCOMPARE(d.document.selection(), QStringList({QStringLiteral("Memo2")}));
    QCOMPARE(d.rectOf(QStringLiteral("Memo2")), d.rectOf(name).translated(mmToPx(2), mmToPx(2)));
    QCOMPARE(std::get<MemoObject>(*d.object(QStringLiteral("Memo2"))).text,
             QStringLiteral("Fiyat"));
    // Cut takes it away; text from another program becomes a text object.
    d.action("cut")->trigger();
    QVERIFY(!d.object(QStringLiteral("Memo2")));
    // Plain text placed on the system clipboard is pasted as a new text object carrying that text.
    QApplication::clipboard()->setText(QStringLiteral("Kdv Dahildir"));
    d.action("paste")->trigger();
    QCOMPARE(d.document.selection().size(), 1);
    const auto* pasted = std::get_if<MemoObject>(d.object(d.document.selection().front()));
    QVERIFY(pasted);
    QCOMPARE(pasted->text, QStringLiteral("Kdv Dahildir"));
}

void TestDesignerWindow::scriptEditsAreSavedAndUndoneInTheEditor() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.fr3"));
    Designer d(labelReport(), path);
    QVERIFY(d.open());
    d.insertWithTool("insertText", d.area(5, 5));
    // Switching to the script page moves the undo and redo actions onto the code editor.
    d.window->showScript();
    CodeEditor* editor = d.window->scriptPage()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("begin"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("end."));
    const QString typed = editor->toPlainText();
    QCOMPARE(typed, QStringLiteral("begin\nend."));
    // On the script page undo belongs to the editor, not to the page's objects.
    d.action("undo")->trigger();
    // Undo changed the editor's text, while the page's single object is untouched, so the report's
    // undo stack was not used.
    QVERIFY(editor->toPlainText() != typed);
    QCOMPARE(d.definition().pages.front().objects.size(), size_t(1));
    d.action("redo")->trigger();
    QCOMPARE(editor->toPlainText(), typed);
    // Saving takes what is typed, without waiting for the pause after typing.
    d.action("save")->trigger();
    // The saved script equals what was typed, and the whole saved definition equals the
    // document's, so the script was copied into the definition before writing.
    QCOMPARE(loadTemplate(path).definition.scriptText, typed);
    QCOMPARE(loadTemplate(path).definition, d.definition());
}

void TestDesignerWindow::failedSaveKeepsFileAndDesignerOpen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RafDikeyBarkod.fr3"));
    Designer d(labelReport(), path);
    QVERIFY(d.open());
    d.insertWithTool("insertText", d.area(5, 5));
    d.action("save")->trigger();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray original = saved.readAll();
    saved.close();

    // The previous version cannot be kept (a folder is in the way): nothing is replaced.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("RafDikeyBarkod.fr3.bak")));
    d.insertWithTool("insertText", d.area(5, 20));
    d.action("save")->trigger();
    // The failure is reported once through showError, the file's bytes are unchanged, and the
    // document and window stay marked as modified.
    QCOMPARE(d.answers.errors.size(), 1);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), original);
    QVERIFY(d.document.isModified());
    QVERIFY(d.window->isWindowModified());
    // Told to save on closing, the designer stays open when saving fails.
    d.answers.unsaved = UnsavedChoice::Save;
    d.action("close")->trigger();
    QCOMPARE(d.answers.errors.size(), 2);
    QVERIFY(d.window->isVisible());
}

void TestDesignerWindow::zoomIsRememberedOnlyWhenChosen_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("fitsNextTime");
    // Untouched means no zoom was chosen, so the next report opens fitted; a fit chosen after
    // zooming also counts as fitting.
    QTest::newRow("untouched") << QStringList() << true;
    QTest::newRow("zoomed in") << QStringList({"zoomIn", "zoomIn"}) << false;
    QTest::newRow("zoomed in, then fitted") << QStringList({"zoomIn", "zoomFit"}) << true;
}

void TestDesignerWindow::zoomIsRememberedOnlyWhenChosen() {
    QFETCH(QStringList, actions);
    QFETCH(bool, fitsNextTime);
    double chosen = 0;
    {
        Designer first;
        // open(0) keeps the zoom the window chose itself, which with cleared settings is the fit
        // zoom.
        QVERIFY(first.open(0));
        QCOMPARE(first.canvas()->zoom(), first.canvas()->fitZoom());
        for (const QString& name : actions)
            first.window->action(name)->trigger();
        chosen = first.canvas()->zoom();
        // Accepting ends the first designer, and leaving the block destroys it before the second
        // one opens.
        first.window->accept();
    }
    // The next report, an A4 page, opens fitted or at the zoom chosen.
    Designer next(newBlankReport());
    QVERIFY(next.open(0));
    QCOMPARE(next.canvas()->zoom(), fitsNextTime ? next.canvas()->fitZoom() : chosen);
    // Without this check a chosen zoom equal to the A4 fit zoom would pass the comparison above in
    // both cases.
    if (!fitsNextTime)
        QVERIFY(chosen != next.canvas()->fitZoom());
}

// Creates the application object and runs the private slots in declaration order; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDesignerWindow)
#include "tst_designer_window.moc"
