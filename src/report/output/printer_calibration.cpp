#include "report/output/printer_calibration.h"

#include <QSettings>

#include <cmath>

namespace report {

namespace {

constexpr double kPxPerMm = 96.0 / 25.4;

QSettings engineSettings() {
    return QSettings(QSettings::UserScope, QStringLiteral("etiket"),
                     QStringLiteral("report-engine"));
}

// Printer names may hold slashes and other characters QSettings reads as structure.
QString groupOf(const QString& printerName) {
    return QStringLiteral("Printers/") +
           QString::fromLatin1(printerName.toUtf8().toPercentEncoding());
}

double roundedOffset(double mm) {
    return std::round(mm / kCalibrationOffsetStepMm) * kCalibrationOffsetStepMm;
}

} // namespace

bool PrinterCalibration::movesOrScales() const {
    return offsetXMm != 0 || offsetYMm != 0 || scaleX != 1 || scaleY != 1;
}

QString calibrationProblem(const PrinterCalibration& c) {
    for (double offset : {c.offsetXMm, c.offsetYMm})
        if (!std::isfinite(offset) || std::abs(offset) > kMaxCalibrationOffsetMm)
            return QStringLiteral("Kaydırma -%1 ile %1 mm arasında olmalı")
                .arg(kMaxCalibrationOffsetMm);
    for (double scale : {c.scaleX, c.scaleY})
        if (!std::isfinite(scale) || scale < kMinCalibrationScale || scale > kMaxCalibrationScale)
            return QStringLiteral("Ölçek %1 ile %2 arasında olmalı")
                .arg(kMinCalibrationScale)
                .arg(kMaxCalibrationScale);
    return {};
}

PrinterCalibration loadCalibration(const QString& printerName) {
    PrinterCalibration c;
    if (printerName.isEmpty())
        return c;
    QSettings settings = engineSettings();
    settings.beginGroup(groupOf(printerName));
    c.offsetXMm = settings.value(QStringLiteral("OffsetXMm"), 0.0).toDouble();
    c.offsetYMm = settings.value(QStringLiteral("OffsetYMm"), 0.0).toDouble();
    c.scaleX = settings.value(QStringLiteral("ScaleX"), 1.0).toDouble();
    c.scaleY = settings.value(QStringLiteral("ScaleY"), 1.0).toDouble();
    c.mono = settings.value(QStringLiteral("Mono"), false).toBool();
    // A hand-edited file with nonsense in it must not throw every label off the paper.
    if (!calibrationProblem(c).isEmpty())
        return PrinterCalibration{.mono = c.mono};
    return c;
}

bool saveCalibration(const QString& printerName, const PrinterCalibration& calibration) {
    if (printerName.isEmpty() || !calibrationProblem(calibration).isEmpty())
        return false;
    QSettings settings = engineSettings();
    settings.remove(groupOf(printerName));
    if (calibration.movesOrScales() || calibration.mono) {
        settings.beginGroup(groupOf(printerName));
        settings.setValue(QStringLiteral("OffsetXMm"), roundedOffset(calibration.offsetXMm));
        settings.setValue(QStringLiteral("OffsetYMm"), roundedOffset(calibration.offsetYMm));
        settings.setValue(QStringLiteral("ScaleX"), calibration.scaleX);
        settings.setValue(QStringLiteral("ScaleY"), calibration.scaleY);
        settings.setValue(QStringLiteral("Mono"), calibration.mono);
        settings.endGroup();
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QTransform calibrationTransform(const PrinterCalibration& c) {
    QTransform t;
    t.translate(c.offsetXMm * kPxPerMm, c.offsetYMm * kPxPerMm);
    t.scale(c.scaleX, c.scaleY);
    return t;
}

QString calibrationText(const PrinterCalibration& c) {
    auto mm = [](double v) {
        return (v >= 0 ? QStringLiteral("+") : QString()) + QString::number(v, 'f', 2);
    };
    return QStringLiteral("x %1 mm, y %2 mm, ölçek %3 x %4%5")
        .arg(mm(c.offsetXMm), mm(c.offsetYMm))
        .arg(c.scaleX, 0, 'f', 4)
        .arg(c.scaleY, 0, 'f', 4)
        .arg(c.mono ? QStringLiteral(", siyah-beyaz, yazıcı çözünürlüğünde") : QString());
}

} // namespace report
