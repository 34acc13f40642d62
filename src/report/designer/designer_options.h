#pragma once

#include <QByteArray>

namespace report::designer {

// The designer's own preferences, kept with the engine's (organisation "etiket", application
// "report-engine", group "Designer").
struct DesignerOptions {
    bool showGrid = true;
    bool snapToGrid = true;
    double gridMm = 1.0;
    bool guides = true;
    double zoom = 0; // 0: fit the page into the window when a report opens

    friend bool operator==(const DesignerOptions&, const DesignerOptions&) = default;
};

DesignerOptions loadDesignerOptions();
void saveDesignerOptions(const DesignerOptions& options);

QByteArray loadDesignerGeometry();
QByteArray loadDesignerState();
void saveDesignerGeometry(const QByteArray& geometry, const QByteArray& state);

} // namespace report::designer
