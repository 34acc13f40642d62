/*
 * Builds prepared reports through the real engine for the preview tests. everyKindReport feeds a
 * PreparedReportBuilder directly: each resource call returns a handle, DisplayItems refer to those
 * handles through their resource and style fields, and finish() returns the report. ShelfLabels
 * instead loads a template into a Report whose user dataset is served by callbacks over a fixed
 * field table. Its prepare() runs the engine for a chosen number of records and can be called
 * again on the same object with another count.
 */
#pragma once

#include "report/barcode/barcode_encoder.h"
#include "report/data/user_dataset.h"
#include "report/engine/prepared_report_builder.h"
#include "report/engine/report.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

// Prepared reports made by the real engine: one built item by item with every kind of display
// item and resource, and shelf labels prepared from a shelf-label template.

inline report::PreparedReportPtr everyKindReport() {
    using namespace report;
    // Resources are registered on b, and each call returns a handle. Items added after a beginPage
    // call belong to that page.
    PreparedReportBuilder b;
    // Two formats that differ in size and orientation, so the pages of one report differ. The
    // first two fields reappear as the millimetre size the document reports for page 2, 105 × 148.
    const PageFormat label{89.9, 30, 256, Orientation::Landscape};
    const PageFormat a6{105, 148, 70, Orientation::Portrait};

    // The two specs differ in family, size and every one of the boolean flags, so each font
    // attribute is carried through saving and painting.
    FontSpec bold{QStringLiteral("Liberation Sans"), 18, true, false, false, false};
    FontSpec plain{QStringLiteral("DejaVu Sans"), 11, false, true, true, true};
    TextStyle title;
    title.font = b.font(bold);
    title.color = 0xFF202080;
    title.hAlign = HAlign::Center;
    title.vAlign = VAlign::Center;
    title.lineHeight = 21;
    title.ascent = 17;
    // small starts as a copy of title, so it keeps title's colour and changes only the fields set
    // below. It is the only style with clipping turned off.
    TextStyle small = title;
    small.font = b.font(plain);
    small.hAlign = HAlign::Block;
    small.vAlign = VAlign::Bottom;
    small.clipped = false;
    small.lineHeight = 13;
    small.ascent = 10.5f;

    // Width is the widest line and height is 21 per line. For the name's lines of 190.5 and 60.25
    // that gives width 190.5 and height 42. The first two numbers of each line match its offset
    // and length in the text: "1000 g" starts at 17, after 16 characters and the line break.
    auto block = [](const QString& text, std::vector<TextLine> lines) {
        auto made = std::make_shared<TextBlock>();
        made->text = text;
        made->lines = std::move(lines);
        made->width = 0;
        for (const TextLine& line : made->lines) {
            made->width = std::max(made->width, line.width);
        }
        made->height = float(made->lines.size()) * 21;
        return made;
    };
    const auto name =
        block(QStringLiteral("ÇAYKUR RİZE ÇAYI\n1000 g"), {{0, 16, 190.5f}, {17, 6, 60.25f}});
    const auto price = block(QStringLiteral("İNDİRİMLİ FİYAT 129,90 ₺"), {{0, 24, 200}});

    // A gradient that also carries alpha, from 128 at the top to 244 at y = 29, so transparency
    // goes through the raster path. x * 6 stays within 0..234, and 255 - x * 6 within 21..255.
    QImage raster(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            raster.setPixel(x, y, qRgba(x * 6, y * 8, 255 - x * 6, 128 + y * 4));
        }
    }
    // 3780 dots per metre is about 96 dpi (3780 × 0.0254 ≈ 96.0), which gives the image a
    // resolution tag as well as pixels.
    raster.setDotsPerMeterX(3780);
    raster.setDotsPerMeterY(3780);
    auto rasterPicture = std::make_shared<Picture>();
    rasterPicture->image = raster;
    rasterPicture->naturalSize = QSizeF(40, 30);
    // A vector picture beside the raster one. Its natural size matches the 50 × 50 width and
    // height attributes of the SVG.
    auto svgPicture = std::make_shared<Picture>();
    svgPicture->svg = std::make_shared<QSvgRenderer>(QByteArray(
        "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50' viewBox='0 0 50 50'>"
        "<rect x='2' y='2' width='46' height='46' rx='6' fill='#e30a17'/>"
        "<circle cx='21' cy='25' r='12' fill='#ffffff'/>"
        "<circle cx='24' cy='25' r='9.6' fill='#e30a17'/></svg>"));
    svgPicture->naturalSize = QSizeF(50, 50);
    // A picture with only an error text and neither an image nor an SVG. This covers painting and
    // saving a picture that failed to load.
    auto brokenPicture = std::make_shared<Picture>();
    brokenPicture->error = QStringLiteral("resim çözülemedi");
    brokenPicture->naturalSize = QSizeF(20, 20);

    // These digits are looked for among page 0's texts in documentTextsIncludeBarcodeDigits.
    BarcodeResource ean;
    ean.symbol = encodeBarcode(BarcodeKind::Ean13, QStringLiteral("8690000000005"));
    ean.options.fontPixelHeight = 11;
    // The QR symbol carries non-ASCII text, its own bar colour and a rotation, so none of the
    // barcode options are left at their defaults.
    BarcodeResource qr;
    qr.symbol =
        encodeBarcode(BarcodeKind::QrCode, QStringLiteral("https://örnek.com.tr/ürün?id=42"));
    qr.options.barColor = QColor(10, 40, 90);
    qr.options.rotation = 90;
    // Letters given to an EAN-8, placed on the A6 page next to the well-formed symbols.
    BarcodeResource wrong;
    wrong.symbol = encodeBarcode(BarcodeKind::Ean8, QStringLiteral("ABC"));

    // boxed sets all four frame booleans, a double line and a fill. dashed sets two of them, takes
    // a system colour and has no fill. Together they cover both colour kinds and the empty fill.
    const BoxStyle boxed{
        Frame{true, true, true, true, Color::rgb(0, 0, 0), 1.5, FrameStyle::Double},
        Fill{Color::rgb(255, 244, 200)}};
    const BoxStyle dashed{Frame{true, false, true, false, Color::system(SystemColor::WindowText), 1,
                                FrameStyle::DashDot},
                          Fill{Color::none()}};
    // rounded below copies this style and changes only the kind and the curve.
    ShapeStyle ellipse;
    ellipse.kind = ShapeKind::Ellipse;
    ellipse.penColor = 0xFF0000FF;
    ellipse.penWidth = 2;
    ellipse.penStyle = FrameStyle::Dash;
    ellipse.brushColor = 0x8000FF00;
    ShapeStyle rounded = ellipse;
    rounded.kind = ShapeKind::RoundRectangle;
    rounded.curve = 6;

    // Packs one DisplayItem. resource is the handle of the item's main resource. style is a
    // text-style handle for Text items and 0 for the others. flags and rotation default to 0.
    auto item = [](ItemKind kind, float x, float y, float w, float h, quint32 resource,
                   quint32 style = 0, quint8 flags = 0, qint16 rotation = 0) {
        DisplayItem made;
        made.kind = kind;
        made.x = x;
        made.y = y;
        made.width = w;
        made.height = h;
        made.resource = resource;
        made.style = style;
        made.flags = flags;
        made.rotation = rotation;
        return made;
    };

    // Two label pages built with the same calls make a three-page report: pages 0 and 1 are labels
    // and page 2 is A6. Each label page holds the price text twice. The text search and copyPages
    // tests count on this layout.
    for (int copy = 0; copy < 2; ++copy) {
        b.beginPage(label);
        b.add(item(ItemKind::Fill, 2, 2, 210, 60, b.boxStyle(boxed)));
        b.add(item(ItemKind::Frame, 2, 2, 210, 60, b.boxStyle(boxed)));
        b.add(item(ItemKind::Text, 4, 4, 206, 44, b.textBlock(name), b.textStyle(title)));
        b.add(item(ItemKind::Text, 4, 64, 206, 40, b.textBlock(price), b.textStyle(small)));
        b.add(item(ItemKind::Barcode, 216, 4, 110, 60, b.barcode(ean)));
        b.add(item(ItemKind::Picture, 300, 70, 30, 30, b.picture(svgPicture), 0,
                   PictureStretched | PictureKeepAspect));
        b.add(item(ItemKind::Line, 2, 108, 320, 0, b.shapeStyle(ellipse)));
        // A tall narrow box rotated by 90 that shows the same price block a second time.
        b.add(item(ItemKind::Text, 330, 4, 14, 100, b.textBlock(price), b.textStyle(small), 0, 90));
    }
    b.beginPage(a6);
    b.add(item(ItemKind::Frame, 10, 10, 370, 540, b.boxStyle(dashed)));
    b.add(item(ItemKind::Shape, 20, 20, 150, 100, b.shapeStyle(ellipse)));
    // The only item marked ItemNotPrintable.
    b.add(item(ItemKind::Shape, 200, 20, 150, 100, b.shapeStyle(rounded), 0, ItemNotPrintable));
    b.add(item(ItemKind::Picture, 20, 140, 160, 120, b.picture(rasterPicture), 0,
               PictureStretched | PictureCenter));
    b.add(item(ItemKind::Picture, 200, 140, 40, 40, b.picture(brokenPicture)));
    b.add(item(ItemKind::Barcode, 20, 280, 150, 150, b.barcode(qr)));
    b.add(item(ItemKind::Barcode, 200, 280, 150, 60, b.barcode(wrong)));
    return b.finish();
}

