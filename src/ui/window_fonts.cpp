#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace etiket {

namespace {

bool isInstalled(const QString& family) {
    // families() lists real fonts only; hasFamily() would also accept a fontconfig alias.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

void installWindowFontFallbacks() {
    const QStringList closestFirst = {QStringLiteral("Open Sans"), QStringLiteral("Noto Sans"),
                                      QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    QStringList installed;
    for (const QString& family : closestFirst) {
        if (isInstalled(family))
            installed << family;
    }
    for (const QString& designed : {QStringLiteral("Segoe UI"), QStringLiteral("Segoe UI Black")}) {
        if (!isInstalled(designed) && QFont::substitutes(designed).isEmpty())
            QFont::insertSubstitutions(designed, installed);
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
