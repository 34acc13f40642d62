// A shelf label made only with the designer's commands prints exactly like the same label
// written out by hand.
#include "report/data/user_dataset.h"
#include "report/designer/design_commands.h"
#include "report/designer/design_session.h"
#include "report/designer/design_units.h"
#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"
#include "report/engine/report.h"
#include "report/model/blank_report.h"
#include "report/model/picture_kind.h"
#include "report/output/png_export.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;
using namespace report::designer;

class TestDesignLabelOutput : public QObject {
    Q_OBJECT

private slots:
    void designedLabelPrintsLikeHandWrittenOne();
};

namespace {

// One component name and one dataset name are shared by the band, the field bindings and the
// UserDataSet, so both labels read the same data.
const QString kComponent = QStringLiteral("barkodUserDataSet");
const QString kDataSet = QStringLiteral("DataEtiket");

// Reads the badge picture from the source tree named by ETIKET_SOURCE_DIR. If the file can't be
// opened the result is empty, and the test stops before designing.
QByteArray badgeBytes() {
    QFile file(qEnvironmentVariable("ETIKET_SOURCE_DIR") +
               QStringLiteral("/src/templates/pictures/yerli.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Converts each edge given in mm to designer pixels with mmToPx.
QRectF mmRect(double left, double top, double width, double height) {
    return QRectF(mmToPx(left), mmToPx(top), mmToPx(width), mmToPx(height));
}

// Where each object goes in the band, in mm, and the band's height.
const QRectF kName = mmRect(2, 2, 86, 12);
const QRectF kBarcode = mmRect(2, 15, 40, 16);
const QRectF kPrice = mmRect(44, 15, 44, 12);
const QRectF kUnitPrice = mmRect(44, 29, 44, 5);
const QRectF kBadge = mmRect(2, 32, 17, 7.3);
// The 39.5 mm band fits inside the 40 mm paper, which has no margins.
const double kBandHeight = mmToPx(39.5);

// The label as a user makes it: page settings, a data band, fields dropped from the data tree,
// a barcode and a picture from the palette, then properties and sizes.
bool designLabel(DesignDocument& document, const QByteArray& badge) {
    // Starts from the current page's settings and switches to a custom 90 x 40 mm paper with zero
    // margins; any failing step makes designLabel return false.
    PageSettings settings = pageSettingsOf(document.currentPage());
    settings.paperSize = kCustomPaperSize;
    settings.paperWidth = 90;
    settings.paperHeight = 40;
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin = 0;
    if (!applyPageSettings(document, settings))
        return false;
    // insertBand returns the new band's name, or an empty string on failure. The Height change
    // that follows acts on the selection, so it relies on the insertion having selected the band.
    const QString band = insertBand(document, BandKind::MasterData, kComponent, kDataSet);
    if (band.isEmpty() || !setSelectionProperty(document, QStringLiteral("Height"), kBandHeight))
        return false;
    // The rectangles are measured from the band's corner; shifting them by band 0's top-left gives
    // resizeObject page positions.
    const QPointF origin = bandRect(document.currentPage(), 0).topLeft();
    auto place = [&](const QString& name, const QRectF& rect) {
        // An empty name means the insertion failed, so place returns false without resizing.
        return !name.isEmpty() && resizeObject(document, name, rect.translated(origin));
    };
    auto set = [&](const QString& property, const QVariant& value) {
        QString error;
        // On failure the property and the error text are logged, so the step that broke can be
        // found.
        const bool ok = setSelectionProperty(document, property, value, &error);
        if (!ok)
            qWarning() << property << error;
        return ok;
    };

    // Each field text is inserted at the band origin and then placed. The set calls that follow
    // act on the selection, so they must come right after that object's insertion.
    const QString name =
        insertFieldText(document, kComponent, kDataSet, QStringLiteral("urun_adi"), origin);
    if (!place(name, kName) || !set("Font.Height", 19) || !set("Font.Style", "fsBold"))
        return false;

    const QString price =
        insertFieldText(document, kComponent, kDataSet, QStringLiteral("fiyat"), origin);
    if (!place(price, kPrice) || !set("Font.Height", 32) || !set("Font.Style", "fsBold") ||
        !set("HAlign", "haRight") || !set("DisplayFormat.Kind", "fkNumeric") ||
        !set("DisplayFormat.FormatStr", "%2.2n"))
        return false;

    const QString unitPrice =
        insertFieldText(document, kComponent, kDataSet, QStringLiteral("birim_fiyat"), origin);
    if (!place(unitPrice, kUnitPrice) || !set("Font.Height", 11) || !set("HAlign", "haRight") ||
        !set("DisplayFormat.Kind", "fkNumeric") || !set("DisplayFormat.FormatStr", "%2.2n"))
        return false;

    // The barcode's binding is set by its name through setComponentsProperties rather than through
    // the selection, using the component, the dataset and the field.
    const QString barcode = insertObject(document, newBarcodeObject(BarcodeKind::Ean13), origin);
    if (!place(barcode, kBarcode) ||
        !setComponentsProperties(document, {barcode},
                                 {{QStringLiteral("DataSet"), kComponent},
                                  {QStringLiteral("DataSetName"), kDataSet},
                                  {QStringLiteral("DataField"), QStringLiteral("barkod")}}))
        return false;

    // If newPictureObject gives nothing for the bytes, the whole design fails.
    const auto picture = newPictureObject(badge);
    return picture && place(insertObject(document, *picture, origin), kBadge);
}

// The same label, written out.
ReportDefinition handWrittenLabel(const QByteArray& badge) {
    // Built straight from model types: one dataset entry, one data page and one page holding a
    // single master-data band with the same five objects at the same rectangles.
    ReportDefinition d;
    d.dataSets = {DataSetEntry{kComponent, kDataSet, {}}};
    d.dataPages = {DataPage{}};
    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.paperSize = kCustomPaperSize;
    page.paperWidth = 90;
    page.paperHeight = 40;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    Band band;
    band.kind = BandKind::MasterData;
    // The band and object names differ from those the designer picks; only the rendered images are
    // compared.
    band.name = QStringLiteral("Etiket");
    band.width = mmToPx(90);
    band.height = kBandHeight;
    band.dataSet = kComponent;
    band.dataSetName = kDataSet;

    auto field = [](const QString& fieldName, const QRectF& r, int fontPx, bool bold) {
        MemoObject m;
        m.name = fieldName;
        m.left = r.left();
        m.top = r.top();
        m.width = r.width();
        m.height = r.height();
        // The text refers to the field through the dataset name, and the binding separately names
        // the component, the dataset and the field.
        m.text = QStringLiteral("[DataEtiket.\"%1\"]").arg(fieldName);
        m.binding = {kComponent, kDataSet, fieldName};
        // Arial matches the designer's default text font, which the property panel test reads as
        // Arial, 10 pt.
        m.font.name = QStringLiteral("Arial");
        m.font.height = fontPx;
        m.font.bold = bold;
        return m;
    };
    band.objects.push_back(field(QStringLiteral("urun_adi"), kName, 19, true));
    MemoObject price = field(QStringLiteral("fiyat"), kPrice, 32, true);
    price.hAlign = HAlign::Right;
    price.displayFormat.kind = DisplayFormatKind::Numeric;
    price.displayFormat.formatStr = QStringLiteral("%2.2n");
    band.objects.push_back(price);
    // The unit price is not bold, because the design never set Font.Style on it.
    MemoObject unitPrice = field(QStringLiteral("birim_fiyat"), kUnitPrice, 11, false);
    unitPrice.hAlign = HAlign::Right;
    // Copies the numeric kind and the %2.2n format from the price.
    unitPrice.displayFormat = price.displayFormat;
    band.objects.push_back(unitPrice);

    BarcodeObject barcode;
    barcode.name = QStringLiteral("Barkod");
    barcode.barType = QStringLiteral("bcCodeEAN13");
    barcode.binding = {kComponent, kDataSet, QStringLiteral("barkod")};
    barcode.left = kBarcode.left();
    barcode.top = kBarcode.top();
    barcode.width = kBarcode.width();
    barcode.height = kBarcode.height();
    band.objects.push_back(barcode);

    PictureObject picture;
    picture.name = QStringLiteral("Yerli");
    picture.data = badge;
    // The picture kind is detected from the badge bytes themselves.
    picture.kind = detectPictureKind(badge);
    picture.left = kBadge.left();
    picture.top = kBadge.top();
    picture.width = kBadge.width();
    picture.height = kBadge.height();
    band.objects.push_back(picture);

    page.bands.push_back(band);
    d.pages.push_back(page);
    return d;
}

// One label of the program's data.
struct LabelData {
    UserDataSet dataSet;
    QHash<QString, QString> values{{"urun_adi", QStringLiteral("Çay Filiz 1000 g")},
                                   {"fiyat", QStringLiteral("1234.5")},
                                   {"birim_fiyat", QStringLiteral("123.45")},
                                   {"barkod", QStringLiteral("8690000000005")}};
    // The dataset yields exactly one record, because rangeEnd is Count and rangeEndCount is 1.
    // Fields missing from values, such as firma_adi, are looked up with QHash::value and come back
    // as empty strings.
    LabelData() {
        dataSet.setComponentName(kComponent);
        dataSet.setUserName(kDataSet);
        dataSet.setFieldNames({"firma_adi", "urun_adi", "barkod", "fiyat", "birim_fiyat", "birim",
                               "kdv_text", "mensei", "fiyat_tarihi"});
        dataSet.rangeEnd = UserDataSet::RangeEnd::Count;
        dataSet.rangeEndCount = 1;
        // The callback captures this, so each LabelData must stay where it was built; the test
        // keeps each one as a local next to its report.
        dataSet.onGetValue = [this](const QString& field, QVariant& value) {
            value = values.value(field);
        };
        dataSet.open();
    }
};

// Prepares `report` with the label's data and renders its one page.
QImage render(Report& report, LabelData& data, const QString& png) {
    report.dataSets().add(&data.dataSet);
    FormatSettings format;
    // Both reports get the same number format, a comma for decimals and a dot for thousands, so
    // 1234.5 prints alike in both.
    format.decimalSeparator = QStringLiteral(",");
    format.thousandSeparator = QStringLiteral(".");
    report.setFormatSettings(format);
    // A failed preparation, any reported error or a page count other than one gives a null image,
    // which the test rejects.
    if (!report.prepareReport() || !report.errors().empty() ||
        report.preparedReport()->pageCount() != 1)
        return {};
    // The page is exported at 300 dpi and read back from the file, so both images pass through the
    // same PNG path.
    if (!exportPng(report.preparedReport(), png, 300).ok)
        return {};
    return QImage(png);
}

// Whether the image holds ink (anything darker than light grey) inside `mm` of the page.
bool inkWithin(const QImage& image, const QRectF& pagePx) {
    // scale turns designer pixels into image pixels: 1063 / mmToPx(90), that is 1063 / 340.16, or
    // about 3.125. toAlignedRect rounds outward to whole pixels.
    const double scale = image.width() / mmToPx(90);
    const QRect r = QRectF(pagePx.topLeft() * scale, pagePx.size() * scale).toAlignedRect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Designs the label with commands, saves it as a .fr3 file, loads it into a Report and renders it.
// It also renders the hand-written definition with the same data, and the two images must match.
void TestDesignLabelOutput::designedLabelPrintsLikeHandWrittenOne() {
    const QByteArray badge = badgeBytes();
    QVERIFY(!badge.isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RafYatayBarkod.fr3"));

    DesignDocument document(newBlankReport(), file);
    QVERIFY(designLabel(document, badge));
    DesignerPrompts prompts;
    QStringList errors;
    // Errors the save would show are collected here instead, and there must be none.
    prompts.showError = [&](QWidget*, const QString& message) { errors << message; };
    QVERIFY(saveDocument(document, prompts, nullptr, false));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));

    LabelData designedData;
    Report designed;
    // Loading from the saved file puts the file round trip inside the comparison.
    QVERIFY(designed.loadFromFile(file));
    const QImage fromDesigner = render(designed, designedData, dir.filePath("designed.png"));
    LabelData handData;
    Report hand;
    hand.setDefinition(handWrittenLabel(badge));
    const QImage fromHand = render(hand, handData, dir.filePath("hand.png"));
    QVERIFY(!fromDesigner.isNull());
    QVERIFY(!fromHand.isNull());
    QCOMPARE(fromDesigner.size(), QSize(1063, 472)); // 90 x 40 mm at 300 dpi
    // Every object printed something, so equal images mean equal labels.
    for (const QRectF& r : {kName, kBarcode, kPrice, kUnitPrice, kBadge})
        QVERIFY(inkWithin(fromHand, r));
    // QImage equality compares size, format and every pixel.
    QVERIFY(fromDesigner == fromHand);
}

QTEST_MAIN(TestDesignLabelOutput)
#include "tst_design_label_output.moc"
