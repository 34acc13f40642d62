#pragma once

#include <QPlainTextEdit>

namespace report::designer {

// The text of a text object, edited where it stands on the canvas. Enter or leaving it keeps
// the text (Shift+Enter starts a new line), Escape drops the edit. A field dropped from the data
// tree goes in at the caret.
class InPlaceTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    InPlaceTextEditor(const QString& objectName, const QString& text, QWidget* parent);
    const QString& editedObject() const { return m_object; }

signals:
    void finished(const QString& objectName, const QString& text);
    void cancelled();
    void fieldInserted(const QString& field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void finish();

    QString m_object;
    bool m_done = false;
};

} // namespace report::designer
