#pragma once

#include "report/preview/preview_options.h"

#include <QByteArray>
#include <QString>

namespace report {

// The preview's preferences, kept in the current user's settings under the report engine's own
// key (organisation "etiket", application "report-engine"), never beside the program.
class PreviewSettings {
public:
    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);

    // Folders the save dialogs open in; empty until something was saved there.
    QString exportFolder() const;
    void setExportFolder(const QString& folder);
    QString preparedReportFolder() const;
    void setPreparedReportFolder(const QString& folder);

    ZoomMode zoomMode() const;
    double zoom() const;
    void setZoom(ZoomMode mode, double zoom);
};

} // namespace report
