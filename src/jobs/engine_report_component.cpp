// The program's report component `Rapor`: the engine's component with the label datasets,
// holding the built-in shelf label until the first template is loaded.
#include "jobs/report_component.h"

#include "app/process_environment.h"
#include "jobs/application_title.h"
#include "label/label_datasets.h"
#include "report/component/report_component.h"
#include "templates/builtin_shelf_label.h"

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
        component_.loadFromFile(fileName);
    }
    void PrepareReport() override { withDefinition().prepareReport(); }
    void Print() override { withDefinition().print(); }
    void ShowReport() override { withDefinition().showReport(); }
    void DesignReport() override { withDefinition().designReport(); }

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
};

} // namespace

std::unique_ptr<ReportComponent> createReportComponent(LabelFields& fields, QWidget* owner) {
    return std::make_unique<EngineReportComponent>(fields, owner);
}

} // namespace etiket
