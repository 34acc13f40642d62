#include "report/designer/script_set_properties.h"

#include <QRegularExpression>

namespace report::designer {

namespace {

// The script without its comments and string literals, each replaced by blanks so positions
// keep their meaning.
QString withoutCommentsAndStrings(const QString& script) {
    QString out = script;
    qsizetype i = 0;
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < out.size(); ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < out.size()) {
        const QChar c = out[i];
        if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'/') {
            qsizetype end = out.indexOf(u'\n', i);
            end = end < 0 ? out.size() : end;
            blank(i, end);
            i = end;
        } else if (c == u'{') {
            qsizetype end = out.indexOf(u'}', i);
            end = end < 0 ? out.size() : end + 1;
            blank(i, end);
            i = end;
        } else if (c == u'(' && i + 1 < out.size() && out[i + 1] == u'*') {
            qsizetype end = out.indexOf(QStringLiteral("*)"), i + 2);
            end = end < 0 ? out.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (c == u'\'') {
            qsizetype end = out.indexOf(u'\'', i + 1);
            end = end < 0 ? out.size() : end + 1;
            blank(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

ScriptAssignments propertiesSetByScript(const QString& script) {
    static const QRegularExpression routine(
        QStringLiteral("\\b(?:procedure|function)\\s+([A-Za-z_]\\w*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(
        QStringLiteral("\\b([A-Za-z_]\\w*)\\.([A-Za-z_][\\w.]*)\\s*:="));
    const QString text = withoutCommentsAndStrings(script);

    static const QRegularExpression begin(QStringLiteral("\\bbegin\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Routine starts, in order, and the main block: the last "begin" after the last routine
    // (a main block with blocks of its own is taken from its last one, close enough to say
    // that the main block sets the property).
    std::vector<std::pair<qsizetype, QString>> starts;
    for (auto it = routine.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        starts.emplace_back(m.capturedStart(), m.captured(1));
    }
    const qsizetype mainBlock = text.lastIndexOf(begin);
    ScriptAssignments result;
    for (auto it = assignment.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString procedure = QStringLiteral("begin … end.");
        if (m.capturedStart() < mainBlock || starts.empty() || mainBlock < starts.back().first)
            for (const auto& [at, name] : starts)
                if (at < m.capturedStart())
                    procedure = name;
        QString property = m.captured(2).toLower();
        // A script may write the font size in points; the panel shows the height.
        if (property == u"font.size")
            property = QStringLiteral("font.height");
        const QString key = m.captured(1).toLower() + u'.' + property;
        if (!result.contains(key))
            result.insert(key, procedure);
    }
    return result;
}

QString procedureSetting(const ScriptAssignments& assignments, const QString& component,
                         const QString& property) {
    return assignments.value(component.toLower() + u'.' + property.toLower());
}

} // namespace report::designer
