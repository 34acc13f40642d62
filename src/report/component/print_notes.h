#pragma once

#include "report/engine/engine_error.h"
#include "report/output/output_result.h"

#include <QStringList>

class QMessageBox;
class QWidget;

namespace report {

// What may not come out right on paper, for the shop worker: one plain line per kind of
// problem; the engine's own lines (object names, sizes, resolution) go into the details.
struct PrintNotes {
    QStringList paperEdge;    // objects the paper's edge cuts
    QStringList thinBarcodes; // barcodes whose bars the printer makes too thin
    QStringList other;        // anything else the job said, already in the worker's words

    bool empty() const { return paperEdge.isEmpty() && thinBarcodes.isEmpty() && other.isEmpty(); }
};

// Moves the warnings about the paper's edge out of `problems`, as their texts.
QStringList takePaperEdgeWarnings(EngineErrors& problems);

// The notes of a finished print job: `paperEdge` from its preparation, the rest from `result`.
PrintNotes printJobNotes(QStringList paperEdge, const OutputResult& result);

// What the worker reads first.
QString printNotesSummary(const PrintNotes& notes);

// A warning box of the notes (not yet shown), deleted when closed; the caller shows it and
// decides whether anything waits for it.
QMessageBox* printNotesBox(QWidget* parent, const PrintNotes& notes);

} // namespace report
