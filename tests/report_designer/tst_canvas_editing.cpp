#include "canvas_test_support.h"

#include "report/designer/design_commands.h"
#include "report/designer/object_factory.h"

#include "report/designer/in_place_text_editor.h"
#include "report/designer/new_object_placement.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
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
    void paletteToolDrawsToSize();
    void clickPlacesAtSizeThatFits_data();
    void clickPlacesAtSizeThatFits();
    void doubleClickEditsTextInPlace();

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

namespace {

void dragWithMouse(test::CanvasDesigner& d, QPointF fromPage, QPointF toPage) {
    const QPoint from = d.view(fromPage);
    const QPoint to = d.view(toPage);
    QTest::mousePress(d.surface(), Qt::LeftButton, {}, from);
    for (const QPoint at : {from + (to - from) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, at, d.surface()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(d.surface(), &move);
    }
    QTest::mouseRelease(d.surface(), Qt::LeftButton, {}, to);
}

bool nearMm(double px, double mm) {
    return std::abs(pxToMm(px) - mm) < 0.01;
}

QByteArray pngOfSize(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// A rectangle dragged out with the palette tool takes the dragged box; a line keeps the
// direction it was drawn in; each is one undo step.
void TestCanvasEditing::paletteToolDrawsToSize() {
    test::CanvasDesigner d;
    QVERIFY(d.open());
    d.action("insertRectangle")->trigger();
    dragWithMouse(d, d.area(35, 30), d.area(5, 10));
    const QString shape = d.document.selection().value(0);
    QVERIFY(std::get_if<ShapeObject>(d.object(shape)));
    const QRectF r = d.rectOf(shape);
    QVERIFY2(nearMm(r.left(), 5) && nearMm(r.top(), 10) && nearMm(r.width(), 30) &&
                 nearMm(r.height(), 20),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(pxToMm(r.left()))
                            .arg(pxToMm(r.top()))
                            .arg(pxToMm(r.width()))
                            .arg(pxToMm(r.height()))));

    d.action("insertLine")->trigger();
    dragWithMouse(d, d.area(60, 5), d.area(40, 25));
    const QString line = d.document.selection().value(0);
    const ObjectBase& l = objectBase(*d.object(line));
    QVERIFY(nearMm(l.left, 60) && nearMm(l.top, 5));
    QVERIFY(nearMm(l.width, -20) && nearMm(l.height, 20));

    d.action("undo")->trigger();
    QVERIFY(!d.object(line));
    QVERIFY(d.object(shape));
}

void TestCanvasEditing::clickPlacesAtSizeThatFits_data() {
    QTest::addColumn<QSizeF>("sizeMm");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QPointF>("clickMm");
    QTest::addColumn<QRectF>("expectedMm");
    // On a 50 x 30 mm label with a data band from 0 to 20 mm.
    QTest::newRow("text near the right edge moves in")
        << QSizeF(25, 5) << false << QPointF(40, 5) << QRectF(25, 5, 25, 5);
    QTest::newRow("text fits where clicked")
        << QSizeF(25, 5) << false << QPointF(2, 3) << QRectF(2, 3, 25, 5);
    QTest::newRow("picture too tall for the band keeps its aspect")
        << QSizeF(40, 40) << true << QPointF(10, 2) << QRectF(10, 0, 20, 20);
    QTest::newRow("wide picture fits the width")
        << QSizeF(100, 20) << true << QPointF(0, 0) << QRectF(0, 0, 50, 10);
}

// A click places a new object at its default size where it fits its band (or the page):
// shrunk when larger, moved in when it would stick out.
void TestCanvasEditing::clickPlacesAtSizeThatFits() {
    QFETCH(QSizeF, sizeMm);
    QFETCH(bool, picture);
    QFETCH(QPointF, clickMm);
    QFETCH(QRectF, expectedMm);
    test::CanvasDesigner d(test::marginlessLabel(50, 30));
    QVERIFY(d.open());
    const QString band =
        insertBand(d.document, BandKind::MasterData, QStringLiteral("barkodUserDataSet"),
                   QStringLiteral("DataEtiket"));
    QVERIFY(!band.isEmpty());
    QVERIFY(setComponentsProperty(d.document, {band}, QStringLiteral("Height"), mmToPx(20)));
    const QPointF bandCorner = bandRect(d.document.currentPage(), 0).topLeft();

    ReportObject object;
    if (picture) {
        const auto made =
            newPictureObject(pngOfSize(int(sizeMm.width() * 4), int(sizeMm.height() * 4)));
        QVERIFY(made);
        PictureObject p = *made;
        p.width = mmToPx(sizeMm.width());
        p.height = mmToPx(sizeMm.height());
        object = p;
    } else {
        MemoObject m = newTextObject();
        m.width = mmToPx(sizeMm.width());
        m.height = mmToPx(sizeMm.height());
        object = m;
    }
    d.canvas()->armInsertion([object] { return object; });
    const QPointF at = bandCorner + QPointF(mmToPx(clickMm.x()), mmToPx(clickMm.y()));
    QTest::mouseClick(d.surface(), Qt::LeftButton, {}, d.view(at));
    const QString name = d.document.selection().value(0);
    QVERIFY(d.object(name));
    const QRectF r = d.rectOf(name).translated(-bandCorner);
    const QRectF mm(pxToMm(r.x()), pxToMm(r.y()), pxToMm(r.width()), pxToMm(r.height()));
    auto close = [](double a, double b) { return std::abs(a - b) < 0.3; }; // the grid's pull
    QVERIFY2(close(mm.x(), expectedMm.x()) && close(mm.y(), expectedMm.y()) &&
                 close(mm.width(), expectedMm.width()) && close(mm.height(), expectedMm.height()),
             qPrintable(QStringLiteral("(%1, %2, %3 x %4) mm")
                            .arg(mm.x())
                            .arg(mm.y())
                            .arg(mm.width())
                            .arg(mm.height())));
    // Still inside its band.
    QCOMPARE(locateObject(d.definition(), name)->band, 0);
}

// Double-click opens the text where it stands; Enter keeps the edit (one undo step), Escape
// drops it; a field pasted or dropped goes in at the caret and the status bar says so.
void TestCanvasEditing::doubleClickEditsTextInPlace() {
    test::CanvasDesigner d;
    QVERIFY(d.open());
    MemoObject m = newTextObject();
    m.text = QStringLiteral("Fiyat");
    m.width = mmToPx(40);
    m.height = mmToPx(8);
    const QString name = insertObject(d.document, m, d.area(5, 5));
    const QPoint at = d.view(d.area(10, 8));

    QTest::mouseDClick(d.surface(), Qt::LeftButton, {}, at);
    auto* editor = d.surface()->findChild<InPlaceTextEditor*>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->toPlainText(), QStringLiteral("Fiyat"));
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(": "));
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(PageCanvas::kFieldMimeType),
                  QByteArrayLiteral("barkodUserDataSet\nDataEtiket\nfiyat"));
    QApplication::clipboard()->setMimeData(mime);
    editor->paste();
    QVERIFY2(d.statusMessage().contains(QStringLiteral("imlecin")), qPrintable(d.statusMessage()));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(std::get<MemoObject>(*d.object(name)).text,
             QStringLiteral("Fiyat: [DataEtiket.\"fiyat\"]"));
    QVERIFY(!d.surface()->findChild<InPlaceTextEditor*>() ||
            !d.surface()->findChild<InPlaceTextEditor*>()->isVisible());

    QTest::mouseDClick(d.surface(), Qt::LeftButton, {}, at);
    editor = nullptr;
    for (auto* open : d.surface()->findChildren<InPlaceTextEditor*>())
        if (open->isVisible())
            editor = open;
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("silinecek"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(std::get<MemoObject>(*d.object(name)).text,
             QStringLiteral("Fiyat: [DataEtiket.\"fiyat\"]"));

    d.action("undo")->trigger();
    QCOMPARE(std::get<MemoObject>(*d.object(name)).text, QStringLiteral("Fiyat"));
}

QTEST_MAIN(TestCanvasEditing)
#include "tst_canvas_editing.moc"
