#pragma once

#include <QFont>
#include <QString>

namespace report::designer {

// A text object's font as the template stores it.
struct StoredFont {
    QString name;
    int height = 13; // px
    int style = 0;   // FontBold | FontItalic | ...

    friend bool operator==(const StoredFont&, const StoredFont&) = default;
};

// The font the font dialog opens on.
QFont dialogFontFor(const StoredFont& font);

// The stored font after the font dialog: what the user changed there (family, size, each style)
// is taken from `chosen`; what they left as the dialog `shown` it stays as stored. A font this
// machine lacks (Arial on Debian) opens as another family without its style, which must not
// replace the template's own when only the size was changed.
StoredFont applyFontChoice(const StoredFont& stored, const QFont& shown, const QFont& chosen);

} // namespace report::designer
