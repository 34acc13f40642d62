#pragma once

#include "report/designer/design_commands.h"
#include "report/model/report_definition.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace report {
class DataSetRegistry;
}

namespace report::designer {

// Paper from the standard list or custom in millimetres, orientation, margins and columns.
class PageSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSettingsDialog(const PageSettings& settings, QWidget* parent = nullptr);
    PageSettings settings() const;

private:
    void paperChosen();
    void orientationChosen();

    QComboBox* m_paper;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
    QSpinBox* m_columns;
    QDoubleSpinBox* m_columnWidth;
};

// The print settings stored with the template: printer, copies, whether the dialog shows.
class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PrintSettingsDialog(const PrintSettings& settings, const QStringList& printers,
                        QWidget* parent = nullptr);
    PrintSettings settings() const;

private:
    PrintSettings m_original;
    QComboBox* m_printer;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
    QCheckBox* m_showDialog;
};

// Which of the host's datasets the report uses (its dataset list).
class DataSetListDialog : public QDialog {
    Q_OBJECT
public:
    DataSetListDialog(const std::vector<DataSetEntry>& current, const DataSetRegistry* host,
                      QWidget* parent = nullptr);
    std::vector<DataSetEntry> dataSets() const;

private:
    std::vector<DataSetEntry> m_current;
    std::vector<DataSetEntry> m_candidates; // the host's, then listed ones the host lacks
    QListWidget* m_list;
};

} // namespace report::designer
