// What preparing a label job costs per label: the engine's walk over `kopya` identical records
// (before-print events, text expressions, field lookups, text layout) for each demo template,
// without printing or preview. Run with QT_QPA_PLATFORM=offscreen; the figure to read is the
// time per label (items_per_second inverted).
#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/engine/picture_cache.h"
#include "report/engine/report.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const char* const kTemplates[] = {"RafDikeyBarkod.fr3", "RafYatayBarkod.fr3", "UrunBarkod.fr3"};

struct LabelReport {
    etiket::LabelFields fields;
    etiket::LabelDataSets dataSets{fields};
    report::Report report;

    LabelReport(int templateIndex, int copies) {
        fields.FUrunAdi = QStringLiteral("Ülker Çikolatalı Gofret 36 g");
        fields.FFiyat = QStringLiteral("1234.50");
        fields.FBirimFiyat = QStringLiteral("34.29");
        fields.FBarkod = QStringLiteral("8690000000005");
        fields.FMensei = QStringLiteral("Yerli");
        fields.FKopyaSayisi = copies;
        dataSets.registerInto(report.dataSets());
        report.loadFromFile(QStringLiteral(ETIKET_BENCH_DEMO_DIR "/") +
                            QString::fromLatin1(kTemplates[templateIndex]));
    }
    ~LabelReport() { dataSets.unregisterFrom(report.dataSets()); }
};

// Args: template index, copies.
void prepareLabels(benchmark::State& state) {
    const int copies = int(state.range(1));
    LabelReport job(int(state.range(0)), copies);
    // The first preparation decodes the template's pictures; that is no cost of the walk.
    job.report.prepareReport();
    for (auto _ : state) {
        if (!job.report.prepareReport())
            state.SkipWithError("preparation cancelled");
        job.report.clearErrors();
    }
    state.SetLabel(kTemplates[state.range(0)]);
    // Pictures decoded in all the runs: they should all have been decoded before the first.
    state.counters["decodes"] = double(job.report.pictureCache()->decodeCount());
    state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(prepareLabels)
    ->ArgsProduct({{0, 1, 2}, {1, 10'000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
