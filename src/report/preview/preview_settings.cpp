#include "report/preview/preview_settings.h"

#include "report/preview/zoom.h"

#include <QSettings>

namespace report {
namespace {

QSettings engineSettings() {
    return QSettings(QSettings::UserScope, QStringLiteral("etiket"),
                     QStringLiteral("report-engine"));
}

QString key(const char* name) {
    return QStringLiteral("Preview/") + QLatin1String(name);
}

} // namespace

QByteArray PreviewSettings::geometry() const {
    return engineSettings().value(key("geometry")).toByteArray();
}

void PreviewSettings::setGeometry(const QByteArray& geometry) {
    engineSettings().setValue(key("geometry"), geometry);
}

QString PreviewSettings::exportFolder() const {
    return engineSettings().value(key("exportFolder")).toString();
}

void PreviewSettings::setExportFolder(const QString& folder) {
    engineSettings().setValue(key("exportFolder"), folder);
}

QString PreviewSettings::preparedReportFolder() const {
    return engineSettings().value(key("preparedReportFolder")).toString();
}

void PreviewSettings::setPreparedReportFolder(const QString& folder) {
    engineSettings().setValue(key("preparedReportFolder"), folder);
}

ZoomMode PreviewSettings::zoomMode() const {
    const QString mode = engineSettings().value(key("zoomMode")).toString();
    if (mode == QLatin1String("pageWidth")) {
        return ZoomMode::PageWidth;
    }
    if (mode == QLatin1String("wholePage")) {
        return ZoomMode::WholePage;
    }
    return ZoomMode::Percent;
}

double PreviewSettings::zoom() const {
    bool ok = false;
    const double zoom = engineSettings().value(key("zoom")).toDouble(&ok);
    return ok ? clampZoom(zoom) : 1.0;
}

void PreviewSettings::setZoom(ZoomMode mode, double zoom) {
    QSettings settings = engineSettings();
    switch (mode) {
    case ZoomMode::Percent:
        settings.setValue(key("zoomMode"), QStringLiteral("percent"));
        break;
    case ZoomMode::PageWidth:
        settings.setValue(key("zoomMode"), QStringLiteral("pageWidth"));
        break;
    case ZoomMode::WholePage:
        settings.setValue(key("zoomMode"), QStringLiteral("wholePage"));
        break;
    }
    settings.setValue(key("zoom"), zoom);
}

} // namespace report
