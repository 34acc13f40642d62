/*
 * Checks how the designer presents object and page properties. propertyRows builds rows for a set
 * of target names from a ReportDefinition, and propertyValueText turns one row into display text.
 * PropertyPanel shows the rows for a DesignDocument's selection in a tree. Data-driven tests
 * compare value texts and group headings against a sample built with the designer's own commands;
 * another parses a script and expects each row to name the procedure that assigns its property.
 */
#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/designer/property_panel.h"
#include "report/model/blank_report.h"
#include "report/model/lookup.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace report;
using namespace report::designer;

class TestDesignPropertyPanel : public QObject {
    Q_OBJECT

private slots:
    void valueTexts_data();
    void valueTexts();
    void groupsInTheUsersOrderWithWords_data();
    void groupsInTheUsersOrderWithWords();
    void scriptSetPropertiesAreMarked_data();
    void scriptSetPropertiesAreMarked();
    void panelShowsWordsAndEngineNames();
    void lengthsUseTheUsersDecimalSeparator();
};

namespace {

// An A4 page with a bold 32 px text at 12.5 mm, a default text, a barcode and a custom-sized
// second page.
ReportDefinition sample() {
    // Each setSelectionProperty acts on the object just inserted, since insertion selects it.
    // Return values are not checked, so a failed step shows up only in the expected texts.
    DesignDocument document(newBlankReport());
    // Memo1 goes 12.5 mm to the right of the printable area's corner, and its Left row is expected
    // to read 12.50 mm.
    const QPointF area = printableRect(document.currentPage()).topLeft();
    insertObject(document, newTextObject(), area + QPointF(mmToPx(12.5), 0));
    setSelectionProperty(document, QStringLiteral("Font.Height"), 32);
    setSelectionProperty(document, QStringLiteral("Font.Style"), QStringLiteral("fsBold"));
    setSelectionProperty(document, QStringLiteral("HAlign"), QStringLiteral("haRight"));
    setSelectionProperty(document, QStringLiteral("Font.Color"), QStringLiteral("clBlack"));
    setSelectionProperty(document, QStringLiteral("DisplayFormat.Kind"),
                         QStringLiteral("fkNumeric"));
    setSelectionProperty(document, QStringLiteral("DisplayFormat.FormatStr"),
                         QStringLiteral("%2.2n"));
    insertObject(document, newTextObject(), area + QPointF(0, 40));
    setSelectionProperty(document, QStringLiteral("DisplayFormat.Kind"),
                         QStringLiteral("fkNumeric"));
    setSelectionProperty(document, QStringLiteral("DisplayFormat.FormatStr"),
                         QStringLiteral("%2.2m"));
    insertObject(document, newBarcodeObject(BarcodeKind::Ean13), area + QPointF(0, 80));
    // The settings that follow go to the newly added page, which the rows then read as Page2 with
    // custom paper.
    addReportPage(document);
    PageSettings label = pageSettingsOf(document.currentPage());
    label.paperSize = kCustomPaperSize;
    label.paperWidth = 89.9;
    label.paperHeight = 30;
    applyPageSettings(document, label);
    return document.definition();
}

} // namespace

