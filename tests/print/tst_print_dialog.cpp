// The report component's own print job on real CUPS queues: the print dialog answered as a user
// would, and what each queue received read back from the PDF it wrote.
#include "print_check.h"

#include "jobs/report_component.h"
#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/component/report_component.h"
#include "report/dialog/dialog_window.h"
#include "report/output/printer_calibration.h"
#include "report/preview/calibration_tab.h"
#include "report/preview/page_setup_dialog.h"
#include "report/preview/preview_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using printcheck::CupsQueue;

namespace {

constexpr int kCopies = 3;
const QString kBarcode = u"8690504012344"_s;

QString demoTemplate(const QString& name) {
    return qEnvironmentVariable("ETIKET_BIN_DIR") + u"/Rapor/etiket/"_s + name;
}

etiket::LabelFields label(int copies = kCopies) {
    etiket::LabelFields fields;
    fields.FFirmaAdi = u"Kovanta Market"_s;
    fields.FUrunAdi = u"Ülker Çikolatalı Gofret 36 g"_s;
    fields.FBarkod = kBarcode;
    fields.FFiyat = u"12.50"_s;
    fields.FBirimFiyat = u"347.22"_s;
    fields.FBirim = u"KG"_s;
    fields.FKdvText = u"Kdv Dahildir"_s;
    fields.FMensei = u"Yerli"_s;
    fields.FFiyatTarihi = u"11.12.2026"_s;
    fields.FKopyaSayisi = copies;
    return fields;
}

enum class Answer { Accept, Cancel };

// What a user changes in the print dialog before answering it.
using DialogInput = std::function<void(QPrintDialog*)>;

template <class W> W* child(QPrintDialog* dialog, const QString& name) {
    W* widget = dialog->findChild<W*>(name);
    if (!widget)
        qWarning("the print dialog has no %s", qPrintable(name));
    return widget;
}

DialogInput choosePrinter(const QString& name) {
    return [name](QPrintDialog* dialog) {
        if (auto* printers = child<QComboBox>(dialog, u"printers"_s))
            printers->setCurrentIndex(printers->findText(name));
    };
}

// Stands in for the user while a job runs: every modal window that opens is noted in `seen`
// ("print dialog on QUEUE", "preview", or the text of a message box) and answered. A print
// dialog gets `input`, then `answer`; a preview is printed from, then closed; anything else is
// closed, except a progress window, which is left to run.
class User : public QObject {
public:
    explicit User(Answer answer, DialogInput input = {})
        : m_answer(answer)
        , m_input(std::move(input)) {
        // Notes an earlier job left open are not this job's.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"printNotes"_s)
                window->close();
        connect(&m_poll, &QTimer::timeout, this, &User::look);
        m_poll.start(5);
    }

    QStringList seen;
    // The details of each message box in `seen`.
    QStringList details;
    // Whether to press "İptal" in the printing's progress window while it writes pages, and the
    // pages it showed as done then.
    bool cancelProgress = false;
    int cancelledAt = -1;
    // Whether to press it while the job still waits for its pages to be prepared, and whether
    // that was done.
    bool cancelWaiting = false;
    bool cancelledWaiting = false;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        m_answered = modal;
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal);
            dialog && m_dialogs.contains(dialog)) {
            // It refused the answer (a box said why): give up rather than answer for ever.
            seen << u"print dialog again"_s;
            QTimer::singleShot(0, dialog, &QDialog::reject);
        } else if (dialog) {
            m_dialogs << dialog;
            auto* printers = child<QComboBox>(dialog, u"printers"_s);
            seen << u"print dialog on "_s + (printers ? printers->currentText() : u"?"_s);
            if (m_input)
                m_input(dialog);
            // Answered from the dialog's own loop: a box it opens on accepting must not be
            // nested inside this timer's slot, which would not fire again until it returned.
            QTimer::singleShot(0, dialog,
                               m_answer == Answer::Accept ? &QDialog::accept : &QDialog::reject);
        } else if (auto* preview = qobject_cast<report::PreviewDialog*>(modal)) {
            // Print from it once, when it can (its last page is there); when it is on top again
            // the job is done.
            QAction* print = preview->action(report::PreviewAction::Print);
            if (print && !print->isEnabled() && preview->isWaitingForPages()) {
                m_answered = nullptr;
                return;
            }
            if (m_previews.contains(preview)) {
                QTimer::singleShot(0, preview, &QDialog::reject);
            } else {
                m_previews << preview;
                seen << (print ? u"preview"_s : u"preview without print"_s);
                if (print)
                    QTimer::singleShot(0, print, &QAction::trigger);
                else
                    QTimer::singleShot(0, preview, &QDialog::reject);
            }
        } else if (auto* page = qobject_cast<report::DialogWindow*>(modal)) {
            seen << u"dialog page"_s;
            // Its OK button's answer (mrOk is the dialog code Accepted).
            QTimer::singleShot(0, page, &QDialog::accept);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            details << box->detailedText();
            box->accept();
        } else if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            // A long job's progress: left to run unless the user is to cancel the printing.
            // Waiting for pages it counts none; writing them, page n of N.
            const bool printing = progress->windowTitle() == u"Yazdırılıyor"_s;
            const bool writing = progress->maximum() > 0;
            if (printing && writing && cancelProgress && cancelledAt < 0) {
                cancelledAt = progress->value();
                progress->cancel();
            } else if (printing && !writing && cancelWaiting && !cancelledWaiting) {
                cancelledWaiting = true;
                progress->cancel();
            }
            m_answered = nullptr;
        } else {
            seen << u"window %1"_s.arg(modal->metaObject()->className());
            modal->close();
        }
    }

    Answer m_answer;
    DialogInput m_input;
    QTimer m_poll;
    QPointer<QWidget> m_answered;
    QList<QPointer<QPrintDialog>> m_dialogs;
    QList<QPointer<report::PreviewDialog>> m_previews;
};

