#include "designer_test_support.h"

#include "report/barcode/barcode_encoder.h"

#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/event_procedures.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/model/blank_report.h"
#include "report/model/properties.h"
#include "report/script/script.h"

#include <QtTest>

using namespace report;
using namespace report::designer;

Q_DECLARE_METATYPE(report::designer::Alignment)

class TestDesignCommands : public QObject {
    Q_OBJECT

private slots:
    void insertPutsObjectAtPointInItsContainer();
    void insertNamesUniquely();
    void moveCarriesObjectIntoAnotherBand();
    void arrowKeysMoveByGridOrPixel_data();
    void arrowKeysMoveByGridOrPixel();
    void resizeFromPageRectangle();
    void propertyEditOnSeveralObjects();
    void propertyEditRefusesBadValues_data();
    void propertyEditRefusesBadValues();
    void renameKeepsSelection();
    void fieldTextIsBoundAndListsDataSetOnce();
    void copyPasteGivesFreshNamesBesideOriginals();
    void pasteIgnoresForeignBytes();
    void align_data();
    void align();
    void distributeEvensGaps();
    void zOrder();
    void deleteBandTakesItsObjects();
    void pageSettingsValidate();
    void eventHandlerCreatesCompilingProcedure();
    void eventProcedureInsertion_data();
    void eventProcedureInsertion();
    void barcodeKindsHaveValidSamples();
};

namespace {

struct Fixture {
    DesignDocument document{newBlankReport()};
    QPointF area() const { return printableRect(document.currentPage()).topLeft(); }
    const ObjectBase& base(const QString& name) const { return objectBase(*findObjectIn(name)); }
    const ReportObject* findObjectIn(const QString& name) const {
        const auto l = locateObject(document.definition(), name);
        return l ? &objectAt(document.definition(), *l) : nullptr;
    }
};

} // namespace

void TestDesignCommands::insertPutsObjectAtPointInItsContainer() {
    Fixture f;
    const QString memo = insertObject(f.document, newTextObject(), f.area() + QPointF(10, 20));
    QCOMPARE(memo, QStringLiteral("Memo1"));
    QCOMPARE(f.document.selection(), QStringList({"Memo1"}));
    QCOMPARE(f.base(memo).left, 10.0);
    QCOMPARE(f.base(memo).top, 20.0);
    const MemoObject& m = std::get<MemoObject>(*f.findObjectIn(memo));
    QCOMPARE(m.font.name, QStringLiteral("Arial"));
    QCOMPARE(m.font.height, 13);
    QCOMPARE(m.font.color, Color::windowText());
    QVERIFY(!m.font.bold);

    const QString band =
        insertBand(f.document, BandKind::MasterData, QStringLiteral("barkodUserDataSet"),
                   QStringLiteral("DataEtiket"));
    QCOMPARE(band, QStringLiteral("MasterData1"));
    const QRectF bandArea = bandRect(f.document.currentPage(), 0);
    const QString inBand =
        insertObject(f.document, newLineObject(), bandArea.topLeft() + QPointF(5, 6));
    const auto location = locateObject(f.document.definition(), inBand);
    QVERIFY(location);
    QCOMPARE(location->band, 0);
    QCOMPARE(f.base(inBand).left, 5.0);
    QCOMPARE(f.base(inBand).top, 6.0);
    QCOMPARE(f.document.currentPage().bands[0].dataSetName, QStringLiteral("DataEtiket"));
}

void TestDesignCommands::insertNamesUniquely() {
    Fixture f;
    insertObject(f.document, newTextObject(), f.area());
    insertBand(f.document, BandKind::PageHeader);
    MemoObject named = newTextObject();
    named.name = QStringLiteral("memo1"); // names are compared without letter case
    QCOMPARE(insertObject(f.document, named, f.area()), QStringLiteral("memo2"));
    QCOMPARE(insertObject(f.document, newTextObject(), f.area()), QStringLiteral("Memo3"));
    MemoObject bandName = newTextObject();
    bandName.name = QStringLiteral("PageHeader1");
    QCOMPARE(insertObject(f.document, bandName, f.area()), QStringLiteral("PageHeader2"));
}

