#pragma once

#include "report/designer/design_document.h"
#include "report/designer/object_location.h"
#include "report/model/report_definition.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace report {
class DataSet;
}

namespace report::designer {

// The designer's commands. Each is one undo step on the document's current page and leaves a
// sensible selection (what was inserted or pasted, what remains after a delete). They return
// whether anything changed, or the name(s) of what they made.

// Inserts `object` with its top-left at `pagePoint` (page px) into the band under that point,
// or onto the page. An unnamed object gets its kind's stem numbered (Memo1...); a name in use
// is numbered afresh.
QString insertObject(DesignDocument& document, ReportObject object, QPointF pagePoint);

// A text bound to `field` of `dataSet`; the dataset joins the report's dataset list when it is
// not there yet, so the expression resolves.
QString insertFieldText(DesignDocument& document, const QString& dataSetComponent,
                        const QString& dataSetName, const QString& field, QPointF pagePoint);

// Moves the named objects by `delta` (page px). An object whose top-left comes to lie in
// another band (or off every band) moves into it, keeping its place on the page.
bool moveObjects(ReportDefinition& definition, int page, const QStringList& names, QPointF delta);
bool moveSelection(DesignDocument& document, QPointF delta);

// Arrow keys: plain moves the selection so that its first object's edge reaches the next grid
// line that way (a whole step from a line); `fine` moves by one pixel.
bool nudgeSelection(DesignDocument& document, int dx, int dy, bool fine, double gridPx);
// Ctrl+arrows: the same for the right and bottom edges (width and height).
bool nudgeSelectionSize(DesignDocument& document, int dx, int dy, bool fine, double gridPx);

// Sets an object's or band's rectangle from page coordinates.
bool setComponentRect(ReportDefinition& definition, int page, const QString& name,
                      const QRectF& pageRect);
bool resizeObject(DesignDocument& document, const QString& name, const QRectF& pageRect);

// A property of every selected object that has it (or of the selected band; with nothing
// selected, of the current page). "Name" renames, refusing invalid and taken names. On failure
// nothing changes and *error says why.
bool setSelectionProperty(DesignDocument& document, const QString& property, const QVariant& value,
                          QString* error = nullptr);
// The same for named components: objects, bands, report pages.
bool setComponentsProperty(DesignDocument& document, const QStringList& names,
                           const QString& property, const QVariant& value,
                           QString* error = nullptr);
// Several properties of the same components in one step (a font: name, height and style).
using PropertyValues = std::vector<std::pair<QString, QVariant>>;
bool setComponentsProperties(DesignDocument& document, const QStringList& names,
                             const PropertyValues& values, QString* error = nullptr);
bool setReportProperty(DesignDocument& document, const QString& property, const QVariant& value,
                       QString* error = nullptr);

// Embeds new image bytes (PNG, JPEG, BMP, SVG) in a picture object; false, with a reason, when
// they are none of those.
bool setPictureData(DesignDocument& document, const QString& name, const QByteArray& bytes,
                    QString* error = nullptr);

bool deleteSelection(DesignDocument& document);
void selectAll(DesignDocument& document);

// The selected objects as bytes for the clipboard (a small template holding them), and back.
inline constexpr char kObjectsMimeType[] = "application/x-etiket-report-objects";
QByteArray copySelection(const DesignDocument& document);
QByteArray cutSelection(DesignDocument& document);
// Pastes onto the current page at the objects' own places, shifted by `offset` as long as they
// would cover objects of the same size exactly (pasting beside the originals). Returns the names
// given.
QStringList pasteObjects(DesignDocument& document, const QByteArray& bytes,
                         QPointF offset = QPointF(8, 8));
QStringList duplicateSelection(DesignDocument& document, QPointF offset = QPointF(8, 8));

enum class Alignment {
    Lefts,
    HorizontalCentres,
    Rights,
    Tops,
    VerticalCentres,
    Bottoms,
    CentreInParentHorizontally,
    CentreInParentVertically,
};
// Aligns the selection to its first object; a single object, and the "in parent" kinds, align
// to the band or printable area.
bool alignSelection(DesignDocument& document, Alignment alignment);
// Equal gaps between three or more objects, the outermost staying in place.
bool distributeSelection(DesignDocument& document, Qt::Orientation orientation);
// Width and/or height of the first selected object for all.
bool sameSizeSelection(DesignDocument& document, bool width, bool height);
bool bringSelectionToFront(DesignDocument& document);
bool sendSelectionToBack(DesignDocument& document);

// Bands. A data band may name its dataset (component and report-side name).
QString insertBand(DesignDocument& document, BandKind kind, const QString& dataSet = {},
                   const QString& dataSetName = {}, int columns = 0);

struct PageSettings {
    int paperSize = 9;       // paper code; 256: custom width and height
    double paperWidth = 210; // mm, as printed (after orientation)
    double paperHeight = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10;
    double rightMargin = 10;
    double topMargin = 10;
    double bottomMargin = 10;
    int columns = 0;
    double columnWidth = 0; // mm

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};
PageSettings pageSettingsOf(const ReportPage& page);
// Checks sizes (a margin pair must leave room) before changing anything.
bool applyPageSettings(DesignDocument& document, const PageSettings& settings,
                       QString* error = nullptr);

bool setReportDataSets(DesignDocument& document, const std::vector<DataSetEntry>& dataSets);
bool setPrintSettings(DesignDocument& document, const PrintSettings& settings);
bool setScriptText(DesignDocument& document, const QString& script);
bool setVariables(DesignDocument& document, const std::vector<Variable>& variables);

struct EventHandlerResult {
    QString procedure;
    int cursor = 0; // in the script, where the new body is
};
// Gives `component`'s event (OnBeforePrint, OnAfterPrint) a procedure named after it and adds
// the empty procedure to the script when it is not there; one undo step.
std::optional<EventHandlerResult> createEventHandler(DesignDocument& document,
                                                     const QString& component,
                                                     const QString& eventProperty);

// Adds a report page like the current one, without bands or objects; selects it.
QString addReportPage(DesignDocument& document);
bool deleteCurrentPage(DesignDocument& document);

// Selected objects of the current page in selection order (bands and stale names left out).
std::vector<ObjectLocation> selectedObjects(const DesignDocument& document);

} // namespace report::designer