// The program's component with its label datasets over one label of kCopies copies.
struct LabelReport {
    etiket::LabelFields fields;
    etiket::LabelDataSets dataSets{fields};
    report::ReportComponent component{nullptr};

    explicit LabelReport(int copies = kCopies)
        : fields(label(copies)) {
        dataSets.registerInto(component.report().dataSets());
    }

    // As the print action does it: load, then prepare and print as one job.
    bool print(const QString& templateFile) {
        component.loadFromFile(templateFile);
        return component.prepareAndPrint();
    }
};

} // namespace

// The rest of a test makes no sense once its printout is wrong.
#define VERIFY_LABELS(...)                                                                         \
    do {                                                                                           \
        verifyLabels(__VA_ARGS__);                                                                 \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class PrintDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsEveryCopyAfterTheDialog_data();
    void printsEveryCopyAfterTheDialog();
    void choicesInTheDialogReachThePrinter_data();
    void choicesInTheDialogReachThePrinter();
    void cancelledDialogPrintsNothing();
    void templateWithoutDialogPrintsAtOnce();
    void notesOnPaperFollowTheJob();
    void printerChosenInTheDialogStaysSelected();
    void templatesPrinterIsSelected();
    void printingFromThePreview();
    void calibrationCorrectsTheDialogsPrint();
    void calibrationFromThePreviewsPageSetup();
    void calibrationOnThePageSetupsPaper();
    void cancelledJobLeavesNoHalfPage();
    void dialogShowsWhileTheRestPrepare_data();
    void dialogShowsWhileTheRestPrepare();
    void cancelWhileWaitingForPagesPrintsNothing();
    void dialogPagesComeBeforeThePrintDialog_data();
    void dialogPagesComeBeforeThePrintDialog();
    void programsPrintActionAsksAtTheFirstPage();
    void firstPagesProblemsComeBeforeTheDialog();

private:
    // Checks that `queue` took one job of `labels` labels (pages times copies) on
    // widthMm x heightMm paper.
    static void verifyLabels(const CupsQueue& queue, double widthMm, double heightMm,
                             int labels = kCopies);
    void clearQueues();
    int jobs() const { return m_first.jobCount() + m_second.jobCount(); }

    // The second queue is the default printer.
    CupsQueue m_first{u"EtiketDlgA"_s};
    CupsQueue m_second{u"EtiketDlgB"_s};
    QTemporaryDir m_dir;
};

