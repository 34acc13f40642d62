#include "report/data/resolution.h"

#include <algorithm>

namespace report {

DataSet* resolveDataSetName(QStringView dataSetName, const DataSetRegistry& host) {
    return host.findByUserName(dataSetName);
}

DataSet* resolveDataSetComponent(QStringView componentName, const DataSetRegistry& own,
                                 const DataSetRegistry& host) {
    if (DataSet* d = own.findByComponentName(componentName))
        return d;
    return host.findByComponentName(componentName);
}

DataSet* resolveDataSetBinding(QStringView dataSet, QStringView dataSetName,
                               const DataSetRegistry& own, const DataSetRegistry& host) {
    if (DataSet* d = resolveDataSetComponent(dataSet, own, host))
        return d;
    return resolveDataSetName(dataSetName, host);
}

DataSetResolver::DataSetResolver(const ReportDefinition& definition, const DataSetRegistry& host,
                                 const DataSetRegistry& own)
    : m_host(host)
    , m_own(own) {
    for (const auto& entry : definition.dataSets) {
        DataSet* d = resolveDataSetBinding(entry.dataSet, entry.dataSetName, m_own, m_host);
        if (d && std::find(m_reportDataSets.begin(), m_reportDataSets.end(), d) ==
                     m_reportDataSets.end())
            m_reportDataSets.push_back(d);
    }
}

DataSet* DataSetResolver::forFieldReference(QStringView dataSetPart) const {
    if (dataSetPart.isEmpty())
        return nullptr;
    for (DataSet* d : m_reportDataSets)
        if (d->userName().compare(dataSetPart, Qt::CaseInsensitive) == 0)
            return d;
    for (DataSet* d : m_reportDataSets)
        if (d->componentName().compare(dataSetPart, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

DataSet* DataSetResolver::forBinding(QStringView dataSet, QStringView dataSetName) const {
    return resolveDataSetBinding(dataSet, dataSetName, m_own, m_host);
}

} // namespace report
