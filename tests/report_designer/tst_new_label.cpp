// New labels from the stock catalogue, and the notice for a design that ignores the copy count.
#include "report/designer/copy_count_notice.h"
#include "report/designer/design_units.h"
#include "report/designer/label_stock.h"
#include "report/designer/new_label.h"
#include "report/model/blank_report.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace report;
using namespace report::designer;

// Registers both types with Qt's meta-type system so they can serve as QTest data columns and be
// read back with QFETCH.
Q_DECLARE_METATYPE(report::designer::LabelStock)
Q_DECLARE_METATYPE(report::ReportDefinition)

namespace {

// The label binding passed to every call here that takes one: newLabelReport, startNewLabel,
// ignoresCopyCount and the notice. It names a dataset, the name its fields are referred to by, and
// three field names.
const LabelBinding kData{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                         QStringLiteral("urun_adi"), QStringLiteral("fiyat"),
                         QStringLiteral("barkod")};

// A sheet of columns × rows labels, each width × height. The margins and column gap stay at
// LabelStock's defaults unless a test sets them.
LabelStock sheet(int columns, int rows, double width, double height) {
    LabelStock s;
    s.kind = LabelStock::Kind::Sheet;
    s.columns = columns;
    s.rows = rows;
    s.width = width;
    s.height = height;
    return s;
}

// Kind is left at its default. The tests treat any stock for which isSheet is false as a roll.
LabelStock roll(double width, double height) {
    LabelStock s;
    s.width = width;
    s.height = height;
    return s;
}

// Width and height are compared with == on doubles, so a value like 89.9 must match the catalogue
// exactly. Columns and rows are compared only for sheet stock.
bool inCatalogue(const LabelStock& wanted) {
    for (const LabelStock& s : labelStockCatalogue())
        if (s.kind == wanted.kind && s.width == wanted.width && s.height == wanted.height &&
            (!s.isSheet() || (s.columns == wanted.columns && s.rows == wanted.rows)))
            return true;
    return false;
}

// A label put together on a blank report, as the shipped shelf labels were: fields on the page.
ReportDefinition fieldsOnAnUnboundPage() {
    // The dataset is registered but the page's dataSetName is left empty. The price memo therefore
    // refers to DataEtiket fields while nothing walks that dataset, which is the case
    // ignoresCopyCount reports.
    ReportDefinition d = newBlankReport();
    d.dataSets.push_back(DataSetEntry{kData.dataSet, kData.dataSetName, {}});
    MemoObject price;
    price.name = QStringLiteral("MemoFiyat");
    price.text = QStringLiteral("[DataEtiket.\"fiyat\"] ₺");
    d.pages.front().objects.push_back(price);
    return d;
}

} // namespace

class TestNewLabel : public QObject {
    Q_OBJECT

private slots:
    void catalogueHoldsTheCommonStock();
    void everyCatalogueEntryMakesALabel();
    void impossibleStockIsRefused_data();
    void impossibleStockIsRefused();
    void newLabelIsOneUndoStep();
    void copyCountIgnored_data();
    void copyCountIgnored();
    void noticeChangesNothingUntilItsFixIsClicked();
};

// Each listed size, roll or sheet, must appear in the catalogue. The caption of a missing one is
// given as the failure message.
void TestNewLabel::catalogueHoldsTheCommonStock() {
    for (const LabelStock& s :
         {roll(100, 150), roll(100, 50), roll(89.9, 30), roll(58, 40), roll(50, 30), roll(40, 30),
          roll(38, 25), sheet(3, 8, 70, 37), sheet(3, 7, 70, 42.3), sheet(2, 7, 99.1, 38.1),
          sheet(4, 10, 48.5, 25.4), sheet(5, 13, 38.1, 21.2), sheet(2, 4, 99.1, 67.7),
          sheet(3, 11, 64, 24.3), sheet(1, 1, 210, 297)})
        QVERIFY2(inCatalogue(s), qPrintable(labelStockCaption(s)));
}

