#pragma once

#include "report/model/dialog_page.h"

#include <functional>

namespace report {

// One dialog page while it is shown: the working copy's page (the window reads and writes its
// controls' values there) and the script events the window passes on.
class DialogSession {
public:
    virtual ~DialogSession() = default;

    virtual DialogPage& page() = 0;
    // Runs an event procedure of the page (sender null) or of a control; the controls' values
    // may have changed when it returns. `key` is the key code of OnKeyDown. An empty name or one
    // the script lacks runs nothing.
    virtual void runEvent(const QString& procedure, const DialogControl* sender, int key = 0) = 0;
};

// Shows a dialog page as a modal window and returns the result it was closed with. The engine
// knows no windows: a host with a screen provides this; without one the engine takes every
// dialog page as closed with OK on its stored values, and says so.
using DialogPresenter = std::function<ModalResult(DialogSession&)>;

} // namespace report