void TestDesignPropertyPanel::valueTexts_data() {
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    const QStringList memo{"Memo1"};
    // Object lengths show two decimals and the unit mm.
    QTest::newRow("object length in mm") << memo << "Left"
                                         << "12.50 mm";
    // 32 px is 24 pt: 32 * 72 / 96 = 24.
    QTest::newRow("font in whole points, bold") << memo << "Font"
                                                << "Arial, 24 pt, kalın";
    // 13 * 72 / 96 = 9.75, shown in whole points as 10.
    QTest::newRow("default font: 13 px is 10 pt") << QStringList{"Memo2"} << "Font"
                                                  << "Arial, 10 pt";
    // Targets with differing values give an empty text; targets with an equal value, like the
    // shared Width below, show it.
    QTest::newRow("differing values show nothing") << QStringList{"Memo1", "Memo2"} << "Left"
                                                   << "";
    QTest::newRow("shared value shows") << QStringList{"Memo1", "Memo2"} << "Width"
                                        << "25.00 mm";
    QTest::newRow("barcode kind by its name") << QStringList{"BarCode1"} << "BarType"
                                              << "EAN13";
    QTest::newRow("paper width in mm") << QStringList{"Page1"} << "PaperWidth"
                                       << "210 mm";
    QTest::newRow("margin in mm") << QStringList{"Page1"} << "LeftMargin"
                                  << "10 mm";
    // The paper code is followed by its name in brackets; the custom size on Page2 reads as 256.
    QTest::newRow("paper code named") << QStringList{"Page1"} << "PaperSize"
                                      << "9 (A4)";
    QTest::newRow("custom paper") << QStringList{"Page2"} << "PaperSize"
                                  << "256 (özel)";
    QTest::newRow("custom width") << QStringList{"Page2"} << "PaperWidth"
                                  << "89.9 mm";
    QTest::newRow("alignment in words") << memo << "HAlign"
                                        << "Sağa";
    QTest::newRow("default alignment") << QStringList{"Memo2"} << "HAlign"
                                       << "Sola";
    QTest::newRow("vertical alignment") << memo << "VAlign"
                                        << "Üste";
    QTest::newRow("stretch in words") << memo << "StretchMode"
                                      << "Uzamaz";
    QTest::newRow("style in words") << memo << "Font.Style"
                                    << "Kalın";
    QTest::newRow("no style") << QStringList{"Memo2"} << "Font.Style"
                              << "Yok";
    QTest::newRow("colour by name") << memo << "Font.Color"
                                    << "Siyah";
    // Memo2 never had its colour set, so it shows the system text colour; Memo1 was set to
    // clBlack.
    QTest::newRow("system colour by name") << QStringList{"Memo2"} << "Font.Color"
                                           << "Yazı rengi (sistemin)";
    QTest::newRow("no fill") << memo << "Fill.BackColor"
                             << "Yok (saydam)";
    QTest::newRow("number format") << memo << "DisplayFormat"
                                   << "Sayı, %2.2n";
    QTest::newRow("money format") << QStringList{"Memo2"} << "DisplayFormat"
                                  << "Para, %2.2m";
    QTest::newRow("format kind in words") << memo << "DisplayFormat.Kind"
                                          << "Sayı";
    QTest::newRow("orientation in words") << QStringList{"Page1"} << "Orientation"
                                          << "Dikey";
}

void TestDesignPropertyPanel::groupsInTheUsersOrderWithWords_data() {
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("text") << QStringList{"Memo1"}
                          << QStringList{"Konum ve boyut", "Metin", "Yazı tipi", "Hizalama",
                                         "Veri",           "Biçim", "Görünüm",   "Davranış"};
    QTest::newRow("barcode") << QStringList{"BarCode1"}
                             << QStringList{"Konum ve boyut", "Metin",   "Yazı tipi", "Veri",
                                            "Biçim",          "Görünüm", "Davranış"};
    QTest::newRow("page") << QStringList{"Page1"}
                          << QStringList{"Konum ve boyut", "Yazı tipi", "Veri", "Görünüm",
                                         "Davranış"};
}