void PrintDialogTest::initTestCase() {
    if (!printcheck::mayManagePrinters())
        QSKIP("adding a CUPS queue needs root");
    QVERIFY(m_dir.isValid());
    for (CupsQueue* queue : {&m_first, &m_second}) {
        const QString problem = queue->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // CUPS takes the user's default from PRINTER: the machine's default is not ours to change.
    qputenv("PRINTER", m_second.name().toUtf8());
    // Printer calibrations are the user's settings: the test keeps its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(u"config"_s));
}

void PrintDialogTest::cleanupTestCase() {
    m_second.stop();
    m_first.stop();
}

void PrintDialogTest::clearQueues() {
    m_first.clearOutput();
    m_second.clearOutput();
}

void PrintDialogTest::verifyLabels(const CupsQueue& queue, double widthMm, double heightMm,
                                   int labels) {
    QString problem;
    const QString pdf = queue.takeSinglePdf(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QList<QSizeF> sizes = printcheck::pageSizes(pdf);
    for (const QSizeF& size : sizes)
        QVERIFY2(printcheck::isPaper(size, widthMm, heightMm),
                 qPrintable(u"page of %1 x %2 pt"_s.arg(size.width()).arg(size.height())));
    QCOMPARE(printcheck::barcodesPerPage(pdf), QStringList(sizes.size(), u"EAN-13:"_s + kBarcode));
    // cups-pdf leaves the job's copies to the printer: each page of its PDF comes out that often.
    const QString copies = queue.lastJobAttribute(u"copies"_s);
    QCOMPARE(int(sizes.size()) * (copies.isEmpty() ? 1 : copies.toInt()), labels);
}

void PrintDialogTest::printsEveryCopyAfterTheDialog_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::newRow("vertical shelf label") << u"RafDikeyBarkod.fr3"_s << 50.0 << 70.0;
    QTest::newRow("horizontal shelf label") << u"RafYatayBarkod.fr3"_s << 100.0 << 40.0;
    QTest::newRow("product label") << u"UrunBarkod.fr3"_s << 50.0 << 30.0;
}

void PrintDialogTest::printsEveryCopyAfterTheDialog() {
    QFETCH(QString, templateName);
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    clearQueues();
    const int firstJobs = m_first.jobCount();

    LabelReport job;
    User user(Answer::Accept);
    const bool printed = job.print(demoTemplate(templateName));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY(printed);
    VERIFY_LABELS(m_second, widthMm, heightMm);
    QCOMPARE(m_first.jobCount(), firstJobs);
}

void PrintDialogTest::choicesInTheDialogReachThePrinter_data() {
    QTest::addColumn<int>("fromPage"); // 0: all pages
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("labels"); // what comes out of the printer, copies made
    // The pages are the same label: the program sends it once and the printer makes the rest.
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << 2;
    QTest::newRow("page 1") << 1 << 1 << 1 << true << 1;
    QTest::newRow("two collated copies") << 0 << 0 << 2 << true << 2 * kCopies;
    QTest::newRow("two uncollated copies") << 0 << 0 << 2 << false << 2 * kCopies;
}

void PrintDialogTest::choicesInTheDialogReachThePrinter() {
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, labels);
    clearQueues();

    LabelReport job;
    User user(Answer::Accept, [&](QPrintDialog* dialog) {
        if (fromPage > 0) {
            if (auto* range = child<QRadioButton>(dialog, u"printRange"_s))
                range->setChecked(true);
            if (auto* from = child<QSpinBox>(dialog, u"from"_s))
                from->setValue(fromPage);
            if (auto* to = child<QSpinBox>(dialog, u"to"_s))
                to->setValue(toPage);
        }
        if (auto* spin = child<QSpinBox>(dialog, u"copies"_s))
            spin->setValue(copies);
        if (auto* box = child<QCheckBox>(dialog, u"collate"_s))
            box->setChecked(collate);
    });
    const bool printed = job.print(demoTemplate(u"UrunBarkod.fr3"_s));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY(printed);
    VERIFY_LABELS(m_second, 50.0, 30.0, labels);
}

void PrintDialogTest::cancelledDialogPrintsNothing() {
    clearQueues();
    const int jobsBefore = jobs();

    LabelReport job;
    User user(Answer::Cancel);
    const bool printed = job.print(demoTemplate(u"RafDikeyBarkod.fr3"_s));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY(!printed);
    QCOMPARE(jobs(), jobsBefore);
    QCOMPARE(m_second.outputFiles(), QStringList());
}

void PrintDialogTest::templateWithoutDialogPrintsAtOnce() {
    const QString noDialog =
        printcheck::templateWith(demoTemplate(u"RafYatayBarkod.fr3"_s),
                                 uR"(PrintOptions.ShowDialog="false")"_s, m_dir.path());
    QVERIFY(!noDialog.isEmpty());
    clearQueues();

    LabelReport job;
    User user(Answer::Cancel);
    const bool printed = job.print(noDialog);
    QVERIFY(!job.component.report().definition().print.showDialog);
    QCOMPARE(user.seen, QStringList());
    QVERIFY(printed);
    VERIFY_LABELS(m_second, 100.0, 40.0);
}

