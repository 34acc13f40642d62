#include "report/preview/calibration_tab.h"

#include "report/output/calibration_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace report {

namespace {

QDoubleSpinBox* spinBox(QWidget* parent, double min, double max, double step, int decimals,
                        const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    // As the instructions write them: "-1,00".
    box->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    return box;
}

bool sameCalibration(const PrinterCalibration& a, const PrinterCalibration& b) {
    // The spin boxes give back what they show, which may differ from the stored value in its
    // last bits.
    constexpr double kSame = 1e-6;
    return std::abs(a.offsetXMm - b.offsetXMm) < kSame &&
           std::abs(a.offsetYMm - b.offsetYMm) < kSame && std::abs(a.scaleX - b.scaleX) < kSame &&
           std::abs(a.scaleY - b.scaleY) < kSame && a.mono == b.mono;
}

} // namespace

CalibrationTab::CalibrationTab(QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Yazıcı ayarı"));
    auto* layout = new QVBoxLayout(this);
    m_printerLabel = new QLabel(this);
    layout->addWidget(m_printerLabel);
    m_printerChoice = new QComboBox(this);
    m_printerChoice->setObjectName(QStringLiteral("calibrationPrinter"));
    m_printerChoice->hide();
    layout->addWidget(m_printerChoice);
    m_values = new QWidget(this);
    auto* valuesLayout = new QVBoxLayout(m_values);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_values);
    auto* how = new QLabel(calibrationInstructions(), m_values);
    how->setWordWrap(true);
    valuesLayout->addWidget(how);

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
    valuesLayout->addLayout(form);
    m_mono = new QCheckBox(QStringLiteral("Siyah-beyaz, yazıcı çözünürlüğünde (termal yazıcılar)"),
                           this);
    valuesLayout->addWidget(m_mono);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Ayar sayfasını yazdır"), this);
    print->setObjectName(QStringLiteral("printCalibrationPage"));
    auto* keep = new QPushButton(QStringLiteral("Kaydet"), this);
    keep->setObjectName(QStringLiteral("saveCalibration"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(keep);
    valuesLayout->addLayout(buttons);
    layout->addStretch();
    connect(print, &QPushButton::clicked, this, &CalibrationTab::printPage);
    connect(m_printerChoice, &QComboBox::currentTextChanged, this, &CalibrationTab::setPrinter);
    connect(keep, &QPushButton::clicked, this, &CalibrationTab::save);
}

void CalibrationTab::setPrinter(const QString& printerName) {
    m_printer = printerName;
    // With a choice on the tab the name stands in it.
    m_printerLabel->setText(m_printerChoice->isHidden()
                                ? QStringLiteral("Yazıcı: %1").arg(printerName)
                                : QStringLiteral("Yazıcı:"));
    const PrinterCalibration c = loadCalibration(printerName);
    m_offsetX->setValue(c.offsetXMm);
    m_offsetY->setValue(c.offsetYMm);
    m_scaleX->setValue(c.scaleX);
    m_scaleY->setValue(c.scaleY);
    m_mono->setChecked(c.mono);
}

void CalibrationTab::offerPrinters(const QStringList& printers, const QString& current) {
    const QSignalBlocker blocker(m_printerChoice);
    m_printerChoice->clear();
    m_printerChoice->addItems(printers);
    m_printerChoice->setVisible(!printers.isEmpty());
    m_values->setEnabled(!printers.isEmpty());
    if (printers.isEmpty()) {
        m_printer.clear();
        m_printerLabel->setText(QStringLiteral("Sistemde kurulu yazıcı yok."));
        return;
    }
    m_printerChoice->setCurrentIndex(std::max(0, int(printers.indexOf(current))));
    setPrinter(m_printerChoice->currentText());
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

bool CalibrationTab::saveIfChanged() {
    if (m_printer.isEmpty() || sameCalibration(values(), loadCalibration(m_printer)))
        return true;
    return save();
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
    QObject::connect(&dialog, &QDialog::accepted, tab, &CalibrationTab::saveIfChanged);
    return tab;
}

} // namespace report
