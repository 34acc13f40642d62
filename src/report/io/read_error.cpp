#include "report/io/read_error.h"

namespace report {

QString ReadError::toString() const {
    if (line <= 0)
        return message;
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

} // namespace report
