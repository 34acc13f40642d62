#include "report/engine/text_measurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace report {

namespace {

constexpr double kReferenceDpi = 1200;
constexpr double kScale = kReferenceDpi / 96.0;
// Past this many entries the cache starts afresh: a report whose texts all differ gains
// nothing from keeping them.
constexpr qsizetype kCacheLimit = 20000;

quint8 styleBits(const FontSpec& spec) {
    return quint8((spec.bold ? 1 : 0) | (spec.italic ? 2 : 0) | (spec.underline ? 4 : 0) |
                  (spec.strikeOut ? 8 : 0));
}

QString metricsKey(const FontSpec& spec) {
    return spec.family + QLatin1Char('|') + QString::number(spec.pixelHeight) + QLatin1Char('|') +
           QString::number(styleBits(spec));
}

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

} // namespace

size_t qHash(const TextMeasurer::Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.text, key.family, key.pixelHeight, key.style, key.lineSpacing,
                      key.wrapWidth);
}

TextMeasurer::TextMeasurer()
    : m_device(1, 1, QImage::Format_ARGB32_Premultiplied) {
    const int dotsPerMeter = int(std::lround(kReferenceDpi / 0.0254));
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

QFont TextMeasurer::qfont(const FontSpec& spec, double dpi) {
    QFont font(spec.family);
    font.setPointSizeF(std::max(0.1, spec.pixelHeight * 72.0 / dpi));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    // Unhinted advances are the same on every device, so lines broken at preparation fit.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

FontMetricsPx TextMeasurer::metrics(const FontSpec& spec) {
    const QString key = metricsKey(spec);
    const auto it = m_metrics.constFind(key);
    if (it != m_metrics.cend())
        return *it;
    // The font is sized for 96 dpi; on the 1200 dpi device it comes out kScale times larger.
    const QFontMetricsF fm(qfont(spec, 96), &m_device);
    FontMetricsPx m{float(fm.ascent() / kScale), float(fm.height() / kScale)};
    m_metrics.insert(key, m);
    return m;
}

std::shared_ptr<const TextBlock> TextMeasurer::layout(const QString& text, const FontSpec& spec,
                                                      float lineSpacing,
                                                      std::optional<float> wrapWidth) {
    Key key{text,
            spec.family,
            spec.pixelHeight,
            styleBits(spec),
            lineSpacing,
            wrapWidth ? std::max(0.0f, *wrapWidth) : -1.0f};
    const auto it = m_cache.constFind(key);
    if (it != m_cache.cend())
        return *it;
    auto block = measure(text, spec, lineSpacing, wrapWidth);
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(std::move(key), block);
    return block;
}

std::shared_ptr<const TextBlock> TextMeasurer::measure(const QString& text, const FontSpec& spec,
                                                       float lineSpacing,
                                                       std::optional<float> wrapWidth) {
    auto block = std::make_shared<TextBlock>();
    block->text = text;
    block->text.squeeze();
    const FontMetricsPx m = metrics(spec);
    const QFont font = qfont(spec, 96);

    QTextOption option;
    option.setWrapMode(wrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    const double limit = wrapWidth ? std::max(0.0f, *wrapWidth) * kScale : 1e9;

    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineEnd(text[end]))
            ++end;
        const QString paragraph = text.mid(start, end - start);
        if (paragraph.isEmpty()) {
            block->lines.push_back(TextLine{quint32(start), 0, 0});
        } else {
            QTextLayout layout(paragraph, font, &m_device);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(limit);
                qsizetype length = line.textLength();
                // Blanks where a line was broken belong to neither line.
                while (length > 0 && paragraph[line.textStart() + length - 1] == u' ')
                    --length;
                const double width = length == 0 ? 0 : line.cursorToX(line.textStart() + length);
                block->lines.push_back(TextLine{quint32(start + line.textStart()), quint32(length),
                                                float(width / kScale)});
            }
            layout.endLayout();
        }
        if (end >= text.size())
            break;
        // \r\n is one line end.
        start =
            end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
        // A line end at the very end closes the last line rather than opening another.
        if (start == text.size())
            break;
    }
    if (text.isEmpty())
        block->lines.clear();
    for (const auto& line : block->lines)
        block->width = std::max(block->width, line.width);
    const auto n = float(block->lines.size());
    block->height = n == 0 ? 0 : n * m.height + (n - 1) * lineSpacing;
    block->lines.shrink_to_fit();
    return block;
}

} // namespace report
