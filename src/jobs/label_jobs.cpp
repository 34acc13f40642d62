#include "jobs/label_jobs.h"

#include "app/startup_values.h"
#include "jobs/report_component.h"
#include "jobs/user_messages.h"
#include "label/label_fields.h"
#include "label/label_file_error.h"

#include <QFileInfo>

#include <exception>

namespace etiket {

namespace {

// A file, not a folder; a link counts when its target exists.
bool FileExists(const QString& fullPath) {
    return QFileInfo(fullPath).isFile();
}

QString labelFilePath() {
    return etiketOku + LabelJobs::labelFileName;
}

QString shelfTemplateForMode(const QString& mode) {
    if (mode == u"dikeyetiket")
        return LabelJobs::verticalShelfTemplate;
    if (mode == u"yatayetiket")
        return LabelJobs::horizontalShelfTemplate;
    return {};
}

QString productTemplateForMode(const QString& mode) {
    if (mode == u"urun")
        return LabelJobs::productTemplate;
    return {};
}

class RunningFlag {
public:
    explicit RunningFlag(bool& flag)
        : flag_(flag) {
        flag_ = true;
    }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

LabelJobs::LabelJobs(LabelFields& fields, ReportComponent& report, UserMessages& messages)
    : fields_(fields)
    , report_(report)
    , messages_(messages) {}

void LabelJobs::yazExecute() {
    runGuarded([this] { labelJob(shelfTemplateForMode, EngineJob::PrepareAndPrint); });
}

void LabelJobs::onizleExecute() {
    runGuarded([this] { labelJob(shelfTemplateForMode, EngineJob::Preview); });
}

void LabelJobs::urunyazExecute() {
    runGuarded([this] { labelJob(productTemplateForMode, EngineJob::Preview); });
}

void LabelJobs::dizayndikeyExecute() {
    runGuarded([this] { designJob(verticalShelfTemplate); });
}

void LabelJobs::dizaynYatayExecute() {
    runGuarded([this] { designJob(horizontalShelfTemplate); });
}

void LabelJobs::dizaynUrunExecute() {
    runGuarded([this] { designJob(productTemplate); });
}

void LabelJobs::runGuarded(const std::function<void()>& job) {
    if (running_)
        return;
    QString error;
    {
        const RunningFlag flag(running_);
        try {
            job();
        } catch (const LabelFileError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!error.isNull())
        messages_.ShowError(error);
}

void LabelJobs::labelJob(TemplateForMode templateForMode, EngineJob engineJob) {
    const QString labelFile = labelFilePath();
    if (!FileExists(labelFile)) {
        messages_.ShowMessage(QStringLiteral("etiket.json bulunamadı!"));
        return;
    }
    fields_.JSONOku(labelFile);

    const QString templateName = templateForMode(GIslem);
    if (templateName.isEmpty()) {
        messages_.ShowMessage(QStringLiteral("Etiket parametresi yok: ") + GIslem);
        return;
    }
    const QString templatePath = etiketPath + templateName;
    if (!FileExists(templatePath)) {
        messages_.ShowMessage(QStringLiteral("Rapor dosyası bulunamadı: ") + templatePath);
        return;
    }

    report_.LoadFromFile(templatePath);
    switch (engineJob) {
    case EngineJob::PrepareAndPrint:
        report_.PrepareReport();
        report_.Print();
        break;
    case EngineJob::Preview:
        report_.ShowReport();
        break;
    }
}

void LabelJobs::designJob(const QString& templateName) {
    const QString labelFile = labelFilePath();
    if (FileExists(labelFile))
        fields_.JSONOku(labelFile);
    report_.LoadFromFile(etiketPath + templateName);
    report_.DesignReport();
}

} // namespace etiket