// A template that prints without a dialog and has a barcode the edge cuts and one too thin for
// any printer: the job goes out without a window waiting for anyone, then a box that waits for
// no one tells the worker in plain words, the engine's lines in its details.
void PrintDialogTest::notesOnPaperFollowTheJob() {
    const QString path = m_dir.filePath(u"Notlar.fr3"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript" PrintOptions.ShowDialog="false">
 <ReportPage Name="Page1" PaperWidth="60" PaperHeight="40" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <BarCode Name="InceBarkod" Left="10" Top="10" Width="80" Height="50" Text="8690504012344" BarType="bcCodeEAN13" Zoom="0.5"/>
  <BarCode Name="TasanBarkod" Left="150" Top="80" Width="120" Height="50" Text="ETIKET" BarType="bcCode128B"/>
 </ReportPage>
</Report>
)");
    file.close();
    clearQueues();
    LabelReport job;
    User user(Answer::Cancel);
    QVERIFY(job.print(path));
    QCOMPARE(user.seen, QStringList());
    QString problem;
    m_second.takeSinglePdf(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QMessageBox* notes = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"printNotes"_s && window->isVisible())
            notes = qobject_cast<QMessageBox*>(window);
    QVERIFY(notes);
    QVERIFY(!notes->isModal());
    const QString summary = notes->text();
    const QString details = notes->detailedText();
    notes->close();
    QVERIFY2(summary.contains(u"kağıdın kenarından taşıyor"_s), qPrintable(summary));
    QVERIFY2(summary.contains(u"çok ince"_s), qPrintable(summary));
    QVERIFY2(!summary.contains(u"Barkod:"_s) && !summary.contains(u"InceBarkod"_s),
             qPrintable(summary));
    QVERIFY2(details.contains(u"TasanBarkod: sayfanın kenarında kesiliyor"_s), qPrintable(details));
    QVERIFY2(details.contains(u"InceBarkod: barkod çubuğu"_s) && details.contains(u" dpi"_s),
             qPrintable(details));
}

void PrintDialogTest::printerChosenInTheDialogStaysSelected() {
    const QString noDialog = printcheck::templateWith(
        demoTemplate(u"UrunBarkod.fr3"_s), uR"(PrintOptions.ShowDialog="false")"_s, m_dir.path());
    QVERIFY(!noDialog.isEmpty());
    const QString templateFile = demoTemplate(u"UrunBarkod.fr3"_s);
    LabelReport job;
    const int secondJobs = m_second.jobCount();

    clearQueues();
    {
        User user(Answer::Accept, choosePrinter(m_first.name()));
        const bool printed = job.print(templateFile);
        QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    clearQueues();
    {
        User user(Answer::Accept);
        const bool printed = job.print(templateFile);
        QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_first.name()});
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    clearQueues();
    {
        User user(Answer::Cancel);
        const bool printed = job.print(noDialog);
        QCOMPARE(user.seen, QStringList());
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    QCOMPARE(m_second.jobCount(), secondJobs);
}

void PrintDialogTest::templatesPrinterIsSelected() {
    // The name as the template stores it, in another letter case than the queue's.
    const QString onFirst = printcheck::templateWith(
        demoTemplate(u"UrunBarkod.fr3"_s),
        uR"(PrintOptions.Printer="%1")"_s.arg(m_first.name().toUpper()), m_dir.path());
    QVERIFY(!onFirst.isEmpty());
    LabelReport job;
    const int secondJobs = m_second.jobCount();

    clearQueues();
    {
        User user(Answer::Accept);
        const bool printed = job.print(onFirst);
        QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_first.name()});
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    clearQueues();
    {
        User user(Answer::Accept);
        const bool printed = job.print(demoTemplate(u"UrunBarkod.fr3"_s));
        QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_first.name()});
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    QCOMPARE(m_second.jobCount(), secondJobs);
}

void PrintDialogTest::printingFromThePreview() {
    const QString templateFile = demoTemplate(u"UrunBarkod.fr3"_s);
    LabelReport job;
    const int secondJobs = m_second.jobCount();

    clearQueues();
    {
        job.component.loadFromFile(templateFile);
        User user(Answer::Accept, choosePrinter(m_first.name()));
        job.component.showReport();
        QCOMPARE(user.seen, (QStringList{u"preview"_s, u"print dialog on "_s + m_second.name()}));
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    // The printer chosen from the preview is the one the next print starts on.
    clearQueues();
    {
        User user(Answer::Accept);
        const bool printed = job.print(templateFile);
        QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_first.name()});
        QVERIFY(printed);
        VERIFY_LABELS(m_first, 50.0, 30.0);
    }
    QCOMPARE(m_second.jobCount(), secondJobs);
}

