// The built-in shelf label by its outcomes: the barcode kind its script picks from the length
// of the barcode text (decoded back from a 300 dpi PNG), the badge only for "Yerli", prices that
// are no numbers printed unchanged, one page whatever the copy count, and the price formats.
#include "barcode_test_support.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "templates/builtin_shelf_label.h"

#include "report/engine/report.h"
#include "report/output/png_export.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;
using etiket::LabelFields;

namespace {

constexpr double kDpi = 300;
constexpr double kScale = kDpi / 96; // stored px to PNG pixels

// The barcode's corner on the label and the badge's rectangle, in stored px.
constexpr QPointF kBarcodeTopLeft(222.99227, 71.5906);
constexpr QRectF kBadge(151.1812, 80.14966, 64.25201, 30.23624);

LabelFields labelFields() {
    LabelFields f;
    f.FKopyaSayisi = 1;
    f.FFirmaAdi = u"Kovanta Market"_s;
    f.FUrunAdi = u"Tam Yağlı Süt 1 L"_s;
    f.FBarkod = u"8690637001239"_s;
    f.FFiyat = u"1234.5"_s;
    f.FBirimFiyat = u"1234.5"_s;
    f.FBirim = u"L"_s;
    f.FKdvText = u"KDV Dahil"_s;
    f.FMensei = u"Yerli"_s;
    f.FFiyatTarihi = u"01.03.2025"_s;
    return f;
}

// The report component as the program makes it: the label datasets and the built-in label.
class BuiltinLabel {
public:
    explicit BuiltinLabel(const LabelFields& fields, const QLocale& locale = QLocale(u"en_US"_s))
        : m_fields(fields) {
        m_dataSets.registerInto(m_report.dataSets());
        m_report.setFormatSettings(FormatSettings::fromLocale(locale));
        m_report.setDefinition(etiket::builtinShelfLabel());
    }

    PreparedReportPtr prepare() {
        if (!m_report.prepareReport())
            return nullptr;
        return m_report.preparedReport();
    }
    const EngineErrors& errors() const { return m_report.errors(); }

private:
    LabelFields m_fields;
    etiket::LabelDataSets m_dataSets{m_fields};
    Report m_report;
};

QStringList texts(const PreparedReport& pages, int page) {
    QStringList result;
    const PreparedPage& p = pages.page(page);
    for (quint32 i = p.firstItem; i < p.firstItem + p.itemCount; ++i) {
        const DisplayItem& item = pages.item(i);
        if (item.kind == ItemKind::Text)
            result.append(pages.textBlock(item.resource).text);
    }
    return result;
}

std::vector<DisplayItem> items(const PreparedReport& pages, int page, ItemKind kind) {
    std::vector<DisplayItem> result;
    const PreparedPage& p = pages.page(page);
    for (quint32 i = p.firstItem; i < p.firstItem + p.itemCount; ++i)
        if (pages.item(i).kind == kind)
            result.push_back(pages.item(i));
    return result;
}

QImage renderPng(const PreparedReportPtr& pages) {
    QTemporaryDir dir;
    const OutputResult written = exportPng(pages, dir.filePath(u"label.png"_s), int(kDpi));
    if (!written.ok || written.files.size() != 1)
        return {};
    return QImage(written.files.front());
}

int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

QRect toPng(const QRectF& px) {
    return QRectF(px.topLeft() * kScale, px.size() * kScale).toAlignedRect();
}

} // namespace

class TestBuiltinShelfLabel : public QObject {
    Q_OBJECT

private slots:
    void barcodeKindFollowsLength_data();
    void barcodeKindFollowsLength();
    void badgeOnlyForYerli_data();
    void badgeOnlyForYerli();
    void prices_data();
    void prices();
    void onePageWhateverTheCopyCount_data();
    void onePageWhateverTheCopyCount();
    void productNameAndFixedTexts();
};

