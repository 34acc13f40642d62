#include "jobs/message_boxes.h"

#include <QMessageBox>

namespace etiket {

MessageBoxes::MessageBoxes(QWidget* parent, QString caption)
    : parent_(parent)
    , caption_(std::move(caption)) {}

static void showModalBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                         const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MessageBoxes::ShowMessage(const QString& text) {
    showModalBox(parent_, QMessageBox::NoIcon, caption_, text);
}

void MessageBoxes::ShowError(const QString& text) {
    showModalBox(parent_, QMessageBox::Critical, caption_, text);
}

} // namespace etiket