// The printer's calibration reaches what the print dialog's job sends, and only that printer's.
void PrintDialogTest::calibrationCorrectsTheDialogsPrint() {
    const QString templatePath = m_dir.filePath(u"Olcu.fr3"_s);
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(printcheck::kMeasuringLabel);
    file.close();
    auto printed = [&](const CupsQueue& queue,
                       DialogInput input = {}) -> std::optional<printcheck::Measured> {
        clearQueues();
        LabelReport job;
        User user(Answer::Accept, [&](QPrintDialog* dialog) {
            choosePrinter(queue.name())(dialog);
            if (input)
                input(dialog);
        });
        if (!job.print(templatePath))
            return std::nullopt;
        QString problem;
        const QString pdf = queue.takeSinglePdf(problem);
        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem));
            return std::nullopt;
        }
        return printcheck::measure(pdf);
    };

    QVERIFY(report::saveCalibration(m_second.name(), {}));
    const auto plain = printed(m_second);
    QVERIFY(plain);
    // The user types the values into the dialog's "Yazıcı ayarı" tab and saves them.
    bool tabFound = false;
    const auto moved = printed(m_second, [&](QPrintDialog* dialog) {
        auto* tab = dialog->findChild<report::CalibrationTab*>();
        if (!tab)
            return;
        tabFound = tab->printerName() == m_second.name();
        tab->findChild<QDoubleSpinBox*>(u"offsetX"_s)->setValue(2);
        tab->findChild<QDoubleSpinBox*>(u"offsetY"_s)->setValue(-1);
        tab->findChild<QPushButton*>(u"saveCalibration"_s)->click();
    });
    QVERIFY(tabFound);
    QCOMPARE(report::loadCalibration(m_second.name()),
             (report::PrinterCalibration{.offsetXMm = 2, .offsetYMm = -1}));
    QVERIFY(moved);
    QVERIFY2(std::abs(moved->firstBarX - plain->firstBarX - 2.0) <= 0.1,
             qPrintable(u"x moved %1 mm"_s.arg(moved->firstBarX - plain->firstBarX)));
    QVERIFY2(std::abs(moved->barTop - plain->barTop + 1.0) <= 0.1,
             qPrintable(u"y moved %1 mm"_s.arg(moved->barTop - plain->barTop)));
    // A value changed on the tab and printed without "Kaydet" is this job's and is kept.
    const auto typed = printed(m_second, [](QPrintDialog* dialog) {
        if (auto* tab = dialog->findChild<report::CalibrationTab*>())
            tab->findChild<QDoubleSpinBox*>(u"offsetX"_s)->setValue(0);
    });
    QCOMPARE(report::loadCalibration(m_second.name()),
             (report::PrinterCalibration{.offsetXMm = 0, .offsetYMm = -1}));
    QVERIFY(typed);
    QVERIFY2(std::abs(typed->firstBarX - plain->firstBarX) <= 0.1,
             qPrintable(u"x moved %1 mm"_s.arg(typed->firstBarX - plain->firstBarX)));
    QVERIFY(std::abs(typed->barTop - plain->barTop + 1.0) <= 0.1);
    // The other printer keeps its own (none).
    const auto other = printed(m_first);
    QVERIFY(other);
    QVERIFY(std::abs(other->firstBarX - plain->firstBarX) <= 0.1);
    QVERIFY(report::saveCalibration(m_second.name(), {}));
}

