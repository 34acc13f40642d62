#include "report/model/style.h"

namespace report {

const Style* findStyle(const std::vector<Style>& styles, QStringView name) {
    if (name.isEmpty())
        return nullptr;
    for (const Style& s : styles)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void applyStyle(const Style& style, ReportObject& object) {
    std::visit(
        [&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, MemoObject> || std::is_same_v<T, BarcodeObject>)
                if (style.applyFont)
                    o.font = style.font;
            if constexpr (!std::is_same_v<T, LineObject>)
                if (style.applyFill)
                    o.fill = style.fill;
            if (style.applyFrame) {
                if constexpr (std::is_same_v<T, LineObject> || std::is_same_v<T, ShapeObject>) {
                    o.frame.color = style.frame.color;
                    o.frame.width = style.frame.width;
                    o.frame.style = style.frame.style;
                } else {
                    o.frame = style.frame;
                }
            }
        },
        object);
}

} // namespace report
