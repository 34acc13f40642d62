#include "demo_templates.h"

#include "definition_parts.h"

using namespace Qt::StringLiterals;
using namespace report;

namespace etiket::templates {

namespace {

// The barcode kind follows the barcode's length as in the built-in label; the badge shows for
// domestic goods only; long prices get a smaller font so that they stay on the label. The
// price arrives in machine form ("1234.5"), so its digits before the separator are counted.
QString labelScript(int bigPrice, int mediumPrice, int smallPrice) {
    return uR"(var
  s: string;
  i: integer;

procedure BarCode1OnBeforePrint(Sender: TObject);
begin
  i := Length(<DataEtiket."barkod">);
  if i = 13 then
    BarCode1.BarType := bcCodeEAN13
  else if i = 8 then
    BarCode1.BarType := bcCodeEAN8
  else
  begin
    BarCode1.BarType := bcCodeEAN128;
    { A longer symbol: narrower bars keep it on the label. }
    BarCode1.Zoom := 1;
  end;
end;

procedure PictureYerliOnBeforePrint(Sender: TObject);
begin
  PictureYerli.Visible := <DataEtiket."mensei"> = 'Yerli';
end;

procedure MemoFiyatOnBeforePrint(Sender: TObject);
begin
  s := Trim(<DataEtiket."fiyat">);
  i := Pos('.', s);
  if i = 0 then
    i := Pos(',', s);
  if i = 0 then
    i := Length(s) + 1;
  if i <= 3 then
    MemoFiyat.Font.Height := %1
  else if i = 4 then
    MemoFiyat.Font.Height := %2
  else
    MemoFiyat.Font.Height := %3;
end;

begin
end.
)"_s.arg(bigPrice)
        .arg(mediumPrice)
        .arg(smallPrice);
}

ReportDefinition labelReport(const QString& script) {
    ReportDefinition d;
    d.scriptText = script;
    d.dataSets = {labelDataSetEntry()};
    d.dataPages = {DataPage{}};
    // A copy count of 0 prints nothing rather than one blank label.
    d.engine.printIfEmpty = false;
    return d;
}

ReportPage labelPage(double widthMm, double heightMm) {
    ReportPage page;
    page.name = u"Page1"_s;
    page.paperWidth = widthMm;
    page.paperHeight = heightMm;
    page.paperSize = kCustomPaperSize;
    page.orientation = Orientation::Portrait; // custom sizes print as given, never turned
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    return page;
}

// One label per record: the band fills the page, so each copy starts a page of its own.
Band labelBand(double widthMm, double heightMm) {
    Band band;
    band.kind = BandKind::MasterData;
    band.name = u"MasterData1"_s;
    band.top = mm(5);
    band.width = mm(widthMm);
    band.height = mm(heightMm) - 0.01;
    band.dataSet = u"barkodUserDataSet"_s;
    band.dataSetName = u"DataEtiket"_s;
    return band;
}

MemoObject textAt(const QString& name, double left, double top, double width, double height,
                  const QString& text, int fontPx, bool bold = false) {
    MemoObject m = memo(name, mm(left), mm(top), mm(width), mm(height));
    m.text = text;
    m.font = arial(fontPx, bold);
    m.font.color = Color::black();
    return m;
}

// The shop's name in white on a black bar across the label's top.
MemoObject shopBar(double width, double height, int fontPx, HAlign align) {
    MemoObject m =
        textAt(u"MemoFirma"_s, 0, 0, width, height, u"[DataEtiket.\"firma_adi\"]"_s, fontPx, true);
    m.fill.backColor = Color::black();
    m.font.color = Color::white();
    m.hAlign = align;
    m.vAlign = VAlign::Center;
    m.wordWrap = false;
    m.gapX = mm(1.5);
    return m;
}

MemoObject productName(double left, double top, double width, double height, int fontPx,
                       HAlign align) {
    MemoObject m = textAt(u"MemoUrun"_s, left, top, width, height, u"[DataEtiket.\"urun_adi\"]"_s,
                          fontPx, true);
    m.hAlign = align;
    m.lineSpacing = 0;
    return m;
}

// The price with two decimals, "," before the kuruş and "." between thousands.
MemoObject price(double left, double top, double width, double height, int fontPx) {
    MemoObject m = textAt(u"MemoFiyat"_s, left, top, width, height, QString(), fontPx, true);
    m.binding = labelField(u"fiyat"_s);
    m.displayFormat.kind = DisplayFormatKind::Numeric;
    m.displayFormat.formatStr = u"%2.2n"_s;
    m.displayFormat.decimalSeparator = u","_s;
    m.displayFormat.thousandSeparator = u"."_s;
    m.hAlign = HAlign::Right;
    m.vAlign = VAlign::Bottom;
    m.wordWrap = false;
    m.gapX = 0;
    m.gapY = 0;
    m.onBeforePrint = u"MemoFiyatOnBeforePrint"_s;
    return m;
}

// "347,22 ₺/KG": the display format applies to each bracket and leaves the unit as it is.
MemoObject unitPrice(double left, double top, double width, double height, int fontPx,
                     HAlign align) {
    MemoObject m =
        textAt(u"MemoBirimFiyat"_s, left, top, width, height,
               u"Birim Fiyat: [DataEtiket.\"birim_fiyat\"] ₺/[DataEtiket.\"birim\"]"_s, fontPx);
    m.displayFormat.kind = DisplayFormatKind::Numeric;
    m.displayFormat.formatStr = u"%2.2n"_s;
    m.displayFormat.decimalSeparator = u","_s;
    m.displayFormat.thousandSeparator = u"."_s;
    m.hAlign = align;
    m.wordWrap = false;
    return m;
}

MemoObject vatText(double left, double top, double width, double height, int fontPx, HAlign align) {
    MemoObject m =
        textAt(u"MemoKdv"_s, left, top, width, height, u"[DataEtiket.\"kdv_text\"]"_s, fontPx);
    m.hAlign = align;
    m.wordWrap = false;
    return m;
}

MemoObject priceDate(double left, double top, double width, double height, int fontPx,
                     HAlign align) {
    MemoObject m = textAt(u"MemoTarih"_s, left, top, width, height,
                          u"Fiyat Tarihi: [DataEtiket.\"fiyat_tarihi\"]"_s, fontPx);
    m.hAlign = align;
    m.wordWrap = false;
    return m;
}

// A text drawn over the shop's black bar must be white to be seen.
MemoObject onShopBar(MemoObject m) {
    m.font.color = Color::white();
    return m;
}

// EAN bars at this zoom round to 3 dots (0.375 mm) on a 203 dpi printer and 4 dots (0.339 mm) at
// 300 dpi, neither under the 0.264 mm retail scanners are made for.
constexpr double kScannableZoom = 1.2;

BarcodeObject barcode(double left, double top, double width, double height, double zoom) {
    BarcodeObject b;
    b.name = u"BarCode1"_s;
    b.left = mm(left);
    b.top = mm(top);
    b.width = mm(width);
    b.height = mm(height);
    b.barType = u"bcCodeEAN13"_s;
    b.binding = labelField(u"barkod"_s);
    b.zoom = zoom;
    b.font = arial(12);
    b.font.color = Color::black();
    b.onBeforePrint = u"BarCode1OnBeforePrint"_s;
    return b;
}

// The lira sign is 2000 x 2675: a width gives its height.
PictureObject liraSign(double left, double top, double width) {
    return picture(u"PictureTL"_s, u":/templates/pictures/lira.png"_s, mm(left), mm(top), mm(width),
                   mm(width * 2675.0 / 2000.0));
}

// The badge is 900 x 387.
PictureObject domesticBadge(double left, double top, double width) {
    PictureObject p = picture(u"PictureYerli"_s, u":/templates/pictures/yerli.jpg"_s, mm(left),
                              mm(top), mm(width), mm(width * 387.0 / 900.0));
    p.onBeforePrint = u"PictureYerliOnBeforePrint"_s;
    return p;
}

LineObject rule(const QString& name, double left, double top, double width, double penPx) {
    LineObject l;
    l.name = name;
    l.left = mm(left);
    l.top = mm(top);
    l.width = mm(width);
    l.height = 0;
    l.frame.width = penPx;
    l.frame.color = Color::black();
    return l;
}

ShapeObject border(double width, double height) {
    ShapeObject s;
    s.name = u"ShapeCerceve"_s;
    s.kind = ShapeKind::RoundRectangle;
    s.left = mm(0.4);
    s.top = mm(0.4);
    s.width = mm(width - 0.8);
    s.height = mm(height - 0.8);
    s.curve = mm(1.5);
    s.frame.width = 1.5;
    s.frame.color = Color::black();
    return s;
}

} // namespace

