#pragma once

#include "report/io/read_error.h"
#include "report/model/report_definition.h"

#include <QByteArray>

#include <vector>

namespace report {

struct ReadResult {
    ReportDefinition definition; // whatever could be read; empty when nothing could
    std::vector<ReadError> errors;

    bool ok() const { return errors.empty(); }
};

// Reads a template from its bytes. Never throws; every problem becomes a ReadError and reading
// goes on where it can (a bad attribute value leaves that property at its default; malformed XML
// ends the read with what was read before it).
ReadResult readTemplate(const QByteArray& bytes);

} // namespace report
