#include "report/data/dataset_registry.h"

#include <algorithm>

namespace report {

void DataSetRegistry::add(DataSet* dataSet) {
    if (dataSet && std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void DataSetRegistry::remove(DataSet* dataSet) {
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}

DataSet* DataSetRegistry::findByUserName(QStringView name) const {
    if (name.isEmpty())
        return nullptr;
    for (DataSet* d : m_dataSets)
        if (d->userName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

DataSet* DataSetRegistry::findByComponentName(QStringView name) const {
    if (name.isEmpty())
        return nullptr;
    for (DataSet* d : m_dataSets)
        if (d->componentName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

} // namespace report
