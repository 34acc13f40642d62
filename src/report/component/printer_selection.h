#pragma once

#include <QString>

namespace report {

// The printer the engine prints on for the rest of the run: at first the system's default (the
// first installed printer when there is no default); a printer confirmed in the print dialog,
// or named by a template and installed, takes its place.
class PrinterSelection {
public:
    // The selected printer while it is still installed, else the system's choice; empty when no
    // printer is installed at all.
    QString current() const;
    void select(const QString& printerName) { m_selected = printerName; }

    static QString systemChoice();

private:
    QString m_selected;
};

} // namespace report
