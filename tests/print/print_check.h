#pragma once

// What the printing tests share: a cups-pdf queue of their own, and the facts of a printed PDF
// read back with poppler, Ghostscript and zbar (CUPS turns fonts into Type 3, so text is not
// compared).

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace printcheck {

// CUPS and cups-pdf finish a label job in well under a second; this only stops a hung queue
// from hanging the test.
inline constexpr int kJobDeadlineMs = 60000;

struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

ProcessRun
runProcess(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Adding queues and starting cupsd need root.
bool mayManagePrinters();

// A cups-pdf queue writing into a folder of its own. Removed again by stop() or the destructor;
// the last queue removed leaves cupsd and the default printer as they were found.
class CupsQueue {
public:
    explicit CupsQueue(const QString& baseName);
    ~CupsQueue();
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    // An empty text when the queue is ready, else what went wrong.
    QString start();
    void stop();

    const QString& name() const { return m_name; }

    // Every job the queue has taken, finished or not.
    int jobCount() const;
    // An attribute of the queue's latest job as the scheduler keeps it, e.g. "copies" gives
    // "2"; empty when there is no such job or attribute.
    QString lastJobAttribute(const QString& attribute) const;
    // Waits for the queue's jobs to be done; an empty text, else what is still waiting.
    QString waitUntilIdle(int deadlineMs = kJobDeadlineMs) const;
    void clearOutput() const;
    QStringList outputFiles() const;
    // The one PDF the queue wrote since clearOutput(), after waiting for it; empty when there
    // is not exactly one (`problem` says why).
    QString takeSinglePdf(QString& problem, int deadlineMs = kJobDeadlineMs) const;

private:
    QString m_name;
    QTemporaryDir m_dir;
    bool m_started = false;
};

// The size of every page in points, from pdfinfo.
QList<QSizeF> pageSizes(const QString& pdf);

// A template file in `dir` that is `templateFile` with `attributes` (e.g.
// `PrintOptions.ShowDialog="false"`) added to its report element; empty when it cannot be made.
QString templateWith(const QString& templateFile, const QString& attributes, const QString& dir);

// Whether a printed page has the paper of widthMm x heightMm: Qt rounds sizes to whole points
// and the PDF printer may cut the fraction, so anything within one point is that paper.
bool isPaper(const QSizeF& points, double widthMm, double heightMm);

// The symbols zbarimg reads on each page rasterised at 300 dpi, as "EAN-13:869...", one list
// entry per page (several symbols on a page are joined by a space).
QStringList barcodesPerPage(const QString& pdf);
// The same for some of the pages (one-based), for long jobs.
QStringList barcodesOnPages(const QString& pdf, const QList<int>& pages);

// Page `page` (1-based) of `pdf` rasterised by poppler at `dpi` in grey, only `crop` (in
// pixels) of it when given; null when it fails.
QImage rasterPage(const QString& pdf, int page, int dpi, const QRect& crop = {});
// The same by Ghostscript without anti-aliasing: an image drawn at `dpi` lands sample for
// sample on the pixels. Poppler smooths every image drawn at under four times its size, so a
// page of black-and-white dots would read back grey there.
QImage exactRasterPage(const QString& pdf, int page, int dpi);

// An image placed on a page, as pdfimages lists it.
struct PlacedImage {
    QString type;   // "image", "mask", "smask", ...
    QString colour; // "gray", "rgb", ...
    int bitsPerComponent = 0;
    QSize size; // in samples
    QSize ppi;  // samples per inch on the page
};
QList<PlacedImage> placedImages(const QString& pdf, int page);

// A 130 x 40 mm label: a Code 128 whose bars start 10 mm in and 5 mm down, and a 100 mm rule
// 15 mm in and 30 mm down, for measuring where a printer's correction puts them.
extern const QByteArray kMeasuringLabel;

// Where the measuring label's first bar and top of the bars landed, and how long the rule
// came out, in mm (read at 600 dpi); nullopt when the page cannot be read.
struct Measured {
    double firstBarX = 0;
    double barTop = 0;
    double ruleLength = 0;
};
std::optional<Measured> measure(const QString& pdf);

// The box of the dark pixels (grey below 128) of `image` inside `area`; empty when none.
QRect darkBox(const QImage& image, const QRect& area);

} // namespace printcheck
