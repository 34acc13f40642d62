#pragma once

#include "cli_output.h"

#include <QString>
#include <QStringList>

namespace etiket {
struct LabelFields;
}

namespace etiket::cli {

// etiket-render fields [--data FILE]: reads FILE (default: etiket.json in the exchange folder
// beside the executable) as the label actions do and prints the label fields as one JSON
// object. A read error still prints the fields as the error left them, then its text on err.
int runFieldsCommand(const QStringList& arguments, CliOutput& io);

QString fieldsUsage();

// The fields and copy count as the JSON object the command prints.
QString labelFieldsJson(const LabelFields& fields);

} // namespace etiket::cli
