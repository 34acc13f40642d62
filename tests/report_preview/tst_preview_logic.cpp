// The preview's arithmetic: zoom ladder and percent text, the page stack's geometry, text search,
// page ranges, placement on paper, and writing pages to files.
#include "fake_document.h"

#include "report/preview/page_ranges.h"
#include "report/preview/page_rendering.h"
#include "report/preview/page_setup.h"
#include "report/preview/page_stack.h"
#include "report/preview/text_search.h"
#include "report/preview/zoom.h"

#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// pdfinfo's "Pages:" and the first page's size in points.
struct PdfFacts {
    // Stays -1 when pdfinfo fails or prints no "Pages:" line, so a comparison with a real page
    // count fails instead of matching.
    int pages = -1;
    QSizeF pageSizePt;
};

// Runs pdfinfo on the file, waits for it to finish, and picks two fields out of its standard
// output; any failure yields the default facts.
PdfFacts pdfFacts(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // Waits at most 20 s. A process that cannot start, times out or exits non-zero returns pages
    // -1 and an empty size.
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0) {
        return {};
    }
    PdfFacts facts;
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:"))) {
            // "Pages:" is six characters long, so mid(6) leaves only the number.
            facts.pages = line.mid(6).trimmed().toInt();
        } else if (line.startsWith(QLatin1String("Page size:"))) {
            // Skips the ten characters of "Page size:" and collapses runs of spaces, so word 0 is
            // the width and word 2 the height, with the separator at index 1 between them. A
            // missing word reads as 0.
            const QStringList words = line.mid(10).simplified().split(u' ');
            facts.pageSizePt = QSizeF(words.value(0).toDouble(), words.value(2).toDouble());
        }
    }
    return facts;
}

// Turns a braced list into the std::vector that PageStack::setPageSizes takes, so each test can
// write its sizes inline.
std::vector<QSizeF> sizes(std::initializer_list<QSizeF> list) {
    return list;
}

} // namespace

// Each private slot is one test that Qt Test runs in turn; a slot ending in _data runs first and
// fills the rows that its partner slot reads with QFETCH and QTEST, once per row.
class PreviewLogicTest : public QObject {
    Q_OBJECT

private slots:
    void zoomSteps_data();
    void zoomSteps();
    void zoomPercentText_data();
    void zoomPercentText();
    void fittingZooms();

    void stackGeometry();
    void pagesBetween_data();
    void pagesBetween();
    void pageInView_data();
    void pageInView();
    void millimetresAndPixelsRoundTrip();

    void foldForSearch_data();
    void foldForSearch();
    void findTextInPageAndReadingOrder();
    void nextHit_data();
    void nextHit();
    void textInArea();

    void pageRanges_data();
    void pageRanges();
    void placePage_data();
    void placePage();
    void layoutForOwnPaper();

    void renderedPageSizeAndResolution();
    void pdfHasEveryChosenPageAtItsSize();
    void pngPerPageNames();
    void failedWriteKeepsExistingFile();
};

// Between steps, the rows expect the nearest step on each side. At either end of the ladder the
// step stays put: 0.1 does not go lower and 10.0 does not go higher.
void PreviewLogicTest::zoomSteps_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("100 %") << 1.0 << 1.25 << 0.75;
    QTest::newRow("between steps") << 1.1 << 1.25 << 1.0;
    // 0.9999 is treated as sitting on the 100 % step, so zooming in goes to 1.25 rather than back
    // to 1.0.
    QTest::newRow("next to a step") << 0.9999 << 1.25 << 0.75;
    QTest::newRow("smallest") << 0.1 << 0.25 << 0.1;
    QTest::newRow("largest") << 10.0 << 10.0 << 8.0;
}

void PreviewLogicTest::zoomSteps() {
    QFETCH(double, zoom);
    QTEST(zoomInStep(zoom), "in");
    QTEST(zoomOutStep(zoom), "out");
}

