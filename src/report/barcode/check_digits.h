#pragma once

#include <QString>
#include <QStringView>

namespace report {

// GS1 modulo-10 check digit (EAN, UPC, GS1 keys) of `digits`, which holds digits only.
int gs1CheckDigit(QStringView digits);

// The UPC-A body (number system + 10 digits, no check digit) a UPC-E symbol stands for.
// `numberSystem` is '0' or '1', `six` holds the six UPC-E data digits.
QString upcEToUpcA(QChar numberSystem, QStringView six);

} // namespace report
