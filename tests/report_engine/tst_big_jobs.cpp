// Big jobs: pictures decoded once across loads within a budget, identical pages found, sent to
// the printer once with a copy count, shared in PDF files, and jobs that stop between pages.
#include "engine_test_support.h"

#include "report/engine/picture_cache.h"
#include "report/engine/report.h"
#include "report/output/identical_pages.h"
#include "report/output/pdf_export.h"
#include "report/output/report_printing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace report::test;

namespace {

// Waits up to 60 seconds for the tool. On a timeout or non-zero exit it returns a marker that
// carries the tool's stderr instead of its output, so the comparisons that follow fail and show
// the reason.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString& pdf) {
    // If the tool fails, the pattern does not match, the capture is empty, and toInt gives 0.
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QString pdfPageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    // -f and -l limit the extraction to one page, and "-" writes it to stdout. trimmed removes the
    // trailing line and page breaks.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                                 number, pdf, QStringLiteral("-")})
        .trimmed();
}

// Encodes an image of one solid colour as PNG in memory, so different colours give different
// bytes.
QByteArray pngBytes(QColor color, int width = 40, int height = 20) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One page per text, each a label of 89.9 x 30 mm.
ReportDefinition pagesOf(const QStringList& texts) {
    ReportDefinition d;
    for (const QString& text : texts) {
        ReportPage page = labelPage(QStringLiteral("Page%1").arg(d.pages.size() + 1), 89.9, 30);
        page.objects.push_back(memo(QStringLiteral("Text"), text, 0, 0, 300, 20));
        d.pages.push_back(page);
    }
    return d;
}

// The same label `copies` times, a page per record, as the program prints a label.
struct RepeatedLabel {
    // label is declared before report, so report is destroyed first; it was given label.dataSet by
    // address.
    LabelLikeDataSet label;
    Report report;

