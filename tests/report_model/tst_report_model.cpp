#include "report/model/blank_report.h"
#include "report/model/color.h"
#include "report/model/lookup.h"
#include "report/model/paper.h"
#include "report/model/picture_kind.h"
#include "report/model/properties.h"

#include <QSet>
#include <QtTest>

using namespace report;

Q_DECLARE_METATYPE(report::ObjectKind)

namespace {

ReportObject makeObject(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Memo:
        return MemoObject{};
    case ObjectKind::Barcode:
        return BarcodeObject{};
    case ObjectKind::Picture:
        return PictureObject{};
    case ObjectKind::Line:
        return LineObject{};
    case ObjectKind::Shape:
        return ShapeObject{};
    }
    return MemoObject{};
}

template <class T> void checkTable(const char* kind) {
    QSet<QString> names;
    for (const auto& p : propertiesOf<T>()) {
        QVERIFY2(!names.contains(p.name.toLower()),
                 qPrintable(QStringLiteral("%1: %2 twice").arg(kind, p.name)));
        names.insert(p.name.toLower());
        QVERIFY2(p.get && p.set, qPrintable(p.name));
        if (p.type == PropertyType::Enum || p.type == PropertyType::Set)
            QVERIFY2(p.enumTable, qPrintable(p.name));
        // The default value survives its own text form: what the writer writes, the reader reads.
        const T component{};
        const QVariant value = p.get(component);
        const QString text = propertyValueToText(p.type, p.enumTable, value);
        QString why;
        const auto back =
            propertyValueFromText(p.type, p.enumTable, p.minimum, p.maximum, text, &why);
        QVERIFY2(back.has_value(),
                 qPrintable(QStringLiteral("%1.%2 \"%3\": %4").arg(kind, p.name, text, why)));
        T copy{};
        p.set(copy, *back);
        QCOMPARE(p.get(copy), value);
    }
}

} // namespace

class TestReportModel : public QObject {
    Q_OBJECT

private slots:
    void everyTableIsConsistent() {
        checkTable<MemoObject>("memo");
        checkTable<BarcodeObject>("barcode");
        checkTable<PictureObject>("picture");
        checkTable<LineObject>("line");
        checkTable<ShapeObject>("shape");
        checkTable<Band>("band");
        checkTable<ReportPage>("page");
        checkTable<DataPage>("data page");
        checkTable<ReportDefinition>("report");
        checkTable<DataSetEntry>("dataset entry");
        checkTable<Variable>("variable");
    }

