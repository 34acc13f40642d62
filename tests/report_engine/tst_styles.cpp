// Named styles: kept by the template format byte for byte, applied to the objects that name
// them when the report is prepared.
#include "engine_test_support.h"

#include "report/engine/report.h"
#include "report/io/template_reader.h"
#include "report/io/template_writer.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

Style priceStyle() {
    Style s;
    s.name = QStringLiteral("Fiyat");
    s.font.name = QStringLiteral("DejaVu Sans");
    s.font.height = 32;
    s.font.bold = true;
    s.font.color = Color::rgb(0xC0, 0, 0);
    s.fill.backColor = Color::rgb(0xFF, 0xFF, 0);
    s.frame.bottom = true;
    s.frame.width = 2;
    return s;
}

ReportDefinition styledReport(const QString& styleName) {
    ReportDefinition d;
    d.styles.push_back(priceStyle());
    Style quiet;
    quiet.name = QStringLiteral("Sade");
    quiet.applyFont = false;
    quiet.applyFrame = false;
    quiet.fill.backColor = Color::rgb(0xEE, 0xEE, 0xEE);
    d.styles.push_back(quiet);
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    MemoObject price = memo(QStringLiteral("Price"), QStringLiteral("12,50"));
    price.style = styleName;
    page.objects.push_back(price);
    d.pages.push_back(page);
    return d;
}

} // namespace

class TestStyles : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void readFromAHandWrittenTemplate();
    void appliedWhenPrepared_data();
    void appliedWhenPrepared();
};

void TestStyles::roundTrip() {
    const ReportDefinition d = styledReport(QStringLiteral("Fiyat"));
    const QByteArray bytes = writeTemplate(d);
    QVERIFY2(bytes.contains("<Styles>\n  <Style Name=\"Fiyat\""), bytes.constData());
    QVERIFY(bytes.contains("Style=\"Fiyat\""));
    const ReadResult read = readTemplate(bytes);
    QVERIFY(read.errors.empty());
    QCOMPARE(read.definition.styles, d.styles);
    QCOMPARE(read.definition, d);
    QCOMPARE(writeTemplate(read.definition), bytes);
}

void TestStyles::readFromAHandWrittenTemplate() {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <Styles>
  <Style Name="Baslik" Font.Name="Arial" Font.Height="20" Font.Style="fsBold,fsItalic" Fill.BackColor="clYellow" Frame.Typ="ftLeft,ftBottom" Frame.Color="clRed" ApplyFill="false"/>
 </Styles>
 <ReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" Orientation="poPortrait" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
  <Memo Name="Memo1" Width="100" Height="20" Text="x" Style="baslik"/>
 </ReportPage>
</Report>
)";
    const ReadResult read = readTemplate(xml);
    QVERIFY(read.errors.empty());
    QCOMPARE(read.definition.styles.size(), std::size_t(1));
    const Style& s = read.definition.styles[0];
    QCOMPARE(s.name, QStringLiteral("Baslik"));
    QVERIFY(s.font.bold && s.font.italic);
    QVERIFY(s.frame.left && s.frame.bottom && !s.frame.top);
    QCOMPARE(s.frame.color, Color::rgb(0xFF, 0, 0));
    QVERIFY(!s.applyFill && s.applyFont && s.applyFrame);
    QCOMPARE(objectBase(read.definition.pages[0].objects[0]).style, QStringLiteral("baslik"));
}

void TestStyles::appliedWhenPrepared_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("styledFont");
    QTest::addColumn<QRgb>("fill"); // 0: none
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("warning");
    QTest::newRow("every part") << "Fiyat" << true << qRgb(0xFF, 0xFF, 0) << true << "";
    QTest::newRow("FIYAT") << "FIYAT" << true << qRgb(0xFF, 0xFF, 0) << true << "";
    QTest::newRow("fill alone") << "Sade" << false << qRgb(0xEE, 0xEE, 0xEE) << false << "";
    QTest::newRow("no such style") << "Yok" << false << QRgb(0) << false << "No style \"Yok\"";
    QTest::newRow("none") << "" << false << QRgb(0) << false << "";
}

void TestStyles::appliedWhenPrepared() {
    QFETCH(QString, style);
    QFETCH(bool, styledFont);
    QFETCH(QRgb, fill);
    QFETCH(bool, frame);
    QFETCH(QString, warning);
    Report report;
    report.setDefinition(styledReport(style));
    QVERIFY(report.prepareReport());
    const QString errors = errorTexts(report.errors()).join('\n');
    if (warning.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(warning), qPrintable(errors));
    // The loaded definition keeps the style's name, not the applied look.
    QCOMPARE(objectBase(report.definition().pages[0].objects[0]).style, style);

    const auto prepared = report.preparedReport();
    const auto texts = pageItems(*prepared, 0, ItemKind::Text);
    QCOMPARE(texts.size(), std::size_t(1));
    const TextStyle& textStyle = prepared->textStyle(texts[0].style);
    const FontSpec& font = prepared->font(textStyle.font);
    QCOMPARE(font.bold, styledFont);
    QCOMPARE(font.pixelHeight, styledFont ? 32.0f : 13.0f);
    QCOMPARE(textStyle.color, styledFont ? qRgb(0xC0, 0, 0) : qRgb(0, 0, 0));

    const auto fills = pageItems(*prepared, 0, ItemKind::Fill);
    QCOMPARE(fills.size(), std::size_t(fill ? 1 : 0));
    if (fill)
        QCOMPARE(prepared->boxStyle(fills[0].resource).fill.backColor.toRgba(), fill);
    const auto frames = pageItems(*prepared, 0, ItemKind::Frame);
    QCOMPARE(frames.size(), std::size_t(frame ? 1 : 0));
    if (frame) {
        const Frame& f = prepared->boxStyle(frames[0].resource).frame;
        QVERIFY(f.bottom && !f.top);
        QCOMPARE(f.width, 2.0);
    }
}

QTEST_MAIN(TestStyles)
#include "tst_styles.moc"
