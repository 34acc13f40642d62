#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace report {

// Turns a PDF of distinct page drawings into the document of `pageCount` pages where page i
// shows drawing `drawingOf[i]` (an index into the file's pages). Pages showing the same drawing
// share its content stream and resources, so a label repeated 100,000 times costs one drawing
// plus a small page object per copy. Returns the new file's bytes; empty with `error` set when
// the input cannot be read.
QByteArray sharePdfPages(const QString& drawingsFile, const std::vector<int>& drawingOf,
                         QString& error);

} // namespace report