void TestDesignCommands::moveCarriesObjectIntoAnotherBand() {
    Fixture f;
    insertBand(f.document, BandKind::PageHeader);
    insertBand(f.document, BandKind::MasterData);
    const ReportPage& page = f.document.currentPage();
    const QRectF header = bandRect(page, 0);
    const QRectF data = bandRect(page, 1);
    insertObject(f.document, newTextObject(), header.topLeft() + QPointF(4, 2));
    const QRectF before =
        objectRectOnPage(f.document.currentPage(), 0, f.document.currentPage().bands[0].objects[0]);
    const QPointF delta(3, data.top() - header.top());
    QVERIFY(moveSelection(f.document, delta));
    const auto l = locateObject(f.document.definition(), QStringLiteral("Memo1"));
    QCOMPARE(l->band, 1);
    const QRectF after =
        objectRectOnPage(f.document.currentPage(), 1, objectAt(f.document.definition(), *l));
    QCOMPARE(after, before.translated(delta));
    QCOMPARE(f.base("Memo1").top, 2.0);
    QVERIFY(f.document.undo());
    QCOMPARE(locateObject(f.document.definition(), QStringLiteral("Memo1"))->band, 0);
}

void TestDesignCommands::arrowKeysMoveByGridOrPixel_data() {
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QPointF>("expected");
    const double g = mmToPx(1);
    QTest::newRow("right to next line") << QPointF(5, 5) << 1 << 0 << false << QPointF(2 * g, 5);
    QTest::newRow("left to previous line") << QPointF(5, 5) << -1 << 0 << false << QPointF(g, 5);
    QTest::newRow("down from a line") << QPointF(5, 2 * g) << 0 << 1 << false << QPointF(5, 3 * g);
    QTest::newRow("shift: one pixel") << QPointF(5, 5) << 1 << 0 << true << QPointF(6, 5);
    QTest::newRow("shift: up one pixel") << QPointF(5, 5) << 0 << -1 << true << QPointF(5, 4);
}

void TestDesignCommands::arrowKeysMoveByGridOrPixel() {
    QFETCH(QPointF, start);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, fine);
    QFETCH(QPointF, expected);
    Fixture f;
    insertObject(f.document, newTextObject(), f.area() + start);
    insertObject(f.document, newTextObject(), f.area() + start + QPointF(30, 30));
    f.document.setSelection({QStringLiteral("Memo1"), QStringLiteral("Memo2")});
    QVERIFY(nudgeSelection(f.document, dx, dy, fine, mmToPx(1)));
    QCOMPARE(QPointF(f.base("Memo1").left, f.base("Memo1").top), expected);
    // The others move by the same amount.
    QCOMPARE(QPointF(f.base("Memo2").left, f.base("Memo2").top), expected + QPointF(30, 30));
}

void TestDesignCommands::resizeFromPageRectangle() {
    Fixture f;
    insertObject(f.document, newShapeObject(ShapeKind::Ellipse), f.area() + QPointF(10, 10));
    QVERIFY(resizeObject(f.document, QStringLiteral("Shape1"),
                         QRectF(f.area() + QPointF(12, 14), QSizeF(50, 30))));
    const ObjectBase& s = f.base("Shape1");
    QCOMPARE(QRectF(s.left, s.top, s.width, s.height), QRectF(12, 14, 50, 30));
    QVERIFY(nudgeSelectionSize(f.document, 1, 0, true, mmToPx(1)));
    QCOMPARE(f.base("Shape1").width, 51.0);
}

