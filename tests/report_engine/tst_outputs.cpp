// Loading templates into the component, and what comes out of it: PDF, PNG, printing.
#include "engine_test_support.h"

#include "report/engine/report.h"
#include "report/io/template_writer.h"
#include "report/output/pdf_export.h"
#include "report/output/png_export.h"
#include "report/output/report_printing.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sys/stat.h>

using namespace report;
using namespace report::test;

namespace {

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Page    1 size: 255 x 85 pts" -> "255 x 85"
QStringList pageSizes(const QString& pdf) {
    const QString info =
        runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("1000"), pdf});
    QStringList sizes;
    static const QRegularExpression re(QStringLiteral("size:\\s+([0-9.]+ x [0-9.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();)
        sizes << it.next().captured(1);
    return sizes;
}

ReportDefinition shelfLabel(const QStringList& texts) {
    ReportDefinition d;
    ReportPage page = labelPage(QStringLiteral("Page1"), 89.9, 30);
    double top = 0;
    for (const QString& text : texts) {
        page.objects.push_back(memo(QStringLiteral("Memo%1").arg(top), text, 0, top, 300, 20));
        top += 25;
    }
    d.pages.push_back(page);
    return d;
}

PreparedReportPtr prepared(Report& report, const ReportDefinition& d) {
    report.setDefinition(d);
    return report.prepareReport() ? report.preparedReport() : nullptr;
}

} // namespace

class TestOutputs : public QObject {
    Q_OBJECT

private slots:
    void missingFileLeavesAnEmptyDefinition();
    void unopenableFileThrowsWithTheDefinitionEmpty();
    void damagedTemplateKeepsWhatCouldBeRead();
    void scriptSyntaxErrorIsListedAtLoad();
    void pdfKeepsTextAndExactPaper();
    void pdfPagesTakeTheirOwnPaper();
    void pdfPaperIsExactWithTheDrawingInPlace_data();
    void pdfPaperIsExactWithTheDrawingInPlace();
    void pngPerPageAtTheChosenResolution();
    void pngFileNames_data();
    void pngFileNames();
    void printSettingsReachThePrinter();
    void pageRangesFromText_data();
    void pageRangesFromText();
    void printingToAPdfPrinterKeepsThePaper();
};

void TestOutputs::missingFileLeavesAnEmptyDefinition() {
    QTemporaryDir dir;
    Report report;
    report.setDefinition(shelfLabel({QStringLiteral("a")}));
    report.setFileName(QStringLiteral("old.fr3"));
    QVERIFY(report.prepareReport());
    QVERIFY(!report.loadFromFile(dir.filePath(QStringLiteral("none.fr3"))));
    QVERIFY(report.definition().isEmpty());
    QVERIFY(report.fileName().isEmpty());
    QVERIFY(!report.preparedReport());
    QVERIFY(report.errors().empty());
    // An empty definition prepares to nothing, quietly.
    QVERIFY(report.prepareReport());
    QCOMPARE(report.preparedReport()->pageCount(), 0);
}

void TestOutputs::unopenableFileThrowsWithTheDefinitionEmpty() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.fr3"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Report report;
    report.setDefinition(shelfLabel({QStringLiteral("a")}));
    bool thrown = false;
    try {
        report.loadFromFile(fifo);
    } catch (const TemplateOpenError& e) {
        thrown = true;
        QVERIFY2(e.message().contains(QStringLiteral("pipe.fr3")), e.what());
    }
    QVERIFY(thrown);
    QVERIFY(report.definition().isEmpty());
    QVERIFY(report.fileName().isEmpty());
}

void TestOutputs::damagedTemplateKeepsWhatCouldBeRead() {
    ReportDefinition d = shelfLabel({QStringLiteral("first memo"), QStringLiteral("second")});
    QByteArray bytes = writeTemplate(d);
    const qsizetype cut = bytes.indexOf("second");
    QVERIFY(cut > 0);
    bytes.truncate(cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Report report;
    QVERIFY(report.loadFromFile(path));
    QCOMPARE(report.fileName(), path);
    QVERIFY(!report.errors().empty());
    QVERIFY2(report.errors()[0].text().contains(QStringLiteral("line")),
             qPrintable(report.errors()[0].text()));
    report.clearErrors();
    QVERIFY(report.prepareReport());
    QCOMPARE(report.preparedReport()->pageCount(), 1);
    QVERIFY(pageTexts(*report.preparedReport(), 0).contains(QStringLiteral("first memo")));
}

void TestOutputs::scriptSyntaxErrorIsListedAtLoad() {
    ReportDefinition d = shelfLabel({QStringLiteral("still printed")});
    d.scriptText = QStringLiteral("procedure X;\nbegin\n  if then;\nend;\nbegin\nend.");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeTemplate(d));
    file.close();

    Report report;
    QVERIFY(report.loadFromFile(path));
    QCOMPARE(report.errors().size(), std::size_t(1));
    QCOMPARE(report.errors()[0].source, QStringLiteral("Script"));
    report.clearErrors();
    QVERIFY(report.prepareReport());
    QVERIFY(report.errors().empty()); // listed once, at load
    QCOMPARE(pageTexts(*report.preparedReport(), 0), QStringList{"still printed"});
}

