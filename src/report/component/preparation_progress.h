#pragma once

class QWidget;

namespace report {

class Report;

// Prepares the report's pages. A job that takes more than a moment shows a progress window
// with a cancel button; events are let through meanwhile, so the window stays responsive.
// Returns false when the user cancelled (no pages are left prepared then).
bool prepareWithProgress(QWidget* parent, Report& report);

} // namespace report
