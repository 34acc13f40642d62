#pragma once

#include "report/engine/dialog_presenter.h"
#include "report/engine/engine_script_host.h"
#include "report/engine/run_state.h"

namespace report {

// Shows the working copy's dialog pages at their places among the report pages: the visible
// ones before report page `position` (all that are left for the position past the last page).
// Returns false when one was closed other than with OK: the report is then cancelled.
class DialogPages {
public:
    DialogPages(RunState& state, EngineScriptHost& host, DialogPresenter presenter);

    bool showBefore(std::size_t reportPage);

private:
    bool show(DialogPage& page);

    RunState& m_state;
    EngineScriptHost& m_host;
    DialogPresenter m_presenter;
    std::size_t m_next = 0; // the first dialog page not shown yet
};

} // namespace report
