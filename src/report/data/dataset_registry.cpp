#include "report/data/dataset_registry.h"

#include <algorithm>

namespace report {

void DataSetRegistry::add(DataSet* dataSet) {
    if (dataSet && std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end()) {
        m_dataSets.push_back(dataSet);
        ++m_generation;
    }
}

void DataSetRegistry::remove(DataSet* dataSet) {
    const auto removed = std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet);
    if (removed != m_dataSets.end()) {
        m_dataSets.erase(removed, m_dataSets.end());
        ++m_generation;
    }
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
