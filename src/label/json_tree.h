#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace etiket {

enum class JsonKind : unsigned char { Object, Array, String, Number, True, False, Null };

class JsonValue;

// A parsed JSON text, kept flat: the values in document order, each container followed by
// its whole contents, so nothing is walked or freed recursively. Objects keep every member
// in file order, duplicates included; numbers keep the text written in the file.
class JsonTree {
public:
    // A member's name and its string or number text lie side by side in the text buffer.
    struct Node {
        qsizetype subtreeEnd; // index just past the node's last descendant
        qsizetype nameOffset; // where the name starts, or the text when there is no name
        qint32 nameLength;    // 0 outside objects
        qint32 textLength;    // decoded string or number text; 0 for the other kinds
        JsonKind kind;
    };

    JsonValue root() const;

    const Node& node(qsizetype index) const { return m_nodes[static_cast<size_t>(index)]; }
    QStringView slice(qsizetype offset, qsizetype length) const {
        return QStringView(m_texts).sliced(offset, length);
    }

private:
    friend class JsonParser;

    std::vector<Node> m_nodes;
    QString m_texts; // all names, strings and number texts, one after another
};

// A value inside a JsonTree; valid while the tree lives.
class JsonValue {
public:
    JsonValue(const JsonTree& tree, qsizetype index)
        : m_tree(&tree)
        , m_index(index) {}

    JsonKind kind() const { return node().kind; }
    bool isObject() const { return kind() == JsonKind::Object; }
    bool isContainer() const { return kind() == JsonKind::Object || kind() == JsonKind::Array; }

    // The decoded text of a string, or a number as written; empty for other kinds.
    QStringView text() const {
        return m_tree->slice(node().nameOffset + node().nameLength, node().textLength);
    }
    // The member name of a value directly inside an object; empty otherwise.
    QStringView name() const { return m_tree->slice(node().nameOffset, node().nameLength); }

    // The first member of this object whose name equals name exactly.
    std::optional<JsonValue> member(QStringView name) const;

    // Children of an object or array, in file order.
    std::optional<JsonValue> firstChild() const;
    std::optional<JsonValue> nextSibling(const JsonValue& parent) const;

    const JsonTree& tree() const { return *m_tree; }
    qsizetype index() const { return m_index; }

private:
    const JsonTree::Node& node() const { return m_tree->node(m_index); }

    const JsonTree* m_tree;
    qsizetype m_index;
};

} // namespace etiket
