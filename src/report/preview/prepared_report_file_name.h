#pragma once

#include <QString>

namespace report {

// File name extension and dialog filter of prepared-report files.
inline const QString kPreparedReportSuffix = QStringLiteral("hrp");

inline QString preparedReportFilter() {
    return QStringLiteral("Hazır rapor (*.%1)").arg(kPreparedReportSuffix);
}

} // namespace report
