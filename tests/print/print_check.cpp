#include "print_check.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace printcheck {

namespace {

QString queueScript() {
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") + u"/tests/print/cups-queue.sh"_s;
}

QString describe(const ProcessRun& run) {
    return run.finished ? u"exit %1: %2%3"_s.arg(run.exitCode).arg(run.out, run.err)
                        : u"did not finish"_s;
}

} // namespace

ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForFinished(kJobDeadlineMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool mayManagePrinters() {
    return geteuid() == 0;
}

CupsQueue::CupsQueue(const QString& baseName)
    : m_name(u"%1_%2"_s.arg(baseName).arg(QCoreApplication::applicationPid())) {}

CupsQueue::~CupsQueue() {
    stop();
}

QString CupsQueue::start() {
    if (!m_dir.isValid())
        return u"no temporary folder"_s;
    m_started = true;
    const ProcessRun run = runProcess(u"bash"_s, {queueScript(), u"start"_s, m_name, m_dir.path()});
    if (!run.finished || run.exitCode != 0)
        return u"cannot set up the queue %1: %2"_s.arg(m_name, describe(run));
    return QString();
}

void CupsQueue::stop() {
    if (!m_started)
        return;
    m_started = false;
    runProcess(u"bash"_s, {queueScript(), u"stop"_s, m_name});
}

int CupsQueue::jobCount() const {
    const ProcessRun run = runProcess(u"lpstat"_s, {u"-W"_s, u"all"_s, u"-o"_s, m_name});
    return int(run.out.split(u'\n', Qt::SkipEmptyParts).size());
}

QString CupsQueue::lastJobAttribute(const QString& attribute) const {
    const QStringList jobs = runProcess(u"lpstat"_s, {u"-W"_s, u"all"_s, u"-o"_s, m_name})
                                 .out.split(u'\n', Qt::SkipEmptyParts);
    int lastJob = 0;
    for (const QString& line : jobs)
        lastJob = std::max(lastJob, line.section(u' ', 0, 0).section(u'-', -1).toInt());
    if (lastJob == 0)
        return QString();
    const ProcessRun run =
        runProcess(u"ipptool"_s, {u"-tv"_s, u"ipp://localhost/jobs/%1"_s.arg(lastJob),
                                  u"get-job-attributes.test"_s});
    const QRegularExpression line(
        u"^\\s*%1 \\([^)]*\\) = (.*)$"_s.arg(QRegularExpression::escape(attribute)),
        QRegularExpression::MultilineOption);
    return line.match(run.out).captured(1).trimmed();
}

QString CupsQueue::waitUntilIdle(int deadlineMs) const {
    const QDeadlineTimer deadline(deadlineMs);
    ProcessRun run;
    do {
        run = runProcess(u"lpstat"_s, {u"-o"_s, m_name});
        if (run.finished && run.exitCode == 0 && run.out.trimmed().isEmpty())
            return QString();
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    const ProcessRun state = runProcess(u"lpstat"_s, {u"-p"_s, m_name});
    return u"jobs still waiting on %1: %2 (%3)"_s.arg(m_name, run.out, state.out);
}

void CupsQueue::clearOutput() const {
    for (const QString& file : outputFiles())
        QFile::remove(file);
}

QStringList CupsQueue::outputFiles() const {
    QStringList files;
    const QDir dir(m_dir.path());
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

QString CupsQueue::takeSinglePdf(QString& problem, int deadlineMs) const {
    problem = waitUntilIdle(deadlineMs);
    if (!problem.isEmpty())
        return QString();
    const QStringList files = outputFiles();
    if (files.size() != 1 || !files.front().endsWith(u".pdf"_s)) {
        problem = u"expected one PDF from %1, found: %2"_s.arg(m_name, files.join(u", "_s));
        return QString();
    }
    return files.front();
}

QList<QSizeF> pageSizes(const QString& pdf) {
    const ProcessRun run = runProcess(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"1000000"_s, pdf});
    static const QRegularExpression sizeLine(u"^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"_s,
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression rotationLine(u"^Page +\\d+ rot: +(\\d+)"_s,
                                                 QRegularExpression::MultilineOption);
    QList<QSizeF> sizes;
    for (const QRegularExpressionMatch& m : sizeLine.globalMatch(run.out))
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    // A page turned a quarter comes out with width and height swapped.
    qsizetype page = 0;
    for (const QRegularExpressionMatch& m : rotationLine.globalMatch(run.out)) {
        if (page < sizes.size() && m.captured(1).toInt() % 180 == 90)
            sizes[page].transpose();
        ++page;
    }
    return sizes;
}

QString templateWith(const QString& templateFile, const QString& attributes, const QString& dir) {
    QFile in(templateFile);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = in.readAll();
    const QByteArray element = "<Report ";
    const qsizetype at = text.indexOf(element);
    if (at < 0)
        return QString();
    text.insert(at + element.size(), attributes.toUtf8() + ' ');
    static int made = 0;
    const QString path = QDir(dir).filePath(
        u"%1-%2.fr3"_s.arg(QFileInfo(templateFile).completeBaseName()).arg(++made));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return QString();
    return path;
}

bool isPaper(const QSizeF& points, double widthMm, double heightMm) {
    constexpr double kPointsPerMm = 72.0 / 25.4;
    return std::abs(points.width() - widthMm * kPointsPerMm) < 1.0 &&
           std::abs(points.height() - heightMm * kPointsPerMm) < 1.0;
}

QStringList barcodesOnPages(const QString& pdf, const QList<int>& pages) {
    QTemporaryDir dir;
    QStringList found;
    for (int page : pages) {
        const QString prefix = dir.filePath(u"page%1"_s.arg(page));
        const QString number = QString::number(page);
        runProcess(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, u"-singlefile"_s, u"-f"_s, number,
                                   u"-l"_s, number, u"-png"_s, pdf, prefix});
        const ProcessRun run = runProcess(u"zbarimg"_s, {u"-q"_s, prefix + u".png"_s});
        found << run.out.split(u'\n', Qt::SkipEmptyParts).join(u' ');
    }
    return found;
}

QStringList barcodesPerPage(const QString& pdf) {
    QList<int> pages;
    const qsizetype pageCount = pageSizes(pdf).size();
    for (int page = 1; page <= int(pageCount); ++page)
        pages << page;
    return barcodesOnPages(pdf, pages);
}

QImage rasterPage(const QString& pdf, int page, int dpi, const QRect& crop) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(u"page"_s);
    const QString number = QString::number(page);
    QStringList area;
    if (!crop.isEmpty())
        area = {u"-x"_s, QString::number(crop.x()),     u"-y"_s, QString::number(crop.y()),
                u"-W"_s, QString::number(crop.width()), u"-H"_s, QString::number(crop.height())};
    runProcess(u"pdftoppm"_s, QStringList{u"-r"_s, QString::number(dpi), u"-gray"_s,
                                          u"-singlefile"_s, u"-f"_s, number, u"-l"_s, number} +
                                  area + QStringList{u"-png"_s, pdf, prefix});
    return QImage(prefix + u".png"_s).convertToFormat(QImage::Format_Grayscale8);
}

QImage exactRasterPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString png = dir.filePath(u"page.png"_s);
    const QString number = QString::number(page);
    runProcess(u"gs"_s, {u"-q"_s, u"-dSAFER"_s, u"-dBATCH"_s, u"-dNOPAUSE"_s, u"-sDEVICE=pnggray"_s,
                         u"-r%1"_s.arg(dpi), u"-dFirstPage="_s + number, u"-dLastPage="_s + number,
                         u"-sOutputFile="_s + png, pdf});
    return QImage(png).convertToFormat(QImage::Format_Grayscale8);
}

