// A new label made in the designer window the way a shop worker makes it, from a cold start on
// a missing template to a saved file, then printed by etiket-render with a copy count.
#include "../report_preview/dialog_driver.h"
#include "barcode_test_support.h"
#include "designer_test_support.h"
#include "report/designer/copy_count_notice.h"
#include "report/designer/data_tree.h"
#include "report/designer/design_units.h"
#include "report/designer/designer.h"
#include "report/designer/designer_window.h"
#include "report/designer/new_label_dialog.h"
#include "report/designer/object_location.h"
#include "report/designer/page_canvas.h"
#include "report/designer/property_panel.h"
#include "report/model/blank_report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace report;
using namespace report::designer;

Q_DECLARE_METATYPE(report::designer::LabelStock)

namespace {

// Not the palette's sample digits, so a barcode that is not bound cannot pass.
const QString kBarcode = QStringLiteral("4006381333931");
// The most a shop worker should need, counted from the click on the design button.
constexpr int kMostActions = 8;

LabelBinding labelData() {
    return LabelBinding{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                        QStringLiteral("urun_adi"), QStringLiteral("fiyat"),
                        QStringLiteral("barkod")};
}

LabelStock catalogueEntry(LabelStock::Kind kind, int columns, double width, double height) {
    for (const LabelStock& stock : labelStockCatalogue())
        if (stock.kind == kind && stock.columns == columns && stock.width == width &&
            stock.height == height)
            return stock;
    return {};
}

void clickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

int rowOf(QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return row;
    return -1;
}

// The save button of the designer's tool bar.
QWidget* saveButton(DesignerWindow* designer) {
    QAction* save = designer->action(QStringLiteral("save"));
    for (QToolBar* bar : designer->findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(save))
            return button;
    return nullptr;
}

struct Outcome {
    int actions = 0;
    bool saved = false;
    QString fileName;
    ReportDefinition definition;
};

// The data tree's drag of a DataEtiket field.
std::unique_ptr<QMimeData> fieldDrag(DesignerWindow* designer, const QString& field) {
    QTreeWidget* tree = designer->dataTree();
    const auto found =
        tree->findItems(QStringLiteral("DataEtiket"), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        return nullptr;
    for (int i = 0; i < found.front()->childCount(); ++i)
        if (found.front()->child(i)->text(0) == field)
            return std::unique_ptr<QMimeData>(
                tree->model()->mimeData({tree->indexFromItem(found.front()->child(i))}));
    return nullptr;
}

// Drags a field from the data tree onto the canvas at a page point; whether the canvas took it.
bool dropField(DesignerWindow* designer, const QString& field, QPointF page) {
    const auto mime = fieldDrag(designer, field);
    if (!mime)
        return false;
    QWidget* surface = designer->canvas()->viewport();
    const QPoint at = designer->canvas()->pageToView(page).toPoint();
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(surface, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(surface, &drop);
    return drop.isAccepted();
}

// The label put together by hand on the empty layout: the name and the price dropped from the
// data tree, the price given a number format, an EAN-13 from the palette and the barcode field
// dropped onto it.
bool buildByHand(DesignerWindow* designer) {
    DesignDocument& document = designer->document();
    const ReportPage& page = document.currentPage();
    const QPointF origin =
        page.bands.empty() ? printableRect(page).topLeft() : bandRect(page, 0).topLeft();
    auto at = [&](double xMm, double yMm) { return origin + QPointF(mmToPx(xMm), mmToPx(yMm)); };
    if (!dropField(designer, QStringLiteral("urun_adi"), at(1, 1)) ||
        !dropField(designer, QStringLiteral("fiyat"), at(33, 12)))
        return false;
    QCoreApplication::processEvents();
    if (!designer->propertyPanel()->commitValues(
            {{QStringLiteral("DisplayFormat.Kind"), int(DisplayFormatKind::Numeric)},
             {QStringLiteral("DisplayFormat.FormatStr"), QStringLiteral("%2.2n")}}))
        return false;
    designer->action(QStringLiteral("insertBarcode"))->trigger();
    QTest::mouseClick(designer->canvas()->viewport(), Qt::LeftButton, {},
                      designer->canvas()->pageToView(at(2, 9)).toPoint());
    QCoreApplication::processEvents();
    const QStringList selected = document.selection();
    if (selected.size() != 1)
        return false;
    const auto barcode = locateObject(document.definition(), selected.front());
    if (!barcode)
        return false;
    const QPointF middle = objectRectOnPage(document.currentPage(), barcode->band,
                                            objectAt(document.definition(), *barcode))
                               .center();
    return dropField(designer, QStringLiteral("barkod"), middle);
}

enum class Path { ShelfLayout, ByHand };

// Design → (the chooser opens) the stock → a layout → Oluştur → (by hand: drops and the palette)
// → Kaydet → name → Enter.
Outcome makeLabel(const LabelStock& stock, const QString& fileName, Path path) {
    test::LabelDataSets data;
    Outcome outcome;
    outcome.actions = 1; // the design button of the main window
    DesignerHost host;
    host.dataSets = &data.registry;
    host.labelData = labelData();
    host.prompts.askSaveFileName = [&](QWidget*, const QString&) {
        outcome.actions += 2; // types the name, presses Enter
        return fileName;
    };
    host.prompts.showError = [](QWidget*, const QString& message) { qWarning() << message; };
    host.opened = [&](QDialog*) {
        answerNextModal<NewLabelDialog>([&](NewLabelDialog* chooser) {
            auto* stocks = chooser->findChild<QListWidget*>(QStringLiteral("stockList"));
            auto* layouts = chooser->findChild<QListWidget*>(QStringLiteral("layoutList"));
            clickItem(stocks, rowOf(stocks, labelStockCaption(stock)));
            clickItem(layouts, rowOf(layouts, startingLayoutCaption(path == Path::ShelfLayout
                                                                        ? StartingLayout::ShelfLabel
                                                                        : StartingLayout::Empty)));
            outcome.actions += 2;
            if (!(chooser->stock() == stock))
                qWarning() << "the chooser did not take the click on" << labelStockCaption(stock);
            QTest::mouseClick(chooser->createButton(), Qt::LeftButton);
            ++outcome.actions;
            answerNextModal<DesignerWindow>([&](DesignerWindow* designer) {
                if (path == Path::ByHand && !buildByHand(designer))
                    qWarning() << "the label could not be put together by hand";
                QTest::mouseClick(saveButton(designer), Qt::LeftButton);
                ++outcome.actions;
                outcome.definition = designer->document().definition();
                designer->accept();
            });
        });
    };
    ReportDefinition definition; // a missing template
    QString savedAs;
    const DesignResult result = designReport(nullptr, definition, savedAs, host);
    outcome.saved = result.saved;
    outcome.fileName = savedAs;
    return outcome;
}

} // namespace

class TestNewLabelWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void newLabelPrintsItsCopies_data();
    void newLabelPrintsItsCopies();
    void cancellingTheChooserKeepsTheBlankReport();

private:
    QStringList render(const QString& templatePath, int copies, const QString& stem);
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
};

void TestNewLabelWindow::initTestCase() {
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_settings.path().toUtf8());
    QVERIFY(QFile::exists(qEnvironmentVariable("ETIKET_BIN_DIR") + "/etiket-render"));
}

