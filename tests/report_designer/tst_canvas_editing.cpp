#include "canvas_test_support.h"

#include "report/designer/design_commands.h"
#include "report/designer/object_factory.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace report;
using namespace report::designer;

class TestCanvasEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fieldDropBindsWhatItLandsOn();

private:
    QTemporaryDir m_settings;
};

void TestCanvasEditing::initTestCase() {
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestCanvasEditing::init() {
    QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine")).clear();
}

// A barcode takes the field as its data (no new text on top of it), a text shows the field in
// place of its text, empty space gets a new bound text; each says so and undoes in one step.
void TestCanvasEditing::fieldDropBindsWhatItLandsOn() {
    test::CanvasDesigner d;
    QVERIFY(d.open());
    BarcodeObject ean = newBarcodeObject(BarcodeKind::Ean13);
    ean.width = mmToPx(40);
    ean.height = mmToPx(15);
    const QString barcode = insertObject(d.document, ean, d.area(5, 20));
    MemoObject title = newTextObject();
    title.text = QStringLiteral("Ürün adı buraya");
    title.width = mmToPx(40);
    title.height = mmToPx(8);
    const QString text = insertObject(d.document, title, d.area(5, 5));
    const int objectsBefore = int(d.document.currentPage().objects.size());

    const auto barkod = d.fieldDrag(QStringLiteral("barkod"));
    QVERIFY(barkod);
    QVERIFY(d.drop(*barkod, d.area(20, 27)));
    QCOMPARE(int(d.document.currentPage().objects.size()), objectsBefore);
    const auto* bound = std::get_if<BarcodeObject>(d.object(barcode));
    QVERIFY(bound);
    QCOMPARE(bound->binding.dataField, QStringLiteral("barkod"));
    QCOMPARE(bound->binding.dataSetName, QStringLiteral("DataEtiket"));
    QCOMPARE(bound->binding.dataSet, QStringLiteral("barkodUserDataSet"));
    QCOMPARE(bound->barType, QStringLiteral("bcCodeEAN13"));
    QCOMPARE(d.definition().dataSets.size(), size_t(1));
    QVERIFY2(d.statusMessage().contains(QStringLiteral("barkod")), qPrintable(d.statusMessage()));
    QCOMPARE(d.document.selection(), QStringList{barcode});

    const auto urun = d.fieldDrag(QStringLiteral("urun_adi"));
    QVERIFY(d.drop(*urun, d.area(10, 8)));
    const auto* memo = std::get_if<MemoObject>(d.object(text));
    QCOMPARE(memo->text, QStringLiteral("[DataEtiket.\"urun_adi\"]"));
    QCOMPARE(memo->binding.dataField, QStringLiteral("urun_adi"));
    QVERIFY2(d.statusMessage().contains(QStringLiteral("yerine")), qPrintable(d.statusMessage()));
    QCOMPARE(int(d.document.currentPage().objects.size()), objectsBefore);

    const auto fiyat = d.fieldDrag(QStringLiteral("fiyat"));
    QVERIFY(d.drop(*fiyat, d.area(60, 5)));
    QCOMPARE(int(d.document.currentPage().objects.size()), objectsBefore + 1);
    const QString added = d.document.selection().value(0);
    QCOMPARE(std::get<MemoObject>(*d.object(added)).binding.dataField, QStringLiteral("fiyat"));
    QVERIFY2(d.statusMessage().contains(QStringLiteral("yeni metin")),
             qPrintable(d.statusMessage()));

    d.action("undo")->trigger();
    d.action("undo")->trigger();
    QCOMPARE(std::get<MemoObject>(*d.object(text)).text, QStringLiteral("Ürün adı buraya"));
    QVERIFY(!std::get<MemoObject>(*d.object(text)).binding.hasField());
    d.action("undo")->trigger();
    QVERIFY(!std::get<BarcodeObject>(*d.object(barcode)).binding.hasField());
    QVERIFY(d.definition().dataSets.empty());
}

QTEST_MAIN(TestCanvasEditing)
#include "tst_canvas_editing.moc"
