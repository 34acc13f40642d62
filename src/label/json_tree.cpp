#include "label/json_tree.h"

namespace etiket {

JsonValue JsonTree::root() const {
    return JsonValue(*this, 0);
}

std::optional<JsonValue> JsonValue::firstChild() const {
    if (!isContainer() || node().subtreeEnd == m_index + 1)
        return std::nullopt;
    return JsonValue(*m_tree, m_index + 1);
}

std::optional<JsonValue> JsonValue::nextSibling(const JsonValue& parent) const {
    const qsizetype next = node().subtreeEnd;
    if (next >= m_tree->node(parent.m_index).subtreeEnd)
        return std::nullopt;
    return JsonValue(*m_tree, next);
}

std::optional<JsonValue> JsonValue::member(QStringView wanted) const {
    if (!isObject())
        return std::nullopt;
    for (auto child = firstChild(); child; child = child->nextSibling(*this)) {
        if (child->name() == wanted)
            return child;
    }
    return std::nullopt;
}

} // namespace etiket
