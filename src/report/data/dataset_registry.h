#pragma once

#include "report/data/dataset.h"

#include <QStringView>

#include <vector>

namespace report {

// The datasets a host offers to its reports (or that a definition carries itself). It does not
// own them; the host keeps each alive while it is registered.
class DataSetRegistry {
public:
    void add(DataSet* dataSet); // ignores nullptr and repeats
    void remove(DataSet* dataSet);
    const std::vector<DataSet*>& all() const { return m_dataSets; }
    bool isEmpty() const { return m_dataSets.empty(); }

    // Letter case ignored; the first registered match wins.
    DataSet* findByUserName(QStringView name) const;
    DataSet* findByComponentName(QStringView name) const;

private:
    std::vector<DataSet*> m_dataSets;
};

} // namespace report
