#include "print_command.h"

#include "label_report_job.h"
#include "terminal_progress.h"

#include "report/component/print_setup.h"
#include "report/component/printer_selection.h"
#include "report/output/report_printing.h"

#include <QCommandLineParser>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace etiket::cli {

namespace {

int usageError(CliOutput& io, const QString& problem) {
    io.err << problem
           << u"\nUsage: etiket-render print TEMPLATE [--data FILE] [--printer NAME] [--mono]\n"_s;
    return kExitUsage;
}

} // namespace

QString printUsage() {
    return u"  print TEMPLATE [--data FILE] [--printer NAME] [--mono]\n"
           u"                        print TEMPLATE (:builtin for the built-in shelf label)\n"
           u"                        over the label data without a dialog, on NAME or the\n"
           u"                        system's default printer; --mono sends black-and-white\n"
           u"                        dots at the printer's resolution\n"_s;
}

int runPrintCommand(const QStringList& arguments, CliOutput& io) {
    const QCommandLineOption data = labelDataOption();
    const QCommandLineOption printerOption(u"printer"_s, u"Printer to print on."_s, u"NAME"_s);
    const QCommandLineOption mono(u"mono"_s,
                                  u"Black-and-white dots at the printer's resolution."_s);
    QCommandLineParser parser;
    parser.addOptions({data, printerOption, mono});
    if (!parser.parse(QStringList{u"print"_s} + arguments))
        return usageError(io, parser.errorText());
    if (const QString problem = templateArgumentProblem(parser); !problem.isEmpty())
        return usageError(io, problem);

    LabelReportJob job(io);
    if (std::optional<int> failed =
            job.load(parser.positionalArguments().front(), parser.value(data))) {
        job.reportProblems();
        return *failed;
    }

    // The printer is settled before the pages are prepared: without one there is no job.
    const QString defaultPrinter = report::PrinterSelection::systemChoice();
    if (defaultPrinter.isEmpty()) {
        io.err << report::noPrinterMessage() << '\n';
        return kExitFailure;
    }
    QString wanted;
    if (parser.isSet(printerOption)) {
        wanted = report::findInstalledPrinter(parser.value(printerOption));
        if (wanted.isEmpty()) {
            io.err << u"Yazdırılamadı: yazıcı bulunamadı: %1\n"_s.arg(parser.value(printerOption));
            return kExitFailure;
        }
    }

    if (std::optional<int> failed = job.prepare())
        return *failed;
    job.reportProblems();
    const report::PreparedReportPtr pages = job.report().preparedReport();
    if (pages->pageCount() == 0) {
        io.err << u"The report has no pages (no labels to print); nothing was printed.\n"_s;
        return kExitSuccess;
    }

    const report::PrintSettings& settings = job.report().definition().print;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(defaultPrinter);
    const QString missing = report::applyPrintSettings(settings, printer);
    if (!missing.isEmpty() && wanted.isEmpty())
        io.err << u"warning: the template's printer \"%1\" is not installed; printing on %2\n"_s
                      .arg(missing, printer.printerName());
    if (!wanted.isEmpty())
        printer.setPrinterName(wanted);
    printer.setDocName(job.jobName());

    report::OutputResult result;
    {
        TerminalProgress progress(io.err, u"Yazdırılıyor"_s);
        result = report::printReport(pages, printer, settings.printPages, progress.callback(),
                                     parser.isSet(mono));
    }
    for (const QString& warning : result.warnings)
        io.err << u"warning: "_s << warning << '\n';
    if (!result.ok) {
        io.err << result.error << '\n';
        return kExitFailure;
    }
    io.out << u"%1 page(s) sent to %2"_s.arg(result.pagesWritten).arg(printer.printerName());
    if (result.printerCopies > 1)
        io.out << u", %1 copies"_s.arg(result.printerCopies);
    io.out << '\n';
    return kExitSuccess;
}

} // namespace etiket::cli