QList<PlacedImage> placedImages(const QString& pdf, int page) {
    const QString number = QString::number(page);
    const ProcessRun run =
        runProcess(u"pdfimages"_s, {u"-list"_s, u"-f"_s, number, u"-l"_s, number, pdf});
    QList<PlacedImage> images;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& line : run.out.split(u'\n').mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 14)
            continue;
        images << PlacedImage{f[2], f[5], f[7].toInt(), QSize(f[3].toInt(), f[4].toInt()),
                              QSize(f[12].toInt(), f[13].toInt())};
    }
    return images;
}

QRect darkBox(const QImage& image, const QRect& area) {
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (line[x] < 128)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

const QByteArray kMeasuringLabel = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <ReportPage Name="Page1" PaperWidth="130" PaperHeight="40" PaperSize="256" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <BarCode Name="Olcu" Left="37.795276" Top="18.897638" Width="150" Height="56.692913" Text="ETIKET" BarType="bcCode128B" ShowText="false" Zoom="2"/>
  <Line Name="Cetvel" Left="56.692913" Top="113.385827" Width="377.952756" Height="0" Frame.Width="2"/>
 </ReportPage>
</Report>
)";

namespace {

constexpr int kMeasureDpi = 600;

double toMm(double pixels) {
    return pixels / kMeasureDpi * 25.4;
}

int fromMm(double mm) {
    return int(std::lround(mm / 25.4 * kMeasureDpi));
}

} // namespace

std::optional<Measured> measure(const QString& pdf) {
    // The label's corner of the paper: a whole A4 sheet at 600 dpi is more than an image may
    // take.
    const QImage page = rasterPage(pdf, 1, kMeasureDpi, QRect(0, 0, fromMm(140), fromMm(45)));
    if (page.isNull())
        return std::nullopt;
    const QRect bars = darkBox(page, QRect(0, 0, fromMm(70), fromMm(24)));
    const QRect rule = darkBox(page, QRect(0, fromMm(27), page.width(), fromMm(6)));
    if (bars.isEmpty() || rule.isEmpty())
        return std::nullopt;
    return Measured{toMm(bars.left()), toMm(bars.top()), toMm(rule.width())};
}

} // namespace printcheck
