#pragma once

#include <QString>

namespace etiket {

// How an action speaks to the user. Both calls are modal and return when the box closes.
class UserMessages {
public:
    virtual ~UserMessages() = default;

    // A foreseen failure: the text, one OK button, no icon.
    virtual void ShowMessage(const QString& text) = 0;

    // An error that ended the action: the text, one OK button, the error icon.
    virtual void ShowError(const QString& text) = 0;
};

} // namespace etiket
