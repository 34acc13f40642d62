#pragma once

#include "report/engine/display_resources.h"

#include <QFont>
#include <QHash>
#include <QImage>

#include <memory>
#include <optional>

namespace report {

struct FontMetricsPx {
    float ascent = 0;
    float height = 0; // ascent + descent
};

// Breaks texts into lines and measures them in px at 96 per inch. Measuring happens on a
// 1200 dpi reference device, where glyph advances are as good as unhinted, so the lines found
// here fit on any output device. Needs a QGuiApplication.
//
// Results are cached: a text laid out once for a font and width is shared by every later
// request (a label printed 100,000 times is broken into lines once).
class TextMeasurer {
public:
    TextMeasurer();

    // The QFont for a spec, sized in points for a device of `dpi` dots per inch, where one
    // logical unit is one pixel at 96 per inch after the painter's scaling.
    static QFont qfont(const FontSpec& spec, double dpi);

    FontMetricsPx metrics(const FontSpec& spec);

    // The text in lines: broken at line ends, and where `wrapWidth` is given at word boundaries
    // (a word longer than a line is broken anywhere).
    std::shared_ptr<const TextBlock> layout(const QString& text, const FontSpec& spec,
                                            float lineSpacing, std::optional<float> wrapWidth);

private:
    struct Key {
        QString text;
        QString family;
        float pixelHeight;
        quint8 style;
        float lineSpacing;
        float wrapWidth; // < 0: none
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept;

    std::shared_ptr<const TextBlock> measure(const QString& text, const FontSpec& spec,
                                             float lineSpacing, std::optional<float> wrapWidth);

    QImage m_device;
    QHash<Key, std::shared_ptr<const TextBlock>> m_cache;
    QHash<QString, FontMetricsPx> m_metrics;
};

} // namespace report
