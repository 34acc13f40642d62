#pragma once

#include <QString>

namespace report {

// A problem met while reading a template, at a place in the file (1-based; 0 when unknown).
struct ReadError {
    qint64 line = 0;
    qint64 column = 0;
    QString message;

    // "line 12, column 5: message"
    QString toString() const;
    friend bool operator==(const ReadError&, const ReadError&) = default;
};

} // namespace report
