// etiket-render print on a real CUPS queue: what reaches the printer is checked in the PDF the
// queue writes (page count, paper, barcodes), and a missing printer stops the job up front.
#include "print_check.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using printcheck::CupsQueue;
using printcheck::ProcessRun;

namespace {

QString binDir() {
    return qEnvironmentVariable("ETIKET_BIN_DIR");
}

QString templateArgument(const QString& name) {
    return name.startsWith(u':') ? name : binDir() + u"/Rapor/etiket/"_s + name;
}

} // namespace

class PrintCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsEveryCopyOnTheTemplatesPaper_data();
    void printsEveryCopyOnTheTemplatesPaper();
    void noUsablePrinterStopsTheJob_data();
    void noUsablePrinterStopsTheJob();
    void calibrationMovesAndScalesThePrint();
    void monoPagesAreBlackAndWhiteDots();

private:
    QString writeLabel(const QString& barcode, int copies);
    ProcessRun
    print(const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    CupsQueue m_queue{u"EtiketCmd"_s};
    QTemporaryDir m_dir;
};

void PrintCommandTest::initTestCase() {
    if (!printcheck::mayManagePrinters())
        QSKIP("adding a CUPS queue needs root");
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(binDir() + u"/etiket-render"_s));
    const QString problem = m_queue.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // CUPS takes the user's default from PRINTER: the machine's default is not ours to change.
    qputenv("PRINTER", m_queue.name().toUtf8());
    // Printer calibrations are the user's settings: the tool keeps its own here.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(u"config"_s).toUtf8());
}

void PrintCommandTest::cleanupTestCase() {
    m_queue.stop();
}

QString PrintCommandTest::writeLabel(const QString& barcode, int copies) {
    const QJsonObject label{{u"firma_adi"_s, u"Kovanta Market"_s},
                            {u"urun_adi"_s, u"Türk Kahvesi 100 g"_s},
                            {u"barkod"_s, barcode},
                            {u"fiyat"_s, u"54.90"_s},
                            {u"birim_fiyat"_s, u"549.00"_s},
                            {u"birim"_s, u"KG"_s},
                            {u"kdv_text"_s, u"Kdv Dahildir"_s},
                            {u"mensei"_s, u"Yerli"_s},
                            {u"fiyat_tarihi"_s, u"11.12.2026"_s},
                            {u"kopya"_s, copies}};
    const QString path = m_dir.filePath(u"etiket-%1-%2.json"_s.arg(barcode).arg(copies));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(label).toJson());
    return path;
}

ProcessRun PrintCommandTest::print(const QStringList& arguments,
                                   const QProcessEnvironment& environment) {
    return printcheck::runProcess(binDir() + u"/etiket-render"_s,
                                  QStringList{u"print"_s} + arguments, environment);
}