// The preview's page setup offers the same "Yazıcı ayarı" with a printer choice of its own: the
// values typed there are kept when the dialog is accepted, and its calibration page prints.
void PrintDialogTest::calibrationFromThePreviewsPageSetup() {
    QVERIFY(report::saveCalibration(m_first.name(), {}));
    QVERIFY(report::saveCalibration(m_second.name(), {}));
    LabelReport job;
    job.component.loadFromFile(demoTemplate(u"UrunBarkod.fr3"_s));
    clearQueues();

    enum class Step { OpenSetup, Setup, Close, Done };
    Step step = Step::OpenSetup;
    QStringList printers;
    QString shownFirst;
    QTimer user;
    user.callOnTimeout([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<report::PreviewDialog*>(modal)) {
            QAction* setup = preview->action(report::PreviewAction::PageSetup);
            if (step == Step::OpenSetup && setup) {
                step = Step::Setup;
                QTimer::singleShot(0, setup, &QAction::trigger);
            } else {
                step = Step::Done;
                QTimer::singleShot(0, preview, &QDialog::reject);
            }
        } else if (auto* dialog = qobject_cast<report::PageSetupDialog*>(modal);
                   dialog && step == Step::Setup) {
            step = Step::Close;
            auto* tab = dialog->findChild<report::CalibrationTab*>();
            auto* choice = dialog->findChild<QComboBox*>(u"calibrationPrinter"_s);
            if (tab && choice) {
                shownFirst = choice->currentText();
                for (int i = 0; i < choice->count(); ++i)
                    printers << choice->itemText(i);
                choice->setCurrentIndex(choice->findText(m_first.name()));
                // Typed as the instructions write numbers.
                auto* offsetX = tab->findChild<QDoubleSpinBox*>(u"offsetX"_s);
                offsetX->selectAll();
                QTest::keyClicks(offsetX, u"1,5"_s);
                offsetX->interpretText();
                tab->findChild<QDoubleSpinBox*>(u"scaleY"_s)->setValue(1.002);
                tab->findChild<QPushButton*>(u"printCalibrationPage"_s)->click();
                // Typed for the other printer and kept by accepting the dialog.
                choice->setCurrentIndex(choice->findText(m_second.name()));
                tab->findChild<QDoubleSpinBox*>(u"offsetY"_s)->setValue(-0.5);
            }
            QTimer::singleShot(0, dialog, &QDialog::accept);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            qWarning("%s", qPrintable(box->text()));
            box->accept();
        }
    });
    user.start(5);
    job.component.showReport();
    user.stop();

    QCOMPARE(step, Step::Done);
    // The default printer comes first; every installed one can be chosen.
    QCOMPARE(shownFirst, m_second.name());
    QVERIFY(printers.contains(m_first.name()) && printers.contains(m_second.name()));
    QCOMPARE(report::loadCalibration(m_first.name()),
             (report::PrinterCalibration{.offsetXMm = 1.5, .scaleY = 1.002}));
    QCOMPARE(report::loadCalibration(m_second.name()),
             (report::PrinterCalibration{.offsetYMm = -0.5}));
    // The calibration page went to the printer chosen on the tab, and only there.
    QString problem;
    const QString pdf = m_first.takeSinglePdf(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(printcheck::pageSizes(pdf).size(), 1);
    QVERIFY(m_second.outputFiles().isEmpty());
    QVERIFY(report::saveCalibration(m_first.name(), {}));
    QVERIFY(report::saveCalibration(m_second.name(), {}));
}

// Printed from the preview on the page setup's paper (A4) rather than the label's own, the
// page still takes the printer's calibration.
void PrintDialogTest::calibrationOnThePageSetupsPaper() {
    const QString templatePath = m_dir.filePath(u"OlcuA4.fr3"_s);
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(printcheck::kMeasuringLabel);
    file.close();
    auto printedOnA4 = [&]() -> std::optional<printcheck::Measured> {
        clearQueues();
        LabelReport job;
        job.component.loadFromFile(templatePath);
        enum class Step { OpenSetup, Setup, Print, PrintDialog, Close, Done };
        Step step = Step::OpenSetup;
        QTimer user;
        user.callOnTimeout([&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* preview = qobject_cast<report::PreviewDialog*>(modal)) {
                if (step == Step::OpenSetup) {
                    step = Step::Setup;
                    QTimer::singleShot(0, preview->action(report::PreviewAction::PageSetup),
                                       &QAction::trigger);
                } else if (step == Step::Print) {
                    step = Step::PrintDialog;
                    QTimer::singleShot(0, preview->action(report::PreviewAction::Print),
                                       &QAction::trigger);
                } else if (step == Step::Close) {
                    step = Step::Done;
                    QTimer::singleShot(0, preview, &QDialog::reject);
                }
            } else if (auto* setup = qobject_cast<report::PageSetupDialog*>(modal);
                       setup && step == Step::Setup) {
                step = Step::Print;
                auto* paper = setup->findChild<QComboBox*>(u"paper"_s);
                paper->setCurrentIndex(paper->findData(int(QPageSize::A4)));
                QTimer::singleShot(0, setup, &QDialog::accept);
            } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal);
                       dialog && step == Step::PrintDialog) {
                step = Step::Close;
                choosePrinter(m_second.name())(dialog);
                QTimer::singleShot(0, dialog, &QDialog::accept);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                qWarning("%s", qPrintable(box->text()));
                box->accept();
            }
        });
        user.start(5);
        job.component.showReport();
        user.stop();
        if (step != Step::Done)
            return std::nullopt;
        QString problem;
        const QString pdf = m_second.takeSinglePdf(problem);

        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem));
            return std::nullopt;
        }
        if (!printcheck::isPaper(printcheck::pageSizes(pdf).value(0), 210, 297))
            return std::nullopt;
        return printcheck::measure(pdf);
    };

    QVERIFY(report::saveCalibration(m_second.name(), {}));
    const auto plain = printedOnA4();
    QVERIFY(plain);
    QVERIFY(report::saveCalibration(m_second.name(), {.offsetXMm = 2, .offsetYMm = -1}));
    const auto moved = printedOnA4();
    QVERIFY(report::saveCalibration(m_second.name(), {}));
    QVERIFY(moved);
    QVERIFY2(std::abs(moved->firstBarX - plain->firstBarX - 2.0) <= 0.1,
             qPrintable(u"x moved %1 mm"_s.arg(moved->firstBarX - plain->firstBarX)));
    QVERIFY2(std::abs(moved->barTop - plain->barTop + 1.0) <= 0.1,
             qPrintable(u"y moved %1 mm"_s.arg(moved->barTop - plain->barTop)));
}

