#pragma once

#include "report/output/printer_calibration.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrintDialog;

namespace report {

// "Yazıcı ayarı": the chosen printer's calibration, how to measure it, and the calibration
// page, as a tab of the print dialog (following its printer) or of the preview's page setup
// (with a printer choice of its own). Values are kept when the user saves them or accepts the
// dialog.
class CalibrationTab : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationTab(QWidget* parent = nullptr);

    void setPrinter(const QString& printerName);
    // A printer choice on the tab itself among `printers`, `current` first shown; with none
    // installed the tab says so and offers nothing to change.
    void offerPrinters(const QStringList& printers, const QString& current);
    QString printerName() const { return m_printer; }
    PrinterCalibration values() const;

    // Saves the values for the printer; false (with a box) when they cannot be kept.
    bool save();
    // Saves only what the user changed; true when nothing needed saving.
    bool saveIfChanged();

private:
    void printPage();

    QString m_printer;
    QLabel* m_printerLabel = nullptr;
    QComboBox* m_printerChoice = nullptr;
    QWidget* m_values = nullptr;
    QDoubleSpinBox* m_offsetX = nullptr;
    QDoubleSpinBox* m_offsetY = nullptr;
    QDoubleSpinBox* m_scaleX = nullptr;
    QDoubleSpinBox* m_scaleY = nullptr;
    QCheckBox* m_mono = nullptr;
};

// Adds the calibration tab to `dialog`, following its printer choice; accepting the dialog
// keeps what was changed on the tab.
CalibrationTab* addCalibrationTab(QPrintDialog& dialog);

} // namespace report
