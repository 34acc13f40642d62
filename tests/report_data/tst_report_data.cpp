#include "report/data/field_reference.h"
#include "report/data/memory_table.h"
#include "report/data/resolution.h"
#include "report/data/table_dataset.h"
#include "report/data/user_dataset.h"

#include <QtTest>

using namespace report;

namespace {

// A host in the manner of a label program: a cursor and a count, and the events logged.
struct CountingHost {
    int recordIndex = 0;
    int count = 0;
    QStringList log;

    void bind(UserDataSet& d) {
        d.onFirst = [this] {
            recordIndex = 0;
            log << QStringLiteral("first");
        };
        d.onPrior = d.onFirst;
        d.onNext = [this] {
            ++recordIndex;
            log << QStringLiteral("next");
        };
        d.onCheckEOF = [this](bool& eof) {
            log << QStringLiteral("eof(%1%2)").arg(recordIndex).arg(eof ? "+" : "");
            eof = recordIndex >= count;
        };
        d.onGetValue = [this](const QString& field, QVariant& value) {
            log << QStringLiteral("get(%1)").arg(field);
            value = field == u"barkod" ? QStringLiteral("8690000000005") : QString();
        };
    }
};

// The engine's walk of a data band: first, end test, print (values), next.
int walk(DataSet& d, const QStringList& fields, int rowLimit = 0) {
    int printed = 0;
    d.first();
    while (!d.eof()) {
        for (const auto& f : fields)
            d.value(f);
        ++printed;
        if (rowLimit > 0 && printed >= rowLimit)
            break;
        d.next();
    }
    return printed;
}

MemoryTable sampleTable() {
    MemoryTable table({{QStringLiteral("urunadi"), FieldType::String, 60}});
    table.appendRow({QStringLiteral("ssss")});
    return table;
}

} // namespace