void PrintCommandTest::printsEveryCopyOnTheTemplatesPaper_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("printSettings");   // added to the template's report element
    QTest::addColumn<QString>("printerSpelling"); // upper, lower, exact, or none for the default
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<int>("copies"); // the label file's kopya
    QTest::addColumn<int>("pagesSent");
    QTest::addColumn<int>("jobCopies"); // as the scheduler took the job
    QTest::addColumn<int>("labels");    // what comes out of the printer, copies made
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<QString>("symbol");

    // Identical labels go to the printer once, with the printer making the copies.
    QTest::newRow("vertical shelf label, EAN-13, printer in capitals")
        << u"RafDikeyBarkod.fr3"_s << QString() << u"upper"_s << u"8690504012344"_s << 3 << 1 << 3
        << 3 << 50.0 << 70.0 << u"EAN-13:8690504012344"_s;
    QTest::newRow("vertical shelf label, 1,000 copies")
        << u"RafDikeyBarkod.fr3"_s << QString() << u"exact"_s << u"8690504012344"_s << 1000 << 1
        << 1000 << 1000 << 50.0 << 70.0 << u"EAN-13:8690504012344"_s;
    QTest::newRow("vertical shelf label, 1,000 uncollated copies")
        << u"RafDikeyBarkod.fr3"_s << uR"(PrintOptions.Collate="false")"_s << u"exact"_s
        << u"8690504012344"_s << 1000 << 1 << 1000 << 1000 << 50.0 << 70.0
        << u"EAN-13:8690504012344"_s;
    QTest::newRow("horizontal shelf label, EAN-8, pages 2-3 of 4, printer in small letters")
        << u"RafYatayBarkod.fr3"_s << uR"(PrintOptions.PageNumbers="2-3")"_s << u"lower"_s
        << u"96385074"_s << 4 << 1 << 2 << 2 << 100.0 << 40.0 << u"EAN-8:96385074"_s;
    QTest::newRow("vertical shelf label, odd pages of 5")
        << u"RafDikeyBarkod.fr3"_s << uR"(PrintOptions.PrintPages="ppOdd")"_s << u"exact"_s
        << u"8690504012344"_s << 5 << 1 << 3 << 3 << 50.0 << 70.0 << u"EAN-13:8690504012344"_s;
    QTest::newRow("product label, Code 128, two uncollated copies, printer as installed")
        << u"UrunBarkod.fr3"_s << uR"(PrintOptions.Copies="2" PrintOptions.Collate="false")"_s
        << u"exact"_s << u"869000000000"_s << 1 << 1 << 2 << 2 << 50.0 << 30.0
        << u"CODE-128:869000000000"_s;
    QTest::newRow("built-in label, one page whatever the copies, default printer")
        << u":builtin"_s << QString() << u"none"_s << u"8690000000005"_s << 4 << 1 << 1 << 1 << 89.9
        << 30.0 << u"EAN-13:8690000000005"_s;
}

void PrintCommandTest::printsEveryCopyOnTheTemplatesPaper() {
    QFETCH(QString, templateName);
    QFETCH(QString, printSettings);
    QFETCH(QString, printerSpelling);
    QFETCH(QString, barcode);
    QFETCH(int, copies);
    QFETCH(int, pagesSent);
    QFETCH(int, jobCopies);
    QFETCH(int, labels);
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(QString, symbol);

    QString templateFile = templateArgument(templateName);
    if (!printSettings.isEmpty())
        templateFile = printcheck::templateWith(templateFile, printSettings, m_dir.path());
    QVERIFY(!templateFile.isEmpty());
    QStringList arguments{templateFile, u"--data"_s, writeLabel(barcode, copies)};
    if (printerSpelling == u"upper")
        arguments << u"--printer"_s << m_queue.name().toUpper();
    else if (printerSpelling == u"lower")
        arguments << u"--printer"_s << m_queue.name().toLower();
    else if (printerSpelling == u"exact")
        arguments << u"--printer"_s << m_queue.name();

    m_queue.clearOutput();
    const ProcessRun run = print(arguments);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
    const QString copiesSaid = jobCopies > 1 ? u", %1 copies"_s.arg(jobCopies) : QString();
    QCOMPARE(run.out,
             u"%1 page(s) sent to %2%3\n"_s.arg(pagesSent).arg(m_queue.name()).arg(copiesSaid));

    QString problem;
    const QString pdf = m_queue.takeSinglePdf(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QList<QSizeF> sizes = printcheck::pageSizes(pdf);
    for (const QSizeF& size : sizes)
        QVERIFY2(printcheck::isPaper(size, widthMm, heightMm),
                 qPrintable(u"page of %1 x %2 pt"_s.arg(size.width()).arg(size.height())));
    // A job without the attribute is printed once.
    const QString copiesTaken = m_queue.lastJobAttribute(u"copies"_s);
    const int taken = copiesTaken.isEmpty() ? 1 : copiesTaken.toInt();
    QCOMPARE(taken, jobCopies);
    // cups-pdf leaves the copies to the printer: each page of its PDF comes out `taken` times.
    QCOMPARE(int(sizes.size()) * taken, labels);
    // Every page of a long job is the same label: the first and the last stand for them all.
    const QList<int> sampled = sizes.size() > 3 ? QList<int>{1, int(sizes.size())}
                                                : QList<int>{1, 2, 3}.first(sizes.size());
    QCOMPARE(printcheck::barcodesOnPages(pdf, sampled), QStringList(sampled.size(), symbol));
}

void PrintCommandTest::noUsablePrinterStopsTheJob_data() {
    QTest::addColumn<QString>("printer"); // empty: no --printer
    QTest::addColumn<bool>("cupsReachable");
    QTest::addColumn<QString>("message");

    const QString longer = m_queue.name() + u"x"_s;
    QTest::newRow("unknown printer") << u"Yok_Boyle_Yazici"_s << true
                                     << u"Yazdırılamadı: yazıcı bulunamadı: Yok_Boyle_Yazici\n"_s;
    QTest::newRow("installed name with a letter more")
        << longer << true << u"Yazdırılamadı: yazıcı bulunamadı: %1\n"_s.arg(longer);
    QTest::newRow("no printer installed")
        << QString() << false << u"Yazdırılamadı: sistemde kurulu yazıcı yok.\n"_s;
    QTest::newRow("no printer installed, one named")
        << m_queue.name() << false << u"Yazdırılamadı: sistemde kurulu yazıcı yok.\n"_s;
}

void PrintCommandTest::noUsablePrinterStopsTheJob() {
    QFETCH(QString, printer);
    QFETCH(bool, cupsReachable);
    QFETCH(QString, message);

    QStringList arguments{u":builtin"_s, u"--data"_s, writeLabel(u"8690504012344"_s, 1)};
    if (!printer.isEmpty())
        arguments << u"--printer"_s << printer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A scheduler that is not there is how a program sees a machine without printers.
    if (!cupsReachable)
        environment.insert(u"CUPS_SERVER"_s, m_dir.filePath(u"no-cupsd.sock"_s));

    m_queue.clearOutput();
    const int jobsBefore = m_queue.jobCount();
    const ProcessRun run = print(arguments, environment);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.endsWith(message), qPrintable(run.err));
    QCOMPARE(m_queue.jobCount(), jobsBefore);
    QCOMPARE(m_queue.outputFiles(), QStringList());
}

