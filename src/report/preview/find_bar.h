#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace report {

// The strip under the pages for finding text: Enter finds the next hit, Shift+Enter the
// previous one, Esc closes the strip.
class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);

    QString text() const;
    bool matchCase() const;
    void setText(const QString& text);
    // "3 / 12", "Bulunamadı" or nothing.
    void showCount(int current, int total);
    void focusText();

signals:
    void searchChanged();
    void nextRequested();
    void previousRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_text = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace report
