// Edit to current canvas: on each demo template, open in the designer window over the demo
// label file, one edit through the designer's commands (a text changed) and the canvas painted
// at once, which prepares the label again with the engine and draws it. The goal is 100 ms.
#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/designer/design_commands.h"
#include "report/designer/designer_window.h"
#include "report/designer/page_canvas.h"
#include "report/io/template_file.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

using namespace report;
using namespace report::designer;

const QString kDemo = QStringLiteral(ETIKET_BENCH_DEMO_DIR);

// The text the benchmark edits: the first text object of the page (a band's, if any).
QString firstText(const ReportPage& page) {
    auto find = [](const std::vector<ReportObject>& objects) -> QString {
        for (const ReportObject& o : objects)
            if (std::holds_alternative<MemoObject>(o))
                return objectBase(o).name;
        return {};
    };
    for (const Band& band : page.bands)
        if (const QString name = find(band.objects); !name.isEmpty())
            return name;
    return find(page.objects);
}

void editToCanvas(benchmark::State& state, const QString& templateName) {
    etiket::LabelFields fields;
    fields.JSONOku(kDemo + QStringLiteral("/temp/etiket.json"));
    etiket::LabelDataSets sets(fields);
    DataSetRegistry registry;
    sets.registerInto(registry);
    DesignDocument document(
        loadTemplate(kDemo + QStringLiteral("/Rapor/etiket/") + templateName).definition);
    DesignerHost host;
    host.dataSets = &registry;
    DesignerWindow window(document, host);
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    PageCanvas* canvas = window.canvas();
    canvas->setZoom(2);
    canvas->viewport()->repaint();
    const QString text = firstText(document.currentPage());
    if (text.isEmpty()) {
        state.SkipWithError("no text object to edit");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        setComponentsProperty(document, {text}, QStringLiteral("Text"),
                              QStringLiteral("Düzenleme %1").arg(++round));
        canvas->viewport()->repaint();
    }
}

} // namespace

BENCHMARK_CAPTURE(editToCanvas, RafDikeyBarkod, QStringLiteral("RafDikeyBarkod.fr3"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(editToCanvas, RafYatayBarkod, QStringLiteral("RafYatayBarkod.fr3"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(editToCanvas, UrunBarkod, QStringLiteral("UrunBarkod.fr3"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