// Headings in the order a person looks for things; every property under one of them with a
// caption of its own words, never its engine name.
void TestDesignPropertyPanel::groupsInTheUsersOrderWithWords() {
    QFETCH(QStringList, targets);
    QFETCH(QStringList, groups);
    // The sample is built once, on the first data row, and shared by all rows.
    static const ReportDefinition definition = sample();
    QStringList headings;
    bool headed = false;
    for (const PropertyRow& row : propertyRows(definition, targets)) {
        // Three editor kinds count as headings: plain groups, the font group and the
        // display-format group.
        const bool heading = row.editor == PropertyRow::Editor::Group ||
                             row.editor == PropertyRow::Editor::FontGroup ||
                             row.editor == PropertyRow::Editor::DisplayFormatGroup;
        if (heading) {
            headings << row.caption;
            headed = true;
            continue;
        }
        // Every property row must come after some heading.
        QVERIFY2(headed, qPrintable(row.property));
        // A caption must differ from the engine name and contain no dot, so names like Font.Height
        // never appear raw.
        QVERIFY2(row.caption != row.property && !row.caption.contains(u'.'),
                 qPrintable(row.property + QStringLiteral(" has no words")));
    }
    QCOMPARE(headings, groups);
}

void TestDesignPropertyPanel::scriptSetPropertiesAreMarked_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("procedure");
    // The script assigns Font.Size, which is expected to mark the Font.Height row with the
    // enclosing procedure.
    QTest::newRow("font size in points marks the height") << "Memo1"
                                                          << "Font.Height"
                                                          << "Memo1OnBeforePrint";
    QTest::newRow("a property the script leaves alone") << "Memo1"
                                                        << "Width"
                                                        << "";
    // The Memo2.Visible assignment follows a // comment, so it must not count.
    QTest::newRow("commented out") << "Memo2"
                                   << "Visible"
                                   << "";
    // The Memo2.Height assignment sits inside a quoted string, so it must not count.
    QTest::newRow("in a string") << "Memo2"
                                 << "Height"
                                 << "";
    // Assignments in the closing main block are reported as begin … end. rather than a procedure
    // name.
    QTest::newRow("main block") << "Memo2"
                                << "Width"
                                << "begin … end.";
    // The script writes barcode1.bartype in lower case, which must still match BarCode1 and
    // BarType.
    QTest::newRow("second procedure, any letter case") << "BarCode1"
                                                       << "BarType"
                                                       << "BarkodSec";
}

void TestDesignPropertyPanel::scriptSetPropertiesAreMarked() {
    QFETCH(QString, target);
    QFETCH(QString, property);
    QFETCH(QString, procedure);
    ReportDefinition definition = sample();
    definition.scriptText = QStringLiteral("procedure Memo1OnBeforePrint(Sender: TObject);\n"
                                           "begin\n"
                                           "  Memo1.Font.Size := 20; // Memo2.Visible := False;\n"
                                           "  ShowMessage('Memo2.Height := 3');\n"
                                           "end;\n"
                                           "procedure BarkodSec(Sender: TObject);\n"
                                           "begin\n"
                                           "  barcode1.bartype := bcCodeEAN8;\n"
                                           "end;\n"
                                           "begin\n"
                                           "  Memo2.Width := 10;\n"
                                           "end.\n");
    const auto rows = propertyRows(definition, {target});
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PropertyRow& r) { return r.property == property; });
    // The property must be among the target's rows before its mark is read.
    QVERIFY(row != rows.end());
    QCOMPARE(row->setByScript, procedure);
}

