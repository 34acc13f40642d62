#pragma once

#include "jobs/user_messages.h"

#include <QPointer>
#include <QWidget>

namespace etiket {

// The program's message boxes: modal to `parent`, captioned with the application's title,
// one OK button.
class MessageBoxes : public UserMessages {
public:
    MessageBoxes(QWidget* parent, QString caption);

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;

private:
    QPointer<QWidget> parent_;
    QString caption_;
};

} // namespace etiket
