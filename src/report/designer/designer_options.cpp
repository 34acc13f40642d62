/*
 * Reads and writes the designer's preferences and its window layout through QSettings, scoped to
 * the engine's organisation and application names. Loading starts from a default-constructed
 * DesignerOptions and overwrites a field only with a stored value. A missing key therefore keeps
 * the struct default. The two numeric fields are range-checked before they are accepted. Window
 * geometry and main-window state are stored as opaque byte arrays under the same group and handed
 * back unchanged for Qt's restore calls.
 */
#include "report/designer/designer_options.h"

#include <QSettings>

#include <cmath>

namespace report::designer {

namespace {

// Each call builds a fresh QSettings on the same scope, so the load and save functions share
// storage without keeping an object alive between calls.
QSettings engineSettings() {
    return QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine"));
}

// Grid steps the options offer; anything else read back falls to the default.
bool isSensibleGrid(double mm) {
    return std::isfinite(mm) && mm >= 0.1 && mm <= 50;
}

} // namespace

DesignerOptions loadDesignerOptions() {
    QSettings settings = engineSettings();
    settings.beginGroup(QStringLiteral("Designer"));
    DesignerOptions options;
    options.showGrid = settings.value(QStringLiteral("showGrid"), options.showGrid).toBool();
    options.snapToGrid = settings.value(QStringLiteral("snapToGrid"), options.snapToGrid).toBool();
    options.guides = settings.value(QStringLiteral("guides"), options.guides).toBool();
    // The stored value is read into a local and checked first, so a stored 0.05 or 60 leaves
    // gridMm at its default of 1.0.
    const double grid = settings.value(QStringLiteral("gridMm"), options.gridMm).toDouble();
    if (isSensibleGrid(grid))
        options.gridMm = grid;
    const double zoom = settings.value(QStringLiteral("zoom"), options.zoom).toDouble();
    // A zoom of 0 is accepted because it means "fit the page". A stored 20, a negative value or
    // NaN is dropped, and the default of 0 stays.
    if (std::isfinite(zoom) && zoom >= 0 && zoom <= 16)
        options.zoom = zoom;
    return options;
}

void saveDesignerOptions(const DesignerOptions& options) {
    QSettings settings = engineSettings();
    settings.beginGroup(QStringLiteral("Designer"));
    settings.setValue(QStringLiteral("showGrid"), options.showGrid);
    settings.setValue(QStringLiteral("snapToGrid"), options.snapToGrid);
    settings.setValue(QStringLiteral("guides"), options.guides);
    settings.setValue(QStringLiteral("gridMm"), options.gridMm);
    settings.setValue(QStringLiteral("zoom"), options.zoom);
}

// This returns an empty array when nothing was saved yet; the designer window treats that as a cue
// to size itself.
QByteArray loadDesignerGeometry() {
    return engineSettings().value(QStringLiteral("Designer/geometry")).toByteArray();
}

QByteArray loadDesignerState() {
    return engineSettings().value(QStringLiteral("Designer/state")).toByteArray();
}

void saveDesignerGeometry(const QByteArray& geometry, const QByteArray& state) {
    QSettings settings = engineSettings();
    settings.setValue(QStringLiteral("Designer/geometry"), geometry);
    settings.setValue(QStringLiteral("Designer/state"), state);
}

} // namespace report::designer