void TestBuiltinShelfLabel::barcodeKindFollowsLength_data() {
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("symbology");
    // The label's stored geometry leaves a long EAN-128 running past the paper's right edge;
    // that is said, as a warning, and nothing else.
    QTest::addColumn<bool>("cutByTheEdge");

    QTest::newRow("13 characters: EAN-13")
        << u"8690637001239"_s << int(BarcodeKind::Ean13) << u"EAN-13"_s << u"]E0"_s << false;
    QTest::newRow("8 characters: EAN-8")
        << u"96385074"_s << int(BarcodeKind::Ean8) << u"EAN-8"_s << u"]E4"_s << false;
    QTest::newRow("12 characters: EAN-128")
        << u"869000000000"_s << int(BarcodeKind::Ean128) << u"Code128"_s << u"]C1"_s << true;
    QTest::newRow("5 characters: EAN-128")
        << u"12345"_s << int(BarcodeKind::Ean128) << u"Code128"_s << u"]C1"_s << false;
    QTest::newRow("14 characters: EAN-128")
        << u"08690637001238"_s << int(BarcodeKind::Ean128) << u"Code128"_s << u"]C1"_s << true;
}

void TestBuiltinShelfLabel::barcodeKindFollowsLength() {
    QFETCH(QString, barkod);
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QString, symbology);
    QFETCH(bool, cutByTheEdge);

    LabelFields fields = labelFields();
    fields.FBarkod = barkod;
    BuiltinLabel label(fields);
    const PreparedReportPtr pages = label.prepare();
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 1);
    const QStringList problems = errorTexts(label.errors());
    if (cutByTheEdge) {
        QCOMPARE(problems.size(), 1);
        QVERIFY2(label.errors().front().isWarning() && problems.front().contains(u"BarCode1"_s) &&
                     problems.front().contains(u"kenarında kesiliyor"_s),
                 qPrintable(problems.front()));
    } else {
        QVERIFY2(problems.empty(), qPrintable(problems.join(u'\n')));
    }

    const auto barcodes = items(*pages, 0, ItemKind::Barcode);
    QCOMPARE(barcodes.size(), std::size_t(1));
    const BarcodeSymbol& symbol = *pages->barcode(barcodes[0].resource).symbol;
    QCOMPARE(int(symbol.kind), kind);
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));

    const QImage png = renderPng(pages);
    QVERIFY(!png.isNull());
    QCOMPARE(png.width(), qRound(89.9 / 25.4 * kDpi));
    const QRect area(QPoint(qFloor((kBarcodeTopLeft.x() - 4) * kScale),
                            qFloor((kBarcodeTopLeft.y() - 4) * kScale)),
                     png.rect().bottomRight());
    const auto decoded = test::decodeAll(png, area);
    QCOMPARE(decoded.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(decoded[0].format), format);
    QCOMPARE(QString::fromStdString(decoded[0].symbology), symbology);
    QCOMPARE(QString::fromStdString(decoded[0].text), barkod);
}

void TestBuiltinShelfLabel::badgeOnlyForYerli_data() {
    QTest::addColumn<QString>("mensei");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Yerli") << u"Yerli"_s << true;
    QTest::newRow("small letters") << u"yerli"_s << false;
    QTest::newRow("trailing space") << u"Yerli "_s << false;
    QTest::newRow("capitals") << u"YERLİ"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("import") << u"İthal"_s << false;
}

void TestBuiltinShelfLabel::badgeOnlyForYerli() {
    QFETCH(QString, mensei);
    QFETCH(bool, shown);

    LabelFields fields = labelFields();
    fields.FMensei = mensei;
    BuiltinLabel label(fields);
    const PreparedReportPtr pages = label.prepare();
    QVERIFY(pages);
    QVERIFY2(label.errors().empty(), qPrintable(errorTexts(label.errors()).join(u'\n')));
    // The lira sign always, the badge only when shown (a hidden one is not even fetched).
    QCOMPARE(items(*pages, 0, ItemKind::Picture).size(), std::size_t(shown ? 2 : 1));

    const QImage png = renderPng(pages);
    QVERIFY(!png.isNull());
    const QRect badge = toPng(kBadge);
    const int dark = darkPixels(png, badge);
    if (shown)
        QVERIFY2(dark > badge.width() * badge.height() / 10, qPrintable(QString::number(dark)));
    else
        QCOMPARE(dark, 0);
}