void TestDesignCommands::propertyEditOnSeveralObjects() {
    Fixture f;
    insertObject(f.document, newTextObject(), f.area());
    insertObject(f.document, newBarcodeObject(BarcodeKind::Ean13), f.area() + QPointF(0, 40));
    insertObject(f.document, newLineObject(), f.area() + QPointF(0, 100));
    f.document.setSelection({"Memo1", "BarCode1", "Line1"});
    QString error;
    // Lines have no font: the others take it.
    QVERIFY2(setSelectionProperty(f.document, QStringLiteral("Font.Height"), 20, &error),
             qPrintable(error));
    QCOMPARE(std::get<MemoObject>(*f.findObjectIn("Memo1")).font.height, 20);
    QCOMPARE(std::get<BarcodeObject>(*f.findObjectIn("BarCode1")).font.height, 20);
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("Left"), 15));
    QCOMPARE(f.base("Line1").left, 15.0);
    QCOMPARE(f.base("Memo1").left, 15.0);
    // One step undoes the edit on all of them.
    QVERIFY(f.document.undo());
    QCOMPARE(f.base("Line1").left, 0.0);
    QCOMPARE(f.base("Memo1").left, 0.0);
    // Names of enumeration values and display formats.
    f.document.setSelection({"Memo1"});
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("HAlign"), QStringLiteral("haRight")));
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("DisplayFormat.Kind"),
                                 QStringLiteral("fkNumeric")));
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("DisplayFormat.FormatStr"),
                                 QStringLiteral("%2.2n")));
    const MemoObject& memo = std::get<MemoObject>(*f.findObjectIn("Memo1"));
    QCOMPARE(memo.hAlign, HAlign::Right);
    QCOMPARE(memo.displayFormat.kind, DisplayFormatKind::Numeric);
    QCOMPARE(memo.displayFormat.formatStr, QStringLiteral("%2.2n"));
    // Nothing selected: the page.
    f.document.setSelection({});
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("LeftMargin"), 5));
    QCOMPARE(f.document.currentPage().leftMargin, 5.0);
}

void TestDesignCommands::propertyEditRefusesBadValues_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("unknown enum name") << "HAlign" << QVariant(QStringLiteral("haSideways"));
    QTest::newRow("not a number") << "Font.Height" << QVariant(QStringLiteral("big"));
    QTest::newRow("out of range") << "Font.Height" << QVariant(0);
    QTest::newRow("no such property") << "Diagonal" << QVariant(true);
    QTest::newRow("invalid name") << "Name" << QVariant(QStringLiteral("1abc"));
    QTest::newRow("name with blank") << "Name" << QVariant(QStringLiteral("Fiyat Yazısı"));
    QTest::newRow("name taken") << "Name" << QVariant(QStringLiteral("memo2"));
    QTest::newRow("name of the page") << "Name" << QVariant(QStringLiteral("Page1"));
}

