#include "report/designer/design_commands.h"
#include "report/designer/design_units.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/designer/property_panel.h"
#include "report/model/blank_report.h"

#include <QtTest>

using namespace report;
using namespace report::designer;

class TestDesignPropertyPanel : public QObject {
    Q_OBJECT

private slots:
    void valueTexts_data();
    void valueTexts();
};

namespace {

// An A4 page with a bold 32 px text at 12.5 mm, a default text, a barcode and a custom-sized
// second page.
ReportDefinition sample() {
    DesignDocument document(newBlankReport());
    const QPointF area = printableRect(document.currentPage()).topLeft();
    insertObject(document, newTextObject(), area + QPointF(mmToPx(12.5), 0));
    setSelectionProperty(document, QStringLiteral("Font.Height"), 32);
    setSelectionProperty(document, QStringLiteral("Font.Style"), QStringLiteral("fsBold"));
    insertObject(document, newTextObject(), area + QPointF(0, 40));
    insertObject(document, newBarcodeObject(BarcodeKind::Ean13), area + QPointF(0, 80));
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
    QTest::newRow("object length in mm") << memo << "Left"
                                         << "12.50 mm";
    QTest::newRow("font in whole points, bold") << memo << "Font"
                                                << "Arial, 24 pt, kalın";
    QTest::newRow("default font: 13 px is 10 pt") << QStringList{"Memo2"} << "Font"
                                                  << "Arial, 10 pt";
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
    QTest::newRow("paper code named") << QStringList{"Page1"} << "PaperSize"
                                      << "9 (A4)";
    QTest::newRow("custom paper") << QStringList{"Page2"} << "PaperSize"
                                  << "256 (özel)";
    QTest::newRow("custom width") << QStringList{"Page2"} << "PaperWidth"
                                  << "89.9 mm";
}

void TestDesignPropertyPanel::valueTexts() {
    QFETCH(QStringList, targets);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    static const ReportDefinition definition = sample();
    const auto rows = propertyRows(definition, targets);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PropertyRow& r) { return r.property == property; });
    QVERIFY2(row != rows.end(), qPrintable(property));
    QCOMPARE(propertyValueText(*row), expected);
}

QTEST_MAIN(TestDesignPropertyPanel)
#include "tst_design_property_panel.moc"
