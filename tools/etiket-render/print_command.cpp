#include "print_command.h"

#include "label_report_job.h"

#include "report/output/report_printing.h"

#include <QCommandLineParser>
#include <QPageRanges>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace etiket::cli {

namespace {

int usageError(CliOutput& io, const QString& problem) {
    io.err << problem
           << u"\nUsage: etiket-render print TEMPLATE [--data FILE] [--printer NAME]\n"_s;
    return kExitUsage;
}

// The system's default printer, or the first installed one when there is no default.
QString selectedPrinter() {
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    if (!defaultName.isEmpty())
        return defaultName;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    return installed.isEmpty() ? QString() : installed.front();
}

// The pages printReport sends: those in the printer's range, then only odd or even ones.
int pagesSent(int pageCount, const QPrinter& printer, report::PrintPages which) {
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    int sent = 0;
    for (int number = 1; number <= pageCount; ++number)
        if ((ranges.isEmpty() || ranges.contains(number)) &&
            (which == report::PrintPages::All ||
             (which == report::PrintPages::Odd) == (number % 2 == 1)))
            ++sent;
    return sent;
}

} // namespace

QString printUsage() {
    return u"  print TEMPLATE [--data FILE] [--printer NAME]\n"
           u"                        print TEMPLATE (:builtin for the built-in shelf label)\n"
           u"                        over the label data without a dialog, on NAME or the\n"
           u"                        system's default printer\n"_s;
}

int runPrintCommand(const QStringList& arguments, CliOutput& io) {
    const QCommandLineOption data(u"data"_s, u"Label data file to read."_s, u"FILE"_s);
    const QCommandLineOption printerOption(u"printer"_s, u"Printer to print on."_s, u"NAME"_s);
    QCommandLineParser parser;
    parser.addOptions({data, printerOption});
    if (!parser.parse(QStringList{u"print"_s} + arguments))
        return usageError(io, parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(io, parser.positionalArguments().isEmpty()
                                  ? u"No template given."_s
                                  : u"Unexpected argument: %1"_s.arg(
                                        parser.positionalArguments().mid(1).join(u' ')));

    LabelReportJob job(io);
    if (std::optional<int> failed =
            job.load(parser.positionalArguments().front(), parser.value(data))) {
        job.reportProblems();
        return *failed;
    }

    // The printer is settled before the pages are prepared: without one there is no job.
    const QString defaultPrinter = selectedPrinter();
    if (defaultPrinter.isEmpty()) {
        io.err << u"Yazdırılamadı: sistemde kurulu yazıcı yok.\n"_s;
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

    const report::OutputResult result = report::printReport(pages, printer, settings.printPages);
    if (!result.ok) {
        io.err << result.error << '\n';
        return kExitFailure;
    }
    io.out << u"%1 page(s) sent to %2"_s
                  .arg(pagesSent(pages->pageCount(), printer, settings.printPages))
                  .arg(printer.printerName());
    if (printer.copyCount() > 1)
        io.out << u", %1 copies"_s.arg(printer.copyCount());
    io.out << '\n';
    return kExitSuccess;
}

} // namespace etiket::cli
