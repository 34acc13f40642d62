/*
 * Runs one edit of a text object's text in a plain text box over the canvas, ending it with the
 * finished or the cancelled signal. m_done guards the end: Enter followed by the focus loss it
 * brings reports the text once, and focus leaving after Escape commits nothing. A drag carrying
 * PageCanvas's field MIME type puts a field reference in at the caret instead of the dragged text.
 */
#include "report/designer/in_place_text_editor.h"

#include "report/designer/object_factory.h"
#include "report/designer/page_canvas.h"

#include <QKeyEvent>
#include <QMimeData>

namespace report::designer {

namespace {

const QString kFieldMime = QString::fromLatin1(PageCanvas::kFieldMimeType);

} // namespace

InPlaceTextEditor::InPlaceTextEditor(const QString& objectName, const QString& text,
                                     QWidget* parent)
    : QPlainTextEdit(text, parent)
    , m_object(objectName) {
    setObjectName(QStringLiteral("inPlaceTextEditor"));
    setFrameShape(QFrame::Box);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // All text starts selected, so typing replaces it at once.
    selectAll();
}

void InPlaceTextEditor::finish() {
    if (m_done)
        return;
    m_done = true;
    emit finished(m_object, toPlainText());
}

void InPlaceTextEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Set before emitting, so a later focus-out does not commit the dropped edit.
        m_done = true;
        emit cancelled();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
        finish();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void InPlaceTextEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A menu or a drag passing over keeps the edit open; going elsewhere ends it.
    if (event->reason() != Qt::PopupFocusReason)
        finish();
}

bool InPlaceTextEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(kFieldMime) || QPlainTextEdit::canInsertFromMimeData(source);
}

void InPlaceTextEditor::insertFromMimeData(const QMimeData* source) {
    if (!source->hasFormat(kFieldMime)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QStringList parts = QString::fromUtf8(source->data(kFieldMime)).split(u'\n');
    // The payload is three newline-separated lines: the second goes in as the dataset name, the
    // third as the field, and the first is not read here. Any other shape is dropped without
    // inserting anything.
    if (parts.size() != 3 || parts[1].isEmpty() || parts[2].isEmpty())
        return;
    textCursor().insertText(fieldExpression(parts[1], parts[2]));
    emit fieldInserted(parts[2]);
}

} // namespace report::designer
