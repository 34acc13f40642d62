#pragma once

#include "report/data/dataset.h"
#include "report/data/dataset_registry.h"
#include "report/model/appearance.h"
#include "report/model/report_definition.h"

#include <QStringView>

#include <vector>

namespace report {

// How a template's dataset names reach datasets. Letter case is ignored in every dataset name;
// field names go to the dataset exactly as written.
//
// `own` holds datasets the definition itself carries; `host` those of the hosting program.

// A DataSetName property: among the report-side names of all host datasets.
DataSet* resolveDataSetName(QStringView dataSetName, const DataSetRegistry& host);

// A DataSet property (a component name): among the definition's own datasets first, then among
// the host's components.
DataSet* resolveDataSetComponent(QStringView componentName, const DataSetRegistry& own,
                                 const DataSetRegistry& host);

// A view, band, page or dataset-list entry that names both: the component name when it
// resolves, otherwise the report-side name; nullptr when neither does (or both are empty).
DataSet* resolveDataSetBinding(QStringView dataSet, QStringView dataSetName,
                               const DataSetRegistry& own, const DataSetRegistry& host);

// Resolves a definition's names once for a run.
class DataSetResolver {
public:
    DataSetResolver(const ReportDefinition& definition, const DataSetRegistry& host,
                    const DataSetRegistry& own = DataSetRegistry());

    // The report's dataset list, resolved, in list order; entries that resolve to nothing are
    // left out, a dataset listed twice appears once.
    const std::vector<DataSet*>& reportDataSets() const { return m_reportDataSets; }

    // The dataset part of a field reference (DS in DS."field"): among the report's dataset list,
    // by report-side name or component name.
    DataSet* forFieldReference(QStringView dataSetPart) const;

    DataSet* forBinding(QStringView dataSet, QStringView dataSetName) const;
    // Changes when forBinding may answer differently for the same names: the host registered or
    // removed a dataset.
    quint64 bindingGeneration() const { return m_host.generation(); }
    DataSet* forBinding(const DataBinding& binding) const {
        return forBinding(binding.dataSet, binding.dataSetName);
    }

private:
    const DataSetRegistry& m_host; // the host outlives the resolver
    DataSetRegistry m_own;
    std::vector<DataSet*> m_reportDataSets;
};

} // namespace report
