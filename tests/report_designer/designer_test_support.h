#pragma once

#include "report/data/dataset_registry.h"
#include "report/data/memory_table.h"
#include "report/data/table_dataset.h"
#include "report/data/user_dataset.h"

#include <QStringList>

namespace report::test {

// The two datasets a label host offers: DataEtiket with the nine label fields, Barkod with
// urunadi.
struct LabelDataSets {
    UserDataSet label;
    MemoryTable table{{FieldDef{QStringLiteral("urunadi"), FieldType::String, 60}}};
    TableDataSet barkod{&table};
    DataSetRegistry registry;

    LabelDataSets() {
        label.setComponentName(QStringLiteral("barkodUserDataSet"));
        label.setUserName(QStringLiteral("DataEtiket"));
        label.setFieldNames({"firma_adi", "urun_adi", "barkod", "fiyat", "birim_fiyat", "birim",
                             "kdv_text", "mensei", "fiyat_tarihi"});
        barkod.setComponentName(QStringLiteral("BarkodDBDataset"));
        barkod.setUserName(QStringLiteral("Barkod"));
        table.appendRow({QStringLiteral("ssss")});
        table.open();
        registry.add(&label);
        registry.add(&barkod);
    }
};

} // namespace report::test