void TestDesignCommands::propertyEditRefusesBadValues() {
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    Fixture f;
    insertObject(f.document, newTextObject(), f.area());
    insertObject(f.document, newTextObject(), f.area() + QPointF(0, 30));
    f.document.setSelection({"Memo1"});
    const ReportDefinition before = f.document.definition();
    const QString undoBefore = f.document.undoLabel();
    QString error;
    QVERIFY(!setSelectionProperty(f.document, property, value, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(f.document.definition(), before);
    QCOMPARE(f.document.undoLabel(), undoBefore);
}

void TestDesignCommands::renameKeepsSelection() {
    Fixture f;
    insertObject(f.document, newTextObject(), f.area());
    QVERIFY(setSelectionProperty(f.document, QStringLiteral("Name"), QStringLiteral("Fiyat")));
    QCOMPARE(f.document.selection(), QStringList({"Fiyat"}));
    QVERIFY(f.findObjectIn("Fiyat"));
    QVERIFY(f.document.undo());
    QCOMPARE(f.document.selection(), QStringList({"Memo1"}));
}

void TestDesignCommands::fieldTextIsBoundAndListsDataSetOnce() {
    Fixture f;
    const QString name =
        insertFieldText(f.document, QStringLiteral("barkodUserDataSet"),
                        QStringLiteral("DataEtiket"), QStringLiteral("fiyat"), f.area());
    insertFieldText(f.document, QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                    QStringLiteral("urun_adi"), f.area() + QPointF(0, 30));
    const MemoObject& memo = std::get<MemoObject>(*f.findObjectIn(name));
    QCOMPARE(memo.text, QStringLiteral("[DataEtiket.\"fiyat\"]"));
    QCOMPARE(memo.binding.dataSet, QStringLiteral("barkodUserDataSet"));
    QCOMPARE(memo.binding.dataSetName, QStringLiteral("DataEtiket"));
    QCOMPARE(memo.binding.dataField, QStringLiteral("fiyat"));
    QCOMPARE(int(f.document.definition().dataSets.size()), 1);
    QCOMPARE(f.document.definition().dataSets[0].dataSetName, QStringLiteral("DataEtiket"));
    QCOMPARE(f.document.definition().dataSets[0].dataSet, QStringLiteral("barkodUserDataSet"));
}

void TestDesignCommands::copyPasteGivesFreshNamesBesideOriginals() {
    Fixture f;
    insertBand(f.document, BandKind::MasterData);
    const QRectF band = bandRect(f.document.currentPage(), 0);
    insertObject(f.document, newTextObject(), band.topLeft() + QPointF(10, 5));
    QVERIFY(
        setSelectionProperty(f.document, QStringLiteral("Text"), QStringLiteral("Kdv Dahildir")));
    const QByteArray bytes = copySelection(f.document);
    QVERIFY(!bytes.isEmpty());
    const QStringList first = pasteObjects(f.document, bytes, QPointF(8, 8));
    QCOMPARE(first, QStringList({"Memo2"}));
    QCOMPARE(f.document.selection(), first);
    const auto l = locateObject(f.document.definition(), QStringLiteral("Memo2"));
    QCOMPARE(l->band, 0);
    QCOMPARE(f.base("Memo2").left, 18.0);
    QCOMPARE(f.base("Memo2").top, 13.0);
    QCOMPARE(std::get<MemoObject>(*f.findObjectIn("Memo2")).text, QStringLiteral("Kdv Dahildir"));
    // A second paste of the same bytes steps once more.
    pasteObjects(f.document, bytes, QPointF(8, 8));
    QCOMPARE(f.base("Memo3").left, 26.0);
    // Cut and paste puts it back where it was under its own name.
    f.document.setSelection({"Memo1"});
    const QByteArray cut = cutSelection(f.document);
    QVERIFY(!f.findObjectIn("Memo1"));
    QCOMPARE(pasteObjects(f.document, cut), QStringList({"Memo1"}));
    QCOMPARE(f.base("Memo1").left, 10.0);
    // Duplicate is one undo step.
    f.document.setSelection({"Memo1", "Memo2"});
    const ReportDefinition before = f.document.definition();
    QCOMPARE(duplicateSelection(f.document).size(), 2);
    QVERIFY(f.document.undo());
    QCOMPARE(f.document.definition(), before);
}

void TestDesignCommands::pasteIgnoresForeignBytes() {
    Fixture f;
    const ReportDefinition before = f.document.definition();
    QVERIFY(pasteObjects(f.document, QByteArray("not a template")).isEmpty());
    QVERIFY(pasteObjects(f.document, QByteArray()).isEmpty());
    QCOMPARE(f.document.definition(), before);
    QVERIFY(!f.document.canUndo());
}

void TestDesignCommands::align_data() {
    QTest::addColumn<Alignment>("alignment");
    QTest::addColumn<QPointF>("second"); // where Memo2's top-left ends up (area coordinates)
    // Memo1: 10,10 size 94.49 x 18.9; Memo2 starts at 50,60 with width 40, height 10.
    const double w = mmToPx(25), h = mmToPx(5);
    QTest::newRow("lefts") << Alignment::Lefts << QPointF(10, 60);
    QTest::newRow("rights") << Alignment::Rights << QPointF(10 + w - 40, 60);
    QTest::newRow("centres") << Alignment::HorizontalCentres << QPointF(10 + w / 2 - 20, 60);
    QTest::newRow("tops") << Alignment::Tops << QPointF(50, 10);
    QTest::newRow("bottoms") << Alignment::Bottoms << QPointF(50, 10 + h - 10);
    QTest::newRow("middles") << Alignment::VerticalCentres << QPointF(50, 10 + h / 2 - 5);
}

void TestDesignCommands::align() {
    QFETCH(Alignment, alignment);
    QFETCH(QPointF, second);
    Fixture f;
    insertObject(f.document, newTextObject(), f.area() + QPointF(10, 10));
    MemoObject small = newTextObject();
    small.width = 40;
    small.height = 10;
    insertObject(f.document, small, f.area() + QPointF(50, 60));
    f.document.setSelection({"Memo1", "Memo2"});
    QVERIFY(alignSelection(f.document, alignment));
    QCOMPARE(QPointF(f.base("Memo2").left, f.base("Memo2").top), second);
    QCOMPARE(QPointF(f.base("Memo1").left, f.base("Memo1").top), QPointF(10, 10));
}

void TestDesignCommands::distributeEvensGaps() {
    Fixture f;
    for (double x : {0.0, 30.0, 200.0}) {
        MemoObject m = newTextObject();
        m.width = 20;
        insertObject(f.document, m, f.area() + QPointF(x, 0));
    }
    f.document.setSelection({"Memo3", "Memo1", "Memo2"});
    QVERIFY(distributeSelection(f.document, Qt::Horizontal));
    QCOMPARE(f.base("Memo1").left, 0.0);
    QCOMPARE(f.base("Memo2").left, 100.0);
    QCOMPARE(f.base("Memo3").left, 200.0);
    f.document.setSelection({"Memo1", "Memo2"});
    QVERIFY(!distributeSelection(f.document, Qt::Horizontal));
}

void TestDesignCommands::zOrder() {
    Fixture f;
    for (int i = 0; i < 3; ++i)
        insertObject(f.document, newTextObject(), f.area());
    auto order = [&] {
        QStringList names;
        for (const auto& o : f.document.currentPage().objects)
            names << objectBase(o).name;
        return names;
    };
    f.document.setSelection({"Memo1"});
    QVERIFY(bringSelectionToFront(f.document));
    QCOMPARE(order(), QStringList({"Memo2", "Memo3", "Memo1"}));
    f.document.setSelection({"Memo3", "Memo1"});
    QVERIFY(sendSelectionToBack(f.document));
    QCOMPARE(order(), QStringList({"Memo3", "Memo1", "Memo2"}));
}

void TestDesignCommands::deleteBandTakesItsObjects() {
    Fixture f;
    insertBand(f.document, BandKind::ReportTitle);
    insertBand(f.document, BandKind::MasterData);
    insertObject(f.document, newTextObject(), bandRect(f.document.currentPage(), 1).topLeft());
    f.document.setSelection({"ReportTitle1"});
    QVERIFY(deleteSelection(f.document));
    QCOMPARE(int(f.document.currentPage().bands.size()), 1);
    QCOMPARE(f.document.currentPage().bands[0].top, 20.0); // restacked
    f.document.setSelection({"MasterData1"});
    QVERIFY(deleteSelection(f.document));
    QVERIFY(!f.findObjectIn("Memo1"));
}

void TestDesignCommands::pageSettingsValidate() {
    Fixture f;
    PageSettings s = pageSettingsOf(f.document.currentPage());
    s.paperSize = kCustomPaperSize;
    s.paperWidth = 89.9;
    s.paperHeight = 30;
    s.leftMargin = s.rightMargin = s.topMargin = s.bottomMargin = 0;
    QString error;
    QVERIFY2(applyPageSettings(f.document, s, &error), qPrintable(error));
    const ReportPage& page = f.document.currentPage();
    QCOMPARE(page.paperWidth, 89.9);
    QCOMPARE(page.paperHeight, 30.0);
    QCOMPARE(page.paperSize, kCustomPaperSize);
    const ReportDefinition before = f.document.definition();
    s.leftMargin = 50;
    s.rightMargin = 40;
    QVERIFY(!applyPageSettings(f.document, s, &error));
    QVERIFY(!error.isEmpty());
    s = pageSettingsOf(page);
    s.paperHeight = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!applyPageSettings(f.document, s, &error));
    QCOMPARE(f.document.definition(), before);
    // A standard size with landscape turns it.
    s = pageSettingsOf(page);
    s.paperSize = kA4PaperSize;
    s.orientation = Orientation::Landscape;
    QVERIFY(applyPageSettings(f.document, s, &error));
    QCOMPARE(f.document.currentPage().paperWidth, 297.0);
    QCOMPARE(f.document.currentPage().paperHeight, 210.0);
}

void TestDesignCommands::eventHandlerCreatesCompilingProcedure() {
    Fixture f;
    insertObject(f.document, newTextObject(), f.area());
    const auto result =
        createEventHandler(f.document, QStringLiteral("Memo1"), QStringLiteral("OnBeforePrint"));
    QVERIFY(result);
    QCOMPARE(result->procedure, QStringLiteral("Memo1OnBeforePrint"));
    QCOMPARE(f.base("Memo1").onBeforePrint, QStringLiteral("Memo1OnBeforePrint"));
    const QString script = f.document.definition().scriptText;
    QVERIFY(script.contains(QStringLiteral("procedure Memo1OnBeforePrint(Sender: TObject);")));
    Script compiled;
    const ScriptErrors errors = compiled.compile(script);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors[0].text()));
    QVERIFY(compiled.hasProcedure(QStringLiteral("Memo1OnBeforePrint")));
    // The page's event joins the same script; the cursor lands in the new body.
    const auto page =
        createEventHandler(f.document, QStringLiteral("Page1"), QStringLiteral("OnAfterPrint"));
    QVERIFY(page);
    const QString both = f.document.definition().scriptText;
    QVERIFY(both.mid(page->cursor - 8, 8).contains(QStringLiteral("begin")));
    QVERIFY(compiled.compile(both).isEmpty());
    QVERIFY(compiled.hasProcedure(QStringLiteral("Page1OnAfterPrint")));
    QCOMPARE(f.document.currentPage().onAfterPrint, QStringLiteral("Page1OnAfterPrint"));
    // One undo step takes back both the script and the event name.
    QVERIFY(f.document.undo());
    QCOMPARE(f.document.definition().scriptText, script);
    QVERIFY(f.document.currentPage().onAfterPrint.isEmpty());
}