    void setAndGetByName_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("readBack"); // as the property's text form
        QTest::newRow("memo text")
            << ObjectKind::Memo << "Text" << QVariant("[DataEtiket.\"fiyat\"]")
            << "[DataEtiket.\"fiyat\"]";
        QTest::newRow("memo text alias")
            << ObjectKind::Memo << "Memo.Text" << QVariant("a\nb") << "a\nb";
        QTest::newRow("name case ignored")
            << ObjectKind::Memo << "font.name" << QVariant("Arial Black") << "Arial Black";
        QTest::newRow("font colour by name")
            << ObjectKind::Memo << "Font.Color" << QVariant("clRed") << "clRed";
        QTest::newRow("font colour by hex")
            << ObjectKind::Memo << "Font.Color" << QVariant("#DAD6B6") << "#DAD6B6";
        QTest::newRow("font style set") << ObjectKind::Memo << "Font.Style"
                                        << QVariant("[fsItalic, fsBold]") << "fsBold,fsItalic";
        QTest::newRow("font style bits")
            << ObjectKind::Memo << "Font.Style" << QVariant(8) << "fsStrikeOut";
        QTest::newRow("font size in points")
            << ObjectKind::Memo << "Font.Size" << QVariant(24) << "24";
        QTest::newRow("halign by name")
            << ObjectKind::Memo << "HAlign" << QVariant("haright") << "haRight";
        QTest::newRow("stretch by number")
            << ObjectKind::Memo << "StretchMode" << QVariant(2) << "smMaxHeight";
        QTest::newRow("format kind")
            << ObjectKind::Memo << "DisplayFormat.Kind" << QVariant("fkNumeric") << "fkNumeric";
        QTest::newRow("negative left")
            << ObjectKind::Memo << "Left" << QVariant("-3.67720441") << "-3.67720441";
        QTest::newRow("left from double")
            << ObjectKind::Memo << "Left" << QVariant(219.43321) << "219.43321";
        QTest::newRow("memo colour alias")
            << ObjectKind::Memo << "Color" << QVariant("clYellow") << "clYellow";
        QTest::newRow("frame lines")
            << ObjectKind::Memo << "Frame.Typ" << QVariant("ftTop,ftLeft") << "ftLeft,ftTop";
        QTest::newRow("bar type") << ObjectKind::Barcode << "BarType" << QVariant("bcCodeEAN8")
                                  << "bcCodeEAN8";
        QTest::newRow("bar colour")
            << ObjectKind::Barcode << "Color" << QVariant("clNavy") << "clNavy";
        QTest::newRow("zoom") << ObjectKind::Barcode << "Zoom" << QVariant("1.5") << "1.5";
        QTest::newRow("show text off")
            << ObjectKind::Barcode << "ShowText" << QVariant("False") << "false";
        QTest::newRow("visible from number")
            << ObjectKind::Picture << "Visible" << QVariant(0) << "false";
        QTest::newRow("picture quality alias")
            << ObjectKind::Picture << "HighQuality" << QVariant(true) << "true";
        QTest::newRow("shape kind")
            << ObjectKind::Shape << "Shape" << QVariant("skEllipse") << "skEllipse";
        QTest::newRow("line diagonal")
            << ObjectKind::Line << "Diagonal" << QVariant(true) << "true";
    }

    void setAndGetByName() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, property);
        QFETCH(QVariant, input);
        QFETCH(QString, readBack);
        ReportObject object = makeObject(kind);
        QString why;
        QVERIFY2(report::setProperty(object, property, input, &why), qPrintable(why));
        const auto value = report::getProperty(object, property);
        QVERIFY(value.has_value());
        const auto infos = propertyInfos(componentKindOf(kind));
        const auto info = std::find_if(infos.begin(), infos.end(), [&](const PropertyInfo& i) {
            return i.name.compare(property, Qt::CaseInsensitive) == 0;
        });
        QVERIFY(info != infos.end());
        QCOMPARE(propertyValueToText(info->type, info->enumTable, *value), readBack);
    }

    void typedFieldsFollowNamedProperties() {
        ReportObject object = MemoObject{};
        QVERIFY(report::setProperty(object, u"Font.Style", QVariant("fsBold")));
        QVERIFY(report::setProperty(object, u"Font.Height", QVariant(32)));
        QVERIFY(report::setProperty(object, u"HAlign", QVariant("haRight")));
        QVERIFY(report::setProperty(object, u"Memo.Text", QVariant("x")));
        QVERIFY(report::setProperty(object, u"DisplayFormat.DecimalSeparator", QVariant(",")));
        const auto& memo = std::get<MemoObject>(object);
        QVERIFY(memo.font.bold && !memo.font.italic);
        QCOMPARE(memo.font.height, 32);
        QCOMPARE(memo.hAlign, HAlign::Right);
        QCOMPARE(memo.text, QStringLiteral("x"));
        QCOMPARE(memo.displayFormat.decimalSeparator, QStringLiteral(","));
        QCOMPARE(report::getProperty(object, u"Font.Size")->toInt(), 24);

        ReportPage page;
        QVERIFY(report::setProperty(page, u"PaperWidth", QVariant("89.9")));
        QCOMPARE(page.paperWidth, 89.9);
        ReportDefinition definition;
        QVERIFY(report::setProperty(definition, u"PrintOptions.ShowDialog", QVariant(false)));
        QVERIFY(!definition.print.showDialog);
        QCOMPARE(report::getProperty(definition, u"PrintOptions.Printer")->toString(),
                 QStringLiteral("Varsayılan"));
    }

    void rejectsValuesThatDoNotFit_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("input");
        QTest::newRow("no such property") << ObjectKind::Memo << "Fnord" << QVariant(1);
        QTest::newRow("text for a number") << ObjectKind::Memo << "Left" << QVariant("abc");
        QTest::newRow("overflowing number") << ObjectKind::Memo << "Left" << QVariant("1e400");
        QTest::newRow("not a number") << ObjectKind::Memo << "Top" << QVariant("nan");
        QTest::newRow("infinite double")
            << ObjectKind::Memo << "Top" << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("huge coordinate") << ObjectKind::Memo << "Width" << QVariant(1e12);
        QTest::newRow("zero font height") << ObjectKind::Memo << "Font.Height" << QVariant(0);
        QTest::newRow("fractional int") << ObjectKind::Memo << "Rotation" << QVariant("1.5");
        QTest::newRow("unknown enum name") << ObjectKind::Memo << "HAlign" << QVariant("haMiddle");
        QTest::newRow("enum number out of range") << ObjectKind::Memo << "VAlign" << QVariant(7);
        QTest::newRow("unknown set member")
            << ObjectKind::Memo << "Font.Style" << QVariant("fsBold,fsShiny");
        QTest::newRow("set bits outside") << ObjectKind::Memo << "Frame.Typ" << QVariant(16);
        QTest::newRow("unknown colour") << ObjectKind::Memo << "Font.Color" << QVariant("clMauve");
        QTest::newRow("bool from garbage") << ObjectKind::Barcode << "ShowText" << QVariant("yes");
        QTest::newRow("zoom zero") << ObjectKind::Barcode << "Zoom" << QVariant(0);
    }

    void rejectsValuesThatDoNotFit() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, property);
        QFETCH(QVariant, input);
        ReportObject object = makeObject(kind);
        const ReportObject before = object;
        QString why;
        QVERIFY(!report::setProperty(object, property, input, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(object == before);
    }

    void colourText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("rgba"); // what is painted
        QTest::addColumn<QString>("canonical");
        QTest::newRow("window text") << "clWindowText" << true << 0xFF000000u << "clWindowText";
        QTest::newRow("name case") << "CLRED" << true << 0xFFFF0000u << "clRed";
        QTest::newRow("hex") << "#dad6b6" << true << 0xFFDAD6B6u << "#DAD6B6";
        QTest::newRow("hex with alpha") << "#80FF0000" << true << 0x80FF0000u << "#80FF0000";
        QTest::newRow("legacy decimal") << "11982554" << true << 0xFFDAD6B6u << "#DAD6B6";
        QTest::newRow("legacy system") << "-16777208" << true << 0xFF000000u << "clWindowText";
        QTest::newRow("legacy hex") << "$000000FF" << true << 0xFFFF0000u << "clRed";
        QTest::newRow("legacy none") << "536870911" << true << 0u << "clNone";
        QTest::newRow("none") << "clNone" << true << 0u << "clNone";
        QTest::newRow("window") << "clWindow" << true << 0xFFFFFFFFu << "clWindow";
        QTest::newRow("short hex") << "#12345" << false << 0u << "";
        QTest::newRow("bad hex") << "#GG0000" << false << 0u << "";
        QTest::newRow("legacy too big") << "16777216" << false << 0u << "";
        QTest::newRow("unknown name") << "clMauve" << false << 0u << "";
        QTest::newRow("empty") << "" << false << 0u << "";
    }

    void colourText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, rgba);
        QFETCH(QString, canonical);
        const auto color = colorFromText(text);
        QCOMPARE(color.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(uint(color->toRgba()), rgba);
        QCOMPARE(colorToText(*color), canonical);
        QCOMPARE(colorFromText(colorToText(*color)), color);
    }

    void systemColourIsNotPlainBlack() {
        // Same paint, different meaning: a palette may map window text to another colour.
        QVERIFY(Color::windowText() != Color::black());
        QCOMPARE(Color::windowText().toRgba(), Color::black().toRgba());
        QVERIFY(Color::windowText().isSystem());
        QVERIFY(!Color::black().isSystem());
        QVERIFY(Color::argb(0x00FF0000u).isNone());
    }

    void namesAreFoundWithoutRegardToCase() {
        ReportDefinition definition = newBlankReport();
        ReportPage& page = definition.pages.front();
        Band band;
        band.name = QStringLiteral("MasterData1");
        MemoObject onBand;
        onBand.name = QStringLiteral("Memo3");
        band.objects.push_back(onBand);
        page.bands.push_back(band);
        BarcodeObject onPage;
        onPage.name = QStringLiteral("BarCode1");
        page.objects.push_back(onPage);

        ReportObject* memo = findObject(definition, u"MEMO3");
        QVERIFY(memo);
        QCOMPARE(objectKind(*memo), ObjectKind::Memo);
        QCOMPARE(objectBase(*memo).name, QStringLiteral("Memo3"));
        QVERIFY(findObject(definition, u"barcode1"));
        QVERIFY(!findObject(definition, u"Memo4"));
        QVERIFY(!findObject(definition, u""));
        QCOMPARE(findBand(definition, u"masterdata1"), &page.bands.front());
        QCOMPARE(findPage(definition, u"PAGE1"), &page);
        QVERIFY(std::holds_alternative<DataPage*>(findComponent(definition, u"data")));
        QVERIFY(std::holds_alternative<Band*>(findComponent(definition, u"MasterData1")));
        QVERIFY(std::holds_alternative<std::monostate>(findComponent(definition, u"Nothing")));

        int count = 0;
        forEachObject(page, [&](const ReportObject&) { ++count; });
        QCOMPARE(count, 2);
    }

    void blankReport_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("A4 portrait") << 9 << Orientation::Portrait << 9 << 210.0 << 297.0;
        QTest::newRow("A4 landscape") << 9 << Orientation::Landscape << 9 << 297.0 << 210.0;
        QTest::newRow("A5 landscape") << 11 << Orientation::Landscape << 11 << 210.0 << 148.0;
        QTest::newRow("unknown code falls back to A4")
            << 4711 << Orientation::Portrait << 9 << 210.0 << 297.0;
    }

    void blankReport() {
        QFETCH(int, code);
        QFETCH(Orientation, orientation);
        QFETCH(int, expectedCode);
        QFETCH(double, width);
        QFETCH(double, height);
        const ReportDefinition definition = newBlankReport(code, orientation);
        QCOMPARE(definition.scriptLanguage, QStringLiteral("PascalScript"));
        QCOMPARE(definition.dataPages.size(), std::size_t(1));
        QCOMPARE(definition.dataPages.front().name, QStringLiteral("Data"));
        QCOMPARE(definition.pages.size(), std::size_t(1));
        const ReportPage& page = definition.pages.front();
        QCOMPARE(page.name, QStringLiteral("Page1"));
        QCOMPARE(page.paperSize, expectedCode);
        QCOMPARE(page.orientation, orientation);
        QVERIFY(qAbs(page.paperWidth - width) < 0.5);
        QVERIFY(qAbs(page.paperHeight - height) < 0.5);
        QCOMPARE(page.leftMargin, 10.0);
        QCOMPARE(page.rightMargin, 10.0);
        QCOMPARE(page.topMargin, 10.0);
        QCOMPARE(page.bottomMargin, 10.0);
        QVERIFY(page.bands.empty() && page.objects.empty());
    }

    void paperCodes() {
        QCOMPARE(paperCodeForSize(QSizeF(210, 297)), 9);
        QCOMPARE(paperCodeForSize(QSizeF(297, 210)), 9);
        QCOMPARE(paperCodeForSize(QSizeF(215.9, 279.4)), 1);
        QCOMPARE(paperCodeForSize(QSizeF(89.9, 30)), kCustomPaperSize);
        QCOMPARE(pageSizeIdForPaperCode(9), QPageSize::A4);
        QCOMPARE(pageSizeIdForPaperCode(256), QPageSize::Custom);
        QVERIFY(!paperSizeMm(256));
        const QPageSize label = pageSizeOf(89.9, 30);
        QVERIFY(qAbs(label.size(QPageSize::Millimeter).width() - 30) < 0.01);
        QVERIFY(qAbs(label.size(QPageSize::Millimeter).height() - 89.9) < 0.01);
    }

    void pictureKinds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureKind>("kind");
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n rest", 13) << PictureKind::Png;
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0 rest") << PictureKind::Jpeg;
        QTest::newRow("bmp") << (QByteArray("BM") + QByteArray(40, '\0')) << PictureKind::Bmp;
        QTest::newRow("svg") << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"x\"/>")
                             << PictureKind::Svg;
        QTest::newRow("text") << QByteArray("hello") << PictureKind::None;
        QTest::newRow("empty") << QByteArray() << PictureKind::None;
    }

    void pictureKinds() {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureKind, kind);
        QCOMPARE(detectPictureKind(bytes), kind);
    }

    void definitionsAreValues() {
        ReportDefinition a = newBlankReport();
        MemoObject memo;
        memo.name = QStringLiteral("Memo1");
        a.pages.front().objects.push_back(memo);
        ReportDefinition b = a; // the designer's undo keeps copies like this
        std::get<MemoObject>(b.pages.front().objects.front()).text = QStringLiteral("changed");
        QVERIFY(a != b);
        QVERIFY(std::get<MemoObject>(a.pages.front().objects.front()).text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportModel)
#include "tst_report_model.moc"
