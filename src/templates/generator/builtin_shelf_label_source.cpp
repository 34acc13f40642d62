#include "builtin_shelf_label_source.h"

#include "definition_parts.h"

using namespace Qt::StringLiterals;
using namespace report;

namespace etiket::templates {

namespace {

// `s` and `p` are kept although nothing reads them: templates written against this label may
// name them.
const char16_t kScript[] = uR"(var
  s, p, e: string;
  i: integer;

procedure BarCode1OnBeforePrint(Sender: TObject);
begin
  s := '';
  i := Length(<DataEtiket."barkod">);
  if i = 13 then
    BarCode1.BarType := bcCodeEAN13
  else if i = 8 then
    BarCode1.BarType := bcCodeEAN8
  else
  begin
    s := 'Y.B. ' + IntToStr(i);
    BarCode1.BarType := bcCodeEAN128;
  end;
end;

procedure PictureYerliOnBeforePrint(Sender: TObject);
begin
  e := <DataEtiket."mensei">;
  PictureYerli.Visible := e = 'Yerli';
end;

begin
end.
)";

ReportPage shelfLabelPage() {
    ReportPage page;
    page.name = u"Page1"_s;
    page.paperWidth = 89.9;
    page.paperHeight = 30;
    page.paperSize = kCustomPaperSize;
    page.orientation = Orientation::Portrait;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    page.font.name = u"Arial Black"_s;
    page.font.height = 13;
    page.font.color = Color::black();
    page.largeDesignHeight = true;
    page.onBeforePrint = u"Page1OnBeforePrint"_s;
    return page;
}

MemoObject price() {
    MemoObject m = memo(u"Memo3"_s, 219.43321, -3.67720441, 98.26778, 34.01577);
    m.text = u"[DataEtiket.\"fiyat\"]"_s;
    m.binding = labelField(u"fiyat"_s);
    m.displayFormat.kind = DisplayFormatKind::Numeric;
    m.displayFormat.formatStr = u"%2.2n"_s;
    m.displayFormat.decimalSeparator = u","_s;
    m.font = arial(32, true);
    m.font.charset = 0;
    m.hAlign = HAlign::Right;
    m.stretchMode = StretchMode::MaxHeight;
    m.autoWidth = true;
    return m;
}

MemoObject productName() {
    MemoObject m = memo(u"Memo2"_s, 0, 3.77953, 211.65368, 68.03154);
    m.text = u"[DataEtiket.\"urun_adi\"]"_s;
    m.binding = {u"BarkodDBDataset"_s, u"Barkod"_s, QString()};
    m.font = arial(19, true);
    m.stretchMode = StretchMode::ActualHeight;
    return m;
}

BarcodeObject barcode() {
    BarcodeObject b;
    b.name = u"BarCode1"_s;
    b.left = 222.99227;
    b.top = 71.5906;
    b.width = 104.0;
    b.height = 38.30705;
    b.barType = u"bcCodeEAN13"_s;
    b.binding = labelField(u"barkod"_s);
    b.expression = u"<Barkod.\"Barkod\">"_s;
    b.text = u"12345678"_s;
    b.rotation = 0;
    b.testLine = false;
    b.wideBarRatio = 2.0;
    b.zoom = 1.0;
    b.color = Color::black();
    b.font = arial(12);
    b.font.color = Color::black();
    b.showText = true;
    b.autoSize = true;
    b.calcCheckSum = false;
    b.onBeforePrint = u"BarCode1OnBeforePrint"_s;
    return b;
}

MemoObject companyPlaceholder() {
    MemoObject m = memo(u"Memo1"_s, 0, 79.37013, 41.57483, 22.67718);
    m.binding.dataSetName = u"Sirket"_s;
    m.font = arial(13, true);
    m.stretchMode = StretchMode::MaxHeight;
    return m;
}

MemoObject vatIncluded() {
    MemoObject m = memo(u"Memo5"_s, 219.21274, 31.45671, 94.48825, 18.89765);
    m.text = u"Kdv Dahildir"_s;
    m.font = arial(13);
    m.stretchMode = StretchMode::MaxHeight;
    m.autoWidth = true;
    return m;
}

MemoObject unitPriceCaption() {
    MemoObject m = memo(u"Memo7"_s, 219.21274, 48.35436, 37.7953, 15.11812);
    m.text = u"B.Fiyatı :"_s;
    m.font = arial(11);
    m.font.charset = 162;
    return m;
}

MemoObject unitPrice() {
    MemoObject m = memo(u"BarkodBirimFiyat"_s, 268.22851, 48.35436, 45.35436, 15.11812);
    m.text = u"[DataEtiket.\"fiyat\"]"_s;
    m.binding = labelField(u"fiyat"_s);
    m.displayFormat.kind = DisplayFormatKind::Numeric;
    m.displayFormat.formatStr = u"%2.2n"_s;
    m.font = arial(11);
    return m;
}

PictureObject liraSign() {
    PictureObject p = picture(u"PictureTLSimge"_s, u":/templates/pictures/lira.png"_s, 318.70099,
                              7.55906, 15.11812, 18.89765);
    p.transparent = false;
    p.transparentColor = Color::white();
    p.highQuality = false;
    return p;
}

PictureObject domesticBadge() {
    PictureObject p = picture(u"PictureYerli"_s, u":/templates/pictures/yerli.jpg"_s, 151.1812,
                              80.14966, 64.25201, 30.23624);
    p.transparent = false;
    p.transparentColor = Color::white();
    p.highQuality = false;
    p.onBeforePrint = u"PictureYerliOnBeforePrint"_s;
    return p;
}

} // namespace

ReportDefinition builtinShelfLabelSource() {
    ReportDefinition d;
    d.scriptLanguage = u"PascalScript"_s;
    d.scriptText = QString::fromUtf16(kScript);
    d.dataSets = {labelDataSetEntry()};
    d.dataPages = {DataPage{}};

    ReportPage page = shelfLabelPage();
    page.objects = {price(),        productName(),      barcode(),   companyPlaceholder(),
                    vatIncluded(),  unitPriceCaption(), unitPrice(), liraSign(),
                    domesticBadge()};
    d.pages = {page};
    return d;
}

} // namespace etiket::templates
