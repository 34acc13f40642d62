#include "report/barcode/barcode_kind.h"

#include <QSet>
#include <QTest>

using namespace report;

class BarcodeKindsTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindHasUniqueNames();
    void lookupByName_data();
    void lookupByName();
    void ordinalsRoundTrip();
    void groupsFollowTheList();
};

void BarcodeKindsTest::everyKindHasUniqueNames() {
    QSet<QString> names;
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        QVERIFY(!info.name.isEmpty());
        QVERIFY(!info.displayName.isEmpty());
        names.insert(QString(info.name).toLower());
        names.insert(QString(info.displayName).toLower());
    }
    QCOMPARE(int(barcodeKinds().size()), 37);
    QCOMPARE(names.size(), 2 * 37);
}

void BarcodeKindsTest::lookupByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ordinal");
    QTest::newRow("template name") << "bcCodeEAN13" << int(BarcodeKind::Ean13);
    QTest::newRow("any case") << "BCCODEean128" << int(BarcodeKind::Ean128);
    QTest::newRow("display name") << "code39 extended" << int(BarcodeKind::Code39Extended);
    QTest::newRow("first") << "bcCode_2_5_interleaved" << 0;
    QTest::newRow("last") << "bcGS1DatabarES" << 36;
    QTest::newRow("GS1 Code128") << "bcGS1Code128" << int(BarcodeKind::Gs1Code128);
    QTest::newRow("Leitcode") << "bcDeutschePostLeitcode" << int(BarcodeKind::DeutschePostLeitcode);
    QTest::newRow("QR") << "bcCodeQR" << int(BarcodeKind::QrCode);
    QTest::newRow("surrounding blanks") << " bcCodeEAN8 " << int(BarcodeKind::Ean8);
    QTest::newRow("unknown") << "bcCodeEAN14" << -1;
    QTest::newRow("empty") << "" << -1;
}

void BarcodeKindsTest::lookupByName() {
    QFETCH(QString, name);
    QFETCH(int, ordinal);
    const auto kind = barcodeKindFromName(name);
    QCOMPARE(kind ? barcodeKindOrdinal(*kind) : -1, ordinal);
}

void BarcodeKindsTest::ordinalsRoundTrip() {
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        const int ordinal = barcodeKindOrdinal(info.kind);
        QCOMPARE(barcodeKindFromOrdinal(ordinal), std::optional(info.kind));
        QCOMPARE(barcodeKindFromName(info.name), std::optional(info.kind));
        QCOMPARE(&barcodeKindInfo(info.kind), &info);
    }
    QVERIFY(!barcodeKindFromOrdinal(-1));
    QVERIFY(!barcodeKindFromOrdinal(37));
}

void BarcodeKindsTest::groupsFollowTheList() {
    int twoD = 0;
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        const bool listedAsTwoD = info.kind >= BarcodeKind::Pdf417;
        QCOMPARE(info.group == BarcodeGroup::TwoDimensional, listedAsTwoD);
        twoD += listedAsTwoD ? 1 : 0;
    }
    QCOMPARE(twoD, 7);
}

QTEST_MAIN(BarcodeKindsTest)
#include "tst_barcode_kinds.moc"
