#pragma once

#include <QHash>
#include <QString>

namespace report::designer {

// What a template's script assigns before printing: "memofiyat.font.height" (component and
// property, lower case) → the procedure that does it ("MemoFiyatOnBeforePrint"). Comments and
// strings are skipped; the main block's assignments count under "begin … end.".
using ScriptAssignments = QHash<QString, QString>;
ScriptAssignments propertiesSetByScript(const QString& script);

// The procedure that sets `property` of `component`, or empty.
QString procedureSetting(const ScriptAssignments& assignments, const QString& component,
                         const QString& property);

} // namespace report::designer
