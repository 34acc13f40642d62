#include "report/engine/script_properties.h"

#include "report/barcode/barcode_kind.h"

namespace report {

qint64 colorToLegacyValue(Color color) {
    if (color.isNone())
        return 0x1FFFFFFF;
    if (color.isSystem())
        return qint32(0xFF000000u | quint32(color.systemRole()));
    const QRgb rgb = color.toRgba();
    return (qint64(qBlue(rgb)) << 16) | (qint64(qGreen(rgb)) << 8) | qRed(rgb);
}

Value propertyValueToScript(PropertyType type, const QVariant& value) {
    switch (type) {
    case PropertyType::Bool:
        return Value::boolean(value.toBool());
    case PropertyType::Int:
    case PropertyType::Enum:
        return Value::integer(value.toInt());
    case PropertyType::Double:
        return Value::number(value.toDouble());
    case PropertyType::Set:
        return Value::set(quint64(value.toUInt()));
    case PropertyType::Color:
        return Value::integer(colorToLegacyValue(Color::fromValue(value.toUInt())));
    case PropertyType::Identifier:
        if (const auto kind = barcodeKindFromName(value.toString()))
            return Value::integer(barcodeKindOrdinal(*kind));
        return Value::string(value.toString());
    case PropertyType::String:
        break;
    }
    return Value::string(value.toString());
}

QVariant scriptValueToProperty(PropertyType type, const Value& value) {
    switch (type) {
    case PropertyType::Color:
        if (value.kind() == Value::Kind::Integer) {
            if (const auto color = Color::fromLegacyValue(value.integerValue()))
                return QVariant(uint(color->value()));
            return QVariant(QStringLiteral("$%1").arg(value.integerValue(), 0, 16));
        }
        break;
    case PropertyType::Identifier:
        if (value.kind() == Value::Kind::Integer) {
            if (const auto kind = barcodeKindFromOrdinal(int(value.integerValue())))
                return QVariant(QString(barcodeKindInfo(*kind).name));
            return QVariant(QString::number(value.integerValue()));
        }
        break;
    case PropertyType::Set:
        if (value.kind() == Value::Kind::Set)
            return QVariant(int(value.setBits()));
        break;
    default:
        break;
    }
    return value.toVariant();
}

HostResult getScriptProperty(const ReportObject& object, QStringView path) {
    return std::visit([&](const auto& o) { return getScriptProperty(o, path); }, object);
}

HostResult setScriptProperty(ReportObject& object, QStringView path, const Value& value) {
    return std::visit([&](auto& o) { return setScriptProperty(o, path, value); }, object);
}

} // namespace report
