// The program's report component until the engine's adapter is linked in: it keeps the
// calls' order and tells the user, in an error box, that this build cannot run report jobs.
#include "jobs/report_component.h"

#include "app/process_environment.h"
#include "jobs/application_title.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace etiket {

namespace {

class UnavailableReportComponent : public ReportComponent {
public:
    explicit UnavailableReportComponent(QWidget* owner)
        : owner_(owner) {}

    void LoadFromFile(const QString&) override {}
    void PrepareReport() override {}
    void Print() override { tellUser(); }
    void ShowReport() override { tellUser(); }
    void DesignReport() override { tellUser(); }

private:
    void tellUser() {
        QMessageBox::critical(owner_, applicationTitle(executableFilePath()),
                              QStringLiteral("Bu derlemede rapor motoru yok."));
    }

    QPointer<QWidget> owner_;
};

} // namespace

std::unique_ptr<ReportComponent> createReportComponent(LabelFields&, QWidget* owner) {
    return std::make_unique<UnavailableReportComponent>(owner);
}

} // namespace etiket
