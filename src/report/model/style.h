#pragma once

#include "report/model/appearance.h"
#include "report/model/objects.h"
#include "report/model/unknown_content.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace report {

// A named look that objects take by naming it in their Style property: a font, a fill and a
// frame, each applied only when its Apply flag is on.
struct Style {
    QString name;
    Font font;
    Fill fill;
    Frame frame;
    bool applyFont = true;
    bool applyFill = true;
    bool applyFrame = true;
    UnknownContent unknown;

    friend bool operator==(const Style&, const Style&) = default;
};

// The style of this name (letter case ignored), or null.
const Style* findStyle(const std::vector<Style>& styles, QStringView name);

// Gives the object the style's font (memos and barcodes), fill and frame (frame lines only to
// objects that have them: a line or shape keeps its own and takes the colour, width and style).
void applyStyle(const Style& style, ReportObject& object);

} // namespace report
