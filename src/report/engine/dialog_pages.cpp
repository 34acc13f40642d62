#include "report/engine/dialog_pages.h"

namespace report {

namespace {

class EngineDialogSession : public DialogSession {
public:
    EngineDialogSession(RunState& state, EngineScriptHost& host, DialogPage& page)
        : m_state(state)
        , m_host(host)
        , m_page(page) {}

    DialogPage& page() override { return m_page; }

    void runEvent(const QString& procedure, const DialogControl* sender, int key) override {
        if (procedure.isEmpty() || !m_state.script.hasProcedure(procedure))
            return;
        const void* component = sender ? static_cast<const void*>(sender) : &m_page;
        const Value args[] = {Value::object(m_host.handleOf(component)), Value::integer(key),
                              Value::set(0)};
        const ScriptResult result = m_state.script.runProcedure(procedure, m_host, args);
        if (!result.ok())
            m_state.error(sender ? sender->name : m_page.name, result.error->text());
    }

private:
    RunState& m_state;
    EngineScriptHost& m_host;
    DialogPage& m_page;
};

} // namespace

DialogPages::DialogPages(RunState& state, EngineScriptHost& host, DialogPresenter presenter)
    : m_state(state)
    , m_host(host)
    , m_presenter(std::move(presenter)) {}

bool DialogPages::showBefore(std::size_t reportPage) {
    auto& pages = m_state.definition.dialogPages;
    const bool last = reportPage >= m_state.definition.pages.size();
    while (m_next < pages.size() && (last || pages[m_next].reportPagesBefore <= int(reportPage))) {
        if (m_state.isCancelled())
            return false;
        if (!show(pages[m_next++])) {
            m_state.cancelled = true;
            return false;
        }
    }
    return !m_state.isCancelled();
}

bool DialogPages::show(DialogPage& page) {
    if (!page.visible)
        return true;
    EngineDialogSession session(m_state, m_host, page);
    session.runEvent(page.onActivate, nullptr, 0);
    // The activate event may hide the page.
    if (!page.visible || m_state.isCancelled())
        return !m_state.isCancelled();
    ModalResult result = ModalResult::Ok;
    if (m_presenter)
        result = m_presenter(session);
    else
        m_state.warning(page.name, QStringLiteral("The dialog page cannot be shown here; it is "
                                                  "taken as confirmed with its stored values"));
    if (result != ModalResult::Ok)
        return false;
    session.runEvent(page.onDeactivate, nullptr, 0);
    return true;
}

} // namespace report
