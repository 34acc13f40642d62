#include "template_sources.h"

#include "builtin_shelf_label_source.h"
#include "demo_templates.h"

using namespace Qt::StringLiterals;

namespace etiket::templates {

const std::vector<TemplateSource>& templateSources() {
    static const std::vector<TemplateSource> sources = {
        {u"src/templates/builtin_shelf_label.fr3"_s, &builtinShelfLabelSource},
        {u"demo/Rapor/etiket/RafDikeyBarkod.fr3"_s, &verticalShelfLabel},
        {u"demo/Rapor/etiket/RafYatayBarkod.fr3"_s, &horizontalShelfLabel},
        {u"demo/Rapor/etiket/UrunBarkod.fr3"_s, &productLabel},
    };
    return sources;
}

} // namespace etiket::templates
