// The committed templates are what their generator writes, and the built-in shelf label reads
// back whole, with the stored positions its millimetre table gives and the program's pictures.
#include "builtin_shelf_label_source.h"
#include "template_sources.h"

#include "templates/builtin_shelf_label.h"

#include "report/io/template_reader.h"
#include "report/io/template_writer.h"
#include "report/model/lookup.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

QString sourceFile(const QString& relative) {
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") + u'/' + relative;
}

QImage decode(const QByteArray& bytes, QByteArray* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    *format = reader.format();
    return reader.read();
}

} // namespace

class TestTemplateSources : public QObject {
    Q_OBJECT

private slots:
    void committedFilesMatchTheGenerator_data();
    void committedFilesMatchTheGenerator();
    void builtinReadsBackWhole();
    void builtinPositionsAreTheMillimetreTable_data();
    void builtinPositionsAreTheMillimetreTable();
    void builtinPictures();
};

void TestTemplateSources::committedFilesMatchTheGenerator_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    const auto& sources = etiket::templates::templateSources();
    for (int i = 0; i < int(sources.size()); ++i)
        QTest::newRow(qPrintable(sources[i].path)) << sources[i].path << i;
}

void TestTemplateSources::committedFilesMatchTheGenerator() {
    QFETCH(QString, path);
    QFETCH(int, index);
    const auto& source = etiket::templates::templateSources().at(index);

    QFile file(sourceFile(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray committed = file.readAll();
    QStringList warnings;
    const QByteArray generated = writeTemplate(source.build(), &warnings);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    QVERIFY2(committed == generated,
             "the committed file differs from its generator: run etiket-make-templates");

    const ReadResult read = readTemplate(committed);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(read.errors.front().toString()));
    QCOMPARE(read.definition, source.build());
}

void TestTemplateSources::builtinReadsBackWhole() {
    // The embedded resource is the committed file, and it reads without a single error.
    QFile committed(sourceFile(u"src/templates/builtin_shelf_label.fr3"_s));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    QCOMPARE(etiket::builtinShelfLabelFile(), committed.readAll());
    const ReadResult read = readTemplate(etiket::builtinShelfLabelFile());
    QVERIFY(read.ok());
    QCOMPARE(etiket::builtinShelfLabel(), etiket::templates::builtinShelfLabelSource());

    const ReportDefinition d = etiket::builtinShelfLabel();
    QCOMPARE(d.dataSets.size(), std::size_t(1));
    QCOMPARE(d.dataSets[0].dataSetName, u"DataEtiket"_s);
    QCOMPARE(d.dataPages.size(), std::size_t(1));
    QCOMPARE(d.pages.size(), std::size_t(1));
    QVERIFY(d.pages[0].bands.empty());
    QStringList names;
    for (const ReportObject& object : d.pages[0].objects)
        names.append(objectBase(object).name);
    QCOMPARE(names,
             QStringList({u"Memo3"_s, u"Memo2"_s, u"BarCode1"_s, u"Memo1"_s, u"Memo5"_s, u"Memo7"_s,
                          u"BarkodBirimFiyat"_s, u"PictureTLSimge"_s, u"PictureYerli"_s}));
}

void TestTemplateSources::builtinPositionsAreTheMillimetreTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("mm");
    QTest::newRow("Memo3") << u"Memo3"_s << QRectF(58.06, -0.97, 26.00, 9.00);
    QTest::newRow("Memo2") << u"Memo2"_s << QRectF(0.00, 1.00, 56.00, 18.00);
    QTest::newRow("BarCode1") << u"BarCode1"_s << QRectF(59.00, 18.94, 27.52, 10.14);
    QTest::newRow("Memo1") << u"Memo1"_s << QRectF(0.00, 21.00, 11.00, 6.00);
    QTest::newRow("Memo5") << u"Memo5"_s << QRectF(58.00, 8.32, 25.00, 5.00);
    QTest::newRow("Memo7") << u"Memo7"_s << QRectF(58.00, 12.79, 10.00, 4.00);
    QTest::newRow("BarkodBirimFiyat") << u"BarkodBirimFiyat"_s << QRectF(70.97, 12.79, 12.00, 4.00);
    QTest::newRow("PictureTLSimge") << u"PictureTLSimge"_s << QRectF(84.32, 2.00, 4.00, 5.00);
    QTest::newRow("PictureYerli") << u"PictureYerli"_s << QRectF(40.00, 21.21, 17.00, 8.00);
}

void TestTemplateSources::builtinPositionsAreTheMillimetreTable() {
    QFETCH(QString, name);
    QFETCH(QRectF, mm);
    const ReportDefinition d = etiket::builtinShelfLabel();
    const ReportObject* object = findObject(d, name);
    QVERIFY(object);
    const ObjectBase& o = objectBase(*object);
    constexpr double kMmPerPx = 25.4 / 96;
    constexpr double kTolerance = 0.006; // the table rounds to hundredths
    QVERIFY(qAbs(o.left * kMmPerPx - mm.left()) < kTolerance);
    QVERIFY(qAbs(o.top * kMmPerPx - mm.top()) < kTolerance);
    QVERIFY(qAbs(o.width * kMmPerPx - mm.width()) < kTolerance);
    QVERIFY(qAbs(o.height * kMmPerPx - mm.height()) < kTolerance);
}

void TestTemplateSources::builtinPictures() {
    const ReportDefinition d = etiket::builtinShelfLabel();
    const auto* lira = std::get_if<PictureObject>(findObject(d, u"PictureTLSimge"));
    const auto* badge = std::get_if<PictureObject>(findObject(d, u"PictureYerli"));
    QVERIFY(lira && badge);
    QVERIFY(lira->kind == PictureKind::Png);
    QVERIFY(badge->kind == PictureKind::Jpeg);

    QByteArray format;
    const QImage sign = decode(lira->data, &format);
    QCOMPARE(format, QByteArray("png"));
    QCOMPARE(sign.size(), QSize(2000, 2675));
    QVERIFY(sign.hasAlphaChannel());
    const QImage yerli = decode(badge->data, &format);
    QCOMPARE(format, QByteArray("jpeg"));
    QCOMPARE(yerli.size(), QSize(900, 387));
    QVERIFY(yerli.isGrayscale());

    // Both are the committed pictures, byte for byte.
    QFile png(sourceFile(u"src/templates/pictures/lira.png"_s));
    QFile jpg(sourceFile(u"src/templates/pictures/yerli.jpg"_s));
    QVERIFY(png.open(QIODevice::ReadOnly) && jpg.open(QIODevice::ReadOnly));
    QCOMPARE(lira->data, png.readAll());
    QCOMPARE(badge->data, jpg.readAll());
}

QTEST_GUILESS_MAIN(TestTemplateSources)
#include "tst_template_sources.moc"