void TestOutputs::pdfKeepsTextAndExactPaper() {
    Report report;
    const auto pages =
        prepared(report, shelfLabel({QStringLiteral("Kdv Dahildir"),
                                     QStringLiteral("ÖNİZLE YAZDIR ğüşıöç ÇĞİÖŞÜ")}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    const OutputResult result = exportPdf(pages, pdf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.files, QStringList{pdf});
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Kdv Dahildir")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ÖNİZLE YAZDIR ğüşıöç ÇĞİÖŞÜ")), qPrintable(text));
    QCOMPARE(pageSizes(pdf), QStringList{"254.835 x 85.039"}); // 89.9 x 30 mm
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    QVERIFY2(fonts.contains(QStringLiteral(" yes ")), qPrintable(fonts)); // embedded
}

void TestOutputs::pdfPagesTakeTheirOwnPaper() {
    ReportDefinition d = shelfLabel({QStringLiteral("label")});
    ReportPage a4 = labelPage(QStringLiteral("Page2"), 210, 297);
    a4.paperSize = 9;
    a4.objects.push_back(memo(QStringLiteral("A4"), QStringLiteral("a4")));
    ReportPage landscape = labelPage(QStringLiteral("Page3"), 297, 210);
    landscape.orientation = Orientation::Landscape;
    d.pages.push_back(a4);
    d.pages.push_back(landscape);
    Report report;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    QVERIFY(exportPdf(prepared(report, d), pdf).ok);
    QCOMPARE(pageSizes(pdf),
             (QStringList{"254.835 x 85.039", "595.276 x 841.89", "841.89 x 595.276"}));
}

void TestOutputs::pdfPaperIsExactWithTheDrawingInPlace_data() {
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<int>("copies");
    // Qt stores 86 pt for 30.5 mm (86.457 pt): a page cut short below, or a drawing hanging
    // 0.16 mm low, shows at 600 dpi.
    QTest::newRow("rounded down") << 50.2 << 30.5 << 1;
    QTest::newRow("rounded up") << 89.9 << 29.9 << 1;
    QTest::newRow("whole points") << 50.8 << 25.4 << 1;
    QTest::newRow("shared drawing") << 50.2 << 30.5 << 3;
}

// The exported page has the template's paper to a hundredth of a millimetre, and what is drawn
// stays where the template puts it from the top-left corner, on every page.
void TestOutputs::pdfPaperIsExactWithTheDrawingInPlace() {
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(int, copies);
    constexpr double kLeftMm = 10;
    constexpr double kTopMm = 5;
    constexpr double kSideMm = 8;
    ReportDefinition d;
    ReportPage page = labelPage(QStringLiteral("Page1"), widthMm, heightMm);
    MemoObject square = memo(QStringLiteral("Kare"), QString(), kLeftMm * kPxPerMm,
                             kTopMm * kPxPerMm, kSideMm * kPxPerMm, kSideMm * kPxPerMm);
    square.fill.backColor = Color::black();
    page.objects.push_back(square);
    d.pages.push_back(page);
    LabelLikeDataSet label(copies);
    if (copies > 1) {
        d.dataSets.push_back(
            {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
        d.pages[0].dataSetName = QStringLiteral("DataEtiket");
    }
    Report report;
    report.dataSets().add(&label.dataSet);
    const auto pages = prepared(report, d);
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), copies);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("exact.pdf"));
    const OutputResult result = exportPdf(pages, pdf);
    QVERIFY2(result.ok, qPrintable(result.error));

    constexpr double kMmPerPoint = 25.4 / 72;
    const QStringList sizes = pageSizes(pdf);
    QCOMPARE(sizes.size(), copies);
    for (const QString& size : sizes) {
        const QStringList wh = size.split(QStringLiteral(" x "));
        QVERIFY2(std::abs(wh[0].toDouble() * kMmPerPoint - widthMm) < 0.01, qPrintable(size));
        QVERIFY2(std::abs(wh[1].toDouble() * kMmPerPoint - heightMm) < 0.01, qPrintable(size));
    }
    constexpr int kDpi = 600;
    const auto mm = [](double pixels) { return pixels * 25.4 / kDpi; };
    for (int number = 1; number <= copies; ++number) {
        const QString prefix = dir.filePath(QStringLiteral("page%1").arg(number));
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                 QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(number),
                 QStringLiteral("-l"), QString::number(number), QStringLiteral("-png"), pdf,
                 prefix});
        const QImage image =
            QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!image.isNull());
        QRect dark;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.constScanLine(y)[x] < 128)
                    dark |= QRect(x, y, 1, 1);
        const QString where = QStringLiteral("page %1: square at %2, %3 mm, %4 x %5 mm")
                                  .arg(number)
                                  .arg(mm(dark.left()))
                                  .arg(mm(dark.top()))
                                  .arg(mm(dark.width()))
                                  .arg(mm(dark.height()));
        QVERIFY2(std::abs(mm(dark.left()) - kLeftMm) <= 0.1, qPrintable(where));
        QVERIFY2(std::abs(mm(dark.top()) - kTopMm) <= 0.1, qPrintable(where));
        QVERIFY2(std::abs(mm(dark.height()) - kSideMm) <= 0.1, qPrintable(where));
    }
}