void PreviewLogicTest::zoomPercentText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom"); // 0: not a zoom
    // Turkish writes the percent sign before the number and uses a decimal comma. The rows also
    // accept the sign after the number, a bare number and a decimal point.
    QTest::newRow("Turkish") << "%150" << 1.5;
    QTest::newRow("bare") << "75" << 0.75;
    QTest::newRow("sign after") << "200 %" << 2.0;
    QTest::newRow("decimal comma") << "%12,5" << 0.125;
    QTest::newRow("decimal point") << "12.5" << 0.125;
    // Parsed values are clamped to the ladder's range: 5000 % becomes 10.0 and 1 % becomes 0.1.
    // Zero, negative or non-numeric text is refused outright.
    QTest::newRow("clamped high") << "5000" << 10.0;
    QTest::newRow("clamped low") << "%1" << 0.1;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("word") << "yüz" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-50" << 0.0;
}

void PreviewLogicTest::zoomPercentText() {
    QFETCH(QString, text);
    QFETCH(double, zoom);
    const auto parsed = parseZoomPercent(text);
    // A row's zoom of 0 means parsing must return no value. Any positive zoom means it must
    // succeed.
    QCOMPARE(parsed.has_value(), zoom > 0);
    if (parsed) {
        QCOMPARE(*parsed, zoom);
        // What is shown reads back as the same zoom.
        QCOMPARE(parseZoomPercent(formatZoomPercent(*parsed)).value_or(-1), zoom);
    }
}

void PreviewLogicTest::fittingZooms() {
    // The shown text uses the same Turkish form that the parser accepts: sign first, comma as the
    // decimal separator.
    QCOMPARE(formatZoomPercent(1.0), QStringLiteral("%100"));
    QCOMPARE(formatZoomPercent(0.125), QStringLiteral("%12,5"));
    // 100 mm at 4 px/mm is 400 px; a 824 px wide view less two 12 px gaps holds 800 px.
    QCOMPARE(pageWidthZoom(QSizeF(100, 50), QSize(824, 300), 12, 4.0), 2.0);
    // The height is the tighter limit: 50 mm -> 200 px into 324 - 24 = 300 px.
    QCOMPARE(wholePageZoom(QSizeF(100, 50), QSize(824, 324), 12, 4.0), 1.5);
    // An empty page size gives the fallback zoom of 1.0 instead of dividing by zero.
    QCOMPARE(wholePageZoom(QSizeF(), QSize(824, 324), 12, 4.0), 1.0);
}

// At scale 2 the pages are 200x100, 400x200 and 200x100 px. Each page has a gap above it and one
// more gap follows the last page, so the height is 400 px of pages plus 4 gaps. The width is the
// widest page plus a gap on each side.
void PreviewLogicTest::stackGeometry() {
    PageStack stack;
    stack.setPageSizes(sizes({QSizeF(100, 50), QSizeF(200, 100), QSizeF(100, 50)}));
    stack.setScale(2.0);
    stack.setViewportWidth(300);
    const int gap = PageStack::kGap;
    // Widest page 400 px: content is wider than the view, so pages centre on the content.
    QCOMPARE(stack.contentSize(), QSize(400 + 2 * gap, 100 + 200 + 100 + 4 * gap));
    // The narrower page is centred on the 400 px content: x = gap + (400 - 200) / 2.
    QCOMPARE(stack.pageRect(0), QRect(gap + 100, gap, 200, 100));
    QCOMPARE(stack.pageRect(1), QRect(gap, 2 * gap + 100, 400, 200));
    QCOMPARE(stack.pageRect(2), QRect(gap + 100, 3 * gap + 300, 200, 100));
    // A wider view centres the pages on itself.
    stack.setViewportWidth(1000);
    // With a 1000 px view, page 0 spans x 400 to 599, and QRect::center gives (400 + 599) / 2 =
    // 499.
    QCOMPARE(stack.pageRect(0).center().x(), 499);
    QCOMPARE(stack.pageAt(QPoint(500, gap + 50)), 0);
    // A point in the gap between pages 0 and 1 hits no page.
    QCOMPARE(stack.pageAt(QPoint(500, gap + 100 + gap / 2)), -1);
    QCOMPARE(stack.pageAt(QPoint(350, 2 * gap + 150)), 1);
    // This point is at page 2's height but left of it, since that page spans only x 400 to 599.
    // Being beside a narrower page counts as no page.
    QCOMPARE(stack.pageAt(QPoint(350, 3 * gap + 350)), -1);
}

