// Big label jobs, measured in one run on the vertical shelf label (demo template, with its
// pictures) through the report component as the program's buttons use it:
//   - a click to the print dialog and to the preview showing page 1, for 1, 10,000 and 100,000
//     copies, as a ratio to 1 copy (goal: at most 1.2);
//   - the longest gap between two turns of the event loop while 10,000 labels print: the whole
//     job from the click through the print dialog (answered at once) to the spooler, and the
//     writing alone on a printer that makes no copies itself (every page is sent) (goal: at most
//     100 ms);
//   - PDF bytes per label for 1,000 and 100,000 labels against the shared-page floor (one drawing
//     plus a bare page object per label; goal: at most 2x);
//   - the second click against the first in the same process (goal: at most 40 %).
// Run with QT_QPA_PLATFORM=offscreen. Each figure is the median of a few runs. The print dialog
// needs a printer: run as root, the bench adds a cups-pdf queue of its own (as the print tests
// do) and prints only there; without one the print figures are left out.
#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/component/report_component.h"
#include "report/output/pdf_export.h"
#include "report/output/report_printing.h"
#include "report/preview/output_progress_window.h"
#include "report/preview/preview_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Clicks take tens of milliseconds on a shared machine: enough runs for a steady median.
constexpr int kRuns = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program's component over one label of `copies` copies.
struct LabelJob {
    etiket::LabelFields fields;
    etiket::LabelDataSets dataSets{fields};
    report::ReportComponent component{nullptr};

    explicit LabelJob(int copies) {
        fields.FUrunAdi = QStringLiteral("Ülker Çikolatalı Gofret 36 g");
        fields.FFiyat = QStringLiteral("1234.50");
        fields.FBirimFiyat = QStringLiteral("34.29");
        fields.FBarkod = QStringLiteral("8690000000005");
        fields.FMensei = QStringLiteral("Yerli");
        fields.FKopyaSayisi = copies;
        dataSets.registerInto(component.report().dataSets());
    }
    ~LabelJob() { dataSets.unregisterFrom(component.report().dataSets()); }
};

// Milliseconds from `click` starting to the first modal window being shown and painted; the
// window is closed at once. `isTarget` picks the window waited for.
double msToFirstWindow(const std::function<void()>& click,
                       const std::function<bool(QWidget*)>& isTarget) {
    QElapsedTimer clock;
    double shownAt = -1;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A progress window is not an answer: the job goes on behind it.
        if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
            return;
        if (shownAt < 0 && isTarget(modal)) {
            modal->repaint();
            shownAt = double(clock.nsecsElapsed()) / 1e6;
        }
        modal->close();
    });
    watch.start();
    clock.start();
    click();
    watch.stop();
    return shownAt;
}

bool previewWindow(QWidget* w) {
    return qobject_cast<report::PreviewDialog*>(w) != nullptr;
}

bool printDialog(QWidget* w) {
    return qobject_cast<QPrintDialog*>(w) != nullptr;
}

// As the print button does it: load, then prepare and print as one job.
void clickPrint(LabelJob& job) {
    job.component.loadFromFile(QStringLiteral(ETIKET_BENCH_TEMPLATE));
    job.component.prepareAndPrint();
}

double printClick(LabelJob& job) {
    return msToFirstWindow([&] { clickPrint(job); }, printDialog);
}

// A cups-pdf queue of the bench's own, the default printer while it lives (PRINTER), added and
// removed by the print tests' script, which needs root (and says so otherwise).
class BenchQueue {
public:
    explicit BenchQueue(const QString& outputDir)
        : m_name(QStringLiteral("EtiketBench_%1").arg(QCoreApplication::applicationPid())) {
        m_started = run({QStringLiteral("start"), m_name, outputDir});
        if (m_started)
            qputenv("PRINTER", m_name.toUtf8());
    }
    ~BenchQueue() {
        if (m_started)
            run({QStringLiteral("stop"), m_name});
    }
    BenchQueue(const BenchQueue&) = delete;
    BenchQueue& operator=(const BenchQueue&) = delete;

    bool started() const { return m_started; }

private:
    static bool run(QStringList arguments) {
        arguments.prepend(QStringLiteral(ETIKET_CUPS_QUEUE_SCRIPT));
        return QProcess::execute(QStringLiteral("bash"), arguments) == 0;
    }

