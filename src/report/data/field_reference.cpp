#include "report/data/field_reference.h"

namespace report {

std::optional<FieldReference> parseFieldReference(QStringView text) {
    const qsizetype separator = text.indexOf(u".\"");
    if (separator <= 0)
        return std::nullopt;
    const qsizetype fieldStart = separator + 2;
    const qsizetype closing = text.indexOf(u'"', fieldStart);
    if (closing < 0)
        return std::nullopt;
    FieldReference reference;
    reference.dataSet = text.left(separator).toString();
    reference.field = text.mid(fieldStart, closing - fieldStart).toString();
    reference.length = closing + 1;
    return reference;
}

} // namespace report