// The panel itself: captions in words with the engine name as tooltip, the style as words on
// its editor, and the note naming what the script changes.
void TestDesignPropertyPanel::panelShowsWordsAndEngineNames() {
    ReportDefinition definition = sample();
    definition.scriptText = QStringLiteral(
        "procedure Memo1OnBeforePrint(Sender: TObject);\nbegin\n  Memo1.Font.Height := 20;\n"
        "end;\nbegin\nend.\n");
    DesignDocument document(definition);
    document.setSelection({QStringLiteral("Memo1")});
    // The panel has no parent; show and processEvents let the tree lay itself out before widths
    // are measured.
    PropertyPanel panel(document, nullptr);
    panel.resize(300, 800);
    panel.show();
    QCoreApplication::processEvents();
    QTreeWidgetItem* style = nullptr;
    QTreeWidgetItem* height = nullptr;
    for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it) {
        // Each tree item stores its row index under Qt::UserRole in column 0, which maps it back
        // to panel.rows().
        const PropertyRow& row = panel.rows()[size_t((*it)->data(0, Qt::UserRole).toInt())];
        if (row.property == u"Font.Style")
            style = *it;
        if (row.property == u"Font.Height")
            height = *it;
    }
    QVERIFY(style && height);
    QCOMPARE(style->text(0), QStringLiteral("Stil"));
    QCOMPARE(style->toolTip(0), QStringLiteral("Font.Style"));
    QVERIFY(height->toolTip(0).contains(QStringLiteral("Memo1OnBeforePrint")));
    QVERIFY(!panel.scriptNote()->isHidden());
    QVERIFY(panel.scriptNote()->text().contains(QStringLiteral("Memo1OnBeforePrint")));
    // Captions are never cut: the first column is as wide as its longest caption.
    QTreeWidget* tree = panel.tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Items that span both columns are skipped, since column 0's width does not bound their
        // text.
        if ((*it)->isFirstColumnSpanned())
            continue;
        // Child items take two indentations and top-level items one. With an indentation of 20,
        // for example, a child needs 40 px plus its icon and its text width.
        const int depth = (*it)->parent() ? 2 : 1;
        const int icon = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
        const int needed = depth * tree->indentation() + icon +
                           QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0));
        QVERIFY2(tree->columnWidth(0) >= needed, qPrintable((*it)->text(0)));
    }

    // Editing Style's value column opens a tool button whose menu offers the four styles.
    panel.tree()->editItem(style, 1);
    auto* editor = panel.tree()->viewport()->findChild<QToolButton*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Kalın"));
    QStringList offered;
    for (QAction* a : editor->menu()->actions())
        offered << a->text();
    QCOMPARE(offered, QStringList({"Kalın", "Eğik", "Altı çizili", "Üstü çizili"}));
    // Checking the second action adds italic while bold stays, so each menu action toggles one
    // style.
    editor->menu()->actions().at(1)->setChecked(true); // Eğik
    QCoreApplication::processEvents();
    const auto* memo = std::get_if<MemoObject>(findObject(document.definition(), u"Memo1"));
    QVERIFY(memo && memo->font.bold && memo->font.italic);
}

void TestDesignPropertyPanel::valueTexts() {
    QFETCH(QStringList, targets);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    // Built once for all rows, as in groupsInTheUsersOrderWithWords.
    static const ReportDefinition definition = sample();
    const auto rows = propertyRows(definition, targets);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PropertyRow& r) { return r.property == property; });
    QVERIFY2(row != rows.end(), qPrintable(property));
    QCOMPARE(propertyValueText(*row), expected);
}

// Under Turkish settings the panel writes "12,50 mm", as the status bar and the dialogs do.
void TestDesignPropertyPanel::lengthsUseTheUsersDecimalSeparator() {
    const QLocale before;
    // The sample is built and read under the Turkish locale. The default is restored before the
    // comparisons, because a failing QCOMPARE returns at once and would leave Turkish set for
    // later tests.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const ReportDefinition definition = sample();
    auto text = [&](const QString& target, const QString& property) {
        for (const PropertyRow& row : propertyRows(definition, {target}))
            if (row.property == property)
                return propertyValueText(row);
        return QString();
    };
    const QString left = text(QStringLiteral("Memo1"), QStringLiteral("Left"));
    const QString width = text(QStringLiteral("Page2"), QStringLiteral("PaperWidth"));
    QLocale::setDefault(before);
    // Object lengths keep two decimals, while the paper width shows the single decimal it was
    // given.
    QCOMPARE(left, QStringLiteral("12,50 mm"));
    QCOMPARE(width, QStringLiteral("89,9 mm"));
}

QTEST_MAIN(TestDesignPropertyPanel)
#include "tst_design_property_panel.moc"