// Each entry lays out: a roll page is the label, a sheet's printable area holds exactly its
// rows and columns, and the shelf layout's objects lie inside one label.
void TestNewLabel::everyCatalogueEntryMakesALabel() {
    // Every catalogue entry must pass labelStockProblem and build a ShelfLabel report holding
    // exactly one dataset.
    for (const LabelStock& stock : labelStockCatalogue()) {
        const QString caption = labelStockCaption(stock);
        QVERIFY2(labelStockProblem(stock).isEmpty(), qPrintable(caption));
        const ReportDefinition d = newLabelReport(stock, StartingLayout::ShelfLabel, kData);
        QCOMPARE(d.dataSets.size(), size_t(1));
        const ReportPage& page = d.pages.front();
        std::vector<ReportObject> objects;
        if (stock.isSheet()) {
            // Sheet stock is laid out on A4 (210 × 297). The page stays unbound, and its single
            // band walks the data with the stock's columns. max(1, …) treats a column count of 0
            // as one column, as for the 1 × 1 sheet.
            QCOMPARE(page.paperWidth, 210.0);
            QCOMPARE(page.paperHeight, 297.0);
            QVERIFY(page.dataSetName.isEmpty());
            QCOMPARE(page.bands.size(), size_t(1));
            const Band& band = page.bands.front();
            QCOMPARE(band.dataSetName, kData.dataSetName);
            QCOMPARE(std::max(1, band.columns), stock.columns);
            // The rows must fill the printable height in pixels. If rows is 8 and the band is h px
            // tall, then 8h must fit within the area (with 0.01 tolerance) and 9h must not.
            const double area = mmToPx(page.contentHeight());
            QVERIFY2(stock.rows * band.height <= area + 0.01, qPrintable(caption));
            QVERIFY2((stock.rows + 1) * band.height > area, qPrintable(caption));
            // Margins, labels and gaps must add up to the paper width. For example, 3 × 70 mm with
            // no gap leaves 0 mm for the two margins together.
            QVERIFY2(std::abs(page.leftMargin + page.rightMargin + stock.columns * stock.width +
                              (stock.columns - 1) * stock.columnGap - 210) < 1e-6,
                     qPrintable(caption));
            objects = band.objects;
        } else {
            // Roll stock makes the page the label itself: paper size equals label size, there are
            // no margins and no bands, and the page walks the dataset directly.
            QCOMPARE(page.paperWidth, stock.width);
            QCOMPARE(page.paperHeight, stock.height);
            for (double m : {page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin})
                QCOMPARE(m, 0.0);
            QCOMPARE(page.dataSetName, kData.dataSetName);
            QVERIFY(page.bands.empty());
            objects = page.objects;
        }
        // The shelf layout holds three objects, each lying within the label's rectangle in pixels
        // from the origin.
        QCOMPARE(objects.size(), size_t(3));
        const QRectF label(0, 0, mmToPx(stock.width), mmToPx(stock.height));
        for (const ReportObject& o : objects) {
            const ObjectBase& b = objectBase(o);
            QVERIFY2(label.contains(QRectF(b.left, b.top, b.width, b.height)),
                     qPrintable(caption + QStringLiteral(": ") + b.name));
        }
        // A label made this way never triggers the copy-count notice.
        QVERIFY(!ignoresCopyCount(d, kData));
    }
}

void TestNewLabel::impossibleStockIsRefused_data() {
    QTest::addColumn<LabelStock>("stock");
    QTest::addColumn<QString>("says");
    // Each row pairs a stock with a fragment its problem text must contain. The rows cover a 3 mm
    // width, a 1200 mm roll, 3 × 71 mm plus two 1 mm gaps = 215 mm on a 210 mm sheet, 9 × 37 = 333
    // mm on a 297 mm sheet, and a negative margin.
    QTest::newRow("too small") << roll(3, 30) << "en az";
    QTest::newRow("roll too long") << roll(50, 1200) << "en çok";
    LabelStock wide = sheet(3, 8, 71, 37);
    wide.columnGap = 1;
    QTest::newRow("columns wider than A4") << wide << "genişliğine";
    QTest::newRow("rows taller than A4") << sheet(3, 9, 70, 37) << "yüksekliğine";
    LabelStock negative = sheet(3, 8, 60, 30);
    negative.leftMargin = -1;
    QTest::newRow("negative margin") << negative << "eksi";
}

void TestNewLabel::impossibleStockIsRefused() {
    QFETCH(LabelStock, stock);
    QFETCH(QString, says);
    QVERIFY2(labelStockProblem(stock).contains(says), qPrintable(labelStockProblem(stock)));
    DesignDocument document(newBlankReport());
    QString error;
    // The refusal carries the same message as labelStockProblem and leaves the document
    // unmodified.
    QVERIFY(!startNewLabel(document, stock, StartingLayout::ShelfLabel, kData, &error));
    QCOMPARE(error, labelStockProblem(stock));
    QVERIFY(!document.isModified());
}

