#pragma once

#include "report/designer/design_commands.h"
#include "report/designer/design_document.h"
#include "report/model/dialog_page.h"

#include <QRectF>
#include <QSizeF>
#include <QVariant>

#include <optional>

namespace report::designer {

// The designer's commands on dialog pages, each one undo step of the document. Pages are
// addressed by their index in the definition's dialog pages, controls by name (empty: the page).

DialogControl* findDialogControl(DialogPage& page, QStringView name);
const DialogControl* findDialogControl(const DialogPage& page, QStringView name);
// Whether any component, report or dialog, already has the name (letter case ignored).
bool isDialogNameTaken(const ReportDefinition& definition, QStringView name);
QString uniqueDialogName(const ReportDefinition& definition, QStringView stem);
// The stem of new controls' names: Label, Edit, CheckBox...
QString dialogControlStem(DialogControlKind kind);
// A new control's size, as a form designer gives it.
QSizeF defaultDialogControlSize(DialogControlKind kind);

// A new dialog page, shown before the report pages after the dialog pages already there.
// Returns its index.
int addDialogPage(DesignDocument& document);
bool deleteDialogPage(DesignDocument& document, int page);

// A control of `kind` with its top-left at `point` in `parent`'s coordinates: a panel, group box
// or tab sheet, the shown tab of a page control, or the page itself (empty). A page control comes
// with two tab sheets. Returns the new name, empty when `parent` holds no controls.
QString insertDialogControl(DesignDocument& document, int page, DialogControlKind kind,
                            const QString& parent, QPointF point);
bool deleteDialogControl(DesignDocument& document, int page, const QString& name);

// The control's rectangle in its parent's coordinates (for a live drag, on a definition).
bool setDialogControlRect(ReportDefinition& definition, int page, const QString& name,
                          const QRectF& rect);
// "Name" renames, refusing invalid and taken names; *error says why nothing changed.
bool setDialogProperty(DesignDocument& document, int page, const QString& control,
                       const QString& property, const QVariant& value, QString* error = nullptr);

// Gives an event of the page or a control a procedure named after it, adding the empty
// procedure to the script.
std::optional<EventHandlerResult> createDialogEventHandler(DesignDocument& document, int page,
                                                           const QString& control,
                                                           const QString& eventProperty);

} // namespace report::designer
