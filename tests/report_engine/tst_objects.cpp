// What objects become on a prepared page: display formats, stretching, widths, barcodes with
// their errors, pictures shared between labels.
#include "engine_test_support.h"

#include "report/barcode/barcode_painter.h"
#include "report/engine/report.h"
#include "report/output/page_renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace report;
using namespace report::test;

namespace {

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ReportDefinition pageWith(std::vector<ReportObject> objects, double heightMm = 30) {
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, heightMm);
    page.objects = std::move(objects);
    d.pages.push_back(page);
    return d;
}

PreparedReportPtr prepare(Report& report, const ReportDefinition& d) {
    report.setDefinition(d);
    if (!report.prepareReport())
        return nullptr;
    return report.preparedReport();
}

} // namespace

class TestObjects : public QObject {
    Q_OBJECT

private slots:
    void displayFormatsFollowTheLocale_data();
    void displayFormatsFollowTheLocale();
    void expressionValuesTakeTheDisplayFormat();
    void actualHeightFollowsTheText();
    void maxHeightGrowsToTheBottom();
    void autoWidthKeepsTheAlignedSide_data();
    void autoWidthKeepsTheAlignedSide();
    void invalidBarcodeDataIsAWarningAndAMarker();
    void barcodeWidthFollowsItsBars();
    void picturesAreDecodedOncePerDefinition();
    void pictureKeepsItsAspectByDefault();
    void labelsTakeLittleMemory();
};

void TestObjects::displayFormatsFollowTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tr grouping") << "tr_TR"
                                 << "1234.5"
                                 << ""
                                 << "1.234,50";
    QTest::newRow("en grouping") << "en_US"
                                 << "1234.5"
                                 << ""
                                 << "1,234.50";
    QTest::newRow("tr own comma") << "tr_TR"
                                  << "12.50"
                                  << ","
                                  << "12,50";
    QTest::newRow("en own comma") << "en_US"
                                  << "12.50"
                                  << ","
                                  << "12,50";
    // The system's grouping comma would read as the decimal one: the two trade places.
    QTest::newRow("en own comma, grouped") << "en_US"
                                           << "1234.5"
                                           << ","
                                           << "1.234,50";
    QTest::newRow("tr comma input") << "tr_TR"
                                    << "12,5"
                                    << ""
                                    << "12,50";
    QTest::newRow("tr not a number") << "tr_TR"
                                     << "abc"
                                     << ","
                                     << "abc";
    QTest::newRow("en not a number") << "en_US"
                                     << "12 TL"
                                     << ""
                                     << "12 TL";
}

void TestObjects::displayFormatsFollowTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, expected);

    LabelLikeDataSet label(1);
    label.fields.insert(QStringLiteral("fiyat"), value);
    Report report;
    report.dataSets().add(&label.dataSet);
    report.setFormatSettings(FormatSettings::fromLocale(QLocale(locale)));
    MemoObject price = memo(QStringLiteral("Memo3"), QStringLiteral("[DataEtiket.\"fiyat\"]"));
    price.binding = DataBinding{QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                                QStringLiteral("fiyat")};
    price.displayFormat.kind = DisplayFormatKind::Numeric;
    price.displayFormat.formatStr = QStringLiteral("%2.2n");
    price.displayFormat.decimalSeparator = decimalSeparator;
    const auto prepared = prepare(report, pageWith({price}));
    QVERIFY(prepared);
    QCOMPARE(pageTexts(*prepared, 0), QStringList{expected});
    QCOMPARE(label.log, QStringList{"value fiyat"}); // bound: asked directly, once
    QVERIFY2(report.errors().empty(), qPrintable(errorTexts(report.errors()).join('\n')));
}

void TestObjects::expressionValuesTakeTheDisplayFormat() {
    Report report;
    report.setFormatSettings(FormatSettings::fromLocale(QLocale(QStringLiteral("tr_TR"))));
    MemoObject plain = memo(QStringLiteral("Plain"), QStringLiteral("[1.5 + 1] TL"));
    MemoObject formatted = memo(QStringLiteral("Formatted"), QStringLiteral("= [2500 / 2]"));
    formatted.displayFormat.kind = DisplayFormatKind::Numeric;
    formatted.displayFormat.formatStr = QStringLiteral("%2.2n");
    const auto prepared = prepare(report, pageWith({plain, formatted}));
    QVERIFY(prepared);
    QCOMPARE(pageTexts(*prepared, 0), (QStringList{"2,5 TL", "= 1.250,00"}));
}

