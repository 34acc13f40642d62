#pragma once

#include "report/data/dataset.h"

#include <functional>

namespace report {

// A dataset whose records and values come from the host's callbacks alone.
//
// Ranges: RangeBegin First (first() moves to record 0 and calls onFirst; Current: first() does
// neither) and RangeEnd Last (no fixed count: the dataset's own end test says "goes on", the
// end-test callback decides) or Count (the own end test says "ends" once the record number
// reaches rangeEndCount; the callback still sees and may change that answer).
//
// Without callbacks: no onCheckEOF with RangeEnd Last means no records (the end test answers
// "ends" at once rather than walking forever); no onGetValue answers every field with a null
// QVariant; no onFirst/onNext/onPrior only moves the record number.
class UserDataSet : public DataSet {
public:
    enum class RangeBegin { First, Current };
    enum class RangeEnd { Last, Count };

    std::function<void(bool& eof)> onCheckEOF; // eof in: the dataset's own answer; out: the end
    std::function<void()> onFirst;
    std::function<void()> onNext;
    std::function<void()> onPrior;
    std::function<void(const QString& field, QVariant& value)> onGetValue;

    RangeBegin rangeBegin = RangeBegin::First;
    RangeEnd rangeEnd = RangeEnd::Last;
    int rangeEndCount = 0;

    void setFieldNames(const QStringList& names) { m_fieldNames = names; }
    QStringList fieldNames() const override { return m_fieldNames; }
    // The callback gets the name as asked; whether case counts is the host's business.
    bool fieldNamesCaseSensitive() const override { return true; }

    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }

    void first() override;
    void next() override;
    void prior() override;
    bool eof() override;
    QVariant value(const QString& field) override;

    // The dataset's own record number (0-based): moved by first/next/prior.
    int recordNo() const { return m_recordNo; }

private:
    QStringList m_fieldNames;
    int m_recordNo = 0;
    bool m_open = false;
};

} // namespace report
