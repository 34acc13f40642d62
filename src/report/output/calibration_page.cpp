#include "report/output/calibration_page.h"

#include "report/output/page_layout.h"
#include "report/output/page_renderer.h"

#include <QDateTime>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kPxPerMm = 96.0 / 25.4;
constexpr double kLinePx = 0.5; // hairlines a ruler can be read against
constexpr double kLongRuleMm = 100;
constexpr double kCrossArmMm = 4;

QPointF atMm(double x, double y) {
    return QPointF(x * kPxPerMm, y * kPxPerMm);
}

void drawRulers(QPainter& painter, QSizeF paperMm, const QFont& font) {
    painter.setFont(font);
    for (int mm = 0; mm <= int(paperMm.width()); ++mm) {
        const double tick = mm % 10 == 0 ? 4 : (mm % 5 == 0 ? 2.5 : 1.5);
        painter.drawLine(atMm(mm, 0), atMm(mm, tick));
        if (mm % 10 == 0 && mm > 0)
            painter.drawText(atMm(mm + 0.4, 6.5), QString::number(mm));
    }
    for (int mm = 0; mm <= int(paperMm.height()); ++mm) {
        const double tick = mm % 10 == 0 ? 4 : (mm % 5 == 0 ? 2.5 : 1.5);
        painter.drawLine(atMm(0, mm), atMm(tick, mm));
        if (mm % 10 == 0 && mm > 0)
            painter.drawText(atMm(4.6, mm + 1), QString::number(mm));
    }
}

void drawCross(QPainter& painter, double x, double y) {
    painter.drawLine(atMm(x - kCrossArmMm, y), atMm(x + kCrossArmMm, y));
    painter.drawLine(atMm(x, y - kCrossArmMm), atMm(x, y + kCrossArmMm));
    painter.drawEllipse(atMm(x, y), 1 * kPxPerMm, 1 * kPxPerMm);
}

} // namespace

double calibrationRuleMm(QSizeF paperMm) {
    const double room = paperMm.width() - 2 * kCalibrationCrossMm;
    return room >= kLongRuleMm ? kLongRuleMm : std::max(10.0, std::floor(room / 10) * 10);
}

void paintCalibrationPage(QPainter& painter, QSizeF paperMm, const QString& printerName,
                          const PrinterCalibration& calibration) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black, kLinePx);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    drawRulers(painter, paperMm, font);

    const double w = paperMm.width();
    const double h = paperMm.height();
    const struct {
        double x;
        double y;
    } crosses[] = {{kCalibrationCrossMm, kCalibrationCrossMm},
                   {w / 2, h / 2},
                   {w - kCalibrationCrossMm, h - kCalibrationCrossMm}};
    QFont small = font;
    small.setPixelSize(7);
    painter.setFont(small);
    for (const auto& c : crosses) {
        drawCross(painter, c.x, c.y);
        painter.drawText(atMm(c.x + 1.3, c.y - 1.3),
                         QStringLiteral("%1 ; %2 mm").arg(c.x, 0, 'f', 1).arg(c.y, 0, 'f', 1));
    }

    // The measuring rule: its two end marks are exactly this far apart on a true printer.
    const double rule = calibrationRuleMm(paperMm);
    const double ruleY = std::min(h - kCalibrationCrossMm - 6, h / 2 + 6);
    const double ruleX = (w - rule) / 2;
    painter.drawLine(atMm(ruleX, ruleY), atMm(ruleX + rule, ruleY));
    painter.drawLine(atMm(ruleX, ruleY - 2), atMm(ruleX, ruleY + 2));
    painter.drawLine(atMm(ruleX + rule, ruleY - 2), atMm(ruleX + rule, ruleY + 2));
    painter.drawText(atMm(ruleX + 1, ruleY - 0.8), QStringLiteral("%1 mm").arg(rule));

    painter.drawText(atMm(kCalibrationCrossMm + 6, kCalibrationCrossMm + 3),
                     QStringLiteral("Yazıcı: %1").arg(printerName));
    painter.drawText(atMm(kCalibrationCrossMm + 6, kCalibrationCrossMm + 6),
                     QStringLiteral("Ayar: %1").arg(calibrationText(calibration)));
    painter.restore();
}

OutputResult printCalibrationPage(QPrinter& printer, QSizeF paperMm) {
    OutputResult result;
    PageFormat format;
    format.widthMm = paperMm.width();
    format.heightMm = paperMm.height();
    format.paperSize = 256;
    printer.setFullPage(true);
    const QPageLayout layout = pageLayoutFor(format);
    if (!printer.setPageLayout(layout) || !samePaper(layout, printer.pageLayout())) {
        result.error = QStringLiteral("The printer \"%1\" cannot print on paper of %2 x %3 mm")
                           .arg(printer.printerName())
                           .arg(paperMm.width())
                           .arg(paperMm.height());
        return result;
    }
    const PrinterCalibration calibration = loadCalibration(printer.printerName());
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.error = QStringLiteral("Cannot start printing on the printer \"%1\"")
                           .arg(printer.printerName());
        return result;
    }
    PageRenderer::setUpPainter(painter);
    painter.setTransform(calibrationTransform(calibration) * painter.transform());
    paintCalibrationPage(painter, paperMm, printer.printerName(), calibration);
    if (!painter.end()) {
        result.error =
            QStringLiteral("The print job on the printer \"%1\" failed").arg(printer.printerName());
        return result;
    }
    result.ok = true;
    return result;
}

QString calibrationInstructions() {
    return QStringLiteral(
        "Ayar sayfasını yazdırın ve bir cetvelle ölçün.\n"
        "Kaydırma: sol üstteki artının ortası kağıdın sol kenarından ve üst kenarından "
        "10,00 mm uzakta olmalı. Örneğin soldan 11,00 mm ölçtüyseniz yatay kaydırmaya -1,00 "
        "yazın; 9,50 mm ölçtüyseniz +0,50 yazın. Dikeyde de aynısını yapın.\n"
        "Ölçek: ortadaki çizginin iki ucu arası yazdığı uzunlukta olmalı. 100 mm'lik çizgi "
        "99,50 mm çıktıysa ölçeğe 100 / 99,50 = 1,0050 yazın.\n"
        "Kaydedip sayfayı yeniden yazdırın; artılar yerine oturana kadar tekrarlayın.");
}

} // namespace report
