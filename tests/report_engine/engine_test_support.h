#pragma once

#include "report/data/memory_table.h"
#include "report/data/table_dataset.h"
#include "report/data/user_dataset.h"
#include "report/engine/prepared_report.h"
#include "report/model/report_definition.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace report::test {

constexpr double kPxPerMm = 96.0 / 25.4;

// A user dataset driven like the program's label dataset: `count` identical records, the end
// test `cursor >= count`, previous-record bound to the first-record handler, values from a
// table of exact field names. Every call is written to `log`.
class LabelLikeDataSet {
public:
    explicit LabelLikeDataSet(int count = 1);

    UserDataSet dataSet;
    int cursor = 0;
    int count = 0;
    QHash<QString, QString> fields;
    QStringList log; // "first", "eof 0", "next", "prior", "value fiyat"

    int valueRequests(const QString& field) const;
};

// The program's table dataset: one row, urunadi = "ssss", open from the start.
class SampleTableDataSet {
public:
    SampleTableDataSet();

    MemoryTable table;
    TableDataSet dataSet;
};

MemoObject memo(const QString& name, const QString& text, double left = 0, double top = 0,
                double width = 100, double height = 20);
BarcodeObject barcode(const QString& name, const QString& barType, double left = 0, double top = 0,
                      double width = 120, double height = 40);

// A report page of `widthMm` x `heightMm` with no margins.
ReportPage labelPage(const QString& name, double widthMm, double heightMm);
Band dataBand(const QString& name, const QString& dataSetName, double height);

// The texts of a prepared page's text items, in drawing order.
QStringList pageTexts(const PreparedReport& report, int page);
// All items of one kind on a page.
std::vector<DisplayItem> pageItems(const PreparedReport& report, int page, ItemKind kind);

} // namespace report::test