// The rows read the result as a half-open range [first, last). A band lying only in a gap gives an
// empty range such as 1,1, and a band below everything gives 3,3.
void PreviewLogicTest::pagesBetween_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Pages of 100 px with 12 px gaps: 12-112, 124-224, 236-336.
    QTest::newRow("all") << 0 << 400 << 0 << 3;
    QTest::newRow("first only") << 0 << 100 << 0 << 1;
    // The bottom is exclusive: 124 is the first row of page 1, yet that page is not included.
    QTest::newRow("gap between") << 113 << 124 << 1 << 1;
    QTest::newRow("across one edge") << 100 << 130 << 0 << 2;
    QTest::newRow("inside the last") << 300 << 320 << 2 << 3;
    QTest::newRow("below all") << 400 << 500 << 3 << 3;
}

// The 50 mm pages at scale 2 are 100 px tall. No viewport width is set because only vertical
// positions matter here.
void PreviewLogicTest::pagesBetween() {
    PageStack stack;
    stack.setPageSizes(sizes({QSizeF(50, 50), QSizeF(50, 50), QSizeF(50, 50)}));
    stack.setScale(2.0);
    QFETCH(int, top);
    QFETCH(int, bottom);
    const auto [first, last] = stack.pagesBetween(top, bottom);
    QTEST(first, "first");
    QTEST(last, "last");
}

void PreviewLogicTest::pageInView_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("page");
    // Pages of 100 px with 12 px gaps: 12-112, 124-224, 236-336, 348-448.
    QTest::newRow("start") << 0 << 1000 << 0;
    // With top 62, exactly half of page 0 (62 to 112) is still visible and page 0 is expected. At
    // 70 only 42 px remain and page 1 is expected.
    QTest::newRow("first half gone") << 62 << 1000 << 0;
    QTest::newRow("first mostly gone") << 70 << 1000 << 1;
    QTest::newRow("view smaller than a page") << 140 << 40 << 1;
    // A view lying wholly in the gap between pages 1 and 2 reports page 1, the page above it.
    QTest::newRow("view in a gap") << 225 << 10 << 1;
    // The last page is expected even though only 48 px of it (400 to 448) show.
    QTest::newRow("end") << 400 << 100 << 3;
}

void PreviewLogicTest::pageInView() {
    PageStack stack;
    stack.setPageSizes(sizes({QSizeF(50, 50), QSizeF(50, 50), QSizeF(50, 50), QSizeF(50, 50)}));
    stack.setScale(2.0);
    QFETCH(int, top);
    QFETCH(int, height);
    QTEST(stack.pageInView(top, height), "page");
}

void PreviewLogicTest::millimetresAndPixelsRoundTrip() {
    PageStack stack;
    stack.setPageSizes(sizes({QSizeF(90, 30), QSizeF(90, 30)}));
    stack.setScale(3.7795);
    stack.setViewportWidth(800);
    // fromPageMm returns whole pixels. One pixel is about 0.26 mm at this scale, so the trip back
    // to millimetres is only checked to within 0.3 mm, and the 75.6 px width to within 2 px.
    const QRect px = stack.fromPageMm(1, QRectF(10, 5, 20, 8));
    const QPointF mm = stack.toPageMm(1, px.topLeft());
    QVERIFY(std::abs(mm.x() - 10) < 0.3);
    QVERIFY(std::abs(mm.y() - 5) < 0.3);
    QVERIFY(std::abs(px.width() - 20 * 3.7795) <= 2);
}

// The rows expect dotted İ/i and dotless I/ı to fold to one letter, along with Ü, Ş and Ç matching
// their small forms.
void PreviewLogicTest::foldForSearch_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("dotted capital") << "indirim"
                                    << "İNDİRİMLİ FİYAT" << true;
    QTest::newRow("dotless small") << "FIYAT"
                                   << "fıyat" << true;
    QTest::newRow("dotless capital") << "fiyat"
                                     << "FIYAT" << true;
    QTest::newRow("other letters") << "ürün"
                                   << "ÜRÜN ŞEKER ÇAY" << true;
    QTest::newRow("s cedilla") << "şeker"
                               << "ŞEKER" << true;
    QTest::newRow("not there") << "kahve"
                               << "ÇAY" << false;
}

