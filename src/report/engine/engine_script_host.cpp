#include "report/engine/engine_script_host.h"

#include "report/barcode/barcode_kind.h"
#include "report/engine/dialog_script_access.h"
#include "report/engine/script_properties.h"
#include "report/model/dialog_properties.h"
#include "report/script/standard_constants.h"
#include "report/script/value_conversion.h"

#include <QDateTime>

#include <cmath>

namespace report {

namespace {

// Report variables may refer to each other; a cycle must end in an error, not a crash.
constexpr int kVariableDepthLimit = 32;

bool is(QStringView name, QStringView expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Enumeration names of the model that the generic constants do not cover.
std::optional<Value> modelConstant(QStringView name) {
    for (const EnumTable* table :
         {&shapeKindTable(), &pictureKindTable(), &orientationTable(), &duplexModeTable(),
          &printPagesTable(), &hAlignTable(), &vAlignTable(), &stretchModeTable(),
          &displayFormatKindTable(), &frameStyleTable()})
        if (const auto value = table->valueOf(name))
            return Value::integer(*value);
    return std::nullopt;
}

// The enumeration constants scripts may name.
std::optional<Value> constantNamed(QStringView name) {
    // Only the kinds' template names (bcCodeEAN13...): their display names (EAN13, Code39) are
    // too ordinary to take away from scripts.
    if (name.startsWith(u"bc", Qt::CaseInsensitive))
        if (const auto kind = barcodeKindFromName(name))
            return Value::integer(barcodeKindOrdinal(*kind));
    if (auto value = standardConstant(name))
        return value;
    return modelConstant(name);
}

} // namespace

EngineScriptHost::EngineScriptHost(RunState& state)
    : m_state(state) {
    // Handle 0 means "none"; ids start at 1.
    ReportDefinition& d = state.definition;
    for (auto& page : d.pages) {
        add(&page, page.name);
        for (auto& band : page.bands) {
            add(&band, band.name);
            for (auto& object : band.objects)
                add(&object, objectBase(object).name);
        }
        for (auto& object : page.objects)
            add(&object, objectBase(object).name);
    }
    for (auto& page : d.dialogPages) {
        add(&page, page.name);
        forEachDialogControl(page.controls,
                             [this](DialogControl& control) { add(&control, control.name); });
    }
    for (DataSet* dataSet : state.resolver.reportDataSets()) {
        add(dataSet, dataSet->userName());
        const auto handle = m_byComponent.value(dataSet);
        const QString component = dataSet->componentName().toLower();
        if (!component.isEmpty() && !m_byName.contains(component))
            m_byName.insert(component, handle);
    }
    add(EngineObject{}, QStringLiteral("Engine"));
    add(ReportRoot{}, QStringLiteral("Report"));
}

ObjectHandle EngineScriptHost::add(Component component, const QString& name) {
    m_components.push_back(component);
    const quint64 id = m_components.size();
    std::visit(
        [&](auto c) {
            if constexpr (std::is_pointer_v<decltype(c)>)
                m_byComponent.insert(c, id);
        },
        component);
    const QString key = name.toLower();
    // The first of equal names wins, as the lookup functions of the model have it.
    if (!key.isEmpty() && !m_byName.contains(key))
        m_byName.insert(key, id);
    return ObjectHandle{id};
}

const EngineScriptHost::Component* EngineScriptHost::component(ObjectHandle handle) const {
    if (handle.id == 0 || handle.id > m_components.size())
        return nullptr;
    return &m_components[handle.id - 1];
}

ObjectHandle EngineScriptHost::handleOf(const void* component) const {
    return ObjectHandle{m_byComponent.value(component)};
}

HostResult EngineScriptHost::fieldValue(QStringView dataSet, QStringView field) {
    const auto* known = m_fieldDataSets.find(dataSet);
    DataSet* d = known
                     ? *known
                     : m_fieldDataSets.insert(dataSet, m_state.resolver.forFieldReference(dataSet));
    if (!d)
        return HostResult::notFound();
    return HostResult::ok(Value::fromVariant(m_state.fieldValue(d->value(field.toString()))));
}

std::optional<ObjectHandle> EngineScriptHost::findObject(QStringView name) {
    if (const auto* known = m_objectNames.find(name))
        return *known;
    std::optional<ObjectHandle> found;
    if (const auto it = m_byName.constFind(name.toString().toLower()); it != m_byName.cend())
        found = ObjectHandle{*it};
    return m_objectNames.insert(name, found);
}

HostResult EngineScriptHost::engineProperty(QStringView path) {
    if (is(path, u"PageNo"))
        return HostResult::ok(Value::integer(m_state.pageNo));
    if (is(path, u"FreeSpace"))
        return HostResult::ok(Value::number(m_state.freeSpace));
    if (is(path, u"FinalPass"))
        return HostResult::ok(Value::boolean(m_state.finalPass));
    if (is(path, u"DoublePass"))
        return HostResult::ok(Value::boolean(m_state.doublePass));
    if (is(path, u"TotalPages"))
        return HostResult::ok(Value::integer(m_state.totalPages));
    if (is(path, u"CurY"))
        return HostResult::ok(Value::number(m_state.curY));
    if (is(path, u"CurX"))
        return HostResult::ok(Value::number(0));
    return HostResult::notFound();
}

HostResult EngineScriptHost::setEngineProperty(QStringView path, const Value& value) {
    if (is(path, u"CurY")) {
        const auto y = valueToFloat(value, m_state.settings);
        if (!y || !std::isfinite(*y))
            return HostResult::failed(QStringLiteral("CurY takes a number"));
        m_state.curY = *y;
        return HostResult::ok();
    }
    return HostResult::notFound();
}

HostResult EngineScriptHost::getProperty(ObjectHandle object, QStringView path) {
    const Component* c = component(object);
    if (!c)
        return HostResult::failed(QStringLiteral("The object no longer exists"));
    if (is(path, u"Name")) {
        if (const auto* o = std::get_if<ReportObject*>(c))
            return HostResult::ok(Value::string(objectBase(**o).name));
        if (const auto* b = std::get_if<Band*>(c))
            return HostResult::ok(Value::string((*b)->name));
        if (const auto* p = std::get_if<ReportPage*>(c))
            return HostResult::ok(Value::string((*p)->name));
        if (const auto* d = std::get_if<DataSet*>(c))
            return HostResult::ok(Value::string((*d)->userName()));
        if (const auto* p = std::get_if<DialogPage*>(c))
            return HostResult::ok(Value::string((*p)->name));
        if (const auto* control = std::get_if<DialogControl*>(c))
            return HostResult::ok(Value::string((*control)->name));
    }
    if (const auto* control = std::get_if<DialogControl*>(c))
        return getDialogControlProperty(**control, path);
    if (const auto* p = std::get_if<DialogPage*>(c))
        return getScriptProperty(**p, path);
    if (const auto* o = std::get_if<ReportObject*>(c))
        return getScriptProperty(**o, path);
    if (const auto* b = std::get_if<Band*>(c))
        return getScriptProperty(**b, path);
    if (const auto* p = std::get_if<ReportPage*>(c))
        return getScriptProperty(**p, path);
    if (const auto* d = std::get_if<DataSet*>(c)) {
        if (is(path, u"Eof"))
            return HostResult::ok(Value::boolean((*d)->eof()));
        if (is(path, u"UserName"))
            return HostResult::ok(Value::string((*d)->userName()));
        return HostResult::notFound();
    }
    if (std::holds_alternative<EngineObject>(*c))
        return engineProperty(path);
    if (path.startsWith(u"Engine.", Qt::CaseInsensitive))
        return engineProperty(path.mid(7));
    if (is(path, u"Terminated"))
        return HostResult::ok(Value::boolean(m_state.stopped));
    return HostResult::notFound();
}

HostResult EngineScriptHost::setProperty(ObjectHandle object, QStringView path,
                                         const Value& value) {
    const Component* c = component(object);
    if (!c)
        return HostResult::failed(QStringLiteral("The object no longer exists"));
    if (is(path, u"Name"))
        return HostResult::failed(QStringLiteral("Name cannot be changed while a report runs"));
    if (const auto* o = std::get_if<ReportObject*>(c))
        return setScriptProperty(**o, path, value);
    if (const auto* b = std::get_if<Band*>(c))
        return setScriptProperty(**b, path, value);
    if (const auto* p = std::get_if<ReportPage*>(c))
        return setScriptProperty(**p, path, value);
    if (std::holds_alternative<EngineObject>(*c))
        return setEngineProperty(path, value);
    if (std::holds_alternative<ReportRoot>(*c) && path.startsWith(u"Engine.", Qt::CaseInsensitive))
        return setEngineProperty(path.mid(7), value);
    if (const auto* control = std::get_if<DialogControl*>(c))
        return setDialogControlProperty(**control, path, value);
    if (const auto* p = std::get_if<DialogPage*>(c))
        return setScriptProperty(**p, path, value);
    if (std::holds_alternative<ReportRoot>(*c) && is(path, u"Terminated")) {
        if (value.kind() == Value::Kind::Boolean && value.booleanValue())
            m_state.stopped = true;
        return HostResult::ok();
    }
    return HostResult::notFound();
}

HostResult EngineScriptHost::dataSetMethod(DataSet& dataSet, QStringView name) {
    if (is(name, u"First"))
        dataSet.first();
    else if (is(name, u"Next"))
        dataSet.next();
    else if (is(name, u"Prior"))
        dataSet.prior();
    else if (is(name, u"Eof"))
        return HostResult::ok(Value::boolean(dataSet.eof()));
    else if (is(name, u"Open"))
        dataSet.open();
    else if (is(name, u"Close"))
        dataSet.close();
    else
        return HostResult::notFound();
    return HostResult::ok();
}

HostResult EngineScriptHost::callMethod(ObjectHandle object, QStringView name,
                                        std::span<const Value> args) {
    const Component* c = component(object);
    if (!c)
        return HostResult::failed(QStringLiteral("The object no longer exists"));
    if (const auto* d = std::get_if<DataSet*>(c))
        return dataSetMethod(**d, name);
    if (const auto* control = std::get_if<DialogControl*>(c))
        return callDialogControlMethod(**control, name, args);
    QStringView engineMethod = name;
    if (std::holds_alternative<ReportRoot>(*c) && name.startsWith(u"Engine.", Qt::CaseInsensitive))
        engineMethod = name.mid(7);
    if (std::holds_alternative<EngineObject>(*c) || engineMethod.size() != name.size()) {
        if (is(engineMethod, u"Stop") || is(engineMethod, u"StopReport")) {
            m_state.stopped = true;
            return HostResult::ok();
        }
        if (is(engineMethod, Aggregates::methodName()) && args.size() == 1)
            return HostResult::ok(m_state.aggregates.value(args[0].integerValue()));
        return HostResult::notFound();
    }
    if (const auto* o = std::get_if<ReportObject*>(c)) {
        auto* memo = std::get_if<MemoObject>(*o);
        if (memo && (is(name, u"Memo.Clear") || is(name, u"Lines.Clear"))) {
            memo->text.clear();
            return HostResult::ok();
        }
        if (memo && (is(name, u"Memo.Add") || is(name, u"Lines.Add"))) {
            const QString line = args.empty() ? QString() : args[0].toVariant().toString();
            if (!memo->text.isEmpty())
                memo->text += QStringLiteral("\r\n");
            memo->text += line;
            return HostResult::ok();
        }
    }
    return HostResult::notFound();
}

qsizetype EngineScriptHost::definedVariable(QStringView name) const {
    const auto& variables = m_state.definition.variables;
    for (qsizetype i = 0; i < qsizetype(variables.size()); ++i)
        if (variables[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

EngineScriptHost::VariableName EngineScriptHost::classifyVariable(QStringView name) const {
    using Kind = VariableName::Kind;
    if (is(name, u"Page#") || is(name, u"Page"))
        return {Kind::PageNo};
    if (is(name, u"Line#") || is(name, u"Line"))
        return {Kind::LineNo};
    if (is(name, u"TotalPages#") || is(name, u"TotalPages"))
        return {Kind::TotalPages};
    if (is(name, u"Date"))
        return {Kind::Date};
    if (is(name, u"Time"))
        return {Kind::Time};
    const qsizetype index = definedVariable(name);
    return index < 0 ? VariableName{} : VariableName{Kind::Defined, index};
}

std::optional<Value> EngineScriptHost::variable(QStringView name) {
    const auto* known = m_variableNames.find(name);
    // A copy: evaluating the variable asks for more names, which may empty the memo.
    const VariableName meaning =
        known ? *known : m_variableNames.insert(name, classifyVariable(name));
    switch (meaning.kind) {
    case VariableName::Kind::None:
        return std::nullopt;
    case VariableName::Kind::PageNo:
        return Value::integer(m_state.pageNo);
    case VariableName::Kind::LineNo:
        return Value::integer(m_state.lineNo);
    case VariableName::Kind::TotalPages:
        return Value::integer(m_state.totalPages);
    case VariableName::Kind::Date:
        return Value::fromVariant(QDateTime(currentDateTime().date(), QTime()));
    case VariableName::Kind::Time: {
        const QTime t = currentDateTime().time();
        return Value::dateTime(t.msecsSinceStartOfDay() / 86400000.0);
    }
    case VariableName::Kind::Defined:
        break;
    }
    if (const auto it = m_variableValues.constFind(meaning.index); it != m_variableValues.cend())
        return *it;
    const Variable& v = m_state.definition.variables[size_t(meaning.index)];
    if (v.value.trimmed().isEmpty())
        return Value();
    if (m_variableDepth >= kVariableDepthLimit) {
        m_state.error(v.name, QStringLiteral("The variable refers to itself"));
        return Value();
    }
    ++m_variableDepth;
    ScriptResult r = m_state.script.evaluate(v.value, *this);
    --m_variableDepth;
    if (!r.ok()) {
        m_state.expressionError(v.name, r.error->text());
        return Value();
    }
    return r.value;
}

bool EngineScriptHost::setVariable(QStringView name, const Value& value) {
    const qsizetype index = definedVariable(name);
    if (index < 0)
        return false;
    m_variableValues.insert(index, value);
    return true;
}

std::optional<Value> EngineScriptHost::constant(QStringView name) {
    if (const auto* known = m_constants.find(name))
        return *known;
    return m_constants.insert(name, constantNamed(name));
}

void EngineScriptHost::showMessage(const QString& text) {
    if (messageHandler)
        messageHandler(text);
}

bool EngineScriptHost::cancelRequested() {
    return m_state.cancelFlag.load(std::memory_order_relaxed);
}

} // namespace report
