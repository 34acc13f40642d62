// The preview over the real engine: prepared-report files that reopen identically, the page
// copies used for partial exports, and the document the preview shows for a prepared report.
#include "dialog_driver.h"
#include "pdf_info.h"
#include "real_reports.h"

#include "report/output/png_export.h"
#include "report/preview/page_rendering.h"
#include "report/preview/page_view.h"
#include "report/preview/prepared_report_document.h"
#include "report/preview/prepared_report_file.h"
#include "report/preview/prepared_report_pages.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/show_preview.h"
#include "report/preview/text_search.h"

#include <QBuffer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// A shelf label with a data band, so that every copy makes a page.
QString shelfLabelTemplate() {
    // The template is found under the directory named by ETIKET_SOURCE_DIR, which the test
    // environment has to provide.
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") +
           QStringLiteral("/demo/Rapor/etiket/RafDikeyBarkod.fr3");
}

// Every page painted by the engine's renderer at `dpi`, through the preview's document.
QList<QImage> renderAll(const PreparedReportPtr& report, double dpi) {
    // Painting through PreparedReportDocument uses the same renderer the preview uses, so equal
    // images mean the preview shows the same thing.
    const PreparedReportDocument document(report);
    QList<QImage> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        pages << renderPage(document, page, dpi);
    }
    return pages;
}

// Serialises into memory, so tests can compare file bytes or damage them without touching the
// disk. The write result and the error text are not kept.
QByteArray fileBytes(const PreparedReport& report) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    [[maybe_unused]] const bool written = writePreparedReport(report, buffer, error);
    return buffer.data();
}

// Returns null and fills error when readPreparedReport refuses the bytes.
PreparedReportPtr fromBytes(const QByteArray& bytes, QString& error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPreparedReport(buffer, error);
}

} // namespace

class PreparedReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void fileReopensIdentically_data();
    void fileReopensIdentically();
    void resourcesAreStoredOnce();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void savingOverAFileThatCannotBeWritten();

    void copiedPagesPaintAsTheOriginals();
    void previewPaintsWhatTheEngineExports();
    void documentTextsIncludeBarcodeDigits();
    void partialPdfHasTheChosenPages();

    void previewSavesAndReopensIdentically();

private:
    PreparedReportPtr m_labels;
};

// Three labels are prepared once, and several tests share them through m_labels. Each record makes
// its own page, so three copies give exactly three pages.
void PreparedReportTest::initTestCase() {
    ShelfLabels labels(shelfLabelTemplate());
    m_labels = labels.prepare(3);
    QVERIFY2(m_labels, "the shelf label template did not prepare");
    QCOMPARE(m_labels->pageCount(), 3);
}

void PreparedReportTest::fileReopensIdentically_data() {
    QTest::addColumn<bool>("builtItemByItem");
    QTest::newRow("every kind of item") << true;
    QTest::newRow("shelf labels from the template") << false;
}

void PreparedReportTest::fileReopensIdentically() {
    QFETCH(bool, builtItemByItem);
    // One row uses a report built directly with every kind of item, and the other uses real
    // template output.
    const PreparedReportPtr original = builtItemByItem ? everyKindReport() : m_labels;
    QTemporaryDir dir;
    // The file is removed together with dir at the end of the test.
    const QString path = dir.filePath(QStringLiteral("hazir.hrp"));
    QString error;
    QVERIFY2(savePreparedReport(*original, path, error), qPrintable(error));
    const PreparedReportPtr reopened = loadPreparedReport(path, error);
    QVERIFY2(reopened, qPrintable(error));

    QCOMPARE(reopened->pageCount(), original->pageCount());
    QCOMPARE(reopened->itemCount(), original->itemCount());
    for (int page = 0; page < original->pageCount(); ++page) {
        QVERIFY(reopened->formatOf(page) == original->formatOf(page));
    }
    // Written again, the file is the same byte for byte.
    QCOMPARE(fileBytes(*reopened), fileBytes(*original));

    // Every page paints the same pixels, at screen and at printer resolution.
    for (double dpi : {96.0, 300.0}) {
        const QList<QImage> before = renderAll(original, dpi);
        const QList<QImage> after = renderAll(reopened, dpi);
        QCOMPARE(after.size(), before.size());
        for (int page = 0; page < before.size(); ++page) {
            QVERIFY2(after[page] == before[page],
                     qPrintable(QStringLiteral("page %1 at %2 dpi").arg(page + 1).arg(dpi)));
        }
    }
}

