#pragma once

#include "report/output/printer_calibration.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPrintDialog;

namespace report {

// "Yazıcı ayarı": the chosen printer's calibration, how to measure it, and the calibration
// page, as a tab of the print dialog. Values are kept when the user saves them.
class CalibrationTab : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationTab(QWidget* parent = nullptr);

    void setPrinter(const QString& printerName);
    QString printerName() const { return m_printer; }
    PrinterCalibration values() const;

    // Saves the values for the printer; false (with a box) when they cannot be kept.
    bool save();

private:
    void printPage();

    QString m_printer;
    QLabel* m_printerLabel = nullptr;
    QDoubleSpinBox* m_offsetX = nullptr;
    QDoubleSpinBox* m_offsetY = nullptr;
    QDoubleSpinBox* m_scaleX = nullptr;
    QDoubleSpinBox* m_scaleY = nullptr;
    QCheckBox* m_mono = nullptr;
};

// Adds the calibration tab to `dialog`, following its printer choice.
CalibrationTab* addCalibrationTab(QPrintDialog& dialog);

} // namespace report
