// Faults of the designer found by trying it as a new user would, each pinned down.
#include "canvas_test_support.h"

#include "report/designer/design_commands.h"
#include "report/designer/font_choice.h"
#include "report/designer/object_factory.h"
#include "report/designer/script_page.h"
#include "report/model/enums.h"

#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using namespace report;
using namespace report::designer;

class TestDesignerFixes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void verticalRulerCountsFromPageTop_data();
    void verticalRulerCountsFromPageTop();
    void fontDialogKeepsWhatWasNotChanged();
    void scriptPageUndoFollowsEditor();
    void oneDecimalSeparatorThroughout();

private:
    QTemporaryDir m_settings;
};

void TestDesignerFixes::initTestCase() {
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestDesignerFixes::init() {
    QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine")).clear();
}

void TestDesignerFixes::cleanup() {
    QLocale::setDefault(QLocale::system());
}

void TestDesignerFixes::verticalRulerCountsFromPageTop_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

// The labelled ticks of the vertical ruler stand level with the page's 10 mm, 20 mm... (they
// stood a ruler's width, 22 px, too low).
void TestDesignerFixes::verticalRulerCountsFromPageTop() {
    QFETCH(double, zoom);
    test::CanvasDesigner d(test::marginlessLabel(90, 60));
    QVERIFY(d.open(zoom));
    QWidget* ruler = nullptr;
    for (QWidget* w : d.canvas()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != d.surface() && w->isVisible() && w->width() < 30 && w->height() > 100)
            ruler = w;
    QVERIFY(ruler);
    QCOMPARE(ruler->mapTo(d.canvas(), QPoint(0, 0)).y(), d.surface()->geometry().top());
    const QImage image = ruler->grab().toImage();
    // Only the labelled ticks (9 px long) reach this column.
    const int column = image.width() - 8;
    QList<int> tickRows;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(column, y);
        if (qGray(c.rgb()) < 140 && std::abs(c.red() - c.blue()) < 30)
            tickRows << y;
    }
    const double top = d.canvas()->pageToView(QPointF(0, 0)).y();
    for (int mm : {10, 20, 30}) {
        const double expected = top + mmToPx(mm) * zoom;
        const bool found = std::any_of(tickRows.begin(), tickRows.end(),
                                       [&](int row) { return std::abs(row - expected) <= 1; });
        QVERIFY2(found, qPrintable(QStringLiteral("no tick at %1 mm (row %2); ticks at %3")
                                       .arg(mm)
                                       .arg(expected)
                                       .arg([&] {
                                           QStringList rows;
                                           for (int r : tickRows)
                                               rows << QString::number(r);
                                           return rows.join(u',');
                                       }())));
    }
}

// Opened on Arial bold (not installed here), the dialog shows another family without bold;
// changing only the size there must keep Arial and bold. A family or style the user does pick
// is taken.
void TestDesignerFixes::fontDialogKeepsWhatWasNotChanged() {
    const StoredFont arialBold{QStringLiteral("Arial"), 16, FontBold};
    QFontDialog dialog(dialogFontFor(arialBold));
    const QFont shown = dialog.currentFont();
    if (QFontDatabase::families().contains(QStringLiteral("Arial")))
        QSKIP("Arial is installed here: the dialog shows it as it is");
    QVERIFY(shown.family() != QStringLiteral("Arial"));

    QFont biggerOnly = shown;
    biggerOnly.setPointSizeF(18);
    const StoredFont sized = applyFontChoice(arialBold, shown, biggerOnly);
    QCOMPARE(sized.name, QStringLiteral("Arial"));
    QCOMPARE(sized.style, int(FontBold));
    QCOMPARE(sized.height, 24);

    QFont italic = shown;
    italic.setItalic(!shown.italic());
    QCOMPARE(applyFontChoice(arialBold, shown, italic).style, FontBold | FontItalic);
    QFont notBold = shown;
    notBold.setBold(false);
    notBold.setFamily(QStringLiteral("DejaVu Serif"));
    QFont shownBold = shown;
    shownBold.setBold(true);
    const StoredFont other = applyFontChoice(arialBold, shownBold, notBold);
    QCOMPARE(other.name, QStringLiteral("DejaVu Serif"));
    QCOMPARE(other.style, 0);
    QCOMPARE(other.height, 16);
    QCOMPARE(applyFontChoice(arialBold, shown, shown), arialBold);
}

// On the script page undo and redo are enabled exactly when the script editor can undo or redo.
void TestDesignerFixes::scriptPageUndoFollowsEditor() {
    test::CanvasDesigner d;
    QVERIFY(d.open());
    d.window->showScript();
    QCoreApplication::processEvents();
    QAction* undo = d.action("undo");
    QAction* redo = d.action("redo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    CodeEditor* editor = d.window->scriptPage()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("begin end."));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    for (int i = 0; i < 100 && editor->document()->isUndoAvailable(); ++i)
        undo->trigger();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QVERIFY(undo->isEnabled());
}

// Under Turkish settings every number the designer writes uses the comma: the pointer's
// position, the selection's geometry, the page settings.
void TestDesignerFixes::oneDecimalSeparatorThroughout() {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    test::CanvasDesigner d;
    QVERIFY(d.open(2));
    const QPoint at = d.view(d.area(12.5, 7.5));
    QTest::mouseMove(d.surface(), at);
    QMouseEvent move(QEvent::MouseMove, at, d.surface()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(d.surface(), &move);
    QStringList texts;
    for (QLabel* l : d.window->findChildren<QLabel*>())
        texts << l->text();
    const QRegularExpression position(QStringLiteral("^x \\d+,\\d mm, y \\d+,\\d mm$"));
    QVERIFY2(!texts.filter(position).isEmpty(), qPrintable(texts.join(u'|')));
    QVERIFY2(!texts.filter(QStringLiteral("90 × 40 mm")).isEmpty(), qPrintable(texts.join(u'|')));
    const QString geometry = [&] {
        MemoObject m = newTextObject();
        m.width = mmToPx(25.5);
        insertObject(d.document, m, d.area(2.5, 1));
        for (QLabel* l : d.window->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("genişlik")))
                return l->text();
        return QString();
    }();
    QVERIFY2(geometry.contains(QStringLiteral("25,50")) && !geometry.contains(u'.'),
             qPrintable(geometry));

    QString spinText;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QDoubleSpinBox* box : dialog->findChildren<QDoubleSpinBox*>())
            spinText += box->text() + u'|';
        dialog->close();
    });
    d.action("pageSettings")->trigger();
    QVERIFY2(spinText.contains(QStringLiteral("90,00 mm")), qPrintable(spinText));
    QVERIFY2(!spinText.contains(u'.'), qPrintable(spinText));
}

QTEST_MAIN(TestDesignerFixes)
#include "tst_designer_fixes.moc"
