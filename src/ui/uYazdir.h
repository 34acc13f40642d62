#pragma once

#include "jobs/report_component.h"
#include "label/label_fields.h"
#include "ui/image_list.h"

#include <QWidget>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;

namespace etiket {

class ImageCaptionButton;
class LabelJobs;
class MultiPanelColumn;
class UserMessages;

// The program's one window: a borderless, maximised window with a header of its own (title
// and close box) and a column of large image buttons, one per label action. The title and
// the shown buttons follow the label mode and are fixed at creation. Sizes are device
// pixels, never scaled.
class TfrmYazdir : public QWidget {
    Q_OBJECT

public:
    // Builds the designed layout and the components, then runs FormCreate.
    explicit TfrmYazdir(const ReportComponentFactory& createReport, QWidget* parent = nullptr);
    ~TfrmYazdir() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void SetFormTitle();
    void SetPanelVisibility();
    void btnCloseClick(QObject* Sender);

    void yazExecute(QObject* Sender);
    void onizleExecute(QObject* Sender);
    void urunyazExecute(QObject* Sender);
    void dizayndikeyExecute(QObject* Sender);
    void dizaynYatayExecute(QObject* Sender);
    void dizaynUrunExecute(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Handler = void (TfrmYazdir::*)(QObject*);

    void buildDesignedLayout();
    void buildHeader();
    void buildButtonColumn();
    void buildActionList();
    QWidget* addActionPanel(const QString& panelName, const QColor& colour, double position,
                            ImageCaptionButton*& button, const QString& buttonName,
                            const QString& caption, int imageIndex, Handler handler);
    QAction* addAction(const QString& name, Handler handler);

    LabelFields labelFields_;

    QWidget* pnlMain = nullptr;
    QWidget* pnlHeader = nullptr;
    QLabel* lblTitle = nullptr;
    QWidget* Shape1 = nullptr;
    QWidget* pnlContent = nullptr;
    ImageList ImageList1;
    QActionGroup* ActionList1 = nullptr;
    QAction* yaz = nullptr;
    QAction* dizayndikey = nullptr;
    QAction* onizle = nullptr;
    QWidget* PnlKapat = nullptr;
    ImageCaptionButton* btnClose = nullptr;
    QAction* urunyaz = nullptr;
    std::unique_ptr<ReportComponent> Rapor;
    QAction* dizaynYatay = nullptr;
    QAction* dizaynUrun = nullptr;
    MultiPanelColumn* OMultiPanel1 = nullptr;
    QWidget* pnlYazdir = nullptr;
    ImageCaptionButton* btnYazdir = nullptr;
    QWidget* PnlOnizle = nullptr;
    ImageCaptionButton* SpeedButton1 = nullptr;
    QWidget* PnlUrun = nullptr;
    ImageCaptionButton* SpeedButton2 = nullptr;
    QWidget* pnlDizaynDikey = nullptr;
    ImageCaptionButton* btnDizayn = nullptr;
    QWidget* pnlDizaynYatay = nullptr;
    ImageCaptionButton* SpeedButton3 = nullptr;
    QWidget* pnlDizaynUrun = nullptr;
    ImageCaptionButton* SpeedButton4 = nullptr;

    std::unique_ptr<UserMessages> messages_;
    std::unique_ptr<LabelJobs> jobs_;
};

// The program's main window while the application runs.
extern TfrmYazdir* frmYazdir;

} // namespace etiket
