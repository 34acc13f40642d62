#include "report/designer/design_document.h"

#include "report/designer/object_location.h"

#include <algorithm>

namespace report::designer {

DesignDocument::DesignDocument(ReportDefinition definition, QString fileName, QObject* parent)
    : QObject(parent)
    , m_fileName(std::move(fileName)) {
    m_state.definition = std::move(definition);
    // A damaged template may hold no report page; the designer needs one to show.
    if (m_state.definition.pages.empty()) {
        ReportPage page;
        page.name = QStringLiteral("Page1");
        m_state.definition.pages.push_back(std::move(page));
    }
}

void DesignDocument::setFileName(const QString& fileName) {
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

void DesignDocument::markSaved() {
    const bool was = isModified();
    m_savedRevision = m_state.revision;
    if (was)
        emit modifiedChanged(false);
}

void DesignDocument::setCurrentPage(int index) {
    if (index < 0 || index >= int(definition().pages.size()) || index == m_state.page)
        return;
    m_state.page = index;
    m_state.selection.clear();
    emit currentPageChanged();
    emit selectionChanged();
}

void DesignDocument::setSelection(const QStringList& names) {
    QStringList unique;
    for (const QString& name : names)
        if (!name.isEmpty() && !unique.contains(name, Qt::CaseInsensitive))
            unique << name;
    if (unique == m_state.selection)
        return;
    m_state.selection = unique;
    emit selectionChanged();
}

bool DesignDocument::isSelected(QStringView name) const {
    return std::any_of(m_state.selection.begin(), m_state.selection.end(),
                       [&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
}

bool DesignDocument::edit(const QString& label, const Change& change,
                          std::optional<QStringList> selection) {
    if (isLive())
        commitLive();
    ReportDefinition copy = m_state.definition;
    if (!change(copy) || copy == m_state.definition)
        return false;
    const bool wasModified = isModified();
    const int oldPage = m_state.page;
    State before = m_state;
    m_state.definition = std::move(copy);
    m_state.revision = m_nextRevision++;
    if (selection)
        m_state.selection = *selection;
    pushUndo(std::move(before), label);
    dropMissingFromSelection();
    if (oldPage != m_state.page)
        emit currentPageChanged();
    emitChanged(wasModified, true);
    return true;
}

void DesignDocument::beginLive(const QString& label) {
    if (isLive())
        cancelLive();
    m_live = Step{m_state, label};
}

void DesignDocument::updateLive(const Change& change) {
    if (!isLive())
        return;
    ReportDefinition copy = m_live->before.definition;
    if (!change(copy))
        copy = m_live->before.definition;
    m_state.definition = std::move(copy);
    emit definitionChanged();
}

bool DesignDocument::commitLive() {
    if (!isLive())
        return false;
    Step step = std::move(*m_live);
    m_live.reset();
    if (m_state.definition == step.before.definition) {
        m_state.definition = step.before.definition;
        emit definitionChanged();
        return false;
    }
    const bool wasModified = step.before.revision != m_savedRevision;
    m_state.revision = m_nextRevision++;
    pushUndo(std::move(step.before), step.label);
    dropMissingFromSelection();
    emitChanged(wasModified, true);
    return true;
}

void DesignDocument::cancelLive() {
    if (!isLive())
        return;
    m_state.definition = m_live->before.definition;
    m_live.reset();
    emit definitionChanged();
}

QString DesignDocument::undoLabel() const {
    return m_undo.empty() ? QString() : m_undo.back().label;
}

QString DesignDocument::redoLabel() const {
    return m_redo.empty() ? QString() : m_redo.back().label;
}

bool DesignDocument::undo() {
    if (isLive() || m_undo.empty())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(Step{m_state, step.label});
    restore(std::move(step.before));
    return true;
}

bool DesignDocument::redo() {
    if (isLive() || m_redo.empty())
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(Step{m_state, step.label});
    restore(std::move(step.before));
    return true;
}

void DesignDocument::pushUndo(State before, const QString& label) {
    m_undo.push_back(Step{std::move(before), label});
    m_redo.clear();
}

void DesignDocument::restore(State state) {
    const bool wasModified = isModified();
    const int oldPage = m_state.page;
    m_state = std::move(state);
    if (m_state.page >= int(m_state.definition.pages.size()))
        m_state.page = std::max(0, int(m_state.definition.pages.size()) - 1);
    dropMissingFromSelection();
    if (oldPage != m_state.page)
        emit currentPageChanged();
    emitChanged(wasModified, true);
}

void DesignDocument::dropMissingFromSelection() {
    const ReportDefinition& d = m_state.definition;
    m_state.selection.removeIf(
        [&](const QString& name) { return !locateObject(d, name) && !locateBand(d, name); });
    if (m_state.page >= int(d.pages.size()))
        m_state.page = std::max(0, int(d.pages.size()) - 1);
}

void DesignDocument::emitChanged(bool wasModified, bool selectionDiffers) {
    emit definitionChanged();
    if (selectionDiffers)
        emit selectionChanged();
    emit historyChanged();
    if (wasModified != isModified())
        emit modifiedChanged(isModified());
}

} // namespace report::designer
