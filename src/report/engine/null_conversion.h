#pragma once

#include <QVariant>

namespace report {

// A field's null as the engine option "convert nulls" makes it: 0 for a numeric field, False
// for a Boolean one, an empty text for every other (a date field too: nobody wants to read
// 30.12.1899 on a label). Values that are not null come back unchanged.
QVariant convertedNull(const QVariant& value);

} // namespace report
