#include "report/data/user_dataset.h"

namespace report {

void UserDataSet::first() {
    if (rangeBegin != RangeBegin::First)
        return;
    m_recordNo = 0;
    if (onFirst)
        onFirst();
}

void UserDataSet::next() {
    ++m_recordNo;
    if (onNext)
        onNext();
}

void UserDataSet::prior() {
    --m_recordNo;
    if (onPrior)
        onPrior();
}

bool UserDataSet::eof() {
    bool end = rangeEnd == RangeEnd::Count ? m_recordNo >= rangeEndCount : !onCheckEOF;
    if (onCheckEOF)
        onCheckEOF(end);
    return end;
}

QVariant UserDataSet::value(const QString& field) {
    QVariant value;
    if (onGetValue)
        onGetValue(field, value);
    return value;
}

} // namespace report