ReportDefinition verticalShelfLabel() {
    constexpr double kWidth = 50;
    constexpr double kHeight = 70;
    ReportDefinition d = labelReport(labelScript(56, 46, 36));
    ReportPage page = labelPage(kWidth, kHeight);
    Band band = labelBand(kWidth, kHeight);
    band.objects = {
        border(kWidth, kHeight),
        shopBar(kWidth, 7, 15, HAlign::Center),
        productName(2.5, 8.5, kWidth - 5, 15, 17, HAlign::Center),
        rule(u"Line1"_s, 4, 24.5, kWidth - 8, 1),
        price(1.5, 25.5, 39, 17, 56),
        liraSign(41.5, 29.5, 6),
        vatText(2.5, 42.5, kWidth - 5, 4.5, 12, HAlign::Right),
        unitPrice(2.5, 47, kWidth - 5, 4.5, 12, HAlign::Center),
        barcode(4, 52, 42, 13, kScannableZoom),
        domesticBadge(2, 65.2, 9.5),
        priceDate(12, 65.5, kWidth - 14.5, 3.5, 10, HAlign::Right),
    };
    page.bands = {band};
    d.pages = {page};
    return d;
}

ReportDefinition horizontalShelfLabel() {
    constexpr double kWidth = 100;
    constexpr double kHeight = 40;
    ReportDefinition d = labelReport(labelScript(56, 46, 36));
    ReportPage page = labelPage(kWidth, kHeight);
    Band band = labelBand(kWidth, kHeight);
    band.objects = {
        border(kWidth, kHeight),
        shopBar(kWidth, 6.5, 15, HAlign::Left),
        onShopBar(priceDate(55, 0.8, 43.5, 5, 12, HAlign::Right)),
        productName(2.5, 8, 50, 15, 19, HAlign::Left),
        price(52, 7, 38.5, 18, 56),
        liraSign(91, 11.5, 7),
        vatText(52, 25, 46, 4.5, 12, HAlign::Right),
        rule(u"Line1"_s, 2.5, 23.5, 47, 1),
        barcode(3, 25, 42, 13.5, kScannableZoom),
        unitPrice(46, 30, 52, 4.5, 13, HAlign::Right),
        domesticBadge(80.5, 34.8, 12),
    };
    page.bands = {band};
    d.pages = {page};
    return d;
}

ReportDefinition productLabel() {
    constexpr double kWidth = 50;
    constexpr double kHeight = 30;
    ReportDefinition d = labelReport(labelScript(23, 19, 15));
    ReportPage page = labelPage(kWidth, kHeight);
    Band band = labelBand(kWidth, kHeight);
    MemoObject shop = textAt(u"MemoFirma"_s, 1.5, 0.8, kWidth - 3, 3.8,
                             u"[DataEtiket.\"firma_adi\"]"_s, 10, true);
    shop.hAlign = HAlign::Center;
    shop.wordWrap = false;
    // The barcode takes the label's width (see kScannableZoom).
    band.objects = {
        shop,
        productName(1.5, 4.4, kWidth - 3, 7.2, 12, HAlign::Center),
        domesticBadge(1.5, 13.2, 8.5),
        vatText(1.5, 16.9, 18, 3.5, 9, HAlign::Left),
        price(19, 11.8, 25, 8, 23),
        liraSign(44.5, 13.6, 4),
        barcode(3, 20.3, 44, 9.2, kScannableZoom),
    };
    page.bands = {band};
    d.pages = {page};
    return d;
}

} // namespace etiket::templates
