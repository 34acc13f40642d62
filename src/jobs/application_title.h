#pragma once

#include <QString>
#include <QStringView>

namespace etiket {

// The application's title, which captions its message boxes: the executable's file name up
// to its first dot, every letter after the first in lower case (the first stays as it is).
QString applicationTitle(QStringView executableFilePath);

} // namespace etiket