void TestDesignCommands::eventProcedureInsertion_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("added");
    const QString shelf = QStringLiteral(
        "var s, p, e: String;\n  i: Integer;\n\n"
        "procedure BarCode1OnBeforePrint(Sender: TObject);\nbegin\n"
        "  if i = 13 then begin s := ''; end else\n  case i of 8: s := 'x'; end;\nend;\n\n"
        "{ begin in a comment } // begin\n"
        "begin\n\nend.\n");
    QTest::newRow("before the main block") << shelf << "Memo1OnBeforePrint" << true;
    QTest::newRow("already there, other case") << shelf << "barcode1onbeforeprint" << false;
    QTest::newRow("empty script") << QString() << "Memo1OnBeforePrint" << true;
    QTest::newRow("main block only")
        << QStringLiteral("begin\nend.") << "Page1OnBeforePrint" << true;
}

void TestDesignCommands::eventProcedureInsertion() {
    QFETCH(QString, script);
    QFETCH(QString, name);
    QFETCH(bool, added);
    const ScriptInsertion result = addEventProcedure(script, name);
    QCOMPARE(result.script != script, added);
    QVERIFY(scriptDeclaresRoutine(result.script, name));
    Script compiled;
    const ScriptErrors errors = compiled.compile(result.script);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors[0].text()));
    QVERIFY(compiled.hasProcedure(name));
    QVERIFY(result.cursor >= 0 && result.cursor <= result.script.size());
    if (added)
        QVERIFY(result.script.left(result.cursor).endsWith(QStringLiteral("begin\n  ")));
}

void TestDesignCommands::barcodeKindsHaveValidSamples() {
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        const BarcodeObject barcode = newBarcodeObject(info.kind);
        const BarcodeSymbolPtr symbol = encodeBarcode(info.kind, barcode.text);
        QVERIFY2(symbol->isValid(), qPrintable(QString(info.name) + ": " + symbol->error));
        QVERIFY2(barcode.width > 0 && barcode.height > 0, qPrintable(QString(info.name)));
        QCOMPARE(barcode.barType, QString(info.name));
    }
}

QTEST_MAIN(TestDesignCommands)
#include "tst_design_commands.moc"
