#include "report/preview/prepared_report_pages.h"

#include "report/engine/prepared_report_builder.h"

#include <unordered_map>

namespace report {
namespace {

// Registers each resource the copied items use once, on first use.
class ResourceCopier {
public:
    ResourceCopier(const PreparedReport& from, PreparedReportBuilder& to)
        : m_from(from)
        , m_to(to) {}

    DisplayItem copy(DisplayItem item) {
        switch (item.kind) {
        case ItemKind::Fill:
        case ItemKind::Frame:
            item.resource = once(m_boxStyles, item.resource,
                                 [&](quint32 id) { return m_to.boxStyle(m_from.boxStyle(id)); });
            break;
        case ItemKind::Text:
            item.resource = once(m_textBlocks, item.resource, [&](quint32 id) {
                return m_to.textBlock(std::make_shared<TextBlock>(m_from.textBlock(id)));
            });
            item.style = once(m_textStyles, item.style, [&](quint32 id) {
                TextStyle style = m_from.textStyle(id);
                style.font = once(m_fonts, style.font,
                                  [&](quint32 font) { return m_to.font(m_from.font(font)); });
                return m_to.textStyle(style);
            });
            break;
        case ItemKind::Picture:
            item.resource = once(m_pictures, item.resource, [&](quint32 id) {
                return m_to.picture(std::make_shared<Picture>(m_from.picture(id)));
            });
            break;
        case ItemKind::Barcode:
            item.resource = once(m_barcodes, item.resource,
                                 [&](quint32 id) { return m_to.barcode(m_from.barcode(id)); });
            break;
        case ItemKind::Line:
        case ItemKind::Shape:
            item.resource = once(m_shapeStyles, item.resource, [&](quint32 id) {
                return m_to.shapeStyle(m_from.shapeStyle(id));
            });
            break;
        }
        return item;
    }

private:
    using IdMap = std::unordered_map<quint32, quint32>;

    template <class Register> static quint32 once(IdMap& map, quint32 id, Register add) {
        const auto it = map.find(id);
        if (it != map.end()) {
            return it->second;
        }
        const quint32 copied = add(id);
        map.emplace(id, copied);
        return copied;
    }

    const PreparedReport& m_from;
    PreparedReportBuilder& m_to;
    IdMap m_fonts;
    IdMap m_textStyles;
    IdMap m_textBlocks;
    IdMap m_boxStyles;
    IdMap m_shapeStyles;
    IdMap m_pictures;
    IdMap m_barcodes;
};

} // namespace

PreparedReportPtr copyPages(const PreparedReport& report, const std::vector<int>& pages) {
    PreparedReportBuilder builder;
    ResourceCopier copier(report, builder);
    for (int page : pages) {
        if (page < 0 || page >= report.pageCount()) {
            continue;
        }
        const PreparedPage& prepared = report.page(page);
        builder.beginPage(report.formatOf(page));
        for (quint32 i = 0; i < prepared.itemCount; ++i) {
            builder.add(copier.copy(report.item(prepared.firstItem + i)));
        }
    }
    return builder.finish();
}

} // namespace report
