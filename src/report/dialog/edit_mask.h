#pragma once

#include <QString>

namespace report {

// A masked edit's mask as templates store it ("!99/99/0000;1;_": 0 a digit that must be given,
// 9 one that may be, C any character, ! drop leading blanks, then whether literals are kept and
// the blank character) as a Qt input mask ("99/99/9999;_"). Empty stays empty.
QString qtInputMask(const QString& editMask);

} // namespace report
