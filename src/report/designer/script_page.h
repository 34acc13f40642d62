#pragma once

#include "report/designer/design_document.h"

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QWidget>

class QLabel;
class QTimer;

namespace report::designer {

// Pascal script colours: keywords, comments ({ }, (* *), //), strings and numbers.
class PascalHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit PascalHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_keyword;
    QTextCharFormat m_comment;
    QTextCharFormat m_string;
    QTextCharFormat m_number;
};

// A plain text editor with line numbers in its left margin.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);
    int lineNumberAreaWidth() const;
    void paintLineNumbers(QPaintEvent* event);
    // Puts the cursor on a 1-based line and column and shows it.
    void goTo(int line, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLineNumberAreaWidth();
    void updateLineNumberArea(const QRect& rect, int dy);
    void highlightCurrentLine();

    QWidget* m_lineNumbers;
};

// The report's script: the editor, "Sözdizimini denetle" and where the last check stands. Edits
// reach the document after a short pause (one undo step per burst of typing), or at once
// through commitToDocument().
class ScriptPage : public QWidget {
    Q_OBJECT
public:
    explicit ScriptPage(DesignDocument& document, QWidget* parent = nullptr);

    CodeEditor* editor() const { return m_editor; }
    // Compiles the script; on an error puts the cursor at it. Returns whether it compiled.
    bool checkSyntax();
    QString statusText() const;
    void commitToDocument();
    // Shows the script with the cursor at `position` (a new event procedure's body).
    void showPosition(int position);

private:
    void takeFromDocument();
    void setStatus(const QString& text, bool error);

    DesignDocument& m_document;
    CodeEditor* m_editor;
    QLabel* m_status;
    QTimer* m_commitTimer;
    bool m_loading = false;
};

} // namespace report::designer
