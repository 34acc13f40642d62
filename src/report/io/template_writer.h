#pragma once

#include "report/model/report_definition.h"

#include <QByteArray>
#include <QStringList>

namespace report {

// The template's bytes: UTF-8 XML with LF line ends, laid out as docs/template-format.md shows.
// Deterministic: the same definition always gives the same bytes, and reading those bytes back
// gives the same definition. Text that XML cannot carry (control characters other than tab and
// line ends, unpaired surrogates) is replaced by U+FFFD and non-finite numbers by 0; each such
// change adds a line to *warnings.
QByteArray writeTemplate(const ReportDefinition& definition, QStringList* warnings = nullptr);

} // namespace report
