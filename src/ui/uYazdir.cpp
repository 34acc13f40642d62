#include "ui/uYazdir.h"

#include "app/process_environment.h"
#include "app/startup_values.h"
#include "jobs/application_title.h"
#include "jobs/label_jobs.h"
#include "jobs/message_boxes.h"
#include "ui/icon_resources.h"
#include "ui/image_caption_button.h"
#include "ui/multi_panel_column.h"
#include "ui/rectangle_shape.h"
#include "ui/window_fonts.h"
#include "ui/window_rules.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace etiket {

TfrmYazdir* frmYazdir = nullptr;

namespace {

const QString designFamily = QStringLiteral("Segoe UI");
const QString closeBoxFamily = QStringLiteral("Segoe UI Black");
constexpr int imageSize = 64;
constexpr int columnTop = 61;
constexpr int columnWidth = 427;
constexpr int columnHeight = 522;
constexpr int printImage = 1;
constexpr int designImage = 3;

void paintOwnColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QWidget* makePanel(QWidget* parent, const QString& name, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    paintOwnColour(panel, colour);
    return panel;
}

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

TfrmYazdir::TfrmYazdir(const ReportComponentFactory& createReport, QWidget* parent)
    : QWidget(parent)
    , ImageList1(imageSize, imageSize) {
    buildDesignedLayout();
    buildActionList();
    Rapor = createReport(labelFields_, this);
    messages_ = std::make_unique<MessageBoxes>(this, applicationTitle(executableFilePath()));
    jobs_ = std::make_unique<LabelJobs>(labelFields_, *Rapor, *messages_);
    FormCreate(this);
}

TfrmYazdir::~TfrmYazdir() {
    if (frmYazdir == this)
        frmYazdir = nullptr;
}

void TfrmYazdir::buildDesignedLayout() {
    setObjectName(QStringLiteral("frmYazdir"));
    setWindowTitle(QStringLiteral("Kovanta - Modern Yazdırma"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    resize(841, 731);
    setFont(designFont(designFamily, 12, false));
    setTextColour(this, QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    paintOwnColour(this, QColor(0x00, 0x80, 0xC0));

    installWindowFontFallbacks();
    initialiseIconResources();
    for (int index = 0; index < 5; ++index)
        ImageList1.addSvg(QStringLiteral(":/icons/image%1.svg").arg(index));

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(7, 7, 7, 7);
    frame->setSpacing(0);
    pnlMain = makePanel(this, QStringLiteral("pnlMain"), QColor(0xFA, 0xFA, 0xFA));
    frame->addWidget(pnlMain);

    auto* mainStack = new QVBoxLayout(pnlMain);
    mainStack->setContentsMargins(0, 0, 0, 0);
    mainStack->setSpacing(0);
    pnlHeader = makePanel(pnlMain, QStringLiteral("pnlHeader"), QColor(0x81, 0xC5, 0x8B));
    pnlHeader->setFixedHeight(70);
    mainStack->addWidget(pnlHeader);
    buildHeader();

    pnlContent = makePanel(pnlMain, QStringLiteral("pnlContent"), QColor(0xC4, 0xCF, 0xD0));
    pnlContent->setContentsMargins(0, 0, 0, 3);
    pnlContent->setFont(designFont(designFamily, 12, false));
    setTextColour(pnlContent, QPalette::WindowText, Qt::red);
    mainStack->addWidget(pnlContent, 1);
    buildButtonColumn();
}

void TfrmYazdir::buildHeader() {
    lblTitle = new QLabel(QStringLiteral("Kovanta Yazdırma"), pnlHeader);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(designFont(designFamily, 25, true));
    setTextColour(lblTitle, QPalette::WindowText, QColor(0x2A, 0x2A, 0x2A));
    lblTitle->move(30, 18);
    lblTitle->adjustSize();

    Shape1 = new RectangleShape(QColor(0xCC, 0xCC, 0xCC), Qt::white, pnlHeader);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedHeight(2);

    PnlKapat = makePanel(pnlHeader, QStringLiteral("PnlKapat"), QColor(0x89, 0x1C, 0x0C));
    PnlKapat->setFixedWidth(71);
    auto* closeBoxLayout = new QVBoxLayout(PnlKapat);
    closeBoxLayout->setContentsMargins(3, 3, 3, 3);
    btnClose = new ImageCaptionButton(PnlKapat);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("\u2715"));
    btnClose->setFont(designFont(closeBoxFamily, 24, true));
    setTextColour(btnClose, QPalette::ButtonText, Qt::white);
    btnClose->setCursor(Qt::PointingHandCursor);
    closeBoxLayout->addWidget(btnClose);
    connect(btnClose, &QAbstractButton::clicked, this, [this] { btnCloseClick(btnClose); });

    // Bottom docking comes first, so the grey line runs under the close box too.
    auto* dock = new QGridLayout(pnlHeader);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    dock->setColumnStretch(0, 1);
    dock->setRowStretch(0, 1);
    dock->addWidget(PnlKapat, 0, 1);
    dock->addWidget(Shape1, 1, 0, 1, 2);
}

void TfrmYazdir::buildButtonColumn() {
    OMultiPanel1 = new MultiPanelColumn(pnlContent);
    OMultiPanel1->setObjectName(QStringLiteral("OMultiPanel1"));
    OMultiPanel1->setGeometry(186, columnTop, columnWidth, columnHeight);

    pnlYazdir = addActionPanel(QStringLiteral("pnlYazdir"), QColor(0x81, 0xA2, 0xC9),
                               0.1666666666666667, btnYazdir, QStringLiteral("btnYazdir"),
                               QStringLiteral("YAZDIR"), printImage, &TfrmYazdir::yazExecute);
    PnlOnizle =
        addActionPanel(QStringLiteral("PnlOnizle"), QColor(0x71, 0xBD, 0xA5), 0.3333333333333333,
                       SpeedButton1, QStringLiteral("SpeedButton1"),
                       QStringLiteral("ÖNİZLE YAZDIR"), printImage, &TfrmYazdir::onizleExecute);
    PnlUrun = addActionPanel(QStringLiteral("PnlUrun"), QColor(0x71, 0xBD, 0xA5), 0.5, SpeedButton2,
                             QStringLiteral("SpeedButton2"), QStringLiteral("Ürün etiketi Yazdır"),
                             printImage, &TfrmYazdir::urunyazExecute);
    pnlDizaynDikey = addActionPanel(QStringLiteral("pnlDizaynDikey"), QColor(0x95, 0xC0, 0xC4),
                                    0.6666666666666666, btnDizayn, QStringLiteral("btnDizayn"),
                                    QStringLiteral(" DİZAYN Dikey"), designImage,
                                    &TfrmYazdir::dizayndikeyExecute);
    pnlDizaynYatay = addActionPanel(QStringLiteral("pnlDizaynYatay"), QColor(0x81, 0xA2, 0xC9),
                                    0.8333333333333334, SpeedButton3,
                                    QStringLiteral("SpeedButton3"), QStringLiteral(" DİZAYN Yatay"),
                                    designImage, &TfrmYazdir::dizaynYatayExecute);
    pnlDizaynUrun =
        addActionPanel(QStringLiteral("pnlDizaynUrun"), QColor(0x78, 0xC7, 0xD8), 1.0, SpeedButton4,
                       QStringLiteral("SpeedButton4"), QStringLiteral(" DİZAYN ürün"), designImage,
                       &TfrmYazdir::dizaynUrunExecute);
}

QWidget* TfrmYazdir::addActionPanel(const QString& panelName, const QColor& colour, double position,
                                    ImageCaptionButton*& button, const QString& buttonName,
                                    const QString& caption, int imageIndex, Handler handler) {
    QWidget* panel = makePanel(OMultiPanel1, panelName, colour);
    auto* margins = new QVBoxLayout(panel);
    margins->setContentsMargins(10, 10, 10, 10);

    button = new ImageCaptionButton(panel);
    button->setObjectName(buttonName);
    button->setText(caption);
    button->setImage(ImageList1.image(imageIndex));
    button->setFont(designFont(designFamily, 27, true));
    setTextColour(button, QPalette::ButtonText, Qt::white);
    button->setCursor(Qt::PointingHandCursor);
    margins->addWidget(button);

    ImageCaptionButton* sender = button;
    connect(button, &QAbstractButton::clicked, this,
            [this, sender, handler] { (this->*handler)(sender); });
    OMultiPanel1->addPanel(panel, position);
    return panel;
}

void TfrmYazdir::buildActionList() {
    ActionList1 = new QActionGroup(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    ActionList1->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    yaz = addAction(QStringLiteral("yaz"), &TfrmYazdir::yazExecute);
    dizayndikey = addAction(QStringLiteral("dizayndikey"), &TfrmYazdir::dizayndikeyExecute);
    onizle = addAction(QStringLiteral("onizle"), &TfrmYazdir::onizleExecute);
    urunyaz = addAction(QStringLiteral("urunyaz"), &TfrmYazdir::urunyazExecute);
    dizaynYatay = addAction(QStringLiteral("dizaynYatay"), &TfrmYazdir::dizaynYatayExecute);
    dizaynUrun = addAction(QStringLiteral("dizaynUrun"), &TfrmYazdir::dizaynUrunExecute);
}

QAction* TfrmYazdir::addAction(const QString& name, Handler handler) {
    auto* action = new QAction(name, ActionList1);
    action->setObjectName(name);
    ActionList1->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, action, handler] { (this->*handler)(action); });
    return action;
}

void TfrmYazdir::FormCreate(QObject*) {
    setWindowFlag(Qt::FramelessWindowHint);
    // Without a window manager nobody honours the maximised state, so the window also
    // takes the work area's geometry itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    SetApplicationPaths();
    ProcessCommandLineParameter();
    SetFormTitle();
    SetPanelVisibility();
}

void TfrmYazdir::FormShow(QObject*) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    OMultiPanel1->move(columnLeftForDisplay(screen->geometry().width(), OMultiPanel1->width()),
                       OMultiPanel1->y());
}

void TfrmYazdir::SetFormTitle() {
    if (const std::optional<QString> title = formTitleForMode(GIslem)) {
        lblTitle->setText(*title);
        lblTitle->adjustSize();
    }
}

void TfrmYazdir::SetPanelVisibility() {
    const ActionPanelVisibility shown = panelVisibilityForMode(GIslem);
    const std::array<QWidget*, 6> panels = {pnlYazdir,      PnlOnizle,      PnlUrun,
                                            pnlDizaynDikey, pnlDizaynYatay, pnlDizaynUrun};
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(shown[i]);
}

void TfrmYazdir::btnCloseClick(QObject*) {
    close();
}

void TfrmYazdir::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow(this);
}

void TfrmYazdir::yazExecute(QObject*) {
    jobs_->yazExecute();
}

void TfrmYazdir::onizleExecute(QObject*) {
    jobs_->onizleExecute();
}

void TfrmYazdir::urunyazExecute(QObject*) {
    jobs_->urunyazExecute();
}

void TfrmYazdir::dizayndikeyExecute(QObject*) {
    jobs_->dizayndikeyExecute();
}

void TfrmYazdir::dizaynYatayExecute(QObject*) {
    jobs_->dizaynYatayExecute();
}

void TfrmYazdir::dizaynUrunExecute(QObject*) {
    jobs_->dizaynUrunExecute();
}

} // namespace etiket