void PreparedReportTest::resourcesAreStoredOnce() {
    // A thousand copies of a label cost the items, not a thousand pictures and barcodes.
    ShelfLabels labels(shelfLabelTemplate());
    const PreparedReportPtr one = labels.prepare(1);
    const PreparedReportPtr many = labels.prepare(1000);
    QVERIFY(one && many);
    // The allowance for each extra label is 28 bytes per item plus 8 for the page. A 20-item label
    // gives 20 × 28 + 8 = 568, so 999 more copies may add at most 567,432 bytes. Storing a picture
    // or barcode again for every copy would go over that.
    const qsizetype perPage = qsizetype(one->itemCount()) * 28 + 8;
    const qsizetype oneFile = fileBytes(*one).size();
    const qsizetype manyFile = fileBytes(*many).size();
    QVERIFY2(
        manyFile - oneFile <= 999 * perPage,
        qPrintable(QStringLiteral("%1 bytes for one, %2 for 1000").arg(oneFile).arg(manyFile)));
}

void PreparedReportTest::damagedFilesAreRefused_data() {
    // Every damaged row is made from one valid every-kind file.
    const QByteArray good = fileBytes(*everyKindReport());
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "bir hazır rapor değil";
    QTest::newRow("another file") << QByteArray("%PDF-1.4 ...") << "bir hazır rapor değil";
    QByteArray future = good;
    // Byte 9 is taken as the format version. A value of 99 must be refused with a message that
    // names that version.
    future[9] = char(99);
    QTest::newRow("newer version") << future << "sürüm 99";
    // Cuts at 10 and 11 end inside the format count that begins at byte 10. Cuts at 40, 200, half
    // the file and one byte short end inside the body. Each must be refused as damaged.
    for (qsizetype cut : {qsizetype(10), qsizetype(11), qsizetype(40), qsizetype(200),
                          good.size() / 2, good.size() - 1}) {
        QTest::addRow("cut at %d", int(cut)) << good.left(cut) << "bozuk";
    }
    // A file is only accepted when reading stops exactly at its end.
    QByteArray trailing = good + "x";
    QTest::newRow("trailing bytes") << trailing << "bozuk";
    // The count of page formats turned into four thousand million.
    QByteArray huge = good;
    // With 0xFF as its leading byte, the four-byte count is at least 4,278,190,080, and the file
    // must be refused as damaged.
    huge[10] = char(0xFF);
    QTest::newRow("huge count") << huge << "bozuk";
    // Every byte past the header flipped in turn would take long; flip a spread of them.
    for (qsizetype at = 14; at < good.size(); at += good.size() / 23) {
        QByteArray flipped = good;
        flipped[at] = char(~flipped[at]);
        QTest::addRow("flipped byte %d", int(at)) << flipped << QString();
    }
}

void PreparedReportTest::damagedFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    const PreparedReportPtr report = fromBytes(bytes, error);
    if (reason.isEmpty()) {
        // A flipped byte may land where any value is valid (a colour, a coordinate); then the
        // file still reads, and must still paint without harm.
        if (report) {
            // 48 dpi keeps the render quick while still painting every item of every page.
            renderAll(report, 48);
        } else {
            QVERIFY(!error.isEmpty());
        }
        return;
    }
    // Rows with a reason must fail outright, and the message must contain that reason.
    QVERIFY(!report);
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void PreparedReportTest::savingOverAFileThatCannotBeWritten() {
    QTemporaryDir dir;
    QString error;
    // The folder "yok" does not exist, so the save fails. The message must name the file.
    QVERIFY(!savePreparedReport(*m_labels, dir.filePath(QStringLiteral("yok/hazir.hrp")), error));
    QVERIFY2(error.contains(QStringLiteral("hazir.hrp")), qPrintable(error));
    QVERIFY(!loadPreparedReport(dir.filePath(QStringLiteral("yok.hrp")), error));
    QVERIFY2(error.contains(QStringLiteral("yok.hrp")), qPrintable(error));
}

void PreparedReportTest::copiedPagesPaintAsTheOriginals() {
    const PreparedReportPtr original = everyKindReport();
    // Pages are copied in the order given. Copy page 0 is original page 2, the A6 page, and copy
    // page 1 is original page 0.
    const PreparedReportPtr copy = copyPages(*original, {2, 0});
    QCOMPARE(copy->pageCount(), 2);
    QVERIFY(copy->formatOf(0) == original->formatOf(2));
    const PreparedReportDocument from(original);
    const PreparedReportDocument to(copy);
    QVERIFY(renderPage(to, 0, 150) == renderPage(from, 2, 150));
    QVERIFY(renderPage(to, 1, 150) == renderPage(from, 0, 150));
    // Only what the copied pages use comes along.
    QVERIFY(copyPages(*original, {0})->pictureCount() < original->pictureCount());
}

