#pragma once

#include "report/script/value.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace report {

// The answer of a host to a property, method or field request.
struct HostResult {
    enum class Status { Ok, NotFound, Failed };

    Status status = Status::Ok;
    Value value;     // Ok: the value read or returned (Null for procedures and setters)
    QString message; // Failed: why, for the template's author

    static HostResult ok(Value value = {}) { return {Status::Ok, std::move(value), {}}; }
    // The object has no such property or method; the script goes on looking (with-objects) or
    // reports "Unknown property 'X'".
    static HostResult notFound() { return {Status::NotFound, {}, {}}; }
    static HostResult failed(QString message) { return {Status::Failed, {}, std::move(message)}; }
};

// What a script reaches outside itself. The engine implements it over its definition, its
// datasets and its variables; every method has a harmless default, so a host overrides only
// what it offers. Names arrive as the script wrote them: the host matches them without regard to
// letter case, except field names (see fieldValue).
//
// Identifiers resolve in this order: the routine's locals and parameters, the script's globals
// and constants, the script's procedures and the built-in functions and constants (True, False,
// nil...), then at run time the objects of enclosing `with` statements (by getProperty/
// setProperty/callMethod answering NotFound or not), then findObject, variable and constant.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // <DS."field">, or DS."field" inside [ ] of a text: the dataset part as written (matched by
    // the host, without regard to case), the field part exactly as written. NotFound means that
    // no dataset answers to the name: the script reports "Unknown dataset 'DS'".
    virtual HostResult fieldValue(QStringView dataSet, QStringView field);

    // A named page, band, object or dataset of the definition, or the Engine and Report objects.
    virtual std::optional<ObjectHandle> findObject(QStringView name);

    // A property of an object. `path` is one name or a dotted path below the object, as the
    // script wrote it after the object: "Visible", "Font.Color", "Memo.Text", "Frame.Typ".
    // Set-typed properties (Font.Style, Frame.Typ) should read as Value::set with the bit of
    // each member's ordinal.
    virtual HostResult getProperty(ObjectHandle object, QStringView path);
    virtual HostResult setProperty(ObjectHandle object, QStringView path, const Value& value);
    // A method: Engine.Stop, Memo1.Memo.Clear, DataEtiket.Prior... `name` may be dotted like a
    // property path. A statement that is a bare member access (Engine.Stop;) is a call with no
    // arguments.
    virtual HostResult callMethod(ObjectHandle object, QStringView name,
                                  std::span<const Value> args);

    // Report variables (and engine values such as <Page#>); setVariable returns false when there
    // is no such variable.
    virtual std::optional<Value> variable(QStringView name);
    virtual bool setVariable(QStringView name, const Value& value);

    // Enumeration constants: colour names, alignments, barcode kinds... The default answers from
    // standardConstant() (standard_constants.h); a host adds its own kinds (bcCodeEAN13...) and
    // falls back to it.
    virtual std::optional<Value> constant(QStringView name);

    // ShowMessage. A host without a user interface collects or ignores the text.
    virtual void showMessage(const QString& text);

    // Polled while a script runs; true ends the run at once with the error "Cancelled" (not
    // catchable by try/except). For the user's cancel button, not for Engine.Stop.
    virtual bool cancelRequested();

    // Date, Now and Time read the clock here (a test host fixes it).
    virtual QDateTime currentDateTime();
};

} // namespace report
