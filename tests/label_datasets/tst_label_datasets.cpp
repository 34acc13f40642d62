// The label datasets as the engine drives them: the walk's end tests and cursor, the step back,
// the exact value lookup, the table dataset and the names templates reach them by.
#include "label/label_datasets.h"
#include "label/label_fields.h"

#include "report/data/dataset_registry.h"
#include "report/data/resolution.h"
#include "report/model/report_definition.h"

#include <QTest>

using namespace Qt::StringLiterals;
using etiket::LabelDataSets;
using etiket::LabelFields;

namespace {

// Fields after a read: cursor 0, the given count, each text different from the others.
LabelFields readFields(qint32 kopya) {
    LabelFields f;
    f.FKopyaSayisi = kopya;
    f.FFirmaAdi = u"Kovanta Market"_s;
    f.FUrunAdi = u"Çaykur Rize Çayı 1 kg"_s;
    f.FBarkod = u"8690637001238"_s;
    f.FFiyat = u"1234.5"_s;
    f.FBirimFiyat = u"1.234,50"_s;
    f.FBirim = u"KG"_s;
    f.FKdvText = u"%20 KDV dahil"_s;
    f.FMensei = u"Yerli"_s;
    f.FFiyatTarihi = u"01.03.2025"_s;
    return f;
}

// The engine's walk of a data band: first, then end test, print, next until the end.
struct Walk {
    QList<qint32> cursorAtEndTests;
    QStringList printed; // the barcode each printed record asked for
};

Walk walk(LabelDataSets& sets, const LabelFields& fields, int safetyLimit = 100) {
    Walk result;
    report::DataSet& ds = sets.barkodUserDataSet();
    ds.first();
    for (;;) {
        result.cursorAtEndTests.append(fields.FRecordIndex);
        if (ds.eof() || result.printed.size() == safetyLimit)
            break;
        result.printed.append(ds.value(u"barkod"_s).toString());
        ds.next();
    }
    return result;
}

} // namespace

class TestLabelDataSets : public QObject {
    Q_OBJECT

private slots:
    void names();
    void walkByCopyCount_data();
    void walkByCopyCount();
    void endTestIgnoresTheFlagPassedIn_data();
    void endTestIgnoresTheFlagPassedIn();
    void stepBackGoesToTheFirstRecord();
    void valueLookup_data();
    void valueLookup();
    void beforeAnyReadThereAreNoRecords();
    void tableDatasetHasOneRecord();
    void tableDatasetStaysOpenAfterARun();
    void fieldReferencesReachTheDatasets_data();
    void fieldReferencesReachTheDatasets();
    void dataSetNamePropertiesMatchReportSideNames();
};

void TestLabelDataSets::names() {
    LabelFields fields;
    LabelDataSets sets(fields);
    QCOMPARE(sets.barkodUserDataSet().componentName(), u"barkodUserDataSet"_s);
    QCOMPARE(sets.barkodUserDataSet().userName(), u"DataEtiket"_s);
    QCOMPARE(sets.barkodUserDataSet().fieldNames(),
             QStringList({u"firma_adi"_s, u"urun_adi"_s, u"barkod"_s, u"fiyat"_s, u"birim_fiyat"_s,
                          u"birim"_s, u"kdv_text"_s, u"mensei"_s, u"fiyat_tarihi"_s}));
    QVERIFY(sets.barkodUserDataSet().rangeBegin == report::UserDataSet::RangeBegin::First);
    QVERIFY(sets.barkodUserDataSet().rangeEnd == report::UserDataSet::RangeEnd::Last);

    QCOMPARE(sets.BarkodDBDataset().componentName(), u"BarkodDBDataset"_s);
    QCOMPARE(sets.BarkodDBDataset().userName(), u"Barkod"_s);
    QCOMPARE(sets.BarkodDBDataset().table(), &sets.VtBatrod());
    QVERIFY(!sets.BarkodDBDataset().closeDataSource);
    const auto& defs = sets.VtBatrod().fields();
    QCOMPARE(defs.size(), std::size_t(1));
    QCOMPARE(defs[0].name, u"urunadi"_s);
    QVERIFY(defs[0].type == report::FieldType::String);
    QCOMPARE(defs[0].size, 60);
}

void TestLabelDataSets::walkByCopyCount_data() {
    QTest::addColumn<qint32>("kopya");
    QTest::addColumn<QList<qint32>>("cursorAtEndTests");

    QTest::newRow("three copies") << 3 << QList<qint32>{0, 1, 2, 3};
    QTest::newRow("one copy") << 1 << QList<qint32>{0, 1};
    QTest::newRow("zero copies") << 0 << QList<qint32>{0};
    QTest::newRow("minus five") << -5 << QList<qint32>{0};
    QTest::newRow("lowest count") << std::numeric_limits<qint32>::min() << QList<qint32>{0};
}

