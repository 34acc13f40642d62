#include "fuzz_inputs.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/engine/report.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <sys/resource.h>

#include <limits>

using namespace etiket::fuzz;

namespace {

// How much a single case may add to the process's peak memory. The faults these files found
// took 1 to 20 GB; a sanitizer build holds freed memory back for a while, hence the room.
constexpr qint64 kPeakGrowthMb = 600;

qint64 peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QString regression(const QString& name) {
    return QStringLiteral(ETIKET_FUZZ_REGRESSIONS "/") + name;
}

QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

class FuzzRegressionsTest : public QObject {
    Q_OBJECT

private slots:
    // First, while the process is small: each picture is scaled only where it shows.
    void largePicturesTakeLittleMemory_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("template, picture box far beyond the page")
            << "pipeline/huge-picture-template.fr3";
        QTest::newRow("template, 5000 px picture at 300 dpi")
            << "pipeline/large-picture-5000px-template.fr3";
        QTest::newRow("prepared report, picture box far beyond the page")
            << "prepared/huge-picture.hrp";
        QTest::newRow("prepared report, picture squeezed to a sliver and stretched")
            << "prepared/picture-sliver-overflow.hrp";
    }

    void largePicturesTakeLittleMemory() {
        QFETCH(QString, file);
        const qint64 before = peakMemoryMb();
        if (file.endsWith(u".fr3")) {
            const PipelineOutcome outcome =
                renderTemplate(contentsOf(regression(file)), Budgets::Real, 300);
            QVERIFY2(outcome.prepared && outcome.pages > 0, qPrintable(outcome.errors));
        } else {
            openPreparedReport(contentsOf(regression(file)));
        }
        QVERIFY2(peakMemoryMb() - before < kPeakGrowthMb,
                 qPrintable(QStringLiteral("%1 MB more").arg(peakMemoryMb() - before)));
    }

    void damagedPreparedReportsAreRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("barcode without its symbol") << "prepared/null-barcode.hrp";
        QTest::newRow("barcode without its symbol, minimised")
            << "prepared/null-barcode-minimised-by-libfuzzer.hrp";
        QTest::newRow("indexed picture without colours")
            << "prepared/crash-indexed-picture-no-colour-table.hrp";
        QTest::newRow("degenerate page, negative pen width")
            << "prepared/hang-dashed-line-degenerate-page.hrp";
        QTest::newRow("136 bytes declaring a 17 GB raster") << "prepared/big-raster-alloc.hrp";
    }

    void damagedPreparedReportsAreRefused() {
        QFETCH(QString, file);
        const qint64 before = peakMemoryMb();
        const PreparedReportOutcome outcome = openPreparedReport(contentsOf(regression(file)));
        QVERIFY(!outcome.accepted);
        QCOMPARE(outcome.error, QStringLiteral("Dosya bozuk ya da eksik."));
        QVERIFY(peakMemoryMb() - before < kPeakGrowthMb);
    }

    void svgPicturesDoNotGrowOnSave_data() {
        QTest::addColumn<QString>("file");
        for (const QString& path : filesUnder(regression(QStringLiteral("prepared/svg-growth"))))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void svgPicturesDoNotGrowOnSave() {
        QFETCH(QString, file);
        const QByteArray original = contentsOf(file);
        const PreparedReportOutcome outcome = openPreparedReport(original);
        QVERIFY2(outcome.accepted, qPrintable(outcome.error));
        QVERIFY(outcome.stable());
        QVERIFY(outcome.firstSave.size() <= original.size());
    }

    void templatesKeepUnknownAttributes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("formatversion on the report") << "template/rt_def_reserved_formatversion.fr3"
                                                     << R"(formatversion="1")";
        QTest::newRow("Data on a picture") << "template/rt_def_picture_data_attribute.fr3"
                                           << R"(Data="x")";
    }

    void templatesKeepUnknownAttributes() {
        QFETCH(QString, file);
        QFETCH(QString, attribute);
        const TemplateOutcome outcome = roundTripTemplate(contentsOf(regression(file)));
        QVERIFY2(outcome.firstWrite.contains(attribute.toUtf8()), outcome.firstWrite.constData());
        QVERIFY(outcome.stable());
    }

    void scriptsEndAtTheirBudgets_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("slow steps") << "script/slow-steps-uppercase.pas"
                                    << "Time limit of 5000 ms";
        QTest::newRow("many big globals") << "script/many-big-globals.pas"
                                          << "Memory limit of 33554432 characters";
        QTest::newRow("Format widths") << "script/format-width-blowup.pas"
                                       << "Format result too long (more than 1048576 characters)";
        QTest::newRow("slow steps, template") << "script/slow-steps-template.fr3"
                                              << "Time limit of 5000 ms";
        QTest::newRow("many big globals, template") << "script/many-big-globals-40-template.fr3"
                                                    << "Memory limit of 33554432 characters";
        QTest::newRow("Format widths, template")
            << "script/format-width-blowup-template.fr3"
            << "Format result too long (more than 1048576 characters)";
    }

    void scriptsEndAtTheirBudgets() {
        QFETCH(QString, file);
        QFETCH(QString, error);
        const QByteArray bytes = contentsOf(regression(file));
        const qint64 before = peakMemoryMb();
        const QString errors = file.endsWith(u".pas")
                                   ? runScript(bytes, Budgets::Real)
                                   : renderTemplate(bytes, Budgets::Real, 300).errors;
        QVERIFY2(errors.contains(error), qPrintable(errors));
        QVERIFY(peakMemoryMb() - before < kPeakGrowthMb);
    }

    void displayFormatWidthsAreBounded() {
        const QString error = applyDisplayFormatBytes(
            contentsOf(regression(QStringLiteral("format/format-width-blowup.bin"))));
        QCOMPARE(error, QStringLiteral("Format result too long (more than 1048576 characters)"));

        // A text shows its value plainly when its format fails, as with any format error.
        const qint64 before = peakMemoryMb();
        const PipelineOutcome outcome =
            renderTemplate(contentsOf(regression(
                               QStringLiteral("format/display-format-width-blowup-template.fr3"))),
                           Budgets::Real, 300);
        QVERIFY2(outcome.prepared && outcome.pages > 0, qPrintable(outcome.errors));
        QVERIFY(peakMemoryMb() - before < kPeakGrowthMb);
    }

    // Two billion copies from a label file end at the page or memory limit with the engine's
    // error, and nothing is left to print.
    void copiesStopAtTheLimits_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("pages") << 50 << std::numeric_limits<int>::max()
                               << "50 sayfa sınırı aşıldı: rapor hazırlanmadı, hiçbir sayfa "
                                  "yazdırılmadı.";
        QTest::newRow("memory") << 1'000'000 << 1 << "0 MB bellek sınırı aşıldı";
    }

    void copiesStopAtTheLimits() {
        QFETCH(int, pages);
        QFETCH(int, bytes);
        QFETCH(QString, error);
        etiket::LabelFields fields;
        fields.FKopyaSayisi = std::numeric_limits<qint32>::max();
        fields.FBarkod = QStringLiteral("8690000000005");
        etiket::LabelDataSets dataSets(fields);
        report::Report report;
        dataSets.registerInto(report.dataSets());
        report.setPreparationLimits(report::PreparationLimits{pages, std::size_t(bytes)});
        report.loadFromFile(qEnvironmentVariable("ETIKET_SOURCE_DIR") +
                            QStringLiteral("/demo/Rapor/etiket/UrunBarkod.fr3"));
        report.clearErrors();
        QVERIFY(!report.prepareReport());
        QVERIFY(!report.preparedReport());
        const QStringList errors = report::errorTexts(report.errors());
        QVERIFY2(errors.join(u'\n').contains(error), qPrintable(errors.join(u'\n')));
        dataSets.unregisterFrom(report.dataSets());
    }

    // Every seed of every corpus runs clean, with the properties the fuzz targets check.
    void corpusSeedsRunClean() {
        const QString corpus = QStringLiteral(ETIKET_FUZZ_CORPUS);
        int seeds = 0;
        for (const QString& path : filesUnder(corpus)) {
            const QString kind = QDir(corpus).relativeFilePath(path).section(u'/', 0, 0);
            const QByteArray bytes = contentsOf(path);
            ++seeds;
            if (kind == u"label_file") {
                readLabelFile(bytes);
            } else if (kind == u"template") {
                QVERIFY2(roundTripTemplate(bytes).stable(), qPrintable(path));
            } else if (kind == u"prepared_report") {
                const PreparedReportOutcome outcome = openPreparedReport(bytes);
                QVERIFY2(!outcome.accepted || outcome.stable(), qPrintable(path));
            } else if (kind == u"script") {
                runScript(bytes, Budgets::Fuzzing);
            } else if (kind == u"display_format") {
                applyDisplayFormatBytes(bytes);
            } else if (kind == u"barcode") {
                encodeAndPaintBarcode(bytes);
            } else if (kind == u"pipeline") {
                renderTemplate(bytes, Budgets::Fuzzing, 96);
            } else {
                QFAIL(qPrintable(QStringLiteral("no fuzz target for %1").arg(path)));
            }
        }
        QVERIFY(seeds > 0);
    }
};

QTEST_MAIN(FuzzRegressionsTest)
#include "tst_fuzz_regressions.moc"
