#include "report/designer/script_page.h"

#include "report/designer/design_commands.h"
#include "report/script/script.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace report::designer {

namespace {

enum BlockState { Normal = 0, InBraceComment = 1, InParenComment = 2 };

const QStringList& keywords() {
    static const QStringList list = {
        "and",     "array",  "as",       "begin",     "break",   "case",   "const",  "continue",
        "div",     "do",     "downto",   "else",      "end",     "except", "exit",   "false",
        "finally", "for",    "function", "if",        "in",      "is",     "mod",    "nil",
        "not",     "of",     "or",       "procedure", "program", "record", "repeat", "result",
        "set",     "shl",    "shr",      "string",    "then",    "to",     "true",   "try",
        "type",    "until",  "uses",     "var",       "while",   "with",   "xor",    "integer",
        "boolean", "double", "variant",  "extended",  "char"};
    return list;
}

class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor* editor)
        : QWidget(editor)
        , m_editor(editor) {}
    QSize sizeHint() const override { return QSize(m_editor->lineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintLineNumbers(event); }

private:
    CodeEditor* m_editor;
};

} // namespace

PascalHighlighter::PascalHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
    m_keyword.setForeground(QColor(0x00, 0x33, 0x99));
    m_keyword.setFontWeight(QFont::Bold);
    m_comment.setForeground(QColor(0x3F, 0x7F, 0x3F));
    m_comment.setFontItalic(true);
    m_string.setForeground(QColor(0xA3, 0x15, 0x15));
    m_number.setForeground(QColor(0x09, 0x86, 0x58));
}

void PascalHighlighter::highlightBlock(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    int state = previousBlockState() < 0 ? Normal : previousBlockState();
    while (i < n) {
        if (state == InBraceComment || state == InParenComment) {
            const QString close =
                state == InBraceComment ? QStringLiteral("}") : QStringLiteral("*)");
            const int end = int(text.indexOf(close, i));
            const int stop = end < 0 ? n : end + int(close.size());
            setFormat(i, stop - i, m_comment);
            i = stop;
            if (end >= 0)
                state = Normal;
            continue;
        }
        const QChar c = text[i];
        if (c == u'{') {
            state = InBraceComment;
            continue;
        }
        if (c == u'(' && i + 1 < n && text[i + 1] == u'*') {
            setFormat(i, 2, m_comment);
            i += 2;
            state = InParenComment;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            setFormat(i, n - i, m_comment);
            break;
        }
        if (c == u'\'') {
            int end = int(text.indexOf(u'\'', i + 1));
            end = end < 0 ? n : end + 1;
            setFormat(i, end - i, m_string);
            i = end;
            continue;
        }
        if (c.isDigit() || (c == u'$' && i + 1 < n && text[i + 1].isLetterOrNumber())) {
            int end = i + 1;
            while (end < n && (text[end].isLetterOrNumber() || text[end] == u'.'))
                ++end;
            setFormat(i, end - i, m_number);
            i = end;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            int end = i + 1;
            while (end < n && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
            if (keywords().contains(text.mid(i, end - i).toLower()))
                setFormat(i, end - i, m_keyword);
            i = end;
            continue;
        }
        ++i;
    }
    setCurrentBlockState(state);
}

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent) {
    m_lineNumbers = new LineNumberArea(this);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(std::max(10, mono.pointSize()));
    setFont(mono);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(u' ') * 2);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::highlightCurrentLine);
    updateLineNumberAreaWidth();
    highlightCurrentLine();
}

int CodeEditor::lineNumberAreaWidth() const {
    int digits = 1;
    for (int max = std::max(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    return 12 + fontMetrics().horizontalAdvance(u'9') * std::max(3, digits);
}

void CodeEditor::updateLineNumberAreaWidth() {
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect& rect, int dy) {
    if (dy)
        m_lineNumbers->scroll(0, dy);
    else
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth();
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_lineNumbers->setGeometry(QRect(r.left(), r.top(), lineNumberAreaWidth(), r.height()));
}

void CodeEditor::highlightCurrentLine() {
    QTextEdit::ExtraSelection line;
    line.format.setBackground(QColor(0xF2, 0xF6, 0xFC));
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    setExtraSelections({line});
}

void CodeEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter p(m_lineNumbers);
    p.fillRect(event->rect(), QColor(0xF0, 0xF1, 0xF3));
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int current = textCursor().blockNumber();
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            p.setPen(number == current ? QColor(0x20, 0x20, 0x20) : QColor(0x90, 0x94, 0x9A));
            p.drawText(0, top, m_lineNumbers->width() - 6, fontMetrics().height(), Qt::AlignRight,
                       QString::number(number + 1));
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
}

void CodeEditor::goTo(int line, int column) {
    QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid())
        block = document()->lastBlock();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::clamp(column - 1, 0, int(block.length()) - 1));
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

ScriptPage::ScriptPage(DesignDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document) {
    m_editor = new CodeEditor(this);
    new PascalHighlighter(m_editor->document());
    auto* check = new QPushButton(QStringLiteral("Sözdizimini denetle"), this);
    check->setToolTip(QStringLiteral("Betiği derler; bir hata varsa imleci onun yerine götürür"));
    m_status = new QLabel(this);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* bar = new QHBoxLayout;
    bar->addWidget(check);
    bar->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_editor, 1);

    m_commitTimer = new QTimer(this);
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(800);
    connect(m_commitTimer, &QTimer::timeout, this, &ScriptPage::commitToDocument);
    connect(check, &QPushButton::clicked, this, &ScriptPage::checkSyntax);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_commitTimer->start();
    });
    connect(&m_document, &DesignDocument::definitionChanged, this, &ScriptPage::takeFromDocument);
    takeFromDocument();
}

void ScriptPage::takeFromDocument() {
    if (m_commitTimer->isActive())
        return; // the user's typing goes to the document first
    const QString& script = m_document.definition().scriptText;
    if (m_editor->toPlainText() == script)
        return;
    const int position = m_editor->textCursor().position();
    m_loading = true;
    m_editor->setPlainText(script);
    m_loading = false;
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(std::min(position, int(script.size())));
    m_editor->setTextCursor(cursor);
}

void ScriptPage::commitToDocument() {
    m_commitTimer->stop();
    const QString text = m_editor->toPlainText();
    if (text != m_document.definition().scriptText)
        setScriptText(m_document, text);
}

bool ScriptPage::checkSyntax() {
    commitToDocument();
    Script script;
    const ScriptErrors errors = script.compile(m_editor->toPlainText());
    if (errors.isEmpty()) {
        setStatus(QStringLiteral("Sözdizimi doğru."), false);
        return true;
    }
    const ScriptError& e = errors.front();
    setStatus(QStringLiteral("Satır %1, sütun %2: %3").arg(e.line).arg(e.column).arg(e.message),
              true);
    m_editor->goTo(e.line, e.column);
    return false;
}

QString ScriptPage::statusText() const {
    return m_status->text();
}

void ScriptPage::setStatus(const QString& text, bool error) {
    m_status->setText(text);
    m_status->setStyleSheet(error ? QStringLiteral("color: #B00020; font-weight: bold;")
                                  : QStringLiteral("color: #1B7F3B;"));
}

void ScriptPage::showPosition(int position) {
    takeFromDocument();
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(std::clamp(position, 0, int(m_editor->toPlainText().size())));
    m_editor->setTextCursor(cursor);
    m_editor->centerCursor();
    m_editor->setFocus();
}

} // namespace report::designer