// The printer's correction moves and stretches what it prints, and only on that printer.
void PrintCommandTest::calibrationMovesAndScalesThePrint() {
    const QString templatePath = m_dir.filePath(u"Olcu.fr3"_s);
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(printcheck::kMeasuringLabel);
    file.close();
    const QString data = writeLabel(u"8690504012344"_s, 1);
    auto calibrate = [&](const QStringList& values) {
        return printcheck::runProcess(binDir() + u"/etiket-render"_s,
                                      QStringList{u"calibrate"_s, u"--printer"_s, m_queue.name()} +
                                          values);
    };
    auto printed = [&]() -> std::optional<printcheck::Measured> {
        m_queue.clearOutput();
        const ProcessRun run = print({templatePath, u"--data"_s, data});
        if (!run.finished || run.exitCode != 0) {
            qWarning("%s", qPrintable(run.err));
            return std::nullopt;
        }
        QString problem;
        const QString pdf = m_queue.takeSinglePdf(problem);
        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem));
            return std::nullopt;
        }
        return printcheck::measure(pdf);
    };

    QCOMPARE(calibrate({u"--reset"_s}).exitCode, 0);
    const std::optional<printcheck::Measured> plain = printed();
    QVERIFY(plain);
    QVERIFY2(std::abs(plain->ruleLength - 100) <= 0.1,
             qPrintable(QString::number(plain->ruleLength)));

    const ProcessRun set = calibrate({u"--offset-x"_s, u"2"_s, u"--offset-y"_s, u"-1,00"_s});
    QCOMPARE(set.exitCode, 0);
    QCOMPARE(set.out, u"%1: x +2.00 mm, y -1.00 mm, ölçek 1.0000 x 1.0000\n"_s.arg(m_queue.name()));
    const std::optional<printcheck::Measured> moved = printed();
    QVERIFY(moved);
    QVERIFY2(std::abs(moved->firstBarX - plain->firstBarX - 2.0) <= 0.1,
             qPrintable(u"x moved %1 mm"_s.arg(moved->firstBarX - plain->firstBarX)));
    QVERIFY2(std::abs(moved->barTop - plain->barTop + 1.0) <= 0.1,
             qPrintable(u"y moved %1 mm"_s.arg(moved->barTop - plain->barTop)));

    QCOMPARE(calibrate({u"--reset"_s, u"--scale-x"_s, u"1.01"_s}).exitCode, 0);
    const std::optional<printcheck::Measured> stretched = printed();
    QVERIFY(stretched);
    QVERIFY2(std::abs(stretched->ruleLength - 101) <= 0.1,
             qPrintable(u"the 100 mm rule printed %1 mm"_s.arg(stretched->ruleLength)));

    // Values out of reason are refused and change nothing.
    QCOMPARE(calibrate({u"--offset-x"_s, u"80"_s}).exitCode, 2);
    QCOMPARE(calibrate({u"--scale-y"_s, u"abc"_s}).exitCode, 2);
    QCOMPARE(calibrate({}).out,
             u"%1: x +0.00 mm, y +0.00 mm, ölçek 1.0100 x 1.0000\n"_s.arg(m_queue.name()));
    QCOMPARE(calibrate({u"--reset"_s}).exitCode, 0);
}