// A copy of `templateFile` in `dir` with `from` replaced by `to`; empty when it cannot be made.
QString templateWithText(const QString& templateFile, const QString& from, const QString& to,
                         const QString& dir) {
    QFile in(templateFile);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    if (!text.contains(from))
        return QString();
    text.replace(from, to);
    const QString path = QDir(dir).filePath(u"numbered.fr3"_s);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        return QString();
    return path;
}

void PrintDialogTest::cancelledJobLeavesNoHalfPage() {
    // Numbered labels: none is like another, so each one is drawn and sent.
    constexpr int kLongJob = 100000;
    const QString numbered =
        templateWithText(demoTemplate(u"UrunBarkod.fr3"_s), u"[DataEtiket.&quot;firma_adi&quot;]"_s,
                         u"[Page]"_s, m_dir.path());
    QVERIFY(!numbered.isEmpty());
    LabelReport job(kLongJob);
    clearQueues();
    User user(Answer::Accept);
    user.cancelProgress = true;
    QVERIFY(!job.print(numbered));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY2(user.cancelledAt > 0 && user.cancelledAt < kLongJob,
             qPrintable(u"cancelled at page %1"_s.arg(user.cancelledAt)));

    // The spooler gets the job cut short after the last whole page: as many pages as were
    // written in the moment before the progress window showed, which cups-pdf may take a while
    // to turn into its PDF on a busy machine.
    constexpr int kLongJobDeadlineMs = 300000;
    QString problem;
    const QString pdf = m_second.takeSinglePdf(problem, kLongJobDeadlineMs);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QList<QSizeF> sizes = printcheck::pageSizes(pdf);
    QCOMPARE(int(sizes.size()), user.cancelledAt);
    for (const QSizeF& size : sizes)
        QVERIFY(printcheck::isPaper(size, 50.0, 30.0));
    const QList<int> ends{1, int(sizes.size())};
    QCOMPARE(printcheck::barcodesOnPages(pdf, ends), QStringList(2, u"EAN-13:"_s + kBarcode));
}

void PrintDialogTest::dialogShowsWhileTheRestPrepare_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("fromPage"); // 0: all pages
    QTest::addColumn<int>("labels");   // what comes out of the printer
    constexpr int kMany = 5000;
    QTest::newRow("all labels") << true << 0 << kMany;
    // The last page named before it was prepared: the range takes the count to come.
    QTest::newRow("pages 2 to the last") << true << 2 << kMany - 1;
    QTest::newRow("cancelled") << false << 0 << 0;
}

void PrintDialogTest::dialogShowsWhileTheRestPrepare() {
    QFETCH(bool, accept);
    QFETCH(int, fromPage);
    QFETCH(int, labels);
    constexpr int kMany = 5000;
    clearQueues();
    const int jobsBefore = jobs();

    LabelReport job(kMany);
    bool preparing = false;
    int pagesWhenSeen = -1;
    User user(accept ? Answer::Accept : Answer::Cancel, [&](QPrintDialog* dialog) {
        preparing = job.component.report().isPreparing();
        pagesWhenSeen = job.component.report().preparedReport()
                            ? job.component.report().preparedReport()->pageCount()
                            : 0;
        if (fromPage > 0) {
            if (auto* range = child<QRadioButton>(dialog, u"printRange"_s))
                range->setChecked(true);
            if (auto* from = child<QSpinBox>(dialog, u"from"_s))
                from->setValue(fromPage);
            if (auto* to = child<QSpinBox>(dialog, u"to"_s))
                to->setValue(kMany);
        }
    });
    const bool printed = job.print(demoTemplate(u"UrunBarkod.fr3"_s));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY2(preparing, "the print dialog came after the last page");
    QCOMPARE(pagesWhenSeen, 0);
    QVERIFY(!job.component.report().isPreparing());
    QCOMPARE(printed, accept);
    if (!accept) {
        // Cancelled in the dialog: the preparation ended with it, nothing half made is kept.
        QVERIFY(!job.component.report().preparedReport());
        QCOMPARE(jobs(), jobsBefore);
        return;
    }
    QCOMPARE(job.component.report().preparedReport()->pageCount(), kMany);
    VERIFY_LABELS(m_second, 50.0, 30.0, labels);
}

