#pragma once

#include "report/preview/page_setup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace report {

class CalibrationTab;

// "Sayfa yapısı": the paper that prints from the preview, its orientation and margins, and the
// printers' calibration ("Yazıcı ayarı", the same tab as in the print dialog).
class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    PageSetupDialog(const PageSetup& setup, QWidget* parent = nullptr);

    PageSetup pageSetup() const;
    void accept() override;

private:
    void updateEnabled();

    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_bottom = nullptr;
    CalibrationTab* m_calibration = nullptr;
};

} // namespace report