void PreviewLogicTest::foldForSearch() {
    QFETCH(QString, needle);
    QFETCH(QString, text);
    // Both the text and the needle are folded before contains(), so the match ignores case and the
    // dot on i.
    QTEST(report::foldForSearch(text).contains(report::foldForSearch(needle)), "found");
}

void PreviewLogicTest::findTextInPageAndReadingOrder() {
    std::vector<FakePage> pages(3, FakePage{QSizeF(100, 50), {}});
    // Written out of order: the right one first, then one a line lower, then the left one.
    pages[0].items = {{"fiyat B", QRectF(50, 10, 40, 6)},
                      {"fiyat C", QRectF(5, 30, 40, 6)},
                      {"fiyat A", QRectF(5, 11, 40, 6)}};
    pages[2].items = {{"FİYAT D", QRectF(5, 5, 40, 6)}};
    const FakeDocument document(pages);

    const auto hits = findText(document, QStringLiteral("fiyat"), false);
    QCOMPARE(hits.size(), std::size_t(4));
    QCOMPARE(hits[0], (SearchHit{0, QRectF(5, 11, 40, 6)}));
    QCOMPARE(hits[1], (SearchHit{0, QRectF(50, 10, 40, 6)}));
    QCOMPARE(hits[2], (SearchHit{0, QRectF(5, 30, 40, 6)}));
    QCOMPARE(hits[3].page, 2);

    // With the flag set, the upper-case "FİYAT D" on page 2 is no longer found and only the three
    // lower-case hits remain.
    QCOMPARE(findText(document, QStringLiteral("fiyat"), true).size(), std::size_t(3));
    // An empty needle finds nothing rather than matching everywhere.
    QVERIFY(findText(document, QString(), false).empty());
}

void PreviewLogicTest::nextHit_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");
    // Hits on pages 0, 0, 2, 5.
    QTest::newRow("none yet, from the start") << -1 << 0 << true << 0;
    QTest::newRow("none yet, from page 1") << -1 << 1 << true << 2;
    QTest::newRow("none yet, back from page 4") << -1 << 4 << false << 2;
    // Searching forward from beyond the last hit's page wraps round to the first hit.
    QTest::newRow("none yet, past the last") << -1 << 6 << true << 0;
    QTest::newRow("none yet, back before the first") << -1 << 0 << false << 1;
    QTest::newRow("on the same page") << 0 << 0 << true << 1;
    QTest::newRow("wraps forward") << 3 << 5 << true << 0;
    QTest::newRow("wraps back") << 0 << 0 << false << 3;
    // The current hit is on page 0 but the reader is on page 3, so the page wins and the search
    // continues from there to index 3 on page 5.
    QTest::newRow("reader moved on") << 0 << 3 << true << 3;
}

void PreviewLogicTest::nextHit() {
    const std::vector<SearchHit> hits{{0, {}}, {0, {}}, {2, {}}, {5, {}}};
    QFETCH(int, current);
    QFETCH(int, page);
    QFETCH(bool, forward);
    QTEST(report::nextHit(hits, current, page, forward), "expected");
    // An empty hit list always yields -1, whatever the other arguments are.
    QCOMPARE(report::nextHit({}, -1, 0, true), -1);
}

void PreviewLogicTest::textInArea() {
    std::vector<FakePage> pages(1, FakePage{QSizeF(100, 50), {}});
    // The items are written right, left, then lower. The expected output joins them with newlines
    // in reading order: left, right, lower.
    pages[0].items = {{"ikinci", QRectF(50, 5, 20, 5)},
                      {"birinci", QRectF(5, 5, 20, 5)},
                      {"alt", QRectF(5, 40, 20, 5)}};
    const FakeDocument document(pages);
    QCOMPARE(report::textInArea(document, 0, QRectF(0, 0, 100, 20)),
             QStringLiteral("birinci\nikinci"));
    QCOMPARE(report::textInArea(document, 0, QRectF(0, 0, 100, 50)),
             QStringLiteral("birinci\nikinci\nalt"));
    // An area that touches no item gives an empty string.
    QCOMPARE(report::textInArea(document, 0, QRectF(80, 20, 10, 10)), QString());
}