    explicit RepeatedLabel(int copies, const QByteArray& picture = {})
        : label(copies) {
        label.fields.insert(QStringLiteral("urun_adi"), QStringLiteral("Ülker Çikolatalı Gofret"));
        ReportDefinition d;
        d.dataSets.push_back(
            {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
        ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
        page.dataSet = QStringLiteral("barkodUserDataSet");
        page.dataSetName = QStringLiteral("DataEtiket");
        page.objects.push_back(
            memo(QStringLiteral("Name"), QStringLiteral("[DataEtiket.\"urun_adi\"]"), 0, 0, 300));
        // The logo is added only when bytes are given, and it becomes objects[1], after the name
        // memo. picturesOutliveALoad relies on that position.
        if (!picture.isEmpty()) {
            PictureObject logo;
            logo.name = QStringLiteral("Logo");
            logo.top = 30;
            logo.width = 40;
            logo.height = 20;
            logo.data = picture;
            logo.kind = PictureKind::Png;
            page.objects.push_back(logo);
        }
        d.pages.push_back(page);
        report.dataSets().add(&label.dataSet);
        report.setDefinition(d);
    }

    PreparedReportPtr prepare() {
        // Returns null when preparation fails, which exportPdf then receives in
        // manyIdenticalLabelsMakeASmallPdf.
        return report.prepareReport() ? report.preparedReport() : nullptr;
    }
};

// A deep copy: the same bytes in storage of their own, as a new load reads them.
QByteArray ownCopy(const QByteArray& bytes) {
    // Building a QByteArray from a pointer and a size copies the bytes, whereas copying the
    // QByteArray itself would share its storage.
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace

class TestBigJobs : public QObject {
    Q_OBJECT

private slots:
    void picturesOutliveALoad();
    void pictureCacheKeepsToItsBudget();
    void scaledPictureIsMadeOncePerSize();
    void identicalPagesAreFound();
    void copiesWithinWhatAPrinterTakes_data();
    void copiesWithinWhatAPrinterTakes();
    void pdfPagesShareTheirDrawing();
    void manyIdenticalLabelsMakeASmallPdf();
    void printerWithoutCopiesGetsEveryPage();
    void stoppedPrintEndsAfterAWholePage();
    void stoppedExportWritesNothing();
};

// The cache matches pictures by their content, not their storage. A reload with freshly copied
// bytes, or another report sharing the cache, gets the same decoded picture object, and the decode
// count stays at 1.
void TestBigJobs::picturesOutliveALoad() {
    const QByteArray logo = pngBytes(Qt::red);
    RepeatedLabel job(2, logo);
    const auto first = job.prepare();
    QVERIFY(first);
    QCOMPARE(first->pictureCount(), std::size_t(1));

    // The same picture read again (a new definition, new storage): no decoding.
    ReportDefinition reloaded = job.report.definition();
    // std::get would throw if objects[1] were not the picture that RepeatedLabel added.
    std::get<PictureObject>(reloaded.pages[0].objects[1]).data = ownCopy(logo);
    job.report.setDefinition(reloaded);
    const auto second = job.prepare();
    QVERIFY(second);
    QCOMPARE(&second->picture(0), &first->picture(0));
    QCOMPARE(job.report.pictureCache()->decodeCount(), quint64(1));

    // A report sharing the cache (the designer's trial run) decodes nothing either.
    Report trial;
    trial.sharePictureCache(job.report.pictureCache());
    trial.dataSets().add(&job.label.dataSet);
    trial.setDefinition(reloaded);
    QVERIFY(trial.prepareReport());
    QCOMPARE(&trial.preparedReport()->picture(0), &first->picture(0));
    QCOMPARE(job.report.pictureCache()->decodeCount(), quint64(1));
}

// A 100 x 100 ARGB image takes 100 x 100 x 4 = 40,000 bytes. Three fit in 130,000 and a fourth
// does not, so after five decodes fewer than five pictures remain.
void TestBigJobs::pictureCacheKeepsToItsBudget() {
    // Room for about three 100 x 100 pictures (40,000 bytes decoded each).
    PictureCache cache(130000);
    std::vector<QByteArray> pictures;
    for (QColor color : {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta})
        pictures.push_back(pngBytes(color, 100, 100));
    for (const QByteArray& bytes : pictures)
        QVERIFY(!cache.get(bytes, PictureKind::Png, false, Color::white())->isNull());
    QCOMPARE(cache.decodeCount(), quint64(5));
    QCOMPARE_LE(cache.memoryUsage(), std::size_t(130000));
    QCOMPARE_LT(cache.size(), std::size_t(5));

    // The latest stays; the oldest went and is decoded again.
    cache.get(pictures.back(), PictureKind::Png, false, Color::white());
    QCOMPARE(cache.decodeCount(), quint64(5));
    // The first picture was evicted to make room, so reading it again is the sixth decode.
    cache.get(pictures.front(), PictureKind::Png, false, Color::white());
    QCOMPARE(cache.decodeCount(), quint64(6));
    QCOMPARE_LE(cache.memoryUsage(), std::size_t(130000));

    // A picture alone larger than the budget is still kept while it is the latest.
    PictureCache tiny(100);
    // Fetching the same bytes again must return the same pointer, which proves the oversized
    // picture was kept.
    const PicturePtr big = tiny.get(pictures[0], PictureKind::Png, false, Color::white());
    QCOMPARE(tiny.get(pictures[0], PictureKind::Png, false, Color::white()), big);
    QCOMPARE(tiny.decodeCount(), quint64(1));
}

// scaledTo keeps its results per size. After 19 further widths (41 to 59), memory stays below 60 x
// 20 x 4 x 8 = 38,400 bytes, less than eight images of the largest size. Equal cache keys mean the
// same stored image was returned.
void TestBigJobs::scaledPictureIsMadeOncePerSize() {
    PictureCache cache;
    const PicturePtr picture =
        cache.get(pngBytes(Qt::red, 400, 200), PictureKind::Png, false, Color::white());
    QVERIFY(picture->scaled);
    const QImage& a = picture->scaled->scaledTo(picture->image, QSize(40, 20));
    const qint64 key = a.cacheKey();
    QCOMPARE(a.size(), QSize(40, 20));
    for (int width = 41; width < 60; ++width)
        picture->scaled->scaledTo(picture->image, QSize(width, 20));
    // Bounded: many sizes do not pile up.
    QCOMPARE_LT(picture->scaled->memoryUsage(), std::size_t(60 * 20 * 4 * 8));
    const QImage& again = picture->scaled->scaledTo(picture->image, QSize(59, 20));
    QCOMPARE(again.cacheKey(), picture->scaled->scaledTo(picture->image, QSize(59, 20)).cacheKey());
    // A non-zero key shows that the first scaled result was a real image.
    QVERIFY(key != 0);
}

void TestBigJobs::identicalPagesAreFound() {
    Report report;
    report.setDefinition(pagesOf({"a", "a", "b", "a", "b"}));
    QVERIFY(report.prepareReport());
    const PreparedReport& pages = *report.preparedReport();
    // Each page maps to the index of the first page that draws the same. For a, a, b, a, b that
    // gives 0, 0, 2, 0, 2.
    QCOMPARE(firstPagesDrawingAlike(pages), (std::vector<int>{0, 0, 2, 0, 2}));
    QVERIFY(pagesDrawAlike(pages, 1, 3));
    QVERIFY(!pagesDrawAlike(pages, 0, 2));
    QVERIFY(allPagesDrawAlike(pages, {0, 1, 3}));
    QVERIFY(!allPagesDrawAlike(pages, {0, 1, 2}));

    // The same text on other paper is another page.
    ReportDefinition d = pagesOf({"a", "a"});
    // A different paper width alone is enough to make the second page differ from the first.
    d.pages[1].paperWidth = 50;
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    QCOMPARE(firstPagesDrawingAlike(*report.preparedReport()), (std::vector<int>{0, 1}));
}

// copiedPages splits a label count into pages x copies, with copies at most 9999 and the product
// exact. 10,000 gives 2 x 5000 and 100,000 gives 16 x 6250. 10007 is prime, so it leaves 10007
// pages of one copy each.
void TestBigJobs::copiesWithinWhatAPrinterTakes_data() {
    QTest::addColumn<qint64>("labels");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("copies");
    QTest::newRow("one") << qint64(1) << 1 << 1;
    QTest::newRow("a few") << qint64(3) << 1 << 3;
    QTest::newRow("the most one job takes") << qint64(9999) << 1 << 9999;
    QTest::newRow("10,000") << qint64(10000) << 2 << 5000;
    QTest::newRow("100,000") << qint64(100000) << 16 << 6250;
    QTest::newRow("a prime above the limit: every page") << qint64(10007) << 10007 << 1;
}

void TestBigJobs::copiesWithinWhatAPrinterTakes() {
    QFETCH(qint64, labels);
    QFETCH(int, pages);
    QFETCH(int, copies);
    const CopiedPages sent = copiedPages(labels, 9999);
    QCOMPARE(sent.pages, pages);
    QCOMPARE(sent.copies, copies);
    QCOMPARE(qint64(sent.pages) * sent.copies, labels);
}

void TestBigJobs::pdfPagesShareTheirDrawing() {
    Report report;
    // Pages one, two and four are the same, and the third has different text.
    report.setDefinition(pagesOf({"Kdv Dahildir", "Kdv Dahildir", "ÇĞİÖŞÜ", "Kdv Dahildir"}));
    QVERIFY(report.prepareReport());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("shared.pdf"));
    const OutputResult result = exportPdf(report.preparedReport(), pdf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(pdfPageCount(pdf), 4);
    // Text stays text on every page, shared or not, in the right order.
    const QStringList expected{"Kdv Dahildir", "Kdv Dahildir", "ÇĞİÖŞÜ", "Kdv Dahildir"};
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(pdfPageText(pdf, page), expected[page - 1]);
    // Each font embedded once.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    QCOMPARE(fonts.size(), 1);
    QVERIFY2(fonts[0].contains(QStringLiteral(" yes ")), qPrintable(fonts[0]));
}

void TestBigJobs::manyIdenticalLabelsMakeASmallPdf() {
    QTemporaryDir dir;
    // Returns the PDF's path, or an empty string if the export failed.
    auto exported = [&](int copies) {
        RepeatedLabel job(copies, pngBytes(Qt::blue));
        const QString pdf = dir.filePath(QStringLiteral("labels-%1.pdf").arg(copies));
        const OutputResult result = exportPdf(job.prepare(), pdf);
        return result.ok ? pdf : QString();
    };
    const QString one = exported(1);
    const QString many = exported(2000);
    QVERIFY(!one.isEmpty() && !many.isEmpty());
    QCOMPARE(pdfPageCount(many), 2000);
    QCOMPARE(pdfPageText(many, 2000), QStringLiteral("Ülker Çikolatalı Gofret"));
    // A further label costs a page object, not a drawing (Qt alone writes about 2 KB per label).
    const qint64 perLabel = (QFileInfo(many).size() - QFileInfo(one).size()) / 1999;
    QVERIFY2(perLabel < 100, qPrintable(QStringLiteral("%1 bytes per label").arg(perLabel)));
}

void TestBigJobs::printerWithoutCopiesGetsEveryPage() {
    RepeatedLabel job(3);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    // A QPrinter that writes PDF reports no support for multiple copies. printReport therefore
    // writes every copy itself: 3 labels x 2 copies = 6 pages, with the printer's own copy count
    // left at 1.
    QVERIFY(!printer.supportsMultipleCopies());
    const OutputResult result = printReport(job.prepare(), printer);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.pagesWritten, 6);
    QCOMPARE(result.printerCopies, 1);
    QCOMPARE(pdfPageCount(printer.outputFileName()), 6);
}

void TestBigJobs::stoppedPrintEndsAfterAWholePage() {
    Report report;
    report.setDefinition(pagesOf({"1", "2", "3", "4", "5"}));
    QVERIFY(report.prepareReport());
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("stopped.pdf")));
    QList<int> heard;
    const OutputResult result =
        printReport(report.preparedReport(), printer, PrintPages::All, [&](int done, int total) {
            heard << done;
            return total == 5 && done < 2;
        });
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(heard, (QList<int>{1, 2}));
    QCOMPARE(result.pagesWritten, 2);
    // The job ends with the pages written, each whole.
    QCOMPARE(pdfPageCount(printer.outputFileName()), 2);
    QCOMPARE(pdfPageText(printer.outputFileName(), 2), QStringLiteral("2"));
}

void TestBigJobs::stoppedExportWritesNothing() {
    Report report;
    report.setDefinition(pagesOf({"1", "2", "3"}));
    QVERIFY(report.prepareReport());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
    const OutputResult result =
        exportPdf(report.preparedReport(), pdf, {}, [](int done, int) { return done < 2; });
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QVERIFY(result.error.isEmpty());
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(TestBigJobs)
#include "tst_big_jobs.moc"
