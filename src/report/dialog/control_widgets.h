#pragma once

#include "report/model/dialog_page.h"

class QWidget;

namespace report {

// The widget that shows a control of kind `kind`, made as a child of `parent` (a tab sheet is
// added as a page when `parent` is a page control's widget). Not yet filled in: see applyControl.
QWidget* createControlWidget(DialogControlKind kind, QWidget* parent);

// Puts the control's values on its widget: geometry, caption or text, items, state, font,
// colour, enabled, visible. Emits no change signals.
void applyControl(const DialogControl& control, QWidget* widget);
// The font and colour of a page or control on a widget.
void applyAppearance(const Font& font, Color color, QWidget* widget);
// Takes what the user can change (text, state, selection, date) from the widget.
void readControl(DialogControl& control, const QWidget* widget);

} // namespace report
