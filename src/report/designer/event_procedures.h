#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace report::designer {

// The procedure name an event of a component gets: Memo1 + OnBeforePrint.
QString eventProcedureName(QStringView componentName, QStringView eventProperty);

// Whether the script declares a procedure or function of this name (letter case ignored;
// comments and strings are skipped).
bool scriptDeclaresRoutine(const QString& script, QStringView name);

// The procedures and functions the script declares, in order.
QStringList scriptRoutineNames(const QString& script);

struct ScriptInsertion {
    QString script;
    int cursor = 0; // where the body's empty line is, to put the editor's cursor
};

// The script with an empty event procedure added before the main block (or, with no main
// block, at the end, a main block following it):
//   procedure Memo1OnBeforePrint(Sender: TObject);
//   begin
//
//   end;
// A script that already declares the name comes back unchanged, the cursor on that
// declaration.
ScriptInsertion addEventProcedure(const QString& script, QStringView procedureName);

} // namespace report::designer
