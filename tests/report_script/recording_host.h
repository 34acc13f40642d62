#pragma once

#include "report/script/script.h"
#include "report/script/script_host.h"
#include "report/script/standard_constants.h"

#include <QHash>
#include <QStringList>

#include <map>

// A host for the tests: a few named objects with free-form properties, one dataset with exact
// field names (like the label dataset), variables, barcode kind constants and a fixed clock. It
// records what the script asks of it.
class RecordingHost : public report::ScriptHost {
public:
    RecordingHost();

    // Objects: name -> id. Properties are kept per object under their lower-case path.
    report::ObjectHandle addObject(const QString& name);
    void setProperty(const QString& object, const QString& path, const report::Value& value);
    report::Value property(const QString& object, const QString& path) const;

    // The dataset answers to "DataEtiket" and "barkodUserDataSet" (any case); its fields are
    // matched exactly, unknown ones give empty text.
    QHash<QString, QString> fields;
    QHash<QString, report::Value> variables;

    QStringList fieldRequests; // "DataSet|field" as the script wrote them
    QStringList propertySets;  // "Object.Path=Kind:text"
    QStringList methodCalls;   // "Object.Method(arg, ...)"
    QStringList messages;
    int cancelAfterPolls = -1; // cancelRequested() turns true after this many polls
    QDateTime clock = QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::UTC);

    report::HostResult fieldValue(QStringView dataSet, QStringView field) override;
    std::optional<report::ObjectHandle> findObject(QStringView name) override;
    report::HostResult getProperty(report::ObjectHandle object, QStringView path) override;
    report::HostResult setProperty(report::ObjectHandle object, QStringView path,
                                   const report::Value& value) override;
    report::HostResult callMethod(report::ObjectHandle object, QStringView name,
                                  std::span<const report::Value> args) override;
    std::optional<report::Value> variable(QStringView name) override;
    bool setVariable(QStringView name, const report::Value& value) override;
    std::optional<report::Value> constant(QStringView name) override;
    void showMessage(const QString& text) override;
    bool cancelRequested() override;
    QDateTime currentDateTime() override;

private:
    QString nameOf(report::ObjectHandle object) const;

    QHash<QString, quint64> m_objects; // lower-case name -> id
    QHash<quint64, QString> m_names;
    std::map<std::pair<quint64, QString>, report::Value> m_properties;
    int m_polls = 0;
};

// "Kind:text" of a value, for compact comparisons.
QString describe(const report::Value& value);
// The error of a run, empty when it went well.
QString failureText(const report::ScriptResult& result);