class TestReportData : public QObject {
    Q_OBJECT

private slots:
    void userDataSetWalkFollowsTheHost_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("events");
        QTest::newRow("three copies") << 3
                                      << "first eof(0) get(barkod) next eof(1) get(barkod) next "
                                         "eof(2) get(barkod) next eof(3)";
        QTest::newRow("no copies") << 0 << "first eof(0)";
        QTest::newRow("negative count") << -5 << "first eof(0)";
    }

    void userDataSetWalkFollowsTheHost() {
        QFETCH(int, count);
        QFETCH(QString, events);
        UserDataSet d;
        CountingHost host;
        host.count = count;
        host.bind(d);
        const int printed = walk(d, {QStringLiteral("barkod")});
        QCOMPARE(printed, std::max(count, 0));
        // The dataset's own answer handed to the end test is always "goes on" (no '+').
        QCOMPARE(host.log.join(u' '), events);
    }

    void userDataSetValueAndStepBack() {
        UserDataSet d;
        CountingHost host;
        host.count = 10;
        host.bind(d);
        QCOMPARE(d.value(QStringLiteral("barkod")).toString(), QStringLiteral("8690000000005"));
        QCOMPARE(d.value(QStringLiteral("Barkod")).toString(), QString()); // the host decides case
        d.first();
        for (int i = 0; i < 4; ++i)
            d.next();
        QCOMPARE(host.recordIndex, 4);
        d.prior(); // bound to the first-record handler, as the label program binds it
        QCOMPARE(host.recordIndex, 0);
        d.next();
        QCOMPARE(host.recordIndex, 1);
        QCOMPARE(d.recordNo(), 4);
    }

    void userDataSetWithoutCallbacks() {
        UserDataSet d;
        d.setFieldNames({QStringLiteral("a"), QStringLiteral("b")});
        // No end test bound and no fixed count: no records rather than an endless walk.
        QCOMPARE(walk(d, {QStringLiteral("a")}), 0);
        QVERIFY(!d.value(QStringLiteral("a")).isValid());
        QCOMPARE(d.fieldNames(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        d.rangeEnd = UserDataSet::RangeEnd::Count;
        d.rangeEndCount = 4;
        QCOMPARE(walk(d, {}), 4);
    }

    void userDataSetCountRangeIsSeenByTheEndTest() {
        UserDataSet d;
        d.rangeEnd = UserDataSet::RangeEnd::Count;
        d.rangeEndCount = 2;
        QStringList seen;
        d.onCheckEOF = [&](bool& eof) {
            seen << (eof ? QStringLiteral("end") : QStringLiteral("on"));
        };
        QCOMPARE(walk(d, {}), 2);
        QCOMPARE(seen,
                 QStringList({QStringLiteral("on"), QStringLiteral("on"), QStringLiteral("end")}));
    }

    void userDataSetRangeBeginCurrentStaysPut() {
        UserDataSet d;
        int firsts = 0;
        d.onFirst = [&] { ++firsts; };
        d.next();
        d.next();
        d.rangeBegin = UserDataSet::RangeBegin::Current;
        d.first();
        QCOMPARE(d.recordNo(), 2);
        QCOMPARE(firsts, 0);
    }

    void userDataSetRowLimitEndsTheWalk() {
        UserDataSet d;
        CountingHost host;
        host.count = 100;
        host.bind(d);
        QCOMPARE(walk(d, {}, 5), 5);
    }

    void tableDataSetFieldsIgnoreCase_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("as defined") << "urunadi" << QVariant(QStringLiteral("ssss"));
        QTest::newRow("capitals") << "URUNADI" << QVariant(QStringLiteral("ssss"));
        QTest::newRow("first capital") << "Urunadi" << QVariant(QStringLiteral("ssss"));
        QTest::newRow("other field") << "Barkod" << QVariant();
        QTest::newRow("leading blank") << " urunadi" << QVariant();
    }

    void tableDataSetFieldsIgnoreCase() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        MemoryTable table = sampleTable();
        TableDataSet d(&table);
        d.open();
        d.first();
        QVERIFY(!d.fieldNamesCaseSensitive());
        QCOMPARE(d.value(field), value);
    }

    void tableDataSetWalksItsRowsAndOpensTheTable() {
        MemoryTable table = sampleTable();
        QVERIFY(!table.isActive());
        TableDataSet d(&table);
        QVERIFY(d.eof()); // closed: no rows to offer
        d.open();
        QVERIFY(table.isActive());
        QCOMPARE(walk(d, {QStringLiteral("urunadi")}), 1);
        d.close();
        QVERIFY(table.isActive()); // left open unless the dataset closes its source

        table.appendRow({QStringLiteral("tttt")});
        d.closeDataSource = true;
        d.open();
        QStringList names;
        d.first();
        while (!d.eof()) {
            names << d.value(QStringLiteral("urunadi")).toString();
            d.next();
        }
        QCOMPARE(names, QStringList({QStringLiteral("ssss"), QStringLiteral("tttt")}));
        QVERIFY(d.value(QStringLiteral("urunadi")).isNull()); // past the end
        d.prior();
        QCOMPARE(d.value(QStringLiteral("urunadi")).toString(), QStringLiteral("tttt"));
        d.close();
        QVERIFY(!table.isActive());
        QCOMPARE(d.fieldNames(), QStringList({QStringLiteral("urunadi")}));
    }

    void memoryTableStoresValuesByFieldType() {
        MemoryTable table({{QStringLiteral("ad"), FieldType::String, 5},
                           {QStringLiteral("adet"), FieldType::Integer, 0},
                           {QStringLiteral("fiyat"), FieldType::Float, 0}});
        table.appendRow({QStringLiteral("uzun metin"), QStringLiteral("12"), 3});
        table.appendRow({QStringLiteral("kısa")});
        QCOMPARE(table.value(0, 0).toString(), QStringLiteral("uzun ")); // cut to its size
        QCOMPARE(table.value(0, 1).typeId(), QMetaType::LongLong);
        QCOMPARE(table.value(0, 1).toLongLong(), 12);
        QCOMPARE(table.value(0, 2).typeId(), QMetaType::Double);
        QVERIFY(table.value(1, 1).isNull());
        QVERIFY(table.value(2, 0).isNull());
        QVERIFY(table.value(0, 3).isNull());
        QVERIFY(!table.setValue(5, 0, 1));
        QCOMPARE(table.fieldIndex(u"FIYAT"), 2);
        QCOMPARE(table.fieldIndex(u"yok"), -1);
    }

    void parseFieldReference_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::newRow("plain") << "DataEtiket.\"fiyat\"" << true << "DataEtiket"
                               << "fiyat" << 18;
        QTest::newRow("field case kept") << "dataetiket.\"Barkod\"" << true << "dataetiket"
                                         << "Barkod" << 19;
        QTest::newRow("blank in dataset") << "My DS.\"a b\" + 1" << true << "My DS"
                                          << "a b" << 11;
        QTest::newRow("first separator wins") << "a.\"b\".\"c\"" << true << "a"
                                              << "b" << 5;
        QTest::newRow("dot in dataset name") << "x.y.\"f\"" << true << "x.y"
                                             << "f" << 7;
        QTest::newRow("empty field") << "DS.\"\"" << true << "DS"
                                     << "" << 5;
        QTest::newRow("no quotes") << "DataEtiket.fiyat" << false << ""
                                   << "" << 0;
        QTest::newRow("no dataset") << ".\"fiyat\"" << false << ""
                                    << "" << 0;
        QTest::newRow("unterminated") << "DS.\"fiyat" << false << ""
                                      << "" << 0;
        QTest::newRow("empty") << "" << false << ""
                               << "" << 0;
    }

    void parseFieldReference() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(int, length);
        const auto reference = report::parseFieldReference(text);
        QCOMPARE(reference.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(reference->dataSet, dataSet);
        QCOMPARE(reference->field, field);
        QCOMPARE(int(reference->length), length);
    }

    // Names as the label program's templates use them. Row: which name, how it is used, and the
    // dataset it must reach ("label", "table" or "none").
    void resolution_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<bool>("tableListed");
        QTest::addColumn<QString>("expected");

        QTest::newRow("reference by report-side name") << "reference"
                                                       << "DataEtiket"
                                                       << "" << false << "label";
        QTest::newRow("reference, other case") << "reference"
                                               << "dATAetIKET"
                                               << "" << false << "label";
        QTest::newRow("reference by component name") << "reference"
                                                     << "BARKODUSERDATASET"
                                                     << "" << false << "label";
        QTest::newRow("reference to an unlisted dataset") << "reference"
                                                          << "Barkod"
                                                          << "" << false << "none";
        QTest::newRow("reference to a listed table") << "reference"
                                                     << "barkod"
                                                     << "" << true << "table";
        QTest::newRow("reference to an unknown name") << "reference"
                                                      << "Sirket"
                                                      << "" << true << "none";
        QTest::newRow("reference with blanks") << "reference"
                                               << " DataEtiket"
                                               << "" << false << "none";
        QTest::newRow("DataSetName matches every host dataset") << "name"
                                                                << "barkod"
                                                                << "" << false << "table";
        QTest::newRow("DataSetName, other case") << "name"
                                                 << "DATAETIKET"
                                                 << "" << false << "label";
        QTest::newRow("DataSetName is not a component name") << "name"
                                                             << "BarkodDBDataset"
                                                             << "" << false << "none";
        QTest::newRow("DataSetName unknown") << "name"
                                             << "Sirket"
                                             << "" << false << "none";
        QTest::newRow("DataSet component") << "component"
                                           << "barkoddbdataset"
                                           << "" << false << "table";
        QTest::newRow("DataSet is not a report-side name") << "component"
                                                           << "Barkod"
                                                           << "" << false << "none";
        QTest::newRow("DataSet found in the definition first") << "component"
                                                               << "barkodUserDataSet"
                                                               << "own" << false << "own";
        QTest::newRow("binding: component wins") << "binding"
                                                 << "BarkodDBDataset"
                                                 << "DataEtiket" << false << "table";
        QTest::newRow("binding: name when no component") << "binding"
                                                         << ""
                                                         << "dataetiket" << false << "label";
        QTest::newRow("binding: name when the component is unknown")
            << "binding"
            << "Nope"
            << "Barkod" << false << "table";
        QTest::newRow("binding: nothing") << "binding"
                                          << ""
                                          << "Sirket" << false << "none";
    }

    void resolution() {
        QFETCH(QString, use);
        QFETCH(QString, name);
        QFETCH(QString, name2);
        QFETCH(bool, tableListed);
        QFETCH(QString, expected);

        UserDataSet label;
        label.setComponentName(QStringLiteral("barkodUserDataSet"));
        label.setUserName(QStringLiteral("DataEtiket"));
        MemoryTable table = sampleTable();
        TableDataSet barkod(&table);
        barkod.setComponentName(QStringLiteral("BarkodDBDataset"));
        barkod.setUserName(QStringLiteral("Barkod"));
        DataSetRegistry host;
        host.add(&label);
        host.add(&barkod);

        UserDataSet own;
        own.setComponentName(QStringLiteral("barkodUserDataSet"));
        own.setUserName(QStringLiteral("Internal"));
        DataSetRegistry ownRegistry;
        if (name2 == u"own")
            ownRegistry.add(&own);

        ReportDefinition definition;
        definition.dataSets.push_back(
            {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
        if (tableListed)
            definition.dataSets.push_back({QString(), QStringLiteral("Barkod"), {}});
        const DataSetResolver resolver(definition, host, ownRegistry);

        DataSet* found = nullptr;
        if (use == u"reference")
            found = resolver.forFieldReference(name);
        else if (use == u"name")
            found = resolveDataSetName(name, host);
        else if (use == u"component")
            found = resolveDataSetComponent(name, ownRegistry, host);
        else
            found = resolver.forBinding(name, name2);

        const QHash<QString, DataSet*> byLabel{{QStringLiteral("label"), &label},
                                               {QStringLiteral("table"), &barkod},
                                               {QStringLiteral("own"), &own},
                                               {QStringLiteral("none"), nullptr}};
        QCOMPARE(found, byLabel.value(expected));
    }

    void fieldPartReachesTheDatasetExactly() {
        UserDataSet label;
        label.setComponentName(QStringLiteral("barkodUserDataSet"));
        label.setUserName(QStringLiteral("DataEtiket"));
        QStringList asked;
        label.onGetValue = [&](const QString& field, QVariant& value) {
            asked << field;
            value = field == u"barkod" ? QStringLiteral("8690000000005") : QString();
        };
        DataSetRegistry host;
        host.add(&label);
        ReportDefinition definition;
        definition.dataSets.push_back(
            {QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
        const DataSetResolver resolver(definition, host);

        for (const QString& text :
             {QStringLiteral("dataetiket.\"barkod\""), QStringLiteral("DataEtiket.\"Barkod\"")}) {
            const auto reference = report::parseFieldReference(text);
            QVERIFY(reference);
            DataSet* d = resolver.forFieldReference(reference->dataSet);
            QCOMPARE(d, &label);
            d->value(reference->field);
        }
        QCOMPARE(asked, QStringList({QStringLiteral("barkod"), QStringLiteral("Barkod")}));
    }

    void datasetListedTwiceAppearsOnce() {
        UserDataSet label;
        label.setComponentName(QStringLiteral("barkodUserDataSet"));
        label.setUserName(QStringLiteral("DataEtiket"));
        DataSetRegistry host;
        host.add(&label);
        host.add(&label);
        host.add(nullptr);
        QCOMPARE(host.all().size(), std::size_t(1));
        ReportDefinition definition;
        definition.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QString(), {}});
        definition.dataSets.push_back({QString(), QStringLiteral("dataetiket"), {}});
        definition.dataSets.push_back({QStringLiteral("Sirket"), QStringLiteral("Sirket"), {}});
        const DataSetResolver resolver(definition, host);
        QCOMPARE(resolver.reportDataSets(), std::vector<DataSet*>{&label});
        host.remove(&label);
        QVERIFY(host.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportData)
#include "tst_report_data.moc"