// The page count is 5. The rows take 1-based text and expect 0-based indices with repeats dropped
// and in ascending order. Commas and semicolons both separate parts.
void PreviewLogicTest::pageRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("pages"); // empty: refused
    QTest::newRow("single") << "2" << QList<int>{1};
    QTest::newRow("ranges and repeats") << "1-3, 2;5" << QList<int>{0, 1, 2, 4};
    QTest::newRow("out of order") << "5,1" << QList<int>{0, 4};
    QTest::newRow("spaces") << " 4 - 5 " << QList<int>{3, 4};
    // A part that reaches past the last page refuses the whole text rather than being clipped. A
    // zero, a backwards range, a dangling separator, a word or a number too big for an int are
    // refused in the same way.
    QTest::newRow("beyond the last") << "4-6" << QList<int>{};
    QTest::newRow("zero") << "0" << QList<int>{};
    QTest::newRow("backwards") << "3-1" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
    QTest::newRow("trailing comma") << "1," << QList<int>{};
    QTest::newRow("words") << "hepsi" << QList<int>{};
    QTest::newRow("overflow") << "99999999999" << QList<int>{};
}

void PreviewLogicTest::pageRanges() {
    QFETCH(QString, text);
    QFETCH(QList<int>, pages);
    const auto parsed = parsePageRanges(text, 5);
    QCOMPARE(parsed.has_value(), !pages.isEmpty());
    if (parsed) {
        QCOMPARE(QList<int>(parsed->begin(), parsed->end()), pages);
    }
}

// The rows expect the page at its true size when it fits. Otherwise it is shrunk by the smaller of
// the two ratios, and its top-left corner always sits at the area's corner. For 200x100 into
// 100x200 the ratios are 0.5 and 2, giving 100x50.
void PreviewLogicTest::placePage_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QRectF>("placed");
    QTest::newRow("fits: true size at the corner")
        << QSizeF(90, 30) << QRectF(10, 10, 190, 277) << QRectF(10, 10, 90, 30);
    QTest::newRow("too wide: shrunk, proportions kept")
        << QSizeF(200, 100) << QRectF(5, 5, 100, 200) << QRectF(5, 5, 100, 50);
    // For 100x400 into 200x200 the ratios are 2 and 0.5, giving 50x200.
    QTest::newRow("too tall") << QSizeF(100, 400) << QRectF(0, 0, 200, 200)
                              << QRectF(0, 0, 50, 200);
    // An area of width 0 shrinks the page to 0x0 at the area's corner.
    QTest::newRow("no room") << QSizeF(100, 100) << QRectF(3, 4, 0, 10) << QRectF(3, 4, 0, 0);
}

void PreviewLogicTest::placePage() {
    QFETCH(QSizeF, page);
    QFETCH(QRectF, area);
    QTEST(report::placePage(page, area), "placed");
}

void PreviewLogicTest::layoutForOwnPaper() {
    // The default setup follows each page's own size. A page wider than it is tall gets landscape
    // orientation, the exact page size and no margins.
    const PageSetup own;
    QVERIFY(own.usesPageSizes());
    const QPageLayout label = own.layoutFor(QSizeF(89.9, 30));
    QCOMPARE(label.orientation(), QPageLayout::Landscape);
    const QSizeF labelSize = label.fullRect(QPageLayout::Millimeter).size();
    QVERIFY(std::abs(labelSize.width() - 89.9) < 0.01 && std::abs(labelSize.height() - 30) < 0.01);
    QCOMPARE(label.margins(), QMarginsF());

    PageSetup a4;
    a4.paper = QPageSize(QPageSize::A4);
    a4.orientation = QPageLayout::Landscape;
    a4.marginsMm = QMarginsF(10, 20, 10, 20);
    const QPageLayout layout = a4.layoutFor(QSizeF(89.9, 30));
    QCOMPARE(layout.fullRect(QPageLayout::Millimeter).size().toSize(), QSize(297, 210));
    // Landscape A4 is 297x210 mm. Taking 10 mm off each side and 20 mm off top and bottom leaves a
    // paint area of 277x170 mm.
    QCOMPARE(layout.paintRect(QPageLayout::Millimeter).toRect(), QRect(10, 20, 277, 170));
}