// --mono sends the page as the printer's own dots: the queue's PPD says 300 dpi, and the page
// cups-pdf writes carries one 1-bit image of exactly those dots, which read back at 300 dpi hold
// black and white only, the barcode still readable. The label is 144 x 72 pt, so the queue's
// whole-point paper puts no fraction of a dot on its edges.
void PrintCommandTest::monoPagesAreBlackAndWhiteDots() {
    constexpr int kQueueDpi = 300; // the cups-pdf PPD's DefaultResolution
    const QString templatePath = m_dir.filePath(u"Mono.fr3"_s);
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <ReportPage Name="Page1" PaperWidth="50.8" PaperHeight="25.4" PaperSize="256" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <Memo Name="Urun" Left="8" Top="4" Width="170" Height="20" Text="Türk Kahvesi 100 g" Font.Height="13"/>
  <BarCode Name="Barkod" Left="12" Top="30" Width="150" Height="55" Text="869000000000" BarType="bcCode128B"/>
 </ReportPage>
</Report>
)");
    file.close();
    m_queue.clearOutput();
    const ProcessRun run =
        print({templatePath, u"--data"_s, writeLabel(u"869000000000"_s, 1), u"--mono"_s});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(!run.err.contains(u"öğrenilemedi"_s), qPrintable(run.err)); // the queue said its dpi
    QString problem;
    const QString pdf = m_queue.takeSinglePdf(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Nothing on the page but the dots: one grey image of one bit, a sample per printer dot.
    const QList<printcheck::PlacedImage> images = printcheck::placedImages(pdf, 1);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].type, u"image"_s);
    QCOMPARE(images[0].colour, u"gray"_s);
    QCOMPARE(images[0].bitsPerComponent, 1);
    QCOMPARE(images[0].size, QSize(2 * kQueueDpi, kQueueDpi));
    QCOMPARE(images[0].ppi, QSize(kQueueDpi, kQueueDpi));

    const QImage page = printcheck::exactRasterPage(pdf, 1, kQueueDpi);
    QCOMPARE(page.size(), QSize(2 * kQueueDpi, kQueueDpi));
    int black = 0;
    int grey = 0;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            black += line[x] == 0 ? 1 : 0;
            grey += line[x] != 0 && line[x] != 255 ? 1 : 0;
        }
    }
    QVERIFY(black > 0);
    QCOMPARE(grey, 0);
    QCOMPARE(printcheck::barcodesPerPage(pdf), QStringList{u"CODE-128:869000000000"_s});
}

QTEST_GUILESS_MAIN(PrintCommandTest)
#include "tst_print_command.moc"