void TestBuiltinShelfLabel::prices_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("largePrice");
    QTest::addColumn<QString>("unitPrice");

    QTest::newRow("English settings")
        << u"en_US"_s << u"1234.5"_s << u"1.234,50"_s << u"1,234.50"_s;
    QTest::newRow("Turkish settings")
        << u"tr_TR"_s << u"1234,5"_s << u"1.234,50"_s << u"1.234,50"_s;
    QTest::newRow("millions") << u"en_US"_s << u"1234567.891"_s << u"1.234.567,89"_s
                              << u"1,234,567.89"_s;
    QTest::newRow("small price") << u"tr_TR"_s << u"7.5"_s << u"7,50"_s << u"7,50"_s;
    QTest::newRow("not a number") << u"en_US"_s << u"Fiyat yok"_s << u"Fiyat yok"_s
                                  << u"Fiyat yok"_s;
    QTest::newRow("thousands already grouped")
        << u"tr_TR"_s << u"1.234,50"_s << u"1.234,50"_s << u"1.234,50"_s;
}

void TestBuiltinShelfLabel::prices() {
    QFETCH(QString, locale);
    QFETCH(QString, fiyat);
    QFETCH(QString, largePrice);
    QFETCH(QString, unitPrice);

    LabelFields fields = labelFields();
    fields.FFiyat = fiyat;
    BuiltinLabel label(fields, QLocale(locale));
    const PreparedReportPtr pages = label.prepare();
    QVERIFY(pages);
    const QStringList onPage = texts(*pages, 0);
    if (largePrice == unitPrice) {
        QCOMPARE(onPage.count(largePrice), 2);
    } else {
        QCOMPARE(onPage.count(largePrice), 1);
        QCOMPARE(onPage.count(unitPrice), 1);
    }
}

void TestBuiltinShelfLabel::onePageWhateverTheCopyCount_data() {
    QTest::addColumn<qint32>("kopya");
    QTest::newRow("three") << 3;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestBuiltinShelfLabel::onePageWhateverTheCopyCount() {
    QFETCH(qint32, kopya);
    LabelFields fields = labelFields();
    fields.FKopyaSayisi = kopya;
    BuiltinLabel label(fields);
    const PreparedReportPtr pages = label.prepare();
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 1);
    QCOMPARE(pages->formatOf(0).widthMm, 89.9);
    QCOMPARE(pages->formatOf(0).heightMm, 30.0);
    QCOMPARE(items(*pages, 0, ItemKind::Barcode).size(), std::size_t(1));
}

void TestBuiltinShelfLabel::productNameAndFixedTexts() {
    BuiltinLabel label(labelFields());
    const PreparedReportPtr pages = label.prepare();
    QVERIFY(pages);
    const QStringList onPage = texts(*pages, 0);
    QVERIFY(onPage.contains(u"Tam Yağlı Süt 1 L"_s));
    QVERIFY(onPage.contains(u"Kdv Dahildir"_s));
    QVERIFY(onPage.contains(u"B.Fiyatı :"_s));
    // Memo1 names a dataset nobody has and holds no text: nothing of the label data shows
    // through it, and nothing is reported.
    QVERIFY(!onPage.contains(u"Kovanta Market"_s));
    QVERIFY(label.errors().empty());
}

QTEST_MAIN(TestBuiltinShelfLabel)
#include "tst_builtin_shelf_label.moc"
