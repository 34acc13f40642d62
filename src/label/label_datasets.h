#pragma once

#include "report/data/memory_table.h"
#include "report/data/table_dataset.h"
#include "report/data/user_dataset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {
class DataSetRegistry;
}

namespace etiket {

struct LabelFields;

// The two datasets through which templates reach the program's data:
// - `barkodUserDataSet` ("DataEtiket"): the label fields as FKopyaSayisi identical records,
//   driven by the four handlers below;
// - `BarkodDBDataset` ("Barkod"): the one-row table `VtBatrod` (urunadi = "ssss"), open from
//   the start and left open after a run.
//
// The datasets call back into this object, so it is neither copied nor moved; it must outlive
// every registry it is registered into (or be unregistered first).
class LabelDataSets {
public:
    explicit LabelDataSets(LabelFields& fields);
    LabelDataSets(const LabelDataSets&) = delete;
    LabelDataSets& operator=(const LabelDataSets&) = delete;

    report::UserDataSet& barkodUserDataSet() { return m_barkodUserDataSet; }
    report::TableDataSet& BarkodDBDataset() { return m_BarkodDBDataset; }
    const report::MemoryTable& VtBatrod() const { return m_VtBatrod; }

    // Offers both datasets to a report (or takes them back).
    void registerInto(report::DataSetRegistry& registry);
    void unregisterFrom(report::DataSetRegistry& registry);

    // The label dataset's field names in the order values are looked up.
    static const QStringList& fieldNames();

    // What the designer shows for a label field before any label file was read: a plausible
    // label (a valid EAN-13, a price with a decimal point as the POS writes it).
    static QVariant sampleValue(const QString& field);

    // The handlers the label dataset is bound to; only the engine calls them.
    // End: the cursor has reached the copy count (signed), whatever `Eof` held before.
    void barkodUserDataSetCheckEOF(bool& Eof) const;
    // First record and also previous record: the cursor goes back to 0.
    void barkodUserDataSetFirst();
    void barkodUserDataSetNext();
    // The label text of the field named exactly VarName (UTF-16 code units, case and blanks
    // count); any other name gives an empty text. Always a text, never null.
    void barkodUserDataSetGetValue(const QString& VarName, QVariant& Value) const;

private:
    LabelFields& m_fields;
    report::UserDataSet m_barkodUserDataSet;
    report::MemoryTable m_VtBatrod;
    report::TableDataSet m_BarkodDBDataset;
};

} // namespace etiket
