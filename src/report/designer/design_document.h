#pragma once

#include "report/model/report_definition.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace report::designer {

// The designer's document: the definition being edited, its file name, the selection and an
// unlimited undo history of the session. Every change goes through edit() (or a live edit), so
// undo returns exactly to the definition before it.
//
// The selection holds component names: objects (any number) or one band; empty means the
// current page itself.
class DesignDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(ReportDefinition definition, QString fileName = {},
                            QObject* parent = nullptr);

    const ReportDefinition& definition() const { return m_state.definition; }
    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    // Differs from the state last saved (or opened). Undoing back to it clears the mark.
    bool isModified() const { return m_state.revision != m_savedRevision; }
    void markSaved();

    int currentPageIndex() const { return m_state.page; }
    const ReportPage& currentPage() const { return definition().pages[size_t(m_state.page)]; }
    void setCurrentPage(int index);

    const QStringList& selection() const { return m_state.selection; }
    void setSelection(const QStringList& names);
    bool isSelected(QStringView name) const;

    using Change = std::function<bool(ReportDefinition&)>;
    // Applies `change` to a copy of the definition; when it returns true and the result differs,
    // the copy becomes current and the previous state goes onto the undo history. `selection`,
    // when given, is the selection afterwards (only when something changed). Returns whether
    // anything changed.
    bool edit(const QString& label, const Change& change,
              std::optional<QStringList> selection = std::nullopt);

    // A change shown while it is made (a drag): every update starts again from the state at
    // begin; commit makes one undo step of it, cancel restores that state.
    void beginLive(const QString& label);
    bool isLive() const { return m_live.has_value(); }
    void updateLive(const Change& change);
    bool commitLive();
    void cancelLive();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    QString undoLabel() const;
    QString redoLabel() const;
    bool undo();
    bool redo();

signals:
    void definitionChanged();
    void selectionChanged();
    void modifiedChanged(bool modified);
    void fileNameChanged();
    void historyChanged();
    void currentPageChanged();

private:
    struct State {
        ReportDefinition definition;
        QStringList selection;
        int page = 0;
        quint64 revision = 0;
    };
    struct Step {
        State before;
        QString label;
    };

    void pushUndo(State before, const QString& label);
    void restore(State state);
    void dropMissingFromSelection();
    void emitChanged(bool wasModified, bool selectionDiffers);

    State m_state;
    QString m_fileName;
    quint64 m_savedRevision = 0;
    quint64 m_nextRevision = 1;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    std::optional<Step> m_live;
};

} // namespace report::designer
