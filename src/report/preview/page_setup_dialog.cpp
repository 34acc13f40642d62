#include "report/preview/page_setup_dialog.h"

#include "report/preview/calibration_tab.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace report {
namespace {

constexpr std::array kPapers{QPageSize::A3,    QPageSize::A4,       QPageSize::A5,
                             QPageSize::A6,    QPageSize::B5,       QPageSize::Letter,
                             QPageSize::Legal, QPageSize::Executive};

constexpr double kMaxMarginMm = 100;
// The least room the margins must leave on the paper each way.
constexpr double kMinPrintableMm = 5;

QString paperName(QPageSize::PageSizeId id) {
    const QSizeF mm = QPageSize::size(id, QPageSize::Millimeter);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return QStringLiteral("%1 (%2 × %3 mm)")
        .arg(QPageSize::name(id), turkish.toString(mm.width(), 'g', 4),
             turkish.toString(mm.height(), 'g', 4));
}

QDoubleSpinBox* marginBox(double value) {
    auto* box = new QDoubleSpinBox;
    box->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    box->setRange(0, kMaxMarginMm);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

} // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& setup, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sayfa yapısı"));

    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("paper"));
    m_paper->addItem(QStringLiteral("Rapor sayfasının boyutu"), -1);
    for (QPageSize::PageSizeId id : kPapers) {
        m_paper->addItem(paperName(id), int(id));
    }
    if (setup.paper) {
        const int index = m_paper->findData(int(setup.paper->id()));
        m_paper->setCurrentIndex(std::max(0, index));
    }

    m_portrait = new QRadioButton(QStringLiteral("Dikey"));
    m_landscape = new QRadioButton(QStringLiteral("Yatay"));
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (setup.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

    m_left = marginBox(setup.marginsMm.left());
    m_right = marginBox(setup.marginsMm.right());
    m_top = marginBox(setup.marginsMm.top());
    m_bottom = marginBox(setup.marginsMm.bottom());
    m_left->setObjectName(QStringLiteral("leftMargin"));
    m_right->setObjectName(QStringLiteral("rightMargin"));
    m_top->setObjectName(QStringLiteral("topMargin"));
    m_bottom->setObjectName(QStringLiteral("bottomMargin"));

    auto* paperForm = new QFormLayout;
    paperForm->addRow(QStringLiteral("&Kağıt:"), m_paper);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    orientationRow->addStretch();
    paperForm->addRow(QStringLiteral("Yönlendirme:"), orientationRow);

    auto* margins = new QGroupBox(QStringLiteral("Kenar boşlukları"));
    auto* marginGrid = new QGridLayout(margins);
    marginGrid->addWidget(new QLabel(QStringLiteral("Sol:")), 0, 0);
    marginGrid->addWidget(m_left, 0, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Sağ:")), 0, 2);
    marginGrid->addWidget(m_right, 0, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Üst:")), 1, 0);
    marginGrid->addWidget(m_top, 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Alt:")), 1, 2);
    marginGrid->addWidget(m_bottom, 1, 3);

    auto* note = new QLabel(
        QStringLiteral("Sayfalar seçilen kağıda kenar boşluklarının içine basılır; sığmayan sayfa "
                       "oranı korunarak küçültülür."));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* paperPage = new QWidget;
    auto* paperLayout = new QVBoxLayout(paperPage);
    paperLayout->addLayout(paperForm);
    paperLayout->addWidget(margins);
    paperLayout->addWidget(note);
    paperLayout->addStretch();

    m_calibration = new CalibrationTab;
    m_calibration->offerPrinters(QPrinterInfo::availablePrinterNames(),
                                 QPrinterInfo::defaultPrinterName());

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(paperPage, QStringLiteral("Kağıt"));
    tabs->addTab(m_calibration, m_calibration->windowTitle());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSetupDialog::updateEnabled);
    updateEnabled();
}

void PageSetupDialog::updateEnabled() {
    // On paper of the page's own size there is nothing to turn and no room for margins.
    const bool ownPaper = m_paper->currentData().toInt() >= 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_portrait, m_landscape, m_left, m_right,
                                                           m_top, m_bottom}) {
        widget->setEnabled(ownPaper);
    }
}

PageSetup PageSetupDialog::pageSetup() const {
    PageSetup setup;
    const int id = m_paper->currentData().toInt();
    if (id < 0) {
        return setup;
    }
    setup.paper = QPageSize(QPageSize::PageSizeId(id));
    setup.orientation = m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    setup.marginsMm =
        QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value());
    return setup;
}

} // namespace report

namespace report {

void PageSetupDialog::accept() {
    const PageSetup setup = pageSetup();
    if (setup.paper) {
        QSizeF paper = setup.paper->size(QPageSize::Millimeter);
        if (setup.orientation == QPageLayout::Landscape) {
            paper.transpose();
        }
        const QMarginsF& m = setup.marginsMm;
        if (paper.width() - m.left() - m.right() < kMinPrintableMm ||
            paper.height() - m.top() - m.bottom() < kMinPrintableMm) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Kenar boşlukları kağıtta basılacak yer "
                                                "bırakmıyor. Lütfen küçültün."));
            return;
        }
    }
    if (!m_calibration->saveIfChanged())
        return;
    QDialog::accept();
}

} // namespace report