void TestLabelDataSets::walkByCopyCount() {
    QFETCH(qint32, kopya);
    QFETCH(QList<qint32>, cursorAtEndTests);

    LabelFields fields = readFields(kopya);
    fields.FRecordIndex = 7; // left over from an earlier walk: first() must reset it
    LabelDataSets sets(fields);
    const Walk w = walk(sets, fields);

    QCOMPARE(w.cursorAtEndTests, cursorAtEndTests);
    const qsizetype records = cursorAtEndTests.size() - 1;
    QCOMPARE(w.printed, QStringList(records, fields.FBarkod));
}

void TestLabelDataSets::endTestIgnoresTheFlagPassedIn_data() {
    QTest::addColumn<qint32>("cursor");
    QTest::addColumn<qint32>("kopya");
    QTest::addColumn<bool>("flagIn");
    QTest::addColumn<bool>("expected");

    QTest::newRow("record left, flag says end") << 1 << 2 << true << false;
    QTest::newRow("at the count, flag says more") << 2 << 2 << false << true;
    QTest::newRow("beyond the count") << 5 << 2 << false << true;
    QTest::newRow("negative cursor, zero count") << -1 << 0 << true << false;
}

void TestLabelDataSets::endTestIgnoresTheFlagPassedIn() {
    QFETCH(qint32, cursor);
    QFETCH(qint32, kopya);
    QFETCH(bool, flagIn);
    QFETCH(bool, expected);

    LabelFields fields = readFields(kopya);
    fields.FRecordIndex = cursor;
    LabelDataSets sets(fields);
    bool flag = flagIn;
    sets.barkodUserDataSetCheckEOF(flag);
    QCOMPARE(flag, expected);
    // Through the dataset, whose own answer with an open range is "goes on".
    QCOMPARE(sets.barkodUserDataSet().eof(), expected);
}

void TestLabelDataSets::stepBackGoesToTheFirstRecord() {
    LabelFields fields = readFields(10);
    LabelDataSets sets(fields);
    report::DataSet& ds = sets.barkodUserDataSet();
    ds.first();
    for (int i = 0; i < 3; ++i)
        ds.next();
    QCOMPARE(fields.FRecordIndex, 3); // the fourth record
    ds.prior();
    QCOMPARE(fields.FRecordIndex, 0);
    ds.next();
    QCOMPARE(fields.FRecordIndex, 1);
    QVERIFY(!ds.eof());
}

void TestLabelDataSets::valueLookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const LabelFields f = readFields(1);
    QTest::newRow("firma_adi") << u"firma_adi"_s << f.FFirmaAdi;
    QTest::newRow("urun_adi") << u"urun_adi"_s << f.FUrunAdi;
    QTest::newRow("barkod") << u"barkod"_s << f.FBarkod;
    QTest::newRow("fiyat") << u"fiyat"_s << f.FFiyat;
    QTest::newRow("birim_fiyat") << u"birim_fiyat"_s << f.FBirimFiyat;
    QTest::newRow("birim") << u"birim"_s << f.FBirim;
    QTest::newRow("kdv_text") << u"kdv_text"_s << f.FKdvText;
    QTest::newRow("mensei") << u"mensei"_s << f.FMensei;
    QTest::newRow("fiyat_tarihi") << u"fiyat_tarihi"_s << f.FFiyatTarihi;

    QTest::newRow("capitals") << u"BARKOD"_s << QString();
    QTest::newRow("capital first letter") << u"Barkod"_s << QString();
    QTest::newRow("leading space") << u" barkod"_s << QString();
    QTest::newRow("trailing space") << u"barkod "_s << QString();
    QTest::newRow("dotless i in capitals") << u"FİYAT"_s << QString();
    QTest::newRow("table field") << u"urunadi"_s << QString();
    QTest::newRow("prefix of a name") << u"birim_"_s << QString();
    QTest::newRow("empty name") << QString() << QString();
    QTest::newRow("embedded nul") << QString(u"barkod\0"_s) << QString();
}

void TestLabelDataSets::valueLookup() {
    QFETCH(QString, name);
    QFETCH(QString, expected);

    LabelFields fields = readFields(1);
    LabelDataSets sets(fields);
    QVariant value(42); // a stale value must be replaced, also by the empty text
    sets.barkodUserDataSetGetValue(name, value);
    QCOMPARE(value.typeId(), QMetaType::QString);
    QVERIFY(!value.toString().isNull());
    QCOMPARE(value.toString(), expected);

    const QVariant viaDataSet = sets.barkodUserDataSet().value(name);
    QCOMPARE(viaDataSet.typeId(), QMetaType::QString);
    QCOMPARE(viaDataSet.toString(), expected);
    QCOMPARE(fields, readFields(1)); // lookups move nothing
}