// Runs etiket-render over a label file with `copies`; the PNG pages it wrote.
QStringList TestNewLabelWindow::render(const QString& templatePath, int copies,
                                       const QString& stem) {
    const QString data = m_dir.filePath(stem + QStringLiteral(".json"));
    QFile file(data);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("{\"urun_adi\":\"Ülker Çikolatalı Gofret\",\"barkod\":\"%1\","
                              "\"fiyat\":\"12.50\",\"kopya\":%2}")
                   .arg(kBarcode)
                   .arg(copies)
                   .toUtf8());
    file.close();
    QProcess process;
    process.start(qEnvironmentVariable("ETIKET_BIN_DIR") + "/etiket-render",
                  {"render", templatePath, "--data", data, "--out",
                   m_dir.filePath(stem + QStringLiteral(".png")), "--dpi", "300"});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void TestNewLabelWindow::newLabelPrintsItsCopies_data() {
    QTest::addColumn<LabelStock>("stock");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<int>>("labelsPerPage");
    QTest::addColumn<bool>("byHand");
    const LabelStock roll = catalogueEntry(LabelStock::Kind::Roll, 1, 50, 30);
    const LabelStock sheet = catalogueEntry(LabelStock::Kind::Sheet, 3, 70, 37);
    QTest::newRow("roll 50 x 30, shelf layout, 3 copies")
        << roll << 3 << QList<int>{1, 1, 1} << false;
    QTest::newRow("roll 50 x 30, by hand, 3 copies") << roll << 3 << QList<int>{1, 1, 1} << true;
    QTest::newRow("A4 3 x 8 sheet, shelf layout, 30 copies")
        << sheet << 30 << QList<int>{24, 6} << false;
    QTest::newRow("A4 3 x 8 sheet, by hand, 30 copies") << sheet << 30 << QList<int>{24, 6} << true;
}

