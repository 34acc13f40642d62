// Where the first page's bands lie and which items each drew: what the designer's canvas uses
// to show each band's first print in the band's own place.
#include "engine_test_support.h"

#include "report/engine/report.h"

#include <QTest>

using namespace report;
using namespace report::test;

class TestBandPlacements : public QObject {
    Q_OBJECT

private slots:
    void firstPageBandsOnly();
};

// Five labels of 40 px on pages of 30 mm (113 px, two labels each): the first page notes its
// two prints with their boxes and exactly their own items; later pages note nothing.
void TestBandPlacements::firstPageBandsOnly() {
    LabelLikeDataSet label(5);
    label.fields.insert(QStringLiteral("fiyat"), QStringLiteral("12.50"));
    ReportDefinition d;
    d.dataSets.push_back({QStringLiteral("barkodUserDataSet"), QStringLiteral("DataEtiket"), {}});
    ReportPage page = labelPage(QStringLiteral("Page1"), 50, 30);
    page.objects.push_back(memo(QStringLiteral("Title"), QStringLiteral("Raf"), 0, 90));
    Band band = dataBand(QStringLiteral("MasterData1"), QStringLiteral("DataEtiket"), 40);
    band.objects.push_back(memo(QStringLiteral("Price"), QStringLiteral("[DataEtiket.\"fiyat\"]")));
    page.bands.push_back(band);
    d.pages.push_back(page);

    Report report;
    report.dataSets().add(&label.dataSet);
    report.setDefinition(d);
    QVERIFY(report.prepareReport());
    const auto prepared = report.preparedReport();
    QCOMPARE(prepared->pageCount(), 3);

    const auto& bands = prepared->firstPageBands();
    QCOMPARE(bands.size(), size_t(2));
    const PreparedPage& first = prepared->page(0);
    for (size_t i = 0; i < bands.size(); ++i) {
        QCOMPARE(bands[i].band, QStringLiteral("MasterData1"));
        QCOMPARE(bands[i].rect.top(), 40.0 * double(i));
        QCOMPARE(bands[i].rect.height(), 40.0);
        QCOMPARE(bands[i].itemCount, size_t(1));
        QVERIFY(bands[i].firstItem >= first.firstItem &&
                bands[i].firstItem < first.firstItem + first.itemCount);
        const DisplayItem& item = prepared->item(bands[i].firstItem);
        QCOMPARE(item.kind, ItemKind::Text);
        QVERIFY(bands[i].rect.contains(QPointF(item.x, item.y)));
    }
    // The page's own text is drawn by no band.
    QCOMPARE(pageTexts(*prepared, 0).size(), 3);
}

QTEST_MAIN(TestBandPlacements)
#include "tst_band_placements.moc"