void TestLabelDataSets::beforeAnyReadThereAreNoRecords() {
    LabelFields fields;
    LabelDataSets sets(fields);
    const Walk w = walk(sets, fields);
    QCOMPARE(w.cursorAtEndTests, QList<qint32>{0});
    QVERIFY(w.printed.isEmpty());
    for (const QString& name : LabelDataSets::fieldNames()) {
        const QVariant value = sets.barkodUserDataSet().value(name);
        QCOMPARE(value.typeId(), QMetaType::QString);
        QVERIFY(!value.toString().isNull());
        QVERIFY(value.toString().isEmpty());
    }
}

void TestLabelDataSets::tableDatasetHasOneRecord() {
    LabelFields fields;
    LabelDataSets sets(fields);
    QVERIFY(sets.VtBatrod().isActive()); // open from creation
    report::DataSet& ds = sets.BarkodDBDataset();
    ds.open();
    ds.first();
    QStringList rows;
    while (!ds.eof() && rows.size() < 10) {
        rows.append(ds.value(u"urunadi"_s).toString());
        QCOMPARE(ds.value(u"URUNADI"_s).toString(), u"ssss"_s);
        ds.next();
    }
    QCOMPARE(rows, QStringList{u"ssss"_s});
    QVERIFY(ds.fieldNames().contains(u"urunadi"_s));
    QVERIFY(!ds.fieldNamesCaseSensitive());
}

void TestLabelDataSets::tableDatasetStaysOpenAfterARun() {
    LabelFields fields;
    LabelDataSets sets(fields);
    report::DataSet& ds = sets.BarkodDBDataset();
    ds.open();
    ds.close();
    QVERIFY(sets.VtBatrod().isActive());
    QCOMPARE(sets.VtBatrod().rowCount(), 1);
    // A second run finds the same single row.
    ds.open();
    ds.first();
    QVERIFY(!ds.eof());
    QCOMPARE(ds.value(u"urunadi"_s).toString(), u"ssss"_s);
    ds.next();
    QVERIFY(ds.eof());
}

void TestLabelDataSets::fieldReferencesReachTheDatasets_data() {
    QTest::addColumn<QString>("dataSetPart");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("resolves");
    QTest::addColumn<QString>("expected");

    QTest::newRow("report-side name")
        << u"DataEtiket"_s << u"barkod"_s << true << u"8690637001238"_s;
    QTest::newRow("other letter case")
        << u"dataETIKET"_s << u"barkod"_s << true << u"8690637001238"_s;
    QTest::newRow("component name") << u"BARKODUSERDATASET"_s << u"fiyat"_s << true << u"1234.5"_s;
    QTest::newRow("field with capital first letter")
        << u"DataEtiket"_s << u"Barkod"_s << true << QString();
    QTest::newRow("table dataset by report-side name")
        << u"barkod"_s << u"urunadi"_s << true << u"ssss"_s;
    QTest::newRow("table field in other case") << u"Barkod"_s << u"URUNADI"_s << true << u"ssss"_s;
    QTest::newRow("unknown dataset") << u"Sirket"_s << u"barkod"_s << false << QString();
}

void TestLabelDataSets::fieldReferencesReachTheDatasets() {
    QFETCH(QString, dataSetPart);
    QFETCH(QString, field);
    QFETCH(bool, resolves);
    QFETCH(QString, expected);

    LabelFields fields = readFields(1);
    LabelDataSets sets(fields);
    report::DataSetRegistry host;
    sets.registerInto(host);

    report::ReportDefinition definition;
    definition.dataSets = {{u"barkodUserDataSet"_s, u"DataEtiket"_s, {}},
                           {u"BarkodDBDataset"_s, u"Barkod"_s, {}}};
    report::DataSetResolver resolver(definition, host);
    report::DataSet* ds = resolver.forFieldReference(dataSetPart);
    QCOMPARE(ds != nullptr, resolves);
    if (ds) {
        ds->open();
        ds->first();
        QCOMPARE(ds->value(field).toString(), expected);
    }
}

void TestLabelDataSets::dataSetNamePropertiesMatchReportSideNames() {
    LabelFields fields;
    LabelDataSets sets(fields);
    report::DataSetRegistry host;
    sets.registerInto(host);

    QCOMPARE(report::resolveDataSetName(u"DATAETIKET", host), &sets.barkodUserDataSet());
    QCOMPARE(report::resolveDataSetName(u"barkod", host), &sets.BarkodDBDataset());
    QCOMPARE(report::resolveDataSetName(u"Sirket", host), nullptr);
    // A DataSetName holds a report-side name: the component name is not one.
    QCOMPARE(report::resolveDataSetName(u"barkodUserDataSet", host), nullptr);
    const report::DataSetRegistry own;
    QCOMPARE(report::resolveDataSetComponent(u"barkoddbdataset", own, host),
             &sets.BarkodDBDataset());

    sets.unregisterFrom(host);
    QVERIFY(host.isEmpty());
}

QTEST_GUILESS_MAIN(TestLabelDataSets)
#include "tst_label_datasets.moc"