// The whole definition is replaced by newLabelReport's result as one undo step. Undo returns
// exactly to the earlier design, with nothing further to undo.
void TestNewLabel::newLabelIsOneUndoStep() {
    const ReportDefinition before = fieldsOnAnUnboundPage();
    DesignDocument document(before);
    QVERIFY(startNewLabel(document, roll(50, 30), StartingLayout::Empty, kData));
    QCOMPARE(document.definition(), newLabelReport(roll(50, 30), StartingLayout::Empty, kData));
    QVERIFY(document.definition().pages.front().objects.empty());
    QVERIFY(document.undo());
    QCOMPARE(document.definition(), before);
    QVERIFY(!document.canUndo());
}

void TestNewLabel::copyCountIgnored_data() {
    QTest::addColumn<ReportDefinition>("definition");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("blank report: no field") << newBlankReport() << false;
    QTest::newRow("fields on an unbound page") << fieldsOnAnUnboundPage() << true;

    // Binding the page itself to the label dataset makes every printed page walk it, so the copy
    // count is honoured.
    ReportDefinition boundPage = fieldsOnAnUnboundPage();
    boundPage.pages.front().dataSetName = kData.dataSetName;
    QTest::newRow("page walks the label data") << boundPage << false;

    // The memo sits on the page, not in the band. The design still counts as honouring copies
    // because the sheet's band walks the label data.
    ReportDefinition boundBand = newLabelReport(sheet(3, 8, 70, 37), StartingLayout::Empty, kData);
    boundBand.pages.front().objects = fieldsOnAnUnboundPage().pages.front().objects;
    QTest::newRow("a data band walks it") << boundBand << false;

    ReportDefinition otherBand = boundBand;
    // Pointing the band at another dataset makes the page's fields ignore the copy count again.
    otherBand.pages.front().bands.front().dataSet = QStringLiteral("BarkodDBDataset");
    otherBand.pages.front().bands.front().dataSetName = QStringLiteral("Barkod");
    QTest::newRow("the band walks another dataset") << otherBand << true;

    // A barcode bound to the label field on an unbound page counts the same way as a memo
    // referring to the field.
    ReportDefinition boundBarcode = newBlankReport();
    BarcodeObject barcode;
    barcode.binding = DataBinding{kData.dataSet, kData.dataSetName, QStringLiteral("barkod")};
    boundBarcode.pages.front().objects.push_back(barcode);
    QTest::newRow("a barcode bound by field") << boundBarcode << true;
}

void TestNewLabel::copyCountIgnored() {
    QFETCH(ReportDefinition, definition);
    QFETCH(bool, ignored);
    QCOMPARE(ignoresCopyCount(definition, kData), ignored);
    // With an empty binding, no design is ever reported.
    QVERIFY(!ignoresCopyCount(definition, LabelBinding{})); // a host without label data
}

// The notice shows its message on construction without touching the document. Only the fix button
// binds the page to kData's dataset and hides the notice. Undoing that step restores the design
// and shows the notice again.
void TestNewLabel::noticeChangesNothingUntilItsFixIsClicked() {
    const ReportDefinition before = fieldsOnAnUnboundPage();
    DesignDocument document(before);
    CopyCountNotice notice(document, kData);
    QVERIFY(!notice.isHidden());
    QVERIFY(notice.findChild<QLabel*>()->text().contains(
        QStringLiteral("Bu tasarım kopya sayısına bakmadan tek etiket basar")));
    QVERIFY(!document.isModified());
    QCOMPARE(document.definition(), before);

    QTest::mouseClick(notice.fixButton(), Qt::LeftButton);
    QCOMPARE(document.definition().pages.front().dataSetName, kData.dataSetName);
    QCOMPARE(document.definition().pages.front().dataSet, kData.dataSet);
    QVERIFY(!ignoresCopyCount(document.definition(), kData));
    QVERIFY(notice.isHidden());

    QVERIFY(document.undo());
    QCOMPARE(document.definition(), before);
    QVERIFY(!notice.isHidden());
}

QTEST_MAIN(TestNewLabel)
#include "tst_new_label.moc"