void PrintDialogTest::cancelWhileWaitingForPagesPrintsNothing() {
    // Enough labels that the job is still preparing them well after OK.
    constexpr int kLongJob = 100000;
    clearQueues();
    const int jobsBefore = jobs();
    LabelReport job(kLongJob);
    User user(Answer::Accept);
    user.cancelWaiting = true;
    QVERIFY(!job.print(demoTemplate(u"UrunBarkod.fr3"_s)));
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY(user.cancelledWaiting);
    QVERIFY(!job.component.report().preparedReport());
    QCOMPARE(jobs(), jobsBefore);
    QCOMPARE(m_second.outputFiles(), QStringList());
}

void PrintDialogTest::dialogPagesComeBeforeThePrintDialog_data() {
    const QString dialogPage =
        uR"(<DialogPage Name="DialogPage1" Width="200" Height="80" Caption="Soru">)"
        uR"(<ButtonControl Name="Button1" Left="8" Top="8" Width="80" Height="28" )"
        uR"(Caption="Tamam" ModalResult="mrOk"/></DialogPage>)"_s;
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("dialogWhilePreparing");
    QTest::newRow("before the report page")
        << u"<ReportPage "_s << dialogPage + u"<ReportPage "_s << true;
    // Answered after every label is prepared: the print dialog waits for the last page.
    QTest::newRow("after the report page")
        << u"</ReportPage>"_s << u"</ReportPage>"_s + dialogPage << false;
}

void PrintDialogTest::dialogPagesComeBeforeThePrintDialog() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, dialogWhilePreparing);
    const QString withDialog =
        templateWithText(demoTemplate(u"UrunBarkod.fr3"_s), from, to, m_dir.path());
    QVERIFY(!withDialog.isEmpty());
    clearQueues();
    LabelReport job(2000);
    bool preparing = false;
    User user(Answer::Cancel,
              [&](QPrintDialog*) { preparing = job.component.report().isPreparing(); });
    QVERIFY(!job.print(withDialog));
    QCOMPARE(user.seen, (QStringList{u"dialog page"_s, u"print dialog on "_s + m_second.name()}));
    QCOMPARE(preparing, dialogWhilePreparing);
    QCOMPARE(m_second.outputFiles(), QStringList());
}

// The program's component as the print action calls it (PrepareReport, then Print): the pages
// are prepared behind the dialog, whose range meanwhile takes more than the pages so far.
void PrintDialogTest::programsPrintActionAsksAtTheFirstPage() {
    constexpr int kMany = 2000;
    clearQueues();
    etiket::LabelFields fields = label(kMany);
    const auto rapor = etiket::createReportComponent(fields, nullptr);
    rapor->LoadFromFile(demoTemplate(u"UrunBarkod.fr3"_s));
    int lastPageOffered = -1;
    User user(Answer::Accept, [&](QPrintDialog* dialog) {
        if (auto* to = child<QSpinBox>(dialog, u"to"_s))
            lastPageOffered = to->maximum();
    });
    rapor->PrepareReport();
    QCOMPARE(user.seen, QStringList());
    rapor->Print();
    QCOMPARE(user.seen, QStringList{u"print dialog on "_s + m_second.name()});
    QVERIFY2(lastPageOffered > kMany, qPrintable(QString::number(lastPageOffered)));
    VERIFY_LABELS(m_second, 50.0, 30.0, kMany);
}

void PrintDialogTest::firstPagesProblemsComeBeforeTheDialog() {
    // A text pushed past the paper's right edge: every label warns of it.
    const QString cut =
        templateWithText(demoTemplate(u"UrunBarkod.fr3"_s), uR"(Name="MemoKdv" Left="5.66929")"_s,
                         uR"(Name="MemoKdv" Left="175")"_s, m_dir.path());
    QVERIFY(!cut.isEmpty());
    clearQueues();
    LabelReport job(2000);
    bool preparing = false;
    User user(Answer::Cancel,
              [&](QPrintDialog*) { preparing = job.component.report().isPreparing(); });
    QVERIFY(!job.print(cut));
    QCOMPARE(user.seen.size(), 2);
    QVERIFY2(user.seen.front().contains(u"kağıdın kenarından taşıyor"_s),
             qPrintable(user.seen.front()));
    QVERIFY2(user.details.front().contains(u"MemoKdv"_s), qPrintable(user.details.front()));
    QCOMPARE(user.seen.back(), u"print dialog on "_s + m_second.name());
    QVERIFY(preparing);
}

QTEST_MAIN(PrintDialogTest)
#include "tst_print_dialog.moc"