// Shelf labels from a template over the label dataset, `copies` records of one product.
class ShelfLabels {
public:
    // The dataset is named, given its callbacks and added to the report before loadFromFile, so it
    // is already present when the template loads. m_fields is declared first, so its keys are
    // ready here.
    explicit ShelfLabels(const QString& templatePath) {
        m_dataSet.setComponentName(QStringLiteral("barkodUserDataSet"));
        m_dataSet.setUserName(QStringLiteral("DataEtiket"));
        m_dataSet.setFieldNames(m_fields.keys());
        // The callbacks move a cursor over identical records. First and prior both reset it to 0,
        // next advances it, and end is reached once m_record reaches m_copies. With 3 copies,
        // records 0, 1 and 2 are served and the fourth check reports the end.
        m_dataSet.onFirst = [this] { m_record = 0; };
        m_dataSet.onPrior = [this] { m_record = 0; };
        m_dataSet.onNext = [this] { ++m_record; };
        m_dataSet.onCheckEOF = [this](bool& eof) { eof = m_record >= m_copies; };
        // Every record gives the same values. A name not in the table yields an invalid QVariant.
        m_dataSet.onGetValue = [this](const QString& field, QVariant& value) {
            value = m_fields.value(field);
        };
        m_report.dataSets().add(&m_dataSet);
        m_report.loadFromFile(templatePath);
    }

