#include "render_command.h"

#include "label_report_job.h"
#include "terminal_progress.h"

#include "report/output/pdf_export.h"
#include "report/output/png_export.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace etiket::cli {

namespace {

constexpr int kMaxDpi = 2400;

enum class OutputKind { Pdf, Png };

int usageError(CliOutput& io, const QString& problem) {
    io.err << problem
           << u"\nUsage: etiket-render render TEMPLATE [--data FILE] "
              u"--out FILE.pdf|FILE.png [--dpi N] [--strict]\n"_s;
    return kExitUsage;
}

} // namespace

QString renderUsage() {
    return u"  render TEMPLATE [--data FILE] --out FILE.pdf|FILE.png [--dpi N] [--strict]\n"
           u"                        render TEMPLATE (:builtin for the built-in shelf label)\n"
           u"                        over the label data to one PDF or to PNG files, one per\n"
           u"                        page (default 300 dpi); --strict fails on any warning\n"_s;
}

int runRenderCommand(const QStringList& arguments, CliOutput& io) {
    const QCommandLineOption data = labelDataOption();
    const QCommandLineOption out(u"out"_s, u"Output file (.pdf or .png)."_s, u"FILE"_s);
    const QCommandLineOption dpi(u"dpi"_s, u"Resolution of PNG files."_s, u"N"_s);
    const QCommandLineOption strict(u"strict"_s, u"Fail on any warning."_s);
    QCommandLineParser parser;
    parser.addOptions({data, out, dpi, strict});
    if (!parser.parse(QStringList{u"render"_s} + arguments))
        return usageError(io, parser.errorText());
    if (const QString problem = templateArgumentProblem(parser); !problem.isEmpty())
        return usageError(io, problem);
    if (!parser.isSet(out))
        return usageError(io, u"No output file given (--out FILE.pdf or --out FILE.png)."_s);

    const QString outFile = parser.value(out);
    const QString suffix = QFileInfo(outFile).suffix().toLower();
    OutputKind kind;
    if (suffix == u"pdf")
        kind = OutputKind::Pdf;
    else if (suffix == u"png")
        kind = OutputKind::Png;
    else
        return usageError(io, u"The output file must end in .pdf or .png: %1"_s.arg(outFile));

    int dotsPerInch = report::kDefaultPngDpi;
    if (parser.isSet(dpi)) {
        bool ok = false;
        dotsPerInch = parser.value(dpi).toInt(&ok);
        if (!ok || dotsPerInch < 1 || dotsPerInch > kMaxDpi)
            return usageError(io, u"--dpi takes a whole number from 1 to %1: %2"_s.arg(kMaxDpi).arg(
                                      parser.value(dpi)));
    }

    LabelReportJob job(io);
    if (std::optional<int> failed =
            job.load(parser.positionalArguments().front(), parser.value(data))) {
        job.reportProblems();
        return *failed;
    }
    if (std::optional<int> failed = job.prepare())
        return *failed;
    const int problems = job.reportProblems();

    const report::PreparedReportPtr pages = job.report().preparedReport();
    if (pages->pageCount() == 0) {
        io.err << u"The report has no pages (no labels to print); nothing was written.\n"_s;
        return kExitFailure;
    }

    report::OutputResult result;
    if (kind == OutputKind::Pdf) {
        report::PdfOptions options;
        options.title = job.jobName();
        TerminalProgress progress(io.err, u"PDF yazılıyor"_s);
        result = report::exportPdf(pages, outFile, options, progress.callback());
    } else {
        result = report::exportPng(pages, outFile, dotsPerInch);
    }
    for (const QString& file : result.files)
        io.out << QDir::toNativeSeparators(file) << '\n';
    for (const QString& warning : result.warnings)
        io.err << u"warning: "_s << warning << '\n';
    if (!result.ok) {
        io.err << result.error << '\n';
        return kExitFailure;
    }
    const qsizetype warned = problems + result.warnings.size();
    return parser.isSet(strict) && warned > 0 ? kExitFailure : kExitSuccess;
}

} // namespace etiket::cli
