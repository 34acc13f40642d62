#include "report/script/script_host.h"

#include "report/script/standard_constants.h"

namespace report {

HostResult ScriptHost::fieldValue(QStringView, QStringView) {
    return HostResult::notFound();
}

std::optional<ObjectHandle> ScriptHost::findObject(QStringView) {
    return std::nullopt;
}

HostResult ScriptHost::getProperty(ObjectHandle, QStringView) {
    return HostResult::notFound();
}

HostResult ScriptHost::setProperty(ObjectHandle, QStringView, const Value&) {
    return HostResult::notFound();
}

HostResult ScriptHost::callMethod(ObjectHandle, QStringView, std::span<const Value>) {
    return HostResult::notFound();
}

std::optional<Value> ScriptHost::variable(QStringView) {
    return std::nullopt;
}

bool ScriptHost::setVariable(QStringView, const Value&) {
    return false;
}

std::optional<Value> ScriptHost::constant(QStringView name) {
    return standardConstant(name);
}

void ScriptHost::showMessage(const QString&) {}

bool ScriptHost::cancelRequested() {
    return false;
}

QDateTime ScriptHost::currentDateTime() {
    return QDateTime::currentDateTime();
}

} // namespace report
