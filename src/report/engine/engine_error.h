#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace report {

// A problem the engine met while loading or preparing a report. Errors stop the part they hit
// (an event, an expression); warnings leave a visible trace (a barcode's error marker) and
// nothing else. Neither ends the preparation.
struct EngineError {
    enum class Severity { Error, Warning };
    // What a warning is about, for a host to put it in its user's words.
    enum class Concern { Other, PaperEdge };

    Severity severity = Severity::Error;
    QString source; // the object, event or file it concerns; may be empty
    QString message;
    Concern concern = Concern::Other;

    bool isWarning() const { return severity == Severity::Warning; }
    // "source: message", or the message alone.
    QString text() const;
    friend bool operator==(const EngineError&, const EngineError&) = default;
};

using EngineErrors = std::vector<EngineError>;

QStringList errorTexts(const EngineErrors& errors);

} // namespace report
