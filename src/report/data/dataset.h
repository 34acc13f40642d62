#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

// A source of records the engine walks: first, then end test, use, next, ... Each value request
// is answered anew; the engine keeps no values.
class DataSet {
public:
    DataSet() = default;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    virtual ~DataSet() = default;

    // The component name (barkodUserDataSet) and the report-side name (DataEtiket).
    const QString& componentName() const { return m_componentName; }
    void setComponentName(const QString& name) { m_componentName = name; }
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    // The fields a designer offers; value() may be asked for other names too.
    virtual QStringList fieldNames() const = 0;
    // Whether value() tells field names apart by letter case.
    virtual bool fieldNamesCaseSensitive() const = 0;

    // The engine opens a dataset before a run and closes it afterwards.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    // The end test; not const, since it may ask the host.
    virtual bool eof() = 0;
    virtual QVariant value(const QString& field) = 0;

private:
    QString m_componentName;
    QString m_userName;
};

} // namespace report
