#include "recording_host.h"

#include "report/format/format_settings.h"
#include "report/script/value_conversion.h"

using report::HostResult;
using report::ObjectHandle;
using report::Value;

QString describe(const Value& value) {
    static const report::FormatSettings settings; // '.' decimal separator
    return QStringLiteral("%1:%2").arg(QLatin1StringView(Value::kindName(value.kind())),
                                       report::valueToText(value, settings));
}

QString failureText(const report::ScriptResult& result) {
    return result.ok() ? QString() : result.error->text();
}

RecordingHost::RecordingHost() {
    for (const char* name : {"BarCode1", "PictureYerli", "Memo1", "Page1", "Engine", "Report"})
        addObject(QString::fromLatin1(name));
    setProperty(QStringLiteral("Memo1"), QStringLiteral("Text"), Value::string("memo"));
    setProperty(QStringLiteral("Memo1"), QStringLiteral("Font.Style"), Value::set(0));
    setProperty(QStringLiteral("Memo1"), QStringLiteral("Left"), Value::integer(10));
    setProperty(QStringLiteral("Engine"), QStringLiteral("PageNumber"), Value::integer(1));
}

ObjectHandle RecordingHost::addObject(const QString& name) {
    const quint64 id = quint64(m_objects.size()) + 100;
    m_objects.insert(name.toLower(), id);
    m_names.insert(id, name);
    return ObjectHandle{id};
}

void RecordingHost::setProperty(const QString& object, const QString& path, const Value& value) {
    m_properties[{m_objects.value(object.toLower()), path.toLower()}] = value;
}

Value RecordingHost::property(const QString& object, const QString& path) const {
    const auto it = m_properties.find({m_objects.value(object.toLower()), path.toLower()});
    return it == m_properties.end() ? Value() : it->second;
}

QString RecordingHost::nameOf(ObjectHandle object) const {
    return m_names.value(object.id, QStringLiteral("?"));
}

HostResult RecordingHost::fieldValue(QStringView dataSet, QStringView field) {
    fieldRequests.append(dataSet.toString() + u'|' + field.toString());
    if (dataSet.compare(u"DataEtiket", Qt::CaseInsensitive) != 0 &&
        dataSet.compare(u"barkodUserDataSet", Qt::CaseInsensitive) != 0)
        return HostResult::notFound();
    return HostResult::ok(Value::string(fields.value(field.toString())));
}

std::optional<ObjectHandle> RecordingHost::findObject(QStringView name) {
    const auto it = m_objects.constFind(name.toString().toLower());
    if (it == m_objects.cend())
        return std::nullopt;
    return ObjectHandle{it.value()};
}

// Memo.Text is another spelling of Text, as in the engine's property tables.
static QString canonicalPath(QStringView path) {
    const QString lower = path.toString().toLower();
    return lower == u"memo.text" ? QStringLiteral("text") : lower;
}

HostResult RecordingHost::getProperty(ObjectHandle object, QStringView path) {
    const auto it = m_properties.find({object.id, canonicalPath(path)});
    if (it == m_properties.end())
        return HostResult::notFound();
    return HostResult::ok(it->second);
}

HostResult RecordingHost::setProperty(ObjectHandle object, QStringView path, const Value& value) {
    const QString key = canonicalPath(path);
    const QString name = nameOf(object);
    // Every object accepts the properties the tests use; "ReadOnly" refuses with a reason.
    static const QStringList known{"visible", "bartype", "text",   "font.color", "font.style",
                                   "left",    "top",     "height", "width",      "color"};
    if (key == u"readonly")
        return HostResult::failed(QStringLiteral("ReadOnly cannot be set"));
    if (!known.contains(key))
        return HostResult::notFound();
    propertySets.append(QStringLiteral("%1.%2=%3").arg(name, path.toString(), describe(value)));
    m_properties[{object.id, key}] = value;
    return HostResult::ok();
}

HostResult RecordingHost::callMethod(ObjectHandle object, QStringView name,
                                     std::span<const Value> args) {
    QStringList shown;
    for (const Value& arg : args)
        shown.append(describe(arg));
    const QString call =
        QStringLiteral("%1.%2(%3)").arg(nameOf(object), name.toString(), shown.join(u", "));
    if (name.compare(u"Stop", Qt::CaseInsensitive) == 0 ||
        name.compare(u"Memo.Clear", Qt::CaseInsensitive) == 0) {
        methodCalls.append(call);
        return HostResult::ok();
    }
    if (name.compare(u"Sum", Qt::CaseInsensitive) == 0) {
        methodCalls.append(call);
        qint64 sum = 0;
        for (const Value& arg : args)
            sum += arg.integerValue();
        return HostResult::ok(Value::integer(sum));
    }
    return HostResult::notFound();
}

std::optional<Value> RecordingHost::variable(QStringView name) {
    const auto it = variables.constFind(name.toString().toLower());
    if (it == variables.cend())
        return std::nullopt;
    return it.value();
}

bool RecordingHost::setVariable(QStringView name, const Value& value) {
    const QString key = name.toString().toLower();
    if (!variables.contains(key))
        return false;
    variables.insert(key, value);
    return true;
}

std::optional<Value> RecordingHost::constant(QStringView name) {
    // Barcode kinds travel as their names, as the engine's BarType property keeps them.
    for (const char* kind : {"bcCodeEAN13", "bcCodeEAN8", "bcCodeEAN128"})
        if (name.compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0)
            return Value::string(QString::fromLatin1(kind));
    return report::standardConstant(name);
}

void RecordingHost::showMessage(const QString& text) {
    messages.append(text);
}

bool RecordingHost::cancelRequested() {
    return cancelAfterPolls >= 0 && ++m_polls > cancelAfterPolls;
}

QDateTime RecordingHost::currentDateTime() {
    return clock;
}
