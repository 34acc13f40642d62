#include "ui/window_fonts.h"

#include <QFont>
#include <QStringList>

namespace etiket {

void installWindowFontFallbacks() {
    // Substitutes are only tried when the designed family is not installed, and those that are
    // not installed either are passed over, so the list needs no look at the installed fonts
    // (listing them all costs more than the rest of the window's start).
    const QStringList closestFirst = {QStringLiteral("Open Sans"), QStringLiteral("Noto Sans"),
                                      QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    for (const QString& designed : {QStringLiteral("Segoe UI"), QStringLiteral("Segoe UI Black")}) {
        if (QFont::substitutes(designed).isEmpty())
            QFont::insertSubstitutions(designed, closestFirst);
    }
}

QFont designFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace etiket