void TestNewLabelWindow::newLabelPrintsItsCopies() {
    QFETCH(LabelStock, stock);
    QFETCH(int, copies);
    QFETCH(QList<int>, labelsPerPage);
    QFETCH(bool, byHand);
    QVERIFY(stock.width > 0);
    const QString stem = (stock.isSheet() ? QStringLiteral("Yaprak") : QStringLiteral("Rulo")) +
                         (byHand ? QStringLiteral("Elle") : QString());
    const QString fileName = m_dir.filePath(stem + QStringLiteral(".fr3"));

    const Outcome made = makeLabel(stock, fileName, byHand ? Path::ByHand : Path::ShelfLayout);
    QVERIFY(made.saved);
    QCOMPARE(made.fileName, fileName);
    if (!byHand)
        QVERIFY2(made.actions <= kMostActions, qPrintable(QString::number(made.actions)));

    // What the layout put there: the name, a price with a number format, an EAN-13 on barkod.
    const ReportPage& page = made.definition.pages.front();
    const auto& objects = stock.isSheet() ? page.bands.front().objects : page.objects;
    QCOMPARE(int(objects.size()), 3);
    int checked = 0;
    for (const ReportObject& object : objects) {
        if (const auto* memo = std::get_if<MemoObject>(&object)) {
            if (memo->text.contains(QStringLiteral("fiyat"))) {
                QCOMPARE(memo->displayFormat.kind, DisplayFormatKind::Numeric);
                ++checked;
            } else {
                QCOMPARE(memo->binding.dataField, QStringLiteral("urun_adi"));
                ++checked;
            }
        } else if (const auto* barcode = std::get_if<BarcodeObject>(&object)) {
            QCOMPARE(barcode->barType, QStringLiteral("bcCodeEAN13"));
            QCOMPARE(barcode->binding.dataField, QStringLiteral("barkod"));
            ++checked;
        }
    }
    QCOMPARE(checked, 3);

    const QStringList pages = render(fileName, copies, stem);
    QCOMPARE(pages.size(), labelsPerPage.size());
    const double pageWidth = stock.isSheet() ? kSheetWidth : stock.width;
    const double pageHeight = stock.isSheet() ? kSheetHeight : stock.height;
    for (int p = 0; p < pages.size(); ++p) {
        const QImage image(pages[p]);
        QCOMPARE(image.width(), qRound(pageWidth / 25.4 * 300));
        QCOMPARE(image.height(), qRound(pageHeight / 25.4 * 300));
        // Every label's cell in reading order: the first ones on the page hold a barcode that
        // decodes, the rest are blank paper.
        for (int cell = 0; cell < stock.labelsPerSheet(); ++cell) {
            const int column = cell % stock.columns;
            const int row = cell / stock.columns;
            const double left = stock.leftMargin + column * (stock.width + stock.columnGap);
            const double top = stock.topMargin + row * (stock.height + stock.rowGap);
            const QRect area(qRound(left / 25.4 * 300), qRound(top / 25.4 * 300),
                             qRound(stock.width / 25.4 * 300), qRound(stock.height / 25.4 * 300));
            // One symbol at most per label; zxing-cpp 1.4 asserts when it compares the rows
            // of several symbols.
            const auto found = test::decodeAll(image, area.intersected(image.rect()),
                                               test::DecodeOptions{false, true});
            const bool expected = cell < labelsPerPage[p];
            QVERIFY2(found.size() == (expected ? 1u : 0u),
                     qPrintable(QStringLiteral("page %1, cell %2: %3 symbols")
                                    .arg(p + 1)
                                    .arg(cell)
                                    .arg(found.size())));
            if (expected) {
                QCOMPARE(found.front().format, std::string("EAN-13"));
                QCOMPARE(QString::fromStdString(found.front().text), kBarcode);
            }
        }
    }
}

void TestNewLabelWindow::cancellingTheChooserKeepsTheBlankReport() {
    test::LabelDataSets data;
    DesignerHost host;
    host.dataSets = &data.registry;
    host.labelData = labelData();
    bool chooserShown = false;
    bool noticeShown = true;
    ReportDefinition shown;
    host.opened = [&](QDialog*) {
        answerNextModal<NewLabelDialog>([&](NewLabelDialog* chooser) {
            chooserShown = true;
            chooser->reject();
            answerNextModal<DesignerWindow>([&](DesignerWindow* designer) {
                shown = designer->document().definition();
                noticeShown = !designer->copyCountNotice()->isHidden();
                designer->reject();
            });
        });
    };
    ReportDefinition definition;
    QString fileName;
    designReport(nullptr, definition, fileName, host);
    QVERIFY(chooserShown);
    QCOMPARE(shown, newBlankReport(host.defaultPaperSize, host.defaultOrientation));
    QVERIFY(!noticeShown); // a blank report shows no field, so it loses no copy
}

QTEST_MAIN(TestNewLabelWindow)
#include "tst_new_label_window.moc"
