#pragma once

#include <QString>

#include <functional>

namespace etiket {

struct LabelFields;
class ReportComponent;
class UserMessages;

// The six label actions. Each reads etiket.json afresh, picks its template, loads it into
// the report component and hands the job to the engine. They read the folders and the label
// mode set at start (etiketOku, etiketPath, GIslem).
//
// A job runs from start to end inside the click. While the engine prepares pages it lets
// window events through, so a second click can arrive inside a running job: such a click is
// ignored (not queued), which keeps the running job's label fields, template and pages
// intact. An exception that leaves a job (the label file reader's errors, a template that
// cannot be opened) is shown in an error box; the window stays usable.
class LabelJobs {
public:
    LabelJobs(LabelFields& fields, ReportComponent& report, UserMessages& messages);

    void yazExecute();         // print
    void onizleExecute();      // preview
    void urunyazExecute();     // product label (preview)
    void dizayndikeyExecute(); // design the vertical shelf label
    void dizaynYatayExecute(); // design the horizontal shelf label
    void dizaynUrunExecute();  // design the product label

    bool isRunning() const { return running_; }

    static inline const QString labelFileName = QStringLiteral("etiket.json");
    static inline const QString verticalShelfTemplate = QStringLiteral("RafDikeyBarkod.fr3");
    static inline const QString horizontalShelfTemplate = QStringLiteral("RafYatayBarkod.fr3");
    static inline const QString productTemplate = QStringLiteral("UrunBarkod.fr3");

private:
    enum class EngineJob { PrepareAndPrint, Preview };
    using TemplateForMode = QString (*)(const QString& mode);

    void runGuarded(const std::function<void()>& job);
    void labelJob(TemplateForMode templateForMode, EngineJob engineJob);
    void designJob(const QString& templateName);

    LabelFields& fields_;
    ReportComponent& report_;
    UserMessages& messages_;
    bool running_ = false;
};

} // namespace etiket
