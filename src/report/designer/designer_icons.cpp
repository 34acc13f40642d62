#include "report/designer/designer_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace report::designer {

namespace {

const QColor kInk(0x3A, 0x41, 0x4A);
const QColor kAccent(0x1E, 0x6F, 0xD9);
const QColor kSoft(0xBF, 0xD4, 0xF2);

void alignIcon(QPainter& p, bool vertical, int where) {
    // `where`: 0 start, 1 centre, 2 end: the line the two bars line up on.
    p.setPen(QPen(kAccent, 1.5));
    const double line = where == 0 ? 4 : (where == 1 ? 12 : 20);
    if (!vertical)
        p.drawLine(QPointF(line, 2), QPointF(line, 22));
    else
        p.drawLine(QPointF(2, line), QPointF(22, line));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kSoft);
    const double lengths[] = {14, 9};
    for (int i = 0; i < 2; ++i) {
        const double len = lengths[i];
        const double start = where == 0 ? 4 : (where == 1 ? 12 - len / 2 : 20 - len);
        const double across = 5 + i * 8;
        if (!vertical)
            p.drawRect(QRectF(start, across, len, 5));
        else
            p.drawRect(QRectF(across, start, 5, len));
    }
}

void draw(QPainter& p, IconId id) {
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (id) {
    case IconId::Select: {
        QPainterPath arrow;
        arrow.moveTo(6, 3);
        arrow.lineTo(6, 19);
        arrow.lineTo(10, 15);
        arrow.lineTo(13, 21);
        arrow.lineTo(15.5, 20);
        arrow.lineTo(12.5, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case IconId::Text: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(19);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(QPen(kAccent, 1.5));
        p.drawLine(QPointF(4, 22), QPointF(20, 22));
        break;
    }
    case IconId::Barcode: {
        const double widths[] = {1.5, 1, 2.5, 1, 1, 2, 1, 2.5, 1, 1.5};
        double x = 3;
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (int i = 0; i < 10; ++i) {
            if (i % 2 == 0)
                p.drawRect(QRectF(x, 4, widths[i], 16));
            x += widths[i] + 0.6;
        }
        break;
    }
    case IconId::Picture: {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        QPainterPath hill;
        hill.moveTo(4, 18);
        hill.lineTo(10, 11);
        hill.lineTo(14, 15);
        hill.lineTo(16, 13);
        hill.lineTo(20, 18);
        hill.closeSubpath();
        p.setBrush(kSoft);
        p.drawPath(hill);
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 9), 1.8, 1.8);
        break;
    }
    case IconId::Line:
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    case IconId::Rectangle:
        p.setBrush(kSoft);
        p.drawRect(QRectF(4, 6, 16, 12));
        break;
    case IconId::Ellipse:
        p.setBrush(kSoft);
        p.drawEllipse(QRectF(3, 5, 18, 14));
        break;
    case IconId::Band:
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRect(QRectF(3, 5, 18, 4));
        p.setBrush(kSoft);
        p.drawRect(QRectF(3, 9, 18, 10));
        break;
    case IconId::Save: {
        p.setBrush(kSoft);
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7, 13, 10, 6));
        break;
    }
    case IconId::Undo:
    case IconId::Redo: {
        p.save();
        if (id == IconId::Redo) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        QPainterPath path;
        path.moveTo(7, 10);
        path.cubicTo(12, 5, 20, 7, 19, 15);
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(10, 5), QPointF(10, 14)}));
        p.restore();
        break;
    }
    case IconId::Cut:
        p.drawEllipse(QPointF(7, 17), 3, 3);
        p.drawEllipse(QPointF(17, 17), 3, 3);
        p.drawLine(QPointF(9, 15), QPointF(17, 3));
        p.drawLine(QPointF(15, 15), QPointF(7, 3));
        break;
    case IconId::Copy:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 11, 13));
        p.setBrush(kSoft);
        p.drawRect(QRectF(9, 8, 11, 13));
        break;
    case IconId::Paste:
        p.setBrush(kSoft);
        p.drawRoundedRect(QRectF(5, 5, 14, 16), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 6, 4));
        break;
    case IconId::Delete:
        p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case IconId::Preview:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 12, 16));
        p.setPen(QPen(kAccent, 2));
        p.drawEllipse(QPointF(14, 13), 4, 4);
        p.drawLine(QPointF(17, 16), QPointF(21, 20));
        break;
    case IconId::AlignLefts:
        alignIcon(p, false, 0);
        break;
    case IconId::AlignCentres:
        alignIcon(p, false, 1);
        break;
    case IconId::AlignRights:
        alignIcon(p, false, 2);
        break;
    case IconId::AlignTops:
        alignIcon(p, true, 0);
        break;
    case IconId::AlignMiddles:
        alignIcon(p, true, 1);
        break;
    case IconId::AlignBottoms:
        alignIcon(p, true, 2);
        break;
    case IconId::DistributeHorizontally:
    case IconId::DistributeVertically: {
        const bool h = id == IconId::DistributeHorizontally;
        p.setBrush(kSoft);
        for (int i = 0; i < 3; ++i) {
            const double at = 3 + i * 7;
            p.drawRect(h ? QRectF(at, 6, 4, 12) : QRectF(6, at, 12, 4));
        }
        break;
    }
    case IconId::BringToFront:
    case IconId::SendToBack: {
        const bool front = id == IconId::BringToFront;
        p.setBrush(front ? Qt::white : kAccent);
        p.drawRect(QRectF(3, 3, 11, 11));
        p.setBrush(front ? kAccent : Qt::white);
        p.drawRect(QRectF(10, 10, 11, 11));
        if (!front) {
            p.setBrush(kAccent);
            p.drawRect(QRectF(3, 3, 11, 11));
        }
        break;
    }
    case IconId::Grid:
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(4 + i * 5.3, 4), QPointF(4 + i * 5.3, 20));
            p.drawLine(QPointF(4, 4 + i * 5.3), QPointF(20, 4 + i * 5.3));
        }
        break;
    case IconId::Snap:
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                p.drawPoint(QPointF(4 + i * 5.3, 4 + j * 5.3));
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(9.3, 9.3, 10.6, 5.3));
        break;
    case IconId::ZoomIn:
    case IconId::ZoomOut:
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (id == IconId::ZoomIn)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
        break;
    case IconId::PageSettings:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 14, 18));
        p.setPen(QPen(kAccent, 1, Qt::DashLine));
        p.drawRect(QRectF(8, 6, 8, 12));
        break;
    case IconId::NewLabel:
        // A label with a cut corner and a plus: a new label.
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 6, 16, 12), 2, 2);
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(16, 2, 2, 8));
        p.drawRect(QRectF(13, 5, 8, 2));
        p.setPen(QPen(kAccent, 1.5));
        p.drawLine(QPointF(6, 12), QPointF(13, 12));
        p.drawLine(QPointF(6, 15), QPointF(11, 15));
        break;
    case IconId::DataSets:
        p.setBrush(kSoft);
        p.drawEllipse(QRectF(5, 3, 14, 5));
        p.drawLine(QPointF(5, 5.5), QPointF(5, 18.5));
        p.drawLine(QPointF(19, 5.5), QPointF(19, 18.5));
        p.drawArc(QRectF(5, 16, 14, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(5, 10, 14, 5), 180 * 16, 180 * 16);
        break;
    }
}

} // namespace

QIcon designerIcon(IconId id) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, id);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace report::designer
