#pragma once

#include <QString>
#include <QStringView>

namespace etiket {

// Splits a text into lines at CR LF, CR or LF and joins them with CR LF, with a CR LF after
// the last line too. An empty text stays empty; a final line break adds no empty line.
QString joinLinesWithCrLf(QStringView text);

} // namespace etiket
