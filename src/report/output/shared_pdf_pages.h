#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <vector>

namespace report {

// How the pages Qt wrote into a PDF become the exported document.
struct PdfPagePlan {
    // Page i of the document shows drawing drawingOf[i] (an index into the file's pages).
    std::vector<int> drawingOf;
    // The exact paper of each drawing in mm, which Qt stored rounded to whole points.
    std::vector<QSizeF> paperMm;
};

// Turns a PDF of distinct page drawings into the document `plan` describes. Pages showing the
// same drawing share its content stream and resources, so a label repeated 100,000 times
// costs one drawing plus a small page object per copy. Each drawing gets its exact paper (to a
// thousandth of a point) with what it shows kept at the paper's top-left corner. Returns the
// new file's bytes; empty with `error` set when the input cannot be read.
QByteArray finishPdfPages(const QString& drawingsFile, const PdfPagePlan& plan, QString& error);

} // namespace report
