#pragma once

#include "report/data/dataset.h"

#include <QStringView>
#include <QtGlobal>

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
    // Changes with every add or remove, so that a name resolved before can be trusted while
    // it stays the same.
    quint64 generation() const { return m_generation; }

    // Letter case ignored; the first registered match wins.
    DataSet* findByUserName(QStringView name) const;
    DataSet* findByComponentName(QStringView name) const;

private:
    std::vector<DataSet*> m_dataSets;
    quint64 m_generation = 0;
};

} // namespace report
