#include "calibrate_command.h"

#include "report/output/calibration_page.h"
#include "report/output/printer_calibration.h"
#include "report/output/report_printing.h"

#include <QCommandLineParser>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace etiket::cli {

namespace {

int usageError(CliOutput& io, const QString& problem) {
    io.err << problem
           << u"\nUsage: etiket-render calibrate --printer NAME [--offset-x MM] [--offset-y MM] "
              u"[--scale-x F] [--scale-y F] [--mono on|off] [--reset] [--print [--paper WxH]]\n"_s;
    return kExitUsage;
}

// "2", "-1.05", "2,5" (a comma as Turkish users write it).
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// "60x40" in mm.
std::optional<QSizeF> paperSize(const QString& text) {
    static const QRegularExpression pattern(u"^\\s*([0-9.,]+)\\s*[xX]\\s*([0-9.,]+)\\s*$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto w = number(match.captured(1));
    const auto h = number(match.captured(2));
    if (!w || !h || *w < 20 || *h < 20 || *w > 2000 || *h > 2000)
        return std::nullopt;
    return QSizeF(*w, *h);
}

// The printer's own default paper in mm, A4 when it says nothing.
QSizeF defaultPaper(const QString& printerName) {
    const QPageSize size = QPrinterInfo::printerInfo(printerName).defaultPageSize();
    return size.isValid() ? size.size(QPageSize::Millimeter) : QSizeF(210, 297);
}

} // namespace

QString calibrateUsage() {
    return u"  calibrate --printer NAME [--offset-x MM] [--offset-y MM] [--scale-x F]\n"
           u"            [--scale-y F] [--mono on|off] [--reset] [--print [--paper WxH]]\n"
           u"                        show or change the correction every print to NAME gets\n"
           u"                        (offsets in mm to 0.05, scales e.g. 1.005); --print\n"
           u"                        prints the calibration page (paper in mm, default the\n"
           u"                        printer's)\n"_s;
}

int runCalibrateCommand(const QStringList& arguments, CliOutput& io) {
    const QCommandLineOption printerOption(u"printer"_s, u"Printer."_s, u"NAME"_s);
    const QCommandLineOption offsetX(u"offset-x"_s, u"Offset across, mm."_s, u"MM"_s);
    const QCommandLineOption offsetY(u"offset-y"_s, u"Offset down, mm."_s, u"MM"_s);
    const QCommandLineOption scaleX(u"scale-x"_s, u"Scale across."_s, u"F"_s);
    const QCommandLineOption scaleY(u"scale-y"_s, u"Scale down."_s, u"F"_s);
    const QCommandLineOption mono(u"mono"_s, u"Black-and-white at the printer's dots."_s,
                                  u"on|off"_s);
    const QCommandLineOption reset(u"reset"_s, u"Clear the calibration first."_s);
    const QCommandLineOption print(u"print"_s, u"Print the calibration page."_s);
    const QCommandLineOption paper(u"paper"_s, u"Paper of the page, mm."_s, u"WxH"_s);
    QCommandLineParser parser;
    parser.addOptions({printerOption, offsetX, offsetY, scaleX, scaleY, mono, reset, print, paper});
    if (!parser.parse(QStringList{u"calibrate"_s} + arguments))
        return usageError(io, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(io, u"Unexpected argument: %1"_s.arg(parser.positionalArguments()[0]));
    if (!parser.isSet(printerOption))
        return usageError(io, u"No printer given (--printer NAME)."_s);
    const QString printerName = report::findInstalledPrinter(parser.value(printerOption));
    if (printerName.isEmpty()) {
        io.err << u"Yazıcı bulunamadı: %1\n"_s.arg(parser.value(printerOption));
        return kExitFailure;
    }

    report::PrinterCalibration calibration =
        parser.isSet(reset) ? report::PrinterCalibration{} : report::loadCalibration(printerName);
    const struct {
        const QCommandLineOption& option;
        double& value;
    } numbers[] = {{offsetX, calibration.offsetXMm},
                   {offsetY, calibration.offsetYMm},
                   {scaleX, calibration.scaleX},
                   {scaleY, calibration.scaleY}};
    bool changed = parser.isSet(reset);
    for (const auto& n : numbers) {
        if (!parser.isSet(n.option))
            continue;
        const auto value = number(parser.value(n.option));
        if (!value)
            return usageError(io, u"--%1 takes a number: %2"_s.arg(n.option.names().front(),
                                                                   parser.value(n.option)));
        n.value = *value;
        changed = true;
    }
    if (parser.isSet(mono)) {
        const QString v = parser.value(mono).toLower();
        if (v != u"on" && v != u"off")
            return usageError(io, u"--mono takes on or off: %1"_s.arg(parser.value(mono)));
        calibration.mono = v == u"on";
        changed = true;
    }
    if (const QString problem = report::calibrationProblem(calibration); !problem.isEmpty())
        return usageError(io, problem);
    if (changed && !report::saveCalibration(printerName, calibration)) {
        io.err << u"Ayarlar kaydedilemedi.\n"_s;
        return kExitFailure;
    }
    io.out << printerName << u": "_s
           << report::calibrationText(report::loadCalibration(printerName)) << '\n';

    if (!parser.isSet(print))
        return kExitSuccess;
    QSizeF paperMm = defaultPaper(printerName);
    if (parser.isSet(paper)) {
        const auto size = paperSize(parser.value(paper));
        if (!size)
            return usageError(
                io, u"--paper takes WxH in mm, 20 to 2000: %1"_s.arg(parser.value(paper)));
        paperMm = *size;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setDocName(u"Ayar sayfası"_s);
    const report::OutputResult result = report::printCalibrationPage(printer, paperMm);
    if (!result.ok) {
        io.err << result.error << '\n';
        return kExitFailure;
    }
    io.out << u"calibration page sent to %1\n"_s.arg(printerName);
    return kExitSuccess;
}

} // namespace etiket::cli
