#pragma once

#include "report/format/display_format.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace report::designer {

// Edits a text object's display format, showing at once what a sample value turns into.
class DisplayFormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisplayFormatDialog(const DisplayFormat& format, QWidget* parent = nullptr);

    DisplayFormat format() const;
    // The sample as the format shows it now (for tests).
    QString sampleResult() const;

private:
    void kindChanged();
    void updateSample();

    QComboBox* m_kind;
    QComboBox* m_formatStr;
    QLineEdit* m_decimal;
    QLineEdit* m_thousand;
    QLineEdit* m_sample;
    QLabel* m_result;
};

} // namespace report::designer
