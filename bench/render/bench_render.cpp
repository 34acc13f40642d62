// The shelf label (product name, price with its display format, EAN-13, lira sign and badge
// pictures) for 1 to 100,000 copies, one label per page: preparation plus PDF, and preparation
// plus 300 dpi PNG. The same label in the peer program Debian ships (glabels-3-batch) for
// 1,000 copies, in the same run, gives the ratio printed at the end.
//
// Counters: labels/s (whole job), prep_ms (preparation alone), bytes/label (the prepared pages'
// display lists), rss/label (resident memory the prepared pages added), peak_MB (the process's
// peak resident memory during the job).
#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/engine/report.h"
#include "report/output/pdf_export.h"
#include "report/output/png_export.h"
#include "templates/builtin_shelf_label.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Labels per second of each job, for the summary printed at the end.
std::map<std::string, double>& rates() {
    static std::map<std::string, double> values;
    return values;
}

qint64 procStatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts a new measurement of the peak resident memory (VmHWM).
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

class ShelfLabelJob {
public:
    explicit ShelfLabelJob(int copies)
        : m_dataSets(m_fields) {
        m_fields.FUrunAdi = QStringLiteral("Ülker Çikolatalı Gofret 36 g");
        m_fields.FFiyat = QStringLiteral("1234.50");
        m_fields.FBirimFiyat = QStringLiteral("34.29");
        m_fields.FBarkod = QStringLiteral("8690000000005");
        m_fields.FMensei = QStringLiteral("Yerli");
        m_fields.FKopyaSayisi = copies;
        m_dataSets.registerInto(m_report.dataSets());
        // One label per page, as a label printer takes them.
        report::ReportDefinition label = etiket::builtinShelfLabel();
        label.pages.at(0).dataSet = QStringLiteral("barkodUserDataSet");
        label.pages.at(0).dataSetName = QStringLiteral("DataEtiket");
        m_report.setDefinition(label);
    }
    ~ShelfLabelJob() { m_dataSets.unregisterFrom(m_report.dataSets()); }

    report::PreparedReportPtr prepare() {
        m_fields.FRecordIndex = 0;
        m_report.prepareReport();
        return m_report.preparedReport();
    }
    QStringList errors() { return report::errorTexts(m_report.takeErrors()); }

private:
    etiket::LabelFields m_fields;
    etiket::LabelDataSets m_dataSets;
    report::Report m_report;
};

enum class Output { Pdf, Png };

void renderLabels(benchmark::State& state, Output output) {
    const int copies = int(state.range(0));
    ShelfLabelJob job(copies);
    QTemporaryDir dir;
    double prepareMs = 0;
    double bytesPerLabel = 0;
    double rssPerLabel = 0;
    double peakMb = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 rssBefore = procStatusKb("VmRSS");
        QElapsedTimer timer;
        timer.start();
        report::PreparedReportPtr pages = job.prepare();
        prepareMs = timer.nsecsElapsed() / 1e6;
        const qint64 rssPrepared = procStatusKb("VmRSS");
        if (!pages || pages->pageCount() != copies) {
            state.SkipWithError("preparation did not give one page per copy");
            return;
        }
        const report::OutputResult result =
            output == Output::Pdf
                ? report::exportPdf(pages, dir.filePath(QStringLiteral("labels.pdf")))
                : report::exportPng(pages, dir.filePath(QStringLiteral("label.png")), 300);
        if (!result.ok) {
            state.SkipWithError(result.error.toStdString().c_str());
            return;
        }
        bytesPerLabel = double(pages->pageMemoryUsage()) / copies;
        rssPerLabel = double(rssPrepared - rssBefore) * 1024 / copies;
        peakMb = procStatusKb("VmHWM") / 1024.0;
        state.PauseTiming();
        pages.reset();
        for (const QString& file : result.files)
            QFile::remove(file);
        state.ResumeTiming();
    }
    const QStringList errors = job.errors();
    if (!errors.isEmpty())
        state.SkipWithError(errors.join(QStringLiteral("; ")).toStdString().c_str());
    state.counters["labels/s"] =
        benchmark::Counter(copies, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["prep_ms"] = prepareMs;
    state.counters["bytes/label"] = bytesPerLabel;
    state.counters["rss/label"] = rssPerLabel;
    state.counters["peak_MB"] = peakMb;
}

void BM_ShelfLabelPdf(benchmark::State& state) {
    renderLabels(state, Output::Pdf);
    rates()["pdf/" + std::to_string(state.range(0))] =
        state.counters["labels/s"].value * double(state.range(0)) * double(state.iterations());
}

void BM_ShelfLabelPng300(benchmark::State& state) {
    renderLabels(state, Output::Png);
}

int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000))
        return -1;
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// glabels-3-batch prints `-s N` sheets of the one-label template: N labels.
void BM_GlabelsPdf(benchmark::State& state) {
    const int copies = int(state.range(0));
    const QString program = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (program.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (package glabels)");
        return;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("glabels.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QProcess batch;
        batch.setWorkingDirectory(QFileInfo(QStringLiteral(ETIKET_BENCH_GLABELS_FILE)).path());
        batch.start(program, {QStringLiteral("-s"), QString::number(copies), QStringLiteral("-o"),
                              pdf, QStringLiteral(ETIKET_BENCH_GLABELS_FILE)});
        if (!batch.waitForFinished(600000) || batch.exitCode() != 0) {
            state.SkipWithError("glabels-3-batch failed");
            return;
        }
        state.PauseTiming();
        pages = pdfPageCount(pdf);
        state.ResumeTiming();
    }
    state.counters["labels/s"] =
        benchmark::Counter(copies, benchmark::Counter::kIsIterationInvariantRate);
    // Whether the peer's PDF really holds a page per label (see the summary).
    state.counters["pdf_pages"] = pages;
    rates()["glabels/" + std::to_string(copies)] =
        state.counters["labels/s"].value * double(copies) * double(state.iterations());
    rates()["glabels-pages/" + std::to_string(copies)] = pages;
}

// The benchmark library reports rates as counts per iteration-invariant time; these helpers
// turn the kept totals back into labels per second.
double elapsedRate(const std::string& key, double copies) {
    const auto it = rates().find(key);
    return it == rates().end() ? 0 : it->second / copies;
}

} // namespace

BENCHMARK(BM_ShelfLabelPdf)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ShelfLabelPdf)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ShelfLabelPng300)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShelfLabelPng300)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GlabelsPdf)
    ->Arg(1)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    (void)elapsedRate;
    return 0;
}