void TestObjects::actualHeightFollowsTheText() {
    Report report;
    MemoObject longText =
        memo(QStringLiteral("Long"), QStringLiteral("one two three four five six seven eight"), 0,
             0, 60, 10);
    longText.stretchMode = StretchMode::ActualHeight;
    MemoObject shortText = memo(QStringLiteral("Short"), QStringLiteral("x"), 0, 0, 200, 80);
    shortText.stretchMode = StretchMode::ActualHeight;
    const auto prepared = prepare(report, pageWith({longText, shortText}, 100));
    QVERIFY(prepared);
    const auto texts = pageItems(*prepared, 0, ItemKind::Text);
    QCOMPARE(texts.size(), std::size_t(2));
    const TextBlock& lines = prepared->textBlock(texts[0].resource);
    QVERIFY2(lines.lines.size() >= 3, qPrintable(QString::number(lines.lines.size())));
    const TextStyle& style = prepared->textStyle(texts[0].style);
    const double expected = lines.height + 2 * style.gapY;
    QCOMPARE_LT(qAbs(texts[0].height - expected), 0.01);
    QVERIFY(texts[0].height > 10);
    // A single line shrinks the object.
    QVERIFY(texts[1].height < 30);
    for (const TextLine& l : lines.lines)
        QVERIFY(l.width <= 60 - 2 * style.gapX + 0.01);
}

void TestObjects::maxHeightGrowsToTheBottom() {
    Report report;
    // As the shelf label's price: it starts above the paper and grows to the page's bottom.
    MemoObject price = memo(QStringLiteral("Memo3"), QStringLiteral("12,50"), 219.43321,
                            -3.67720441, 98.26778, 34.01577);
    price.stretchMode = StretchMode::MaxHeight;
    ReportDefinition d = pageWith({price});
    Band band = dataBand(QStringLiteral("Band"), QString(), 100);
    band.rowCount = 1;
    MemoObject inBand = memo(QStringLiteral("InBand"), QStringLiteral("a"), 0, 10, 50, 20);
    inBand.stretchMode = StretchMode::MaxHeight;
    band.objects.push_back(inBand);
    d.pages[0].paperHeight = 100;
    d.pages[0].bands.push_back(band);
    const auto prepared = prepare(report, d);
    QVERIFY(prepared);
    const auto texts = pageItems(*prepared, 0, ItemKind::Text);
    QCOMPARE(texts.size(), std::size_t(2));
    QCOMPARE_LT(qAbs(texts[0].y + texts[0].height - 100 * kPxPerMm), 0.01);
    QCOMPARE_LT(qAbs(texts[1].height - 90), 0.01);
}

void TestObjects::autoWidthKeepsTheAlignedSide_data() {
    QTest::addColumn<int>("align");
    QTest::newRow("left") << int(HAlign::Left);
    QTest::newRow("right") << int(HAlign::Right);
    QTest::newRow("center") << int(HAlign::Center);
}

void TestObjects::autoWidthKeepsTheAlignedSide() {
    QFETCH(int, align);
    Report report;
    MemoObject m = memo(QStringLiteral("Memo"), QStringLiteral("12,50"), 100, 0, 200, 30);
    m.autoWidth = true;
    m.hAlign = HAlign(align);
    const auto prepared = prepare(report, pageWith({m}));
    QVERIFY(prepared);
    const DisplayItem item = pageItems(*prepared, 0, ItemKind::Text).at(0);
    const TextBlock& block = prepared->textBlock(item.resource);
    QCOMPARE_LT(qAbs(item.width - (block.width + 2 * m.gapX)), 0.01);
    QVERIFY(item.width < 100);
    switch (HAlign(align)) {
    case HAlign::Right:
        QCOMPARE_LT(qAbs(item.x + item.width - 300), 0.01);
        break;
    case HAlign::Center:
        QCOMPARE_LT(qAbs(item.x + item.width / 2 - 200), 0.01);
        break;
    default:
        QCOMPARE_LT(qAbs(item.x - 100), 0.01);
    }
}

void TestObjects::invalidBarcodeDataIsAWarningAndAMarker() {
    Report report;
    BarcodeObject b =
        barcode(QStringLiteral("BarCode1"), QStringLiteral("bcCodeEAN13"), 10, 10, 150, 60);
    b.text = QStringLiteral("8690000000001"); // wrong check digit
    const auto prepared = prepare(report, pageWith({b}));
    QVERIFY(prepared);
    QCOMPARE(report.errors().size(), std::size_t(1));
    QVERIFY(report.errors()[0].isWarning());
    QCOMPARE(report.errors()[0].source, QStringLiteral("BarCode1"));

    const auto items = pageItems(*prepared, 0, ItemKind::Barcode);
    QCOMPARE(items.size(), std::size_t(1));
    QVERIFY(!prepared->barcode(items[0].resource).symbol->isValid());

    // The marker is drawn in the object's place: reddish pixels there, none elsewhere.
    QImage image(340, 114, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderPage(painter, prepared, 0);
    }
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120) {
                ++reddish;
                QVERIFY(x >= 9 && x <= 161 && y >= 9 && y <= 71);
            }
        }
    QVERIFY(reddish > 50);
}

