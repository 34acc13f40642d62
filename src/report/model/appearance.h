#pragma once

#include "report/format/display_format.h"
#include "report/model/color.h"
#include "report/model/enums.h"

#include <QString>

namespace report {

// Font heights are character heights in pixels at 96 per inch (13 px = 9.75 pt).
struct Font {
    QString name = QStringLiteral("Arial");
    int height = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Color color = Color::windowText();
    int charset = 1; // 1: default character set; 0: ANSI; 162: Turkish

    int styleBits() const;
    void setStyleBits(int bits);
    double pointSize() const { return height * 72.0 / 96.0; }

    friend bool operator==(const Font&, const Font&) = default;
};

struct Frame {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    Color color = Color::black();
    double width = 1.0; // pixels at 96 per inch
    FrameStyle style = FrameStyle::Solid;

    bool hasLines() const { return left || right || top || bottom; }
    int lineBits() const;
    void setLineBits(int bits);

    friend bool operator==(const Frame&, const Frame&) = default;
};

struct Fill {
    Color backColor = Color::none();

    friend bool operator==(const Fill&, const Fill&) = default;
};

// Where a view takes its value from when it is bound by field rather than by expression.
struct DataBinding {
    QString dataSet;     // component name
    QString dataSetName; // report-side name
    QString dataField;

    bool hasField() const { return !dataField.isEmpty(); }
    friend bool operator==(const DataBinding&, const DataBinding&) = default;
};

} // namespace report
