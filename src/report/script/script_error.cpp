#include "report/script/script_error.h"

namespace report {

QString ScriptError::text() const {
    if (kind == Kind::Syntax) {
        const QString where = QStringLiteral("Line %1, column %2: %3")
                                  .arg(QString::number(line), QString::number(column), message);
        return context.isEmpty() ? where : context + QStringLiteral(": ") + where;
    }
    if (line > 0)
        return QStringLiteral("%1: line %2: %3").arg(context, QString::number(line), message);
    return QStringLiteral("%1: %2").arg(context, message);
}

} // namespace report