void PreparedReportTest::previewPaintsWhatTheEngineExports() {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("etiket.png"));
    // index 1 in the written files is the second label, which is compared with the preview's
    // render of page 1.
    const OutputResult exported = exportPng(m_labels, base, 300);
    QVERIFY2(exported.ok, qPrintable(exported.error));
    const QImage engine(exported.files.value(1));
    const QImage preview = renderPage(PreparedReportDocument(m_labels), 1, 300);
    QCOMPARE(preview.size(), engine.size());
    // The saved PNG may come back in another pixel format, so it is converted to the render's
    // format before the pixel comparison.
    QVERIFY(preview == engine.convertToFormat(preview.format()));
}

void PreparedReportTest::documentTextsIncludeBarcodeDigits() {
    const PreparedReportDocument document(everyKindReport());
    const std::vector<PageText> texts = document.pageTexts(0);
    auto has = [&](const QString& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PageText& piece) { return piece.text.contains(text); });
    };
    QVERIFY(has(QStringLiteral("ÇAYKUR RİZE ÇAYI")));
    QVERIFY(has(QStringLiteral("8690000000005")));
    // The name's box: 4 px from the corner is 1.06 mm; 206 px wide is 54.5 mm.
    const auto name = std::find_if(texts.begin(), texts.end(), [](const PageText& piece) {
        return piece.text.startsWith(QStringLiteral("ÇAYKUR"));
    });
    // Item coordinates are read at 96 per inch: 4 × 25.4 / 96 ≈ 1.058 mm and 206 × 25.4 / 96 ≈
    // 54.50 mm.
    QVERIFY(std::abs(name->rectMm.left() - 4 * 25.4 / 96) < 1e-6);
    QVERIFY(std::abs(name->rectMm.width() - 206 * 25.4 / 96) < 1e-4);
    // Page 2 is the A6 page, whose format gave 105 × 148.
    QCOMPARE(document.pageSizeMm(2), QSizeF(105, 148));

    // Found across pages as the preview's search finds them.
    const auto hits = findText(document, QStringLiteral("indirimli"), false);
    // With the last argument false, the lowercase query also matches the capitals, dotted İ
    // included.
    QCOMPARE(hits.size(), std::size_t(4)); // twice on each label page
    // Hits come in page order. The last is on page 1, the second label, because the A6 page holds
    // no price text.
    QCOMPARE(hits.back().page, 1);
}

void PreparedReportTest::partialPdfHasTheChosenPages() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdfinfo (poppler-utils) is not installed");
    }
    QTemporaryDir dir;
    const PreparedReportDocument document(m_labels, QStringLiteral("etiket"));
    QString error;
    const QString all = dir.filePath(QStringLiteral("hepsi.pdf"));
    // Page lists are zero-based indices, so {0, 2} writes the first and the third label only.
    QVERIFY2(document.writePdf(all, {0, 1, 2}, error), qPrintable(error));
    QCOMPARE(pdfPageCount(all), 3);
    const QString some = dir.filePath(QStringLiteral("iki.pdf"));
    QVERIFY2(document.writePdf(some, {0, 2}, error), qPrintable(error));
    QCOMPARE(pdfPageCount(some), 2);
}

void PreparedReportTest::previewSavesAndReopensIdentically() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raf.hrp"));
    struct Seen {
        QImage saved;
        QImage reopened;
        int pages = 0;
        QString title;
    } seen;
    // The answer is registered before showPreview, so it is in place when the preview opens. Its
    // findings go into seen and are checked after showPreview returns.
    answerNextModal<PreviewDialog>([&](PreviewDialog* preview) {
        // Let the window settle into its final size before the first look.
        QCoreApplication::processEvents();
        preview->pageView()->viewport()->repaint();
        seen.saved = preview->pageView()->viewport()->grab().toImage();
        // Each file dialog answer is registered just before the action that opens that dialog.
        answerNextModal<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
        preview->savePreparedReport();
        answerNextModal<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
        preview->openPreparedReport();
        seen.pages = preview->document()->pageCount();
        seen.title = preview->windowTitle();
        preview->pageView()->viewport()->repaint();
        seen.reopened = preview->pageView()->viewport()->grab().toImage();
        preview->accept();
    });
    showPreview(nullptr, m_labels, PreviewOptions{}, QStringLiteral("RafDikeyBarkod"));
    QCOMPARE(seen.pages, 3);
    // After reopening, the title shows the file's base name "raf" instead of the report name given
    // to showPreview.
    QCOMPARE(seen.title, QStringLiteral("Önizleme - raf"));
    QVERIFY(!seen.saved.isNull());
    // Both grabs use the same zoom and scroll, so equal images show that the reopened file paints
    // as the saved one did.
    QVERIFY(seen.reopened == seen.saved);
}

int main(int argc, char** argv) {
    // XDG_CONFIG_HOME is set before QApplication exists, so preferences written during the run go
    // to the temporary folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    PreparedReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prepared_report.moc"