void TestObjects::barcodeWidthFollowsItsBars() {
    Report report;
    BarcodeObject b =
        barcode(QStringLiteral("BarCode1"), QStringLiteral("bcCodeEAN13"), 10, 10, 300, 40);
    b.text = QStringLiteral("8690000000005");
    b.zoom = 1.5;
    const auto prepared = prepare(report, pageWith({b}));
    const DisplayItem item = pageItems(*prepared, 0, ItemKind::Barcode).at(0);
    const auto& symbol = *prepared->barcode(item.resource).symbol;
    QCOMPARE_LT(qAbs(item.width - naturalSize(symbol, 1.5).width()), 0.01);
    QCOMPARE(item.height, 40.0f);
}

void TestObjects::picturesAreDecodedOncePerDefinition() {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    PictureObject picture;
    picture.name = QStringLiteral("Logo");
    picture.width = 40;
    picture.height = 20;
    picture.data = pngBytes(image);
    picture.kind = PictureKind::Png;

    LabelLikeDataSet label(50);
    ReportDefinition d = pageWith({});
    Band band = dataBand(QStringLiteral("Labels"), QStringLiteral("DataEtiket"), 20);
    band.objects.push_back(picture);
    d.pages[0].paperHeight = 2000;
    d.pages[0].bands.push_back(band);

    Report report;
    report.dataSets().add(&label.dataSet);
    const auto first = prepare(report, d);
    QVERIFY(first);
    QCOMPARE(pageItems(*first, 0, ItemKind::Picture).size(), std::size_t(50));
    QCOMPARE(first->pictureCount(), std::size_t(1));
    QVERIFY(report.prepareReport());
    const auto second = report.preparedReport();
    QCOMPARE(&second->picture(0), &first->picture(0));
}

void TestObjects::pictureKeepsItsAspectByDefault() {
    QImage tall(10, 20, QImage::Format_RGB32);
    tall.fill(Qt::black);
    PictureObject picture;
    picture.name = QStringLiteral("Tall");
    picture.left = 0;
    picture.top = 0;
    picture.width = 100;
    picture.height = 50;
    picture.data = pngBytes(tall);
    Report report;
    ReportDefinition d = pageWith({picture});
    d.pages[0].paperWidth = 100 / kPxPerMm;
    d.pages[0].paperHeight = 50 / kPxPerMm;
    const auto prepared = prepare(report, d);
    QImage page(100, 50, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        renderPage(painter, prepared, 0);
    }
    // Stretched to the height with its aspect kept, at the left: 25 of 100 pixels are dark.
    QCOMPARE_LT(qGray(page.pixel(12, 25)), 60);
    QCOMPARE_LT(qGray(page.pixel(23, 45)), 60);
    QCOMPARE_GT(qGray(page.pixel(27, 25)), 200);
    QCOMPARE_GT(qGray(page.pixel(60, 25)), 200);
}

void TestObjects::labelsTakeLittleMemory() {
    LabelLikeDataSet label(2000);
    label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Elma Amasya 1 kg"));
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("34.90"));
    label.fields.insert(QStringLiteral("barkod"), QStringLiteral("8690000000005"));
    ReportDefinition d = pageWith({});
    ReportPage& page = d.pages[0];
    page.dataSet = QStringLiteral("barkodUserDataSet");
    MemoObject name = memo(QStringLiteral("Name"), QStringLiteral("[DataEtiket.\"urun_adi\"]"));
    MemoObject price = memo(QStringLiteral("Price"), QString(), 200, 0, 100, 30);
    price.binding =
        DataBinding{QStringLiteral("barkodUserDataSet"), QString(), QStringLiteral("fiyat")};
    price.displayFormat.kind = DisplayFormatKind::Numeric;
    price.displayFormat.formatStr = QStringLiteral("%2.2n");
    BarcodeObject code = barcode(QStringLiteral("Code"), QStringLiteral("bcCodeEAN13"), 200, 60);
    code.binding = price.binding;
    code.binding.dataField = QStringLiteral("barkod");
    page.objects = {name, price, code};

    Report report;
    report.dataSets().add(&label.dataSet);
    const auto prepared = prepare(report, d);
    QCOMPARE(prepared->pageCount(), 2000);
    const double perLabel = double(prepared->pageMemoryUsage()) / 2000;
    QVERIFY2(perLabel < 2048, qPrintable(QString::number(perLabel)));
    QVERIFY2(prepared->resourceMemoryUsage() < 64 * 1024,
             qPrintable(QString::number(prepared->resourceMemoryUsage())));
}

QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
