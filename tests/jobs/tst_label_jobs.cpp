#include "app/startup_values.h"
#include "jobs/label_jobs.h"
#include "jobs/report_component.h"
#include "jobs/user_messages.h"
#include "label/label_fields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace etiket;

namespace {

// One log for the report component and the messages, so their order shows.
using EventLog = QStringList;

class RecordingReport : public ReportComponent {
public:
    explicit RecordingReport(EventLog& log)
        : log_(log) {}

    void LoadFromFile(const QString& fileName) override {
        log_ << "LoadFromFile " + fileName;
        if (!openError.isEmpty())
            throw std::runtime_error(openError.toStdString());
    }
    void PrepareReport() override {
        log_ << "PrepareReport";
        if (duringPreparation)
            duringPreparation();
    }
    void Print() override { log_ << "Print"; }
    void ShowReport() override { log_ << "ShowReport"; }
    void DesignReport() override { log_ << "DesignReport"; }

    QString openError;
    std::function<void()> duringPreparation;

private:
    EventLog& log_;
};

class RecordingMessages : public UserMessages {
public:
    explicit RecordingMessages(EventLog& log)
        : log_(log) {}
    void ShowMessage(const QString& text) override { log_ << "message: " + text; }
    void ShowError(const QString& text) override { log_ << "error: " + text; }

private:
    EventLog& log_;
};

enum class Action { Yaz, Onizle, Urunyaz, DizaynDikey, DizaynYatay, DizaynUrun };

void run(LabelJobs& jobs, Action action) {
    switch (action) {
    case Action::Yaz:
        return jobs.yazExecute();
    case Action::Onizle:
        return jobs.onizleExecute();
    case Action::Urunyaz:
        return jobs.urunyazExecute();
    case Action::DizaynDikey:
        return jobs.dizayndikeyExecute();
    case Action::DizaynYatay:
        return jobs.dizaynYatayExecute();
    case Action::DizaynUrun:
        return jobs.dizaynUrunExecute();
    }
}

const QByteArray labelWithThreeCopies =
    R"({"firma_adi":"Kovanta Market","urun_adi":"Çay 1 kg","barkod":"8690000000005","kopya":3})";

} // namespace

Q_DECLARE_METATYPE(Action)

class LabelJobsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        const QString root = folder_->path() + '/';
        QVERIFY(QDir(root).mkpath("Rapor/etiket"));
        QVERIFY(QDir(root).mkpath("temp"));
        etiketPath = root + "Rapor/etiket/";
        etiketOku = root + "temp/";
        log_.clear();
        fields_ = LabelFields{};
    }

    void checksAndJobs_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("labelFile");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QStringList>("expected"); // "@" stands for the template folder
        QTest::addColumn<int>("copiesAfter");

        const QString dikey = "RafDikeyBarkod.fr3";
        const QString yatay = "RafYatayBarkod.fr3";
        const QString urun = "UrunBarkod.fr3";
        const QString noLabel = "message: etiket.json bulunamadı!";

        // Print: label file first, then the mode, then the template.
        QTest::newRow("print vertical")
            << Action::Yaz << "dikeyetiket" << true << dikey
            << QStringList{"LoadFromFile @" + dikey, "PrepareReport", "Print"} << 3;
        QTest::newRow("print horizontal")
            << Action::Yaz << "yatayetiket" << true << yatay
            << QStringList{"LoadFromFile @" + yatay, "PrepareReport", "Print"} << 3;
        QTest::newRow("print without label file")
            << Action::Yaz << "dikeyetiket" << false << dikey << QStringList{noLabel} << 0;
        QTest::newRow("print, no mode") << Action::Yaz << "" << true << dikey
                                        << QStringList{"message: Etiket parametresi yok: "} << 3;
        QTest::newRow("print, no mode, no label file")
            << Action::Yaz << "" << false << dikey << QStringList{noLabel} << 0;
        QTest::newRow("print, product mode")
            << Action::Yaz << "urun" << true << urun
            << QStringList{"message: Etiket parametresi yok: urun"} << 3;
        QTest::newRow("print, dotted capital I stays")
            << Action::Yaz << "dİkeyetİket" << true << dikey
            << QStringList{"message: Etiket parametresi yok: dİkeyetİket"} << 3;
        QTest::newRow("print, template missing")
            << Action::Yaz << "yatayetiket" << true << dikey
            << QStringList{"message: Rapor dosyası bulunamadı: @" + yatay} << 3;

        // Preview: same checks, the engine previews.
        QTest::newRow("preview vertical")
            << Action::Onizle << "dikeyetiket" << true << dikey
            << QStringList{"LoadFromFile @" + dikey, "ShowReport"} << 3;
        QTest::newRow("preview horizontal")
            << Action::Onizle << "yatayetiket" << true << yatay
            << QStringList{"LoadFromFile @" + yatay, "ShowReport"} << 3;
        QTest::newRow("preview without label file")
            << Action::Onizle << "yatayetiket" << false << yatay << QStringList{noLabel} << 0;
        QTest::newRow("preview, other word")
            << Action::Onizle << "baska" << true << dikey
            << QStringList{"message: Etiket parametresi yok: baska"} << 3;
        QTest::newRow("preview, template missing")
            << Action::Onizle << "dikeyetiket" << true << ""
            << QStringList{"message: Rapor dosyası bulunamadı: @" + dikey} << 3;

        // Product label: only the product mode; a preview, not a print.
        QTest::newRow("product label") << Action::Urunyaz << "urun" << true << urun
                                       << QStringList{"LoadFromFile @" + urun, "ShowReport"} << 3;
        QTest::newRow("product label, shelf mode")
            << Action::Urunyaz << "dikeyetiket" << true << urun
            << QStringList{"message: Etiket parametresi yok: dikeyetiket"} << 3;
        QTest::newRow("product label without label file")
            << Action::Urunyaz << "urun" << false << urun << QStringList{noLabel} << 0;
        QTest::newRow("product label, template missing")
            << Action::Urunyaz << "urun" << true << dikey
            << QStringList{"message: Rapor dosyası bulunamadı: @" + urun} << 3;

        // Design: never a message, never a look at the mode, a missing template loads too.
        QTest::newRow("design vertical")
            << Action::DizaynDikey << "urun" << true << dikey
            << QStringList{"LoadFromFile @" + dikey, "DesignReport"} << 3;
        QTest::newRow("design vertical, nothing there")
            << Action::DizaynDikey << "" << false << ""
            << QStringList{"LoadFromFile @" + dikey, "DesignReport"} << 0;
        QTest::newRow("design horizontal")
            << Action::DizaynYatay << "dikeyetiket" << false << yatay
            << QStringList{"LoadFromFile @" + yatay, "DesignReport"} << 0;
        QTest::newRow("design horizontal, template missing")
            << Action::DizaynYatay << "baska" << true << ""
            << QStringList{"LoadFromFile @" + yatay, "DesignReport"} << 3;
        QTest::newRow("design product")
            << Action::DizaynUrun << "yatayetiket" << true << urun
            << QStringList{"LoadFromFile @" + urun, "DesignReport"} << 3;
        QTest::newRow("design product, template missing")
            << Action::DizaynUrun << "" << false << dikey
            << QStringList{"LoadFromFile @" + urun, "DesignReport"} << 0;
    }

    void checksAndJobs() {
        QFETCH(Action, action);
        QFETCH(QString, mode);
        QFETCH(bool, labelFile);
        QFETCH(QString, templateFile);
        QFETCH(QStringList, expected);
        QFETCH(int, copiesAfter);

        GIslem = mode;
        if (labelFile)
            writeFile(etiketOku + "etiket.json", labelWithThreeCopies);
        if (!templateFile.isEmpty())
            writeFile(etiketPath + templateFile, "template");

        RecordingReport report(log_);
        RecordingMessages messages(log_);
        LabelJobs jobs(fields_, report, messages);
        run(jobs, action);

        QCOMPARE(log_, expected.replaceInStrings("@", etiketPath));
        QCOMPARE(fields_.FKopyaSayisi, copiesAfter);
        QVERIFY(!jobs.isRunning());
    }

    // A folder where a file is expected counts as missing.
    void foldersAreNoFiles_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("label file") << "temp/etiket.json"
                                    << "message: etiket.json bulunamadı!";
        QTest::newRow("template") << "Rapor/etiket/RafDikeyBarkod.fr3"
                                  << "message: Rapor dosyası bulunamadı: @RafDikeyBarkod.fr3";
    }
    void foldersAreNoFiles() {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        GIslem = "dikeyetiket";
        if (!QFile::exists(etiketOku + "etiket.json"))
            writeFile(etiketOku + "etiket.json", labelWithThreeCopies);
        QFile::remove(folder_->path() + '/' + folder);
        QVERIFY(QDir(folder_->path()).mkpath(folder));

        RecordingReport report(log_);
        RecordingMessages messages(log_);
        LabelJobs jobs(fields_, report, messages);
        jobs.yazExecute();
        QCOMPARE(log_, QStringList{expected.replace("@", etiketPath)});
    }

    // The reader's errors end the job in an error box; the next job runs normally.
    void readerErrorEndsTheJob_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("afterwards");
        QTest::newRow("print") << Action::Yaz
                               << QStringList{"LoadFromFile @RafDikeyBarkod.fr3", "PrepareReport",
                                              "Print"};
        QTest::newRow("design") << Action::DizaynUrun
                                << QStringList{"LoadFromFile @UrunBarkod.fr3", "DesignReport"};
    }
    void readerErrorEndsTheJob() {
        QFETCH(Action, action);
        QFETCH(QStringList, afterwards);
        GIslem = "dikeyetiket";
        writeFile(etiketPath + "RafDikeyBarkod.fr3", "template");
        writeFile(etiketOku + "etiket.json", R"({"urun_adi":"Su","kopya":2.5})");

        RecordingReport report(log_);
        RecordingMessages messages(log_);
        LabelJobs jobs(fields_, report, messages);
        run(jobs, action);
        QCOMPARE(log_, QStringList{"error: '2.5' is not a valid integer value"});
        QVERIFY(!jobs.isRunning());

        log_.clear();
        writeFile(etiketOku + "etiket.json", labelWithThreeCopies);
        run(jobs, action);
        QCOMPARE(log_, afterwards.replaceInStrings("@", etiketPath));
        QCOMPARE(fields_.FKopyaSayisi, 3);
    }

    void templateOpenErrorEndsTheJob() {
        GIslem = "yatayetiket";
        writeFile(etiketPath + "RafYatayBarkod.fr3", "template");
        writeFile(etiketOku + "etiket.json", labelWithThreeCopies);

        RecordingReport report(log_);
        RecordingMessages messages(log_);
        LabelJobs jobs(fields_, report, messages);
        report.openError = "Dosya açılamıyor: RafYatayBarkod.fr3";
        jobs.onizleExecute();
        QCOMPARE(log_, (QStringList{"LoadFromFile " + etiketPath + "RafYatayBarkod.fr3",
                                    "error: Dosya açılamıyor: RafYatayBarkod.fr3"}));

        log_.clear();
        report.openError.clear();
        jobs.onizleExecute();
        QCOMPARE(log_,
                 (QStringList{"LoadFromFile " + etiketPath + "RafYatayBarkod.fr3", "ShowReport"}));
    }

    // Clicks that reach the program while the engine prepares pages are ignored.
    void clicksDuringAJobAreIgnored() {
        GIslem = "dikeyetiket";
        writeFile(etiketPath + "RafDikeyBarkod.fr3", "template");
        writeFile(etiketOku + "etiket.json", labelWithThreeCopies);

        RecordingReport report(log_);
        RecordingMessages messages(log_);
        LabelJobs jobs(fields_, report, messages);
        LabelFields fieldsDuringPreparation;
        report.duringPreparation = [&] {
            QVERIFY(jobs.isRunning());
            writeFile(etiketOku + "etiket.json", R"({"kopya":7})");
            for (const Action click :
                 {Action::Yaz, Action::Onizle, Action::Urunyaz, Action::DizaynDikey,
                  Action::DizaynYatay, Action::DizaynUrun})
                run(jobs, click);
            fieldsDuringPreparation = fields_;
        };
        jobs.yazExecute();

        QCOMPARE(log_, (QStringList{"LoadFromFile " + etiketPath + "RafDikeyBarkod.fr3",
                                    "PrepareReport", "Print"}));
        QCOMPARE(fieldsDuringPreparation.FKopyaSayisi, 3);
        QCOMPARE(fieldsDuringPreparation.FUrunAdi, QString("Çay 1 kg"));
        QVERIFY(!jobs.isRunning());

        log_.clear();
        report.duringPreparation = nullptr;
        jobs.yazExecute();
        QCOMPARE(fields_.FKopyaSayisi, 7);
    }

private:
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        file.write(content);
    }

    std::unique_ptr<QTemporaryDir> folder_;
    EventLog log_;
    LabelFields fields_;
};

QTEST_GUILESS_MAIN(LabelJobsTest)
#include "tst_label_jobs.moc"
