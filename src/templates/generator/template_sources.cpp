#include "template_sources.h"

#include "builtin_shelf_label_source.h"

using namespace Qt::StringLiterals;

namespace etiket::templates {

const std::vector<TemplateSource>& templateSources() {
    static const std::vector<TemplateSource> sources = {
        {u"src/templates/builtin_shelf_label.fr3"_s, &builtinShelfLabelSource},
    };
    return sources;
}

} // namespace etiket::templates
