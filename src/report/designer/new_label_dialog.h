#pragma once

#include "report/designer/label_stock.h"
#include "report/designer/new_label.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace report::designer {

// "Yeni etiket": the label stock from the catalogue (or typed in) and a starting layout.
class NewLabelDialog : public QDialog {
    Q_OBJECT
public:
    // `offerFields`: the starting layouts with fields are offered (the host has label data).
    explicit NewLabelDialog(bool offerFields, QWidget* parent = nullptr);

    LabelStock stock() const;
    StartingLayout layout() const;
    // Picks a catalogue entry, as a click on it does; false when it is not in the list.
    bool selectStock(const LabelStock& stock);
    void selectLayout(StartingLayout layout);
    QPushButton* createButton() const { return m_create; }

private:
    void fillList(bool offerFields);
    void showStock(const LabelStock& stock);
    void fieldsEdited();
    void updateState();

    QListWidget* m_stockList = nullptr;
    QListWidget* m_layoutList = nullptr;
    QComboBox* m_kind = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_rows = nullptr;
    QDoubleSpinBox* m_leftMargin = nullptr;
    QDoubleSpinBox* m_topMargin = nullptr;
    QDoubleSpinBox* m_columnGap = nullptr;
    QDoubleSpinBox* m_rowGap = nullptr;
    QWidget* m_sheetFields = nullptr;
    QWidget* m_preview = nullptr; // the stock drawn to scale
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_create = nullptr;
    bool m_showing = false;
};

} // namespace report::designer
