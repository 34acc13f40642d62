#pragma once

#include <QString>

#include <vector>

namespace report {

struct XmlAttribute {
    QString name; // qualified name as written, "xmlns:..." declarations included
    QString value;

    friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

// An element this program does not know, kept as a small tree so that it can be written back.
// Text is kept as it is where an element holds no child elements; beside child elements it is
// kept without surrounding blanks (those are layout) and written before the children. Comments
// and processing instructions are dropped.
struct XmlElement {
    QString name;
    std::vector<XmlAttribute> attributes;
    QString text;
    std::vector<XmlElement> children;

    friend bool operator==(const XmlElement&, const XmlElement&) = default;
};

// What the reader found on an element and did not understand. It is written back after the
// known attributes and after the known child elements, in the order it was read, so a file saved
// by a newer program keeps what this one cannot edit.
struct UnknownContent {
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> elements;

    bool isEmpty() const { return attributes.empty() && elements.empty(); }
    friend bool operator==(const UnknownContent&, const UnknownContent&) = default;
};

} // namespace report
