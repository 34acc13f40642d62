#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace report {

// An object of the host (page, band, view, dataset, the engine itself). The id means something
// only to the host that handed it out; the script merely carries it around and compares it.
struct ObjectHandle {
    quint64 id = 0;
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

// A value of the script language: what variables hold, expressions give and the host exchanges.
// It behaves like the old runtime's variant (see value_conversion.h for the conversions).
//
// - Null: unassigned (also nil); reads as 0, '' or False where a value of a kind is needed.
// - Boolean, Integer (64 bits), Float (double), String (UTF-16).
// - DateTime: days since 1899-12-30 as a double, the fraction being the time of day.
// - Set: a set of ordinals 0..63 as bits (bit n = ordinal n); [fsBold, fsItalic] = 0b11.
// - Object: a host object.
class Value {
public:
    enum class Kind : quint8 { Null, Boolean, Integer, Float, String, DateTime, Set, Object };

    Value() = default;

    static Value boolean(bool v) { return Value(Kind::Boolean, quint64(v)); }
    static Value integer(qint64 v) { return Value(Kind::Integer, quint64(v)); }
    static Value number(double v) {
        Value r(Kind::Float, 0);
        r.m_float = v;
        return r;
    }
    static Value string(QString v) {
        Value r(Kind::String, 0);
        r.m_string = std::move(v);
        return r;
    }
    static Value dateTime(double days) {
        Value r(Kind::DateTime, 0);
        r.m_float = days;
        return r;
    }
    static Value set(quint64 bits) { return Value(Kind::Set, bits); }
    static Value object(ObjectHandle handle) { return Value(Kind::Object, handle.id); }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isString() const { return m_kind == Kind::String; }
    bool isObject() const { return m_kind == Kind::Object; }
    // Integer, Float or DateTime.
    bool isNumeric() const {
        return m_kind == Kind::Integer || m_kind == Kind::Float || m_kind == Kind::DateTime;
    }

    // Raw contents; each is meaningful only for its own kind.
    bool booleanValue() const { return m_bits != 0; }
    qint64 integerValue() const { return qint64(m_bits); }
    double floatValue() const { return m_float; } // Float and DateTime
    const QString& stringValue() const { return m_string; }
    quint64 setBits() const { return m_bits; }
    ObjectHandle objectValue() const { return ObjectHandle{m_bits}; }

    // Same kind and same contents (floats compared with ==, strings exactly).
    bool identical(const Value& other) const;

    // Hosts built on Qt exchange QVariants: Null <-> invalid, Boolean <-> bool,
    // Integer <-> qlonglong (int, uint... accepted), Float <-> double, String <-> QString,
    // DateTime <-> QDateTime (local time), Set -> int bits, Object -> nothing (invalid).
    QVariant toVariant() const;
    static Value fromVariant(const QVariant& variant);

    static const char* kindName(Kind kind);

private:
    Value(Kind kind, quint64 bits)
        : m_kind(kind)
        , m_bits(bits) {}

    Kind m_kind = Kind::Null;
    union {
        quint64 m_bits = 0;
        double m_float;
    };
    QString m_string;
};

} // namespace report
