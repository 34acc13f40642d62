#pragma once

#include <QColor>
#include <QWidget>

namespace etiket {

// A filled rectangle with a one-pixel outline, drawn over the widget's whole area.
class RectangleShape : public QWidget {
    Q_OBJECT

public:
    RectangleShape(QColor outline, QColor fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor outline_;
    QColor fill_;
};

} // namespace etiket
