#pragma once

#include "report/model/blank_report.h"
#include "report/model/report_definition.h"

#include <QByteArray>

// Definitions the template tests write and read. Fixed bytes only: the committed fixture must not
// depend on an image library's encoder.
namespace samples {

using namespace report;

// A 1 x 1 PNG.
inline QByteArray tinyPng() {
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhf"
                                  "DwAChwGA60e6kgAAAABJRU5ErkJggg==");
}

// Not a decodable JPEG, only its signature: the model keeps bytes, it does not decode them.
inline QByteArray jpegLike() {
    static const char bytes[] =
        "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9";
    return QByteArray(bytes, sizeof bytes - 1);
}

inline MemoObject memo(const QString& name, double left, double top, double width, double height) {
    MemoObject m;
    m.name = name;
    m.left = left;
    m.top = top;
    m.width = width;
    m.height = height;
    m.font.name = QStringLiteral("Arial");
    return m;
}

// Every object kind, a label grid, every band kind in use, settings away from their defaults,
// and content this program does not know.
inline ReportDefinition everyKindDefinition() {
    ReportDefinition d = newBlankReport();
    d.scriptText =
        QStringLiteral("var\r\n  s: String;\r\n\r\nprocedure BarCode1OnBeforePrint(Sender: "
                       "TObject);\r\nbegin\r\n\ts := 'Yerli üretim <ğüşıöç> & "
                       "\"ÖÇŞİĞÜ\"';\r\nend;\r\n\r\nbegin\r\nend.");
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    d.dataSets.push_back({QStringLiteral("BarkodDBDataset"), QStringLiteral("Barkod"), {}});
    d.variables.push_back({QStringLiteral("Magaza"),
                           QStringLiteral("'Kovanta Şube 1'"),
                           QStringLiteral("Genel"),
                           {}});
    d.variables.push_back({QStringLiteral("Oran"), QStringLiteral("0.18"), {}, {}});
    d.print.printer = QStringLiteral("Etiket Yazıcısı");
    d.print.copies = 3;
    d.print.collate = false;
    d.print.pageNumbers = QStringLiteral("1,3-5");
    d.print.showDialog = false;
    d.print.duplex = DuplexMode::Vertical;
    d.engine.doublePass = true;
    d.engine.ignoreDivisionByZero = true;
    d.preview.outlineVisible = true;
    d.info.name = QStringLiteral("Raf etiketi");
    d.info.description = QStringLiteral("Two lines\nof description");
    d.unknown.attributes.push_back({QStringLiteral("Future.Option"), QStringLiteral("42")});
    d.unknown.elements.push_back(
        XmlElement{QStringLiteral("Highlights"),
                   {{QStringLiteral("Name"), QStringLiteral("Default")}},
                   {},
                   {XmlElement{QStringLiteral("Highlight"),
                               {{QStringLiteral("Color"), QStringLiteral("clRed")}},
                               QStringLiteral("line 1\r\nline 2"),
                               {}}}});

    Style style;
    style.name = QStringLiteral("Fiyat");
    style.font.height = 32;
    style.font.bold = true;
    style.fill.backColor = Color::rgb(0xFF, 0xFF, 0);
    style.frame.bottom = true;
    style.applyFrame = false;
    d.styles.push_back(style);

    ReportPage& page = d.pages.front();
    page.font.name = QStringLiteral("Arial Black");
    page.font.color = Color::black();
    page.largeDesignHeight = true;
    page.onBeforePrint = QStringLiteral("Page1OnBeforePrint");
    page.unknown.attributes.push_back({QStringLiteral("Watermark"), QStringLiteral("TASLAK")});

    Band header;
    header.kind = BandKind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.top = 18.89765;
    header.width = 718.1107;
    header.height = 22.67718;
    header.printOnFirstPage = false;
    MemoObject title = memo(QStringLiteral("Memo10"), 0, 0, 718.1107, 22.67718);
    title.text = QStringLiteral("Raf etiketleri");
    title.hAlign = HAlign::Center;
    title.font.height = 19;
    title.font.bold = true;
    title.frame.bottom = true;
    title.frame.width = 0.5;
    header.objects.push_back(title);
    page.bands.push_back(header);

    Band group;
    group.kind = BandKind::GroupHeader;
    group.name = QStringLiteral("GroupHeader1");
    group.top = 64.25201;
    group.width = 718.1107;
    group.height = 0;
    group.condition = QStringLiteral("DataEtiket.\"birim\"");
    group.reprintOnNewPage = true;
    page.bands.push_back(group);

    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("MasterData1");
    master.top = 90.70872;
    master.width = 718.1107;
    master.height = 113.3859;
    master.dataSet = QStringLiteral("barkodUserDataSet");
    master.dataSetName = QStringLiteral("DataEtiket");
    master.columns = 3;
    master.columnWidth = 239.37023;
    master.columnGap = 3.77953;
    master.rowCount = 0;
    master.child = QStringLiteral("Child1");
    master.onBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
    master.unknown.attributes.push_back(
        {QStringLiteral("Filter"), QStringLiteral("<DataEtiket.\"kopya\"> > 0")});

    MemoObject price = memo(QStringLiteral("Memo3"), 119.43321, -3.67720441, 98.26778, 34.01577);
    price.style = QStringLiteral("Fiyat");
    price.text = QStringLiteral("[DataEtiket.\"fiyat\"]");
    price.binding = {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                     QStringLiteral("fiyat")};
    price.displayFormat.kind = DisplayFormatKind::Numeric;
    price.displayFormat.formatStr = QStringLiteral("%2.2n");
    price.displayFormat.decimalSeparator = QStringLiteral(",");
    price.displayFormat.thousandSeparator = QStringLiteral(".");
    price.font.height = 32;
    price.font.bold = true;
    price.font.charset = 0;
    price.hAlign = HAlign::Right;
    price.vAlign = VAlign::Center;
    price.stretchMode = StretchMode::MaxHeight;
    price.autoWidth = true;
    price.fill.backColor = Color::rgb(0xDA, 0xD6, 0xB6);
    price.frame.left = price.frame.right = price.frame.top = price.frame.bottom = true;
    price.frame.color = Color::argb(0x80FF0000u);
    price.frame.style = FrameStyle::Dash;
    price.unknown.attributes.push_back(
        {QStringLiteral("Highlight.Condition"), QStringLiteral("Value > 100")});
    price.unknown.elements.push_back(XmlElement{
        QStringLiteral("Formats"),
        {},
        {},
        {XmlElement{QStringLiteral("Item"),
                    {{QStringLiteral("Kind"), QStringLiteral("fkNumeric")}},
                    {},
                    {}},
         XmlElement{QStringLiteral("Item"), {}, QStringLiteral("  spaced text  "), {}}}});
    master.objects.push_back(price);

    MemoObject name = memo(QStringLiteral("Memo2"), 0, 3.77953, 211.65368, 68.03154);
    name.text = QStringLiteral("[DataEtiket.\"urun_adi\"]\nikinci satır\ttab");
    name.wordWrap = false;
    name.clipped = false;
    name.allowExpressions = true;
    name.expressionDelimiters = QStringLiteral("<%,%>");
    name.rotation = 90;
    name.parentFont = true;
    name.font.italic = true;
    name.font.underline = true;
    name.font.strikeOut = true;
    name.font.color = Color::system(SystemColor::GrayText);
    name.font.charset = 162;
    name.gapX = 3;
    name.gapY = 0;
    name.lineSpacing = 0.5;
    name.onAfterPrint = QStringLiteral("Memo2OnAfterPrint");
    master.objects.push_back(name);

    BarcodeObject barcode;
    barcode.name = QStringLiteral("BarCode1");
    barcode.left = 122.99227;
    barcode.top = 71.5906;
    barcode.width = 104;
    barcode.height = 38.30705;
    barcode.barType = QStringLiteral("bcCodeEAN13");
    barcode.binding = {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                       QStringLiteral("barkod")};
    barcode.expression = QStringLiteral("<Barkod.\"Barkod\">");
    barcode.text = QStringLiteral("12345678");
    barcode.calcCheckSum = true;
    barcode.showText = false;
    barcode.zoom = 1.5;
    barcode.rotation = 270;
    barcode.color = Color::rgb(0, 0, 0x80);
    barcode.wideBarRatio = 2.5;
    barcode.autoSize = false;
    barcode.testLine = true;
    barcode.font.height = 12;
    barcode.onBeforePrint = QStringLiteral("BarCode1OnBeforePrint");
    master.objects.push_back(barcode);

    PictureObject picture;
    picture.name = QStringLiteral("PictureTLSimge");
    picture.left = 218.70099;
    picture.top = 7.55906;
    picture.width = 15.11812;
    picture.height = 18.89765;
    picture.data = tinyPng();
    picture.kind = PictureKind::Png;
    picture.transparent = true;
    picture.transparentColor = Color::rgb(0xFF, 0x00, 0xFF);
    picture.highQuality = true;
    picture.center = true;
    picture.keepAspectRatio = false;
    master.objects.push_back(picture);

    LineObject line;
    line.name = QStringLiteral("Line1");
    line.left = 0;
    line.top = 112;
    line.width = 239.37023;
    line.height = -20;
    line.diagonal = true;
    line.frame.width = 2;
    line.frame.style = FrameStyle::Dot;
    line.frame.color = Color::rgb(0xFF, 0, 0);
    master.objects.push_back(line);

    ShapeObject shape;
    shape.name = QStringLiteral("Shape1");
    shape.left = 200;
    shape.top = 80;
    shape.width = 30;
    shape.height = 30;
    shape.kind = ShapeKind::Ellipse;
    shape.fill.backColor = Color::rgb(0xFF, 0xFF, 0);
    shape.frame.width = 1.5;
    master.objects.push_back(shape);
    master.unknown.elements.push_back(
        XmlElement{QStringLiteral("RichView"),
                   {{QStringLiteral("Name"), QStringLiteral("Rich1")},
                    {QStringLiteral("xmlns:x"), QStringLiteral("urn:future")},
                    {QStringLiteral("x:Mode"), QStringLiteral("rtf")}},
                   QStringLiteral("{\\rtf1 merhaba}"),
                   {}});
    page.bands.push_back(master);

    Band child;
    child.kind = BandKind::Child;
    child.name = QStringLiteral("Child1");
    child.top = 230;
    child.width = 718.1107;
    child.height = 10;
    child.visible = false;
    page.bands.push_back(child);

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.top = 300;
    footer.width = 718.1107;
    footer.height = 18.89765;
    ShapeObject box;
    box.name = QStringLiteral("Shape2");
    box.width = 718.1107;
    box.height = 18.89765;
    box.kind = ShapeKind::RoundRectangle;
    box.curve = 4;
    footer.objects.push_back(box);
    page.bands.push_back(footer);

    PictureObject badge;
    badge.name = QStringLiteral("PictureYerli");
    badge.left = 151.1812;
    badge.top = 980.14966;
    badge.width = 64.25201;
    badge.height = 30.23624;
    badge.data = jpegLike();
    badge.kind = PictureKind::Jpeg;
    badge.onBeforePrint = QStringLiteral("PictureYerliOnBeforePrint");
    badge.visible = false;
    page.objects.push_back(badge);
    page.unknown.elements.push_back(XmlElement{
        QStringLiteral("Hologram"), {{QStringLiteral("Angle"), QStringLiteral("45")}}, {}, {}});

    ReportPage labels;
    labels.name = QStringLiteral("Page2");
    labels.paperWidth = 89.9;
    labels.paperHeight = 30;
    labels.paperSize = kCustomPaperSize;
    labels.orientation = Orientation::Landscape;
    labels.leftMargin = labels.rightMargin = labels.topMargin = labels.bottomMargin = 0;
    labels.dataSet = QStringLiteral("barkodUserDataSet");
    labels.dataSetName = QStringLiteral("DataEtiket");
    labels.mirrorMode = QStringLiteral("mcmRTLContent");
    labels.frame.top = true;
    labels.printIfEmpty = false;
    MemoObject onPage = memo(QStringLiteral("Memo20"), 1e-7, 12345678.5 / 100, 1e5, 0.1);
    onPage.text = QStringLiteral("[DataEtiket.\"mensei\"]");
    labels.objects.push_back(onPage);
    d.pages.push_back(labels);
    return d;
}

