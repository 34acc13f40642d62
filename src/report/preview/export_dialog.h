#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace report {

enum class ExportFormat { Pdf, Png };

// Which pages to export and, for pictures, at what resolution. Asked before the file name.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    ExportDialog(ExportFormat format, int pageCount, int currentPage, QWidget* parent = nullptr);

    std::vector<int> pages() const;
    int dotsPerInch() const;
    void accept() override;

private:
    int m_pageCount = 0;
    int m_currentPage = 0;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_current = nullptr;
    QRadioButton* m_range = nullptr;
    QLineEdit* m_rangeText = nullptr;
    QComboBox* m_resolution = nullptr;
};

QString exportFormatTitle(ExportFormat format);

} // namespace report
