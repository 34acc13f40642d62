#pragma once

#include "report/engine/engine_error.h"

#include <QString>

class QWidget;

namespace report {

// The engine's own message boxes: the host never sees these problems as errors of its own.
inline constexpr QStringView kEngineCaption = u"Rapor";

// Lists the problems (errors first, then warnings) in one modal box; nothing when there are
// none.
void showEngineProblems(QWidget* parent, const EngineErrors& problems);
void showEngineError(QWidget* parent, const QString& text);

// A template script's ShowMessage: the text, one OK button, no icon.
void showScriptMessage(QWidget* parent, const QString& caption, const QString& text);

} // namespace report
