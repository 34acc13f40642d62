#pragma once

#include <QIcon>
#include <QString>

namespace report {

// One of the preview's toolbar icons by its file name without ".svg" ("print", "zoom-in", ...),
// drawn from its SVG at the sizes a toolbar asks for. Null for an unknown name.
QIcon previewIcon(const QString& name);

} // namespace report