void TestOutputs::pngPerPageAtTheChosenResolution() {
    LabelLikeDataSet label(3);
    ReportDefinition d = shelfLabel({QStringLiteral("x")});
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    d.pages[0].dataSetName = QStringLiteral("DataEtiket");
    Report report;
    report.dataSets().add(&label.dataSet);
    const auto pages = prepared(report, d);
    QCOMPARE(pages->pageCount(), 3);
    QTemporaryDir dir;
    const OutputResult result = exportPng(pages, dir.filePath(QStringLiteral("label.png")), 203);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.files.size(), 3);
    QVERIFY(result.files[2].endsWith(QStringLiteral("label-3.png")));
    const QImage image(result.files[0]);
    QCOMPARE(image.width(), qRound(89.9 / 25.4 * 203));
    QCOMPARE(image.height(), qRound(30 / 25.4 * 203));
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 203);

    const OutputResult bad = exportPng(pages, dir.filePath(QStringLiteral("x.png")), 0);
    QVERIFY(!bad.ok);
}

void TestOutputs::pngFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one page") << "out/label.png" << 1 << QStringList{"out/label.png"};
    QTest::newRow("two pages") << "out/label.png" << 2
                               << QStringList{"out/label-1.png", "out/label-2.png"};
    QTest::newRow("capital ending") << "LABEL.PNG" << 1 << QStringList{"LABEL.png"};
    QTest::newRow("no ending") << "label" << 1 << QStringList{"label.png"};
}

void TestOutputs::pngFileNames() {
    QFETCH(QString, name);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);
    QCOMPARE(report::pngFileNames(name, pages), expected);
}

void TestOutputs::printSettingsReachThePrinter() {
    PrintSettings settings;
    settings.printer = QStringLiteral("no such printer here");
    settings.copies = 3;
    settings.collate = false;
    settings.pageNumbers = QStringLiteral("2-3, 5");
    settings.duplex = DuplexMode::Vertical;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QCOMPARE(applyPrintSettings(settings, printer), settings.printer);
    QCOMPARE(printer.copyCount(), 3);
    QVERIFY(!printer.collateCopies());
    QCOMPARE(printer.printRange(), QPrinter::PageRange);
    QVERIFY(printer.pageRanges().contains(3));
    QVERIFY(!printer.pageRanges().contains(4));
    QVERIFY(printer.pageRanges().contains(5));

    PrintSettings defaults;
    QCOMPARE(applyPrintSettings(defaults, printer), QString());
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
}

void TestOutputs::pageRangesFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("single") << "4"
                            << "4";
    QTest::newRow("list") << "1,3-5"
                          << "1,3-5";
    QTest::newRow("blanks") << " 1 , 3 - 5 "
                            << "1,3-5";
    QTest::newRow("reversed") << "5-3"
                              << "";
    QTest::newRow("zero") << "0-2"
                          << "";
    QTest::newRow("words") << "all"
                           << "";
}

void TestOutputs::pageRangesFromText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(report::pageRangesFromText(text).toString(), expected);
}

void TestOutputs::printingToAPdfPrinterKeepsThePaper() {
    Report report;
    const auto pages = prepared(report, shelfLabel({QStringLiteral("Kdv Dahildir")}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setCopyCount(2);
    const OutputResult result = printReport(pages, printer);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(pageSizes(pdf), (QStringList{"255 x 85", "255 x 85"}));
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QCOMPARE(text.count(QStringLiteral("Kdv Dahildir")), 2);
}

QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
