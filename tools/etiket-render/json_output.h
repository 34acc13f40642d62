#pragma once

#include <QString>
#include <QStringView>

namespace etiket::cli {

// Builds one JSON object with its members in the order they are added, one per line.
// Strings are escaped so the output is valid UTF-8 JSON whatever they hold: control
// characters and lone surrogates are written as \u escapes.
class JsonObjectWriter {
public:
    void addString(QStringView name, QStringView value);
    void addInteger(QStringView name, qint64 value);

    // The object, ending in a line break.
    QString finish() const;

private:
    void beginMember(QStringView name);

    QString m_body;
};

// value as a JSON string literal, quotes included.
QString jsonStringLiteral(QStringView value);

} // namespace etiket::cli