    QString m_name;
    bool m_started = false;
};

double previewClick(LabelJob& job) {
    return msToFirstWindow(
        [&] {
            job.component.loadFromFile(QStringLiteral(ETIKET_BENCH_TEMPLATE));
            job.component.showReport();
        },
        previewWindow);
}

double medianOf(const std::function<double()>& run) {
    std::vector<double> values;
    for (int i = 0; i < kRuns; ++i)
        values.push_back(run());
    return median(values);
}

struct Gaps {
    double longest = 0;        // ms, over the whole job
    double afterFirstPage = 0; // ms, once the first page is out
};

// The longest time between two turns of the event loop while `labels` labels go to a PDF
// printer (which makes no copies: every page is drawn and sent).
Gaps gapsWhilePrinting(int labels, const QString& dir) {
    LabelJob job(labels);
    job.component.loadFromFile(QStringLiteral(ETIKET_BENCH_TEMPLATE));
    job.component.report().prepareReport();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir + QStringLiteral("/gap.pdf"));
    QElapsedTimer clock;
    qint64 last = 0;
    Gaps gaps;
    bool firstPageOut = false;
    auto note = [&](qint64 now) {
        const double gap = double(now - last) / 1e6;
        gaps.longest = std::max(gaps.longest, gap);
        if (firstPageOut)
            gaps.afterFirstPage = std::max(gaps.afterFirstPage, gap);
        last = now;
    };
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] { note(clock.nsecsElapsed()); });
    QWidget window;
    window.show();
    report::OutputProgressWindow progress(&window, QStringLiteral("Yazdırılıyor"));
    const report::OutputProgress pageDone = progress.callback();
    tick.start();
    clock.start();
    const report::OutputResult result =
        report::printReport(job.component.report().preparedReport(), printer,
                            report::PrintPages::All, [&](int done, int total) {
                                if (!firstPageOut) {
                                    note(clock.nsecsElapsed());
                                    firstPageOut = true;
                                }
                                return pageDone(done, total);
                            });
    note(clock.nsecsElapsed());
    if (!result.ok)
        std::fprintf(stderr, "printing failed: %s\n", qPrintable(result.error));
    return gaps;
}

// The longest time between two turns of the event loop during a whole print job of `labels`
// labels, from the print dialog showing (answered with OK at once) until the job is spooled:
// the rest of the preparation, the wait for it, the writing.
double gapAfterPrintDialog(int labels) {
    LabelJob job(labels);
    QElapsedTimer clock;
    qint64 last = -1;
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            longest = std::max(longest, double(now - last) / 1e6);
        last = now;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal); dialog && dialog->isVisible()) {
            dialog->accept();
            last = clock.nsecsElapsed(); // the gaps counted start here
            longest = 0;
        }
    });
    tick.start();
    clock.start();
    clickPrint(job);
    if (last >= 0)
        longest = std::max(longest, double(clock.nsecsElapsed() - last) / 1e6);
    return longest;
}

struct PdfSize {
    double bytesPerLabel = 0;
    double floorPerLabel = 0;
};

// Bytes per label of the exported PDF, and the floor: the file of one label plus, for every
// further label, only a page object pointing at the shared drawing (its dictionary, its
// "obj"/"endobj" lines, its cross-reference entry and its place in the page list).
PdfSize pdfBytesPerLabel(int labels, const QString& dir) {
    auto exported = [&](int count) {
        LabelJob job(count);
        job.component.loadFromFile(QStringLiteral(ETIKET_BENCH_TEMPLATE));
        job.component.report().prepareReport();
        const QString file = dir + QStringLiteral("/labels-%1.pdf").arg(count);
        const report::OutputResult result =
            report::exportPdf(job.component.report().preparedReport(), file);
        if (!result.ok)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(result.error));
        return double(QFileInfo(file).size());
    };
    const QByteArray pageObject =
        QByteArrayLiteral("100000 0 obj\n<</Type/Page/Parent 2 0 R/Contents 5 0 R/Resources 6 0 R"
                          "/MediaBox[0 0 141.73 198.43]>>\nendobj\n");
    const double perPage = double(pageObject.size() + 20 /* xref entry */ + 11 /* "n 0 R " */);
    const double one = exported(1);
    PdfSize size;
    size.bytesPerLabel = exported(labels) / labels;
    size.floorPerLabel = (one + (labels - 1) * perPage) / labels;
    return size;
}

