#pragma once

#include "report/model/style.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace report::designer {

// The report's named styles: a list to add to and remove from, and for the chosen one its name,
// font, fill and frame with whether each is applied. Works on a copy; styles() after OK.
class StylesDialog : public QDialog {
    Q_OBJECT
public:
    explicit StylesDialog(std::vector<Style> styles, QWidget* parent = nullptr);
    const std::vector<Style>& styles() const { return m_styles; }

private:
    void addStyle();
    void removeStyle();
    void showCurrent();
    void storeCurrent();
    void chooseFont();
    void chooseColor(Color& color, const QString& title);
    Style* current();
    QString freeName() const;
    void refreshList();
    void acceptIfNamesAreSound();

    std::vector<Style> m_styles;
    bool m_showing = false;
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_font;
    QPushButton* m_fontColor;
    QPushButton* m_fill;
    QCheckBox* m_noFill;
    QCheckBox* m_left;
    QCheckBox* m_right;
    QCheckBox* m_top;
    QCheckBox* m_bottom;
    QPushButton* m_frameColor;
    QDoubleSpinBox* m_frameWidth;
    QCheckBox* m_applyFont;
    QCheckBox* m_applyFill;
    QCheckBox* m_applyFrame;
    QPushButton* m_remove;
};

} // namespace report::designer