    // m_copies is set before preparing because onCheckEOF reads it during the run. The method
    // returns null when preparation fails, and errors() then holds the reasons.
    report::PreparedReportPtr prepare(int copies) {
        m_copies = copies;
        return m_report.prepareReport() ? m_report.preparedReport() : nullptr;
    }

    const report::EngineErrors& errors() const { return m_report.errors(); }

private:
    // Text, as the program's label dataset gives it.
    QHash<QString, QVariant> m_fields{
        {QStringLiteral("firma_adi"), QStringLiteral("ÖRNEK GIDA A.Ş.")},
        {QStringLiteral("urun_adi"), QStringLiteral("ÇAYKUR RİZE TURİSTİK ÇAY 1000 G")},
        {QStringLiteral("barkod"), QStringLiteral("8690000000005")},
        {QStringLiteral("fiyat"), QStringLiteral("129,90")},
        {QStringLiteral("birim_fiyat"), QStringLiteral("129,90")},
        {QStringLiteral("birim"), QStringLiteral("KG")},
        {QStringLiteral("kdv_text"), QStringLiteral("KDV Dahildir")},
        {QStringLiteral("mensei"), QStringLiteral("Yerli")},
        {QStringLiteral("fiyat_tarihi"), QStringLiteral("01.06.2024")}};
    report::UserDataSet m_dataSet;
    report::Report m_report;
    // The record count that onCheckEOF compares against; it is set by prepare.
    int m_copies = 1;
    // The cursor moved by the dataset callbacks.
    int m_record = 0;
};