void PreviewLogicTest::renderedPageSizeAndResolution() {
    const auto document = threeLabels();
    const QImage image = renderPage(*document, 0, 300);
    // 90 x 30 mm at 300 dpi.
    QCOMPARE(image.size(), QSize(1063, 354));
    QCOMPARE(image.dotsPerMeterX(), 11811);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // The blue frame 1 mm in lies across rows 11 and 12 (11.8 px); above it the paper is white.
    int reddest = 255;
    // Every one of rows 10 to 13 must keep full blue. At least one of them must have lost most of
    // its red, which the anti-aliased frame line does.
    for (int y = 10; y <= 13; ++y) {
        reddest = std::min(reddest, image.pixelColor(500, y).red());
        QCOMPARE(image.pixelColor(500, y).blue(), 255);
    }
    QVERIFY(reddest < 128);
    for (int y = 0; y < 9; ++y) {
        QCOMPARE(image.pixelColor(500, y), QColor(Qt::white));
    }

    // 254 dpi is 10 px per mm, so a 1x1 mm region gives 10x10 px. The frame 1 mm from the edge
    // falls 0.5 mm, or 5 px, into a region that starts at 0.5 mm.
    const QImage part = renderPageRegion(*document, 0, QRectF(0.5, 0.5, 1, 1), 254);
    QCOMPARE(part.size(), QSize(10, 10));
    // The frame runs through the region's lower half.
    QVERIFY(part.pixelColor(8, 5).blue() > part.pixelColor(8, 5).red());
}

void PreviewLogicTest::pdfHasEveryChosenPageAtItsSize() {
    // The test skips rather than fails on systems without pdfinfo.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdfinfo (poppler-utils) is not installed");
    }
    QTemporaryDir dir;
    QString error;
    const auto document = threeLabels();
    const QString all = dir.filePath(QStringLiteral("hepsi.pdf"));
    QVERIFY2(document->writePdf(all, allPages(3), error), qPrintable(error));
    const PdfFacts facts = pdfFacts(all);
    QCOMPARE(facts.pages, 3);
    // 90 x 30 mm is 255.1 x 85 pt, stored in whole points.
    QCOMPARE(facts.pageSizePt, QSizeF(255, 85));

    const QString two = dir.filePath(QStringLiteral("iki.pdf"));
    QVERIFY2(document->writePdf(two, {0, 2}, error), qPrintable(error));
    QCOMPARE(pdfFacts(two).pages, 2);

    // An empty page selection fails with a message. A page index beyond the document also fails,
    // and leaves no file behind.
    QVERIFY(!document->writePdf(dir.filePath(QStringLiteral("yok.pdf")), {}, error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!document->writePdf(dir.filePath(QStringLiteral("yok.pdf")), {7}, error));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("yok.pdf"))));
}

// Several pages get the base name with the 1-based page number appended before the extension. A
// single page is written under the base name itself.
void PreviewLogicTest::pngPerPageNames() {
    QTemporaryDir dir;
    QString error;
    const auto document = threeLabels();
    const QString base = dir.filePath(QStringLiteral("etiket.png"));
    const QStringList written = document->writePng(base, {0, 2}, 150, error);
    QCOMPARE(written, QStringList({dir.filePath(QStringLiteral("etiket-1.png")),
                                   dir.filePath(QStringLiteral("etiket-3.png"))}));
    QCOMPARE(QImageReader(written.last()).size(), imageSizeFor(QSizeF(90, 30), 150));

    const QStringList single = document->writePng(base, {1}, 96, error);
    QCOMPARE(single, QStringList{base});
    // At 96 dpi, 90 mm gives 340.2 px and 30 mm gives 113.4 px, so the image is 340x113.
    QCOMPARE(QImage(base).size(), QSize(340, 113));
}

void PreviewLogicTest::failedWriteKeepsExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski içerik");
    }
    // A folder that does not exist: the write fails with a message that names the file.
    QString error;
    const auto document = threeLabels();
    const QString missing = dir.filePath(QStringLiteral("yok/rapor.pdf"));
    QVERIFY(!document->writePdf(missing, allPages(3), error));
    QVERIFY2(error.contains(QStringLiteral("rapor.pdf")), qPrintable(error));
    // Writing no pages over the old file leaves it alone.
    QVERIFY(!document->writePdf(path, {}, error));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(old.readAll()), QStringLiteral("eski içerik"));
}

// QTEST_MAIN supplies main() to run every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(PreviewLogicTest)
#include "tst_preview_logic.moc"