void row(const char* what, double value, const char* unit, double goal, bool atMost = true) {
    const bool met = atMost ? value <= goal : value >= goal;
    std::printf("%-58s %12.2f %-8s goal %s %.2f  %s\n", what, value, unit,
                atMost ? "<=" : ">=", goal, met ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const BenchQueue queue(dir.filePath(QStringLiteral("printed")));
    if (!queue.started())
        std::printf("no cups-pdf queue of its own (needs root): print figures left out\n");

    // The very first click of the process, then the same click again: the print button, or the
    // preview's when there is no printer to print on.
    const auto click = [&](LabelJob& job) {
        return queue.started() ? printClick(job) : previewClick(job);
    };
    const char* clicked = queue.started() ? "print" : "preview";
    double firstClick = 0;
    double secondClick = 0;
    {
        LabelJob job(1);
        firstClick = click(job);
        secondClick = medianOf([&] { return click(job); });
    }

    std::printf("%-58s %12s\n", "measure", "value");
    // The counts take turns run by run, so a busy moment of the machine falls on all of them.
    const std::vector<int> counts{1, 10000, 100000};
    std::vector<std::unique_ptr<LabelJob>> jobs;
    for (int copies : counts) {
        jobs.push_back(std::make_unique<LabelJob>(copies));
        click(*jobs.back()); // warm: pictures and fonts as on a later click
    }
    std::vector<std::vector<double>> printRuns(counts.size());
    std::vector<std::vector<double>> previewRuns(counts.size());
    for (int run = 0; run < kRuns; ++run)
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (queue.started())
                printRuns[i].push_back(printClick(*jobs[i]));
            previewRuns[i].push_back(previewClick(*jobs[i]));
        }
    std::vector<double> printMs;
    std::vector<double> previewMs;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (queue.started()) {
            printMs.push_back(median(printRuns[i]));
            std::printf(
                "%-58s %12.2f ms\n",
                qPrintable(QStringLiteral("click -> print dialog, kopya %1").arg(counts[i])),
                printMs.back());
        }
        previewMs.push_back(median(previewRuns[i]));
        std::printf("%-58s %12.2f ms\n",
                    qPrintable(QStringLiteral("click -> preview page 1, kopya %1").arg(counts[i])),
                    previewMs.back());
    }
    jobs.clear();
    if (queue.started()) {
        row("print dialog, kopya 10,000 / kopya 1", printMs[1] / printMs[0], "x", 1.2);
        row("print dialog, kopya 100,000 / kopya 1", printMs[2] / printMs[0], "x", 1.2);
    }
    row("preview page 1, kopya 10,000 / kopya 1", previewMs[1] / previewMs[0], "x", 1.2);
    row("preview page 1, kopya 100,000 / kopya 1", previewMs[2] / previewMs[0], "x", 1.2);

    if (queue.started())
        row("longest event-loop gap, 10,000 labels: dialog to spooler", gapAfterPrintDialog(10000),
            "ms", 100);
    const Gaps gaps = gapsWhilePrinting(10000, dir.path());
    row("longest event-loop gap writing 10,000 pages (no copies)", gaps.longest, "ms", 100);
    row("  the same once the first page is out", gaps.afterFirstPage, "ms", 100);

    for (int labels : {1000, 100000}) {
        const PdfSize size = pdfBytesPerLabel(labels, dir.path());
        std::printf("%-58s %12.2f B (floor %.2f B)\n",
                    qPrintable(QStringLiteral("PDF bytes per label, %1 labels").arg(labels)),
                    size.bytesPerLabel, size.floorPerLabel);
        row(qPrintable(QStringLiteral("PDF bytes per label / floor, %1 labels").arg(labels)),
            size.bytesPerLabel / size.floorPerLabel, "x", 2.0);
    }

    std::printf("%-58s %12.2f ms\n",
                qPrintable(QStringLiteral("first click of the process (%1, kopya 1)").arg(clicked)),
                firstClick);
    std::printf("%-58s %12.2f ms\n",
                qPrintable(QStringLiteral("second click (%1, kopya 1)").arg(clicked)), secondClick);
    row("second click / first click", secondClick / firstClick, "x", 0.4);
    return 0;
}
