// The program's report component `Rapor`: the engine's component with the label datasets,
// holding the built-in shelf label until the first template is loaded.
#include "jobs/report_component.h"

#include "app/process_environment.h"
#include "jobs/application_title.h"
#include "label/label_datasets.h"
#include "report/component/report_component.h"
#include "templates/builtin_shelf_label.h"

#include <utility>

namespace etiket {

namespace {

// The label preview: every toolbar group the engine has (it offers no outline, tools menu or
// way into the designer), captions shown, modal and maximised at 100 %.
report::PreviewOptions labelPreviewOptions() {
    report::PreviewOptions options;
    options.buttons = report::kAllPreviewButtons;
    options.showCaptions = true;
    options.zoom = 1.0;
    options.modal = true;
    options.maximized = true;
    return options;
}

class EngineReportComponent : public ReportComponent {
public:
    EngineReportComponent(LabelFields& fields, QWidget* owner)
        : dataSets_(fields)
        , component_(owner) {
        dataSets_.registerInto(component_.report().dataSets());
        component_.previewOptions() = labelPreviewOptions();
        component_.setMessageCaption(applicationTitle(executableFilePath()));
        // A new label walks the label dataset once per copy and starts with these fields.
        component_.setDesignerLabelData(report::designer::LabelBinding{
            QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"),
            QStringLiteral("urun_adi"), QStringLiteral("fiyat"), QStringLiteral("barkod")});
        component_.setDesignerSampleValues([](const QString& dataSetName, const QString& field) {
            return dataSetName.compare(QStringLiteral("DataEtiket"), Qt::CaseInsensitive) == 0
                       ? LabelDataSets::sampleValue(field)
                       : QVariant();
        });
    }

    void LoadFromFile(const QString& fileName) override {
        builtinPending_ = false;
        preparePending_ = false;
        component_.loadFromFile(fileName);
    }
    // The pages are built by the Print that follows, as one job with it: its print dialog then
    // shows as soon as the first page is ready instead of after the last. The template's
    // dialog pages and script events still come first, in their order.
    void PrepareReport() override {
        withDefinition();
        preparePending_ = true;
    }
    void Print() override {
        if (std::exchange(preparePending_, false))
            withDefinition().prepareAndPrint();
        else
            withDefinition().print();
    }
    void ShowReport() override {
        preparePending_ = false;
        withDefinition().showReport();
    }
    void DesignReport() override {
        preparePending_ = false; // the designer's definition drops prepared pages too
        withDefinition().designReport();
    }

private:
    // The built-in label is what the component holds until the first load. Reading it (with
    // its two large pictures) waits until something could see it, which keeps it off the
    // start-up path: every action loads a template first.
    report::ReportComponent& withDefinition() {
        if (builtinPending_) {
            builtinPending_ = false;
            component_.report().setDefinition(builtinShelfLabel());
        }
        return component_;
    }

    LabelDataSets dataSets_;
    report::ReportComponent component_;
    bool builtinPending_ = true;
    bool preparePending_ = false; // PrepareReport was called, its Print not yet
};

} // namespace

std::unique_ptr<ReportComponent> createReportComponent(LabelFields& fields, QWidget* owner) {
    return std::make_unique<EngineReportComponent>(fields, owner);
}

} // namespace etiket
