#include "report/preview/calibration_tab.h"

#include "report/output/calibration_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

namespace {

QDoubleSpinBox* spinBox(QWidget* parent, double min, double max, double step, int decimals,
                        const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    return box;
}

} // namespace

CalibrationTab::CalibrationTab(QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Yazıcı ayarı"));
    auto* layout = new QVBoxLayout(this);
    m_printerLabel = new QLabel(this);
    layout->addWidget(m_printerLabel);
    auto* how = new QLabel(calibrationInstructions(), this);
    how->setWordWrap(true);
    layout->addWidget(how);

    auto* form = new QFormLayout;
    m_offsetX = spinBox(this, -kMaxCalibrationOffsetMm, kMaxCalibrationOffsetMm,
                        kCalibrationOffsetStepMm, 2, QStringLiteral(" mm"));
    m_offsetY = spinBox(this, -kMaxCalibrationOffsetMm, kMaxCalibrationOffsetMm,
                        kCalibrationOffsetStepMm, 2, QStringLiteral(" mm"));
    m_scaleX = spinBox(this, kMinCalibrationScale, kMaxCalibrationScale, 0.001, 4, QString());
    m_scaleY = spinBox(this, kMinCalibrationScale, kMaxCalibrationScale, 0.001, 4, QString());
    m_offsetX->setObjectName(QStringLiteral("offsetX"));
    m_offsetY->setObjectName(QStringLiteral("offsetY"));
    m_scaleX->setObjectName(QStringLiteral("scaleX"));
    m_scaleY->setObjectName(QStringLiteral("scaleY"));
    form->addRow(QStringLiteral("Yatay kaydırma (sağa +):"), m_offsetX);
    form->addRow(QStringLiteral("Dikey kaydırma (aşağı +):"), m_offsetY);
    form->addRow(QStringLiteral("Yatay ölçek:"), m_scaleX);
    form->addRow(QStringLiteral("Dikey ölçek:"), m_scaleY);
    layout->addLayout(form);
    m_mono = new QCheckBox(QStringLiteral("Siyah-beyaz, yazıcı çözünürlüğünde (termal yazıcılar)"),
                           this);
    layout->addWidget(m_mono);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Ayar sayfasını yazdır"), this);
    auto* keep = new QPushButton(QStringLiteral("Kaydet"), this);
    keep->setObjectName(QStringLiteral("saveCalibration"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(keep);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(print, &QPushButton::clicked, this, &CalibrationTab::printPage);
    connect(keep, &QPushButton::clicked, this, &CalibrationTab::save);
}

void CalibrationTab::setPrinter(const QString& printerName) {
    m_printer = printerName;
    m_printerLabel->setText(QStringLiteral("Yazıcı: %1").arg(printerName));
    const PrinterCalibration c = loadCalibration(printerName);
    m_offsetX->setValue(c.offsetXMm);
    m_offsetY->setValue(c.offsetYMm);
    m_scaleX->setValue(c.scaleX);
    m_scaleY->setValue(c.scaleY);
    m_mono->setChecked(c.mono);
}

PrinterCalibration CalibrationTab::values() const {
    return {m_offsetX->value(), m_offsetY->value(), m_scaleX->value(), m_scaleY->value(),
            m_mono->isChecked()};
}

bool CalibrationTab::save() {
    if (m_printer.isEmpty() || !saveCalibration(m_printer, values())) {
        QMessageBox::warning(this, QStringLiteral("Yazıcı ayarı"),
                             QStringLiteral("Ayar kaydedilemedi."));
        return false;
    }
    return true;
}

void CalibrationTab::printPage() {
    if (!save())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_printer);
    printer.setDocName(QStringLiteral("Ayar sayfası"));
    const QPageSize size = QPrinterInfo::printerInfo(m_printer).defaultPageSize();
    const QSizeF paper = size.isValid() ? size.size(QPageSize::Millimeter) : QSizeF(210, 297);
    const OutputResult result = printCalibrationPage(printer, paper);
    if (!result.ok)
        QMessageBox::warning(this, QStringLiteral("Yazıcı ayarı"), result.error);
}

CalibrationTab* addCalibrationTab(QPrintDialog& dialog) {
    auto* tab = new CalibrationTab(&dialog);
    tab->setPrinter(dialog.printer()->printerName());
    dialog.setOptionTabs({tab});
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentTextChanged, tab,
                         [tab](const QString& name) { tab->setPrinter(name); });
    return tab;
}

} // namespace report
