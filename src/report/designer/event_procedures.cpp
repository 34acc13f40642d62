/*
 * Finds routine declarations and the main block of a Pascal event script, and adds empty event
 * procedures to it. Every query starts from scriptWords, which skips comments and string literals
 * and returns lower-cased identifiers with their offsets, so a keyword inside a comment or a
 * string never counts. mainBlockStart follows block depth over those words to find the main
 * block's begin. addEventProcedure first asks scriptDeclaresRoutine whether the name exists, then
 * puts the new procedure just before that begin.
 */
#include "report/designer/event_procedures.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace report::designer {

namespace {

// start is the offset of the word's first character in the script; lower is only compared, while
// scriptRoutineNames reads the original spelling back from start.
struct Word {
    QString lower;
    qsizetype start;
};

// The words of a Pascal script outside comments and strings, with their offsets.
std::vector<Word> scriptWords(const QString& s) {
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        // An unclosed comment or string runs to the end of the script, so nothing after it yields
        // words; a quote pairs only with the same quote character.
        if (c == u'{') {
            const qsizetype end = s.indexOf(u'}', i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == u'(' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*)"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            const qsizetype end = s.indexOf(u'\n', i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = s.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            // A word starts with a letter or underscore and goes on over letters, digits and
            // underscores, so a number such as 12 is stepped over one character at a time and
            // never becomes a word.
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            words.push_back({s.mid(start, i - start).toLower(), start});
        } else {
            ++i;
        }
    }
    return words;
}

// The offset of the main block's "begin": the first begin at the outermost level that no
// routine heading claims.
std::optional<qsizetype> mainBlockStart(const QString& script) {
    const auto words = scriptWords(script);
    // depth counts open begin, case, try, record and asm blocks; pendingRoutines counts
    // outer-level routine headings whose body has not closed yet.
    int depth = 0;
    int pendingRoutines = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        const QString& w = words[k].lower;
        if (w == u"procedure" || w == u"function") {
            if (depth == 0)
                ++pendingRoutines;
        } else if (w == u"forward" || w == u"external") {
            if (depth == 0 && pendingRoutines > 0)
                --pendingRoutines;
        } else if (w == u"begin") {
            // Trace of "procedure A; begin end; begin end.": procedure makes pending 1, the first
            // begin opens depth 1, its end returns to 0 and clears pending, so the second begin is
            // returned.
            if (depth == 0 && pendingRoutines == 0)
                return words[k].start;
            ++depth;
        } else if (w == u"case" || w == u"try" || w == u"record" || w == u"asm") {
            if (depth > 0 || w == u"record")
                ++depth;
        } else if (w == u"end") {
            // Returning to the outer level closes the body of the oldest pending routine.
            if (depth > 0 && --depth == 0 && pendingRoutines > 0)
                --pendingRoutines;
        }
    }
    return std::nullopt;
}

} // namespace

QString eventProcedureName(QStringView componentName, QStringView eventProperty) {
    return componentName.toString() + eventProperty.toString();
}

bool scriptDeclaresRoutine(const QString& script, QStringView name) {
    const auto words = scriptWords(script);
    const QString wanted = name.toString().toLower();
    for (size_t k = 0; k + 1 < words.size(); ++k)
        if ((words[k].lower == u"procedure" || words[k].lower == u"function") &&
            words[k + 1].lower == wanted)
            return true;
    return false;
}

QStringList scriptRoutineNames(const QString& script) {
    const auto words = scriptWords(script);
    QStringList names;
    for (size_t k = 0; k + 1 < words.size(); ++k)
        if (words[k].lower == u"procedure" || words[k].lower == u"function") {
            // The name keeps the script's own spelling; a forward heading and its body give one
            // entry, the first spelling seen.
            const QString name = script.mid(words[k + 1].start, words[k + 1].lower.size());
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    return names;
}

ScriptInsertion addEventProcedure(const QString& script, QStringView procedureName) {
    if (scriptDeclaresRoutine(script, procedureName)) {
        const QRegularExpression declaration(
            QStringLiteral("\\b(procedure|function)\\s+%1\\b")
                .arg(QRegularExpression::escape(procedureName.toString())),
            QRegularExpression::CaseInsensitiveOption);
        const auto match = declaration.match(script);
        // The cursor goes to the start of the matched heading, or to 0 when the expression finds
        // none, as when a comment stands between the keyword and the name.
        return {script, match.hasMatch() ? int(match.capturedStart()) : 0};
    }
    const QString head =
        QStringLiteral("procedure %1(Sender: TObject);\nbegin\n  ").arg(procedureName);
    const QString procedure = head + QStringLiteral("\nend;\n\n");
    if (const auto at = mainBlockStart(script)) {
        QString result = script;
        result.insert(*at, procedure);
        // The cursor lands after head, on the indented empty body line: for the name M inserted at
        // offset 0, head is 38 characters long, so the cursor is 38.
        return {result, int(*at + head.size())};
    }
    QString result = script;
    // The new procedure starts on a line of its own.
    if (!result.isEmpty() && !result.endsWith(u'\n'))
        result += u'\n';
    // Measured before the procedure is appended, so it points into the procedure's body.
    const int cursor = int(result.size() + head.size());
    result += procedure;
    // A script without a main block gets one, so that it compiles.
    if (script.trimmed().isEmpty())
        result += QStringLiteral("begin\n\nend.\n");
    return {result, cursor};
}

} // namespace report::designer