// The built-in shelf label, as its description gives it.
inline ReportDefinition shelfLabelDefinition() {
    ReportDefinition d;
    d.scriptText = QStringLiteral(
        "var\n  s, p, e: String;\n  i: Integer;\n\nprocedure BarCode1OnBeforePrint(Sender: "
        "TObject);\nbegin\n  s := '';\n  i := Length(<DataEtiket.\"barkod\">);\n  if i = 13 "
        "then BarCode1.BarType := bcCodeEAN13\n  else if i = 8 then BarCode1.BarType := "
        "bcCodeEAN8\n  else begin\n    s := 'Y.B. ' + IntToStr(i);\n    BarCode1.BarType := "
        "bcCodeEAN128;\n  end;\nend;\n\nprocedure PictureYerliOnBeforePrint(Sender: "
        "TObject);\nbegin\n  e := <DataEtiket.\"mensei\">;\n  PictureYerli.Visible := e = "
        "'Yerli';\nend;\n\nbegin\nend.");
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    d.dataPages.push_back(DataPage{});

    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.paperWidth = 89.9;
    page.paperHeight = 30;
    page.paperSize = kCustomPaperSize;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    page.font.name = QStringLiteral("Arial Black");
    page.font.height = 13;
    page.font.color = Color::black();
    page.largeDesignHeight = true;
    page.onBeforePrint = QStringLiteral("Page1OnBeforePrint");

    MemoObject memo3 = memo(QStringLiteral("Memo3"), 219.43321, -3.67720441, 98.26778, 34.01577);
    memo3.text = QStringLiteral("[DataEtiket.\"fiyat\"]");
    memo3.binding = {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                     QStringLiteral("fiyat")};
    memo3.displayFormat = {
        DisplayFormatKind::Numeric, QStringLiteral("%2.2n"), QStringLiteral(","), {}};
    memo3.font.height = 32;
    memo3.font.bold = true;
    memo3.font.charset = 0;
    memo3.hAlign = HAlign::Right;
    memo3.stretchMode = StretchMode::MaxHeight;
    memo3.autoWidth = true;
    page.objects.push_back(memo3);

    MemoObject memo2 = memo(QStringLiteral("Memo2"), 0, 3.77953, 211.65368, 68.03154);
    memo2.text = QStringLiteral("[DataEtiket.\"urun_adi\"]");
    memo2.binding = {QStringLiteral("BarkodDBDataset"), QStringLiteral("Barkod"), {}};
    memo2.font.height = 19;
    memo2.font.bold = true;
    memo2.stretchMode = StretchMode::ActualHeight;
    page.objects.push_back(memo2);

    BarcodeObject barcode;
    barcode.name = QStringLiteral("BarCode1");
    barcode.left = 222.99227;
    barcode.top = 71.5906;
    barcode.width = 104.0;
    barcode.height = 38.30705;
    barcode.barType = QStringLiteral("bcCodeEAN13");
    barcode.binding = {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                       QStringLiteral("barkod")};
    barcode.expression = QStringLiteral("<Barkod.\"Barkod\">");
    barcode.text = QStringLiteral("12345678");
    barcode.onBeforePrint = QStringLiteral("BarCode1OnBeforePrint");
    page.objects.push_back(barcode);

    MemoObject memo1 = memo(QStringLiteral("Memo1"), 0, 79.37013, 41.57483, 22.67718);
    memo1.binding.dataSetName = QStringLiteral("Sirket");
    memo1.font.bold = true;
    memo1.stretchMode = StretchMode::MaxHeight;
    page.objects.push_back(memo1);

    MemoObject memo5 = memo(QStringLiteral("Memo5"), 219.21274, 31.45671, 94.48825, 18.89765);
    memo5.text = QStringLiteral("Kdv Dahildir");
    memo5.stretchMode = StretchMode::MaxHeight;
    memo5.autoWidth = true;
    page.objects.push_back(memo5);

    MemoObject memo7 = memo(QStringLiteral("Memo7"), 219.21274, 48.35436, 37.7953, 15.11812);
    memo7.text = QStringLiteral("B.Fiyatı :");
    memo7.font.height = 11;
    memo7.font.charset = 162;
    page.objects.push_back(memo7);

    MemoObject unitPrice =
        memo(QStringLiteral("BarkodBirimFiyat"), 268.22851, 48.35436, 45.35436, 15.11812);
    unitPrice.text = QStringLiteral("[DataEtiket.\"fiyat\"]");
    unitPrice.binding = {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
                         QStringLiteral("fiyat")};
    unitPrice.displayFormat = {DisplayFormatKind::Numeric, QStringLiteral("%2.2n"), {}, {}};
    unitPrice.font.height = 11;
    page.objects.push_back(unitPrice);

    PictureObject lira;
    lira.name = QStringLiteral("PictureTLSimge");
    lira.left = 318.70099;
    lira.top = 7.55906;
    lira.width = 15.11812;
    lira.height = 18.89765;
    lira.data = tinyPng();
    lira.kind = PictureKind::Png;
    page.objects.push_back(lira);

    PictureObject badge;
    badge.name = QStringLiteral("PictureYerli");
    badge.left = 151.1812;
    badge.top = 80.14966;
    badge.width = 64.25201;
    badge.height = 30.23624;
    badge.data = jpegLike();
    badge.kind = PictureKind::Jpeg;
    badge.onBeforePrint = QStringLiteral("PictureYerliOnBeforePrint");
    page.objects.push_back(badge);

    d.pages.push_back(page);
    return d;
}

} // namespace samples
