#pragma once

#include "report/model/objects.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace report::designer {

// Decoded pictures, kept while the designer is open so a repaint does not decode again.
class PictureStore {
public:
    PictureStore();
    ~PictureStore();
    // Draws `data` into `target` as the picture object's flags say; false when it does not
    // decode.
    bool paint(QPainter& painter, const PictureObject& picture, const QRectF& target);

private:
    struct Entry {
        QImage image;
        std::shared_ptr<QSvgRenderer> svg;
    };
    const Entry* find(const QByteArray& data);
    QHash<QByteArray, Entry> m_entries;
};

// Draws an object as the designer shows it, in page pixels (the painter maps them to the
// screen): texts with their expressions unevaluated, barcodes from their design-time text (the
// kind's sample when that text does not fit the kind), pictures, lines and shapes.
void paintDesignObject(QPainter& painter, const ReportObject& object, const QRectF& rect,
                       PictureStore& pictures);

// A font whose character height is `pixels` in the painter's logical units.
QFont fontForPainter(const QPainter& painter, const Font& font, double pixels);

} // namespace report::designer
