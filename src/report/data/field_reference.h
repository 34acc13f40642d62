#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace report {

// A field reference as written in expressions: DataEtiket."fiyat".
struct FieldReference {
    QString dataSet;      // the text before the first ."
    QString field;        // the text between that and the next ", exactly as written
    qsizetype length = 0; // characters taken from the start of the text, closing quote included
};

// Parses a reference at the start of `text`; nullopt when there is no ." or no closing quote,
// or when the dataset part is empty. Text after the closing quote is left to the caller.
std::optional<FieldReference> parseFieldReference(QStringView text);

} // namespace report
