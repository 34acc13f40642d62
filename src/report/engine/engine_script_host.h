#pragma once

#include "report/data/dataset.h"
#include "report/engine/name_memo.h"
#include "report/engine/run_state.h"
#include "report/model/report_definition.h"
#include "report/script/script_host.h"

#include <QHash>

#include <functional>
#include <variant>
#include <vector>

namespace report {

// What the script reaches during a preparation: field values through the run's dataset
// resolver, the working copy's pages, bands and objects by name (their properties through the
// model's property tables), the report's datasets, the Engine and Report objects, report
// variables and the engine's own values (Page#, Line#, Date, Time), constants.
class EngineScriptHost : public ScriptHost {
public:
    struct EngineObject {};
    struct ReportRoot {};
    using Component = std::variant<ReportPage*, Band*, ReportObject*, DataSet*, EngineObject,
                                   ReportRoot, DialogPage*, DialogControl*>;

    explicit EngineScriptHost(RunState& state);

    std::function<void(const QString&)> messageHandler;

    // The handle of a component of the working copy, for an event's Sender.
    ObjectHandle handleOf(const void* component) const;

    HostResult fieldValue(QStringView dataSet, QStringView field) override;
    std::optional<ObjectHandle> findObject(QStringView name) override;
    HostResult getProperty(ObjectHandle object, QStringView path) override;
    HostResult setProperty(ObjectHandle object, QStringView path, const Value& value) override;
    HostResult callMethod(ObjectHandle object, QStringView name,
                          std::span<const Value> args) override;
    std::optional<Value> variable(QStringView name) override;
    bool setVariable(QStringView name, const Value& value) override;
    std::optional<Value> constant(QStringView name) override;
    void showMessage(const QString& text) override;
    bool cancelRequested() override;

private:
    // What a name stands for among the report variables and the engine's own values.
    struct VariableName {
        enum class Kind { None, PageNo, LineNo, TotalPages, Date, Time, Defined };
        Kind kind = Kind::None;
        qsizetype index = -1; // Defined: the definition's variable
    };
    VariableName classifyVariable(QStringView name) const;
    qsizetype definedVariable(QStringView name) const;

    ObjectHandle add(Component component, const QString& name);
    const Component* component(ObjectHandle handle) const;
    HostResult engineProperty(QStringView path);
    HostResult setEngineProperty(QStringView path, const Value& value);
    HostResult dataSetMethod(DataSet& dataSet, QStringView name);

    RunState& m_state;
    std::vector<Component> m_components;
    QHash<QString, quint64> m_byName;          // lower-case name -> handle
    QHash<const void*, quint64> m_byComponent; // pages, bands, objects, datasets
    QHash<qsizetype, Value> m_variableValues;  // set by scripts during the run, by variable
    int m_variableDepth = 0;
    // The answers that stay the same for the whole run, asked again on every label: the
    // components and variables are fixed once the host is made, constants never change.
    NameMemo<std::optional<ObjectHandle>> m_objectNames;
    NameMemo<VariableName> m_variableNames;
    NameMemo<std::optional<Value>> m_constants;
    // The dataset part of field references: the run's dataset list is fixed.
    NameMemo<DataSet*> m_fieldDataSets;
};

} // namespace report
