#pragma once

#include "report/model/properties.h"
#include "report/script/script_host.h"
#include "report/script/value.h"

#include <QStringView>

namespace report {

// Property values as scripts see them: colours as the old desktop colour integers, sets as
// script sets, enumerations as ordinals, barcode kinds (BarType) as the kind's ordinal.
Value propertyValueToScript(PropertyType type, const QVariant& value);
// The reverse, in a form convertValue accepts; a text passes as text (colour and kind names).
QVariant scriptValueToProperty(PropertyType type, const Value& value);

qint64 colorToLegacyValue(Color color);

template <class T> HostResult getScriptProperty(const T& component, QStringView path) {
    const Property<T>* p = findProperty<T>(path);
    if (!p)
        return HostResult::notFound();
    return HostResult::ok(propertyValueToScript(p->type, p->get(component)));
}

template <class T>
HostResult setScriptProperty(T& component, QStringView path, const Value& value) {
    const Property<T>* p = findProperty<T>(path);
    if (!p)
        return HostResult::notFound();
    QString error;
    const auto converted = convertValue(p->type, p->enumTable, p->minimum, p->maximum,
                                        scriptValueToProperty(p->type, value), &error);
    if (!converted)
        return HostResult::failed(QStringLiteral("%1: %2").arg(p->name, error));
    p->set(component, *converted);
    return HostResult::ok();
}

HostResult getScriptProperty(const ReportObject& object, QStringView path);
HostResult setScriptProperty(ReportObject& object, QStringView path, const Value& value);

} // namespace report
