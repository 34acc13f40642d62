#include "engine_test_support.h"

namespace report::test {

LabelLikeDataSet::LabelLikeDataSet(int copies)
    : count(copies) {
    dataSet.setComponentName(QStringLiteral("barkodUserDataSet"));
    dataSet.setUserName(QStringLiteral("DataEtiket"));
    auto first = [this] {
        log << QStringLiteral("first");
        cursor = 0;
    };
    dataSet.onFirst = first;
    dataSet.onPrior = [this] {
        log << QStringLiteral("prior");
        cursor = 0;
    };
    dataSet.onNext = [this] {
        log << QStringLiteral("next");
        ++cursor;
    };
    dataSet.onCheckEOF = [this](bool& eof) {
        log << QStringLiteral("eof %1").arg(cursor);
        eof = cursor >= count;
    };
    dataSet.onGetValue = [this](const QString& field, QVariant& value) {
        log << QStringLiteral("value ") + field;
        value = fields.value(field, QString());
    };
}

int LabelLikeDataSet::valueRequests(const QString& field) const {
    return int(log.count(QStringLiteral("value ") + field));
}

SampleTableDataSet::SampleTableDataSet()
    : table({FieldDef{QStringLiteral("urunadi"), FieldType::String, 60}}) {
    table.appendRow({QStringLiteral("ssss")});
    table.open();
    dataSet.setTable(&table);
    dataSet.setComponentName(QStringLiteral("BarkodDBDataset"));
    dataSet.setUserName(QStringLiteral("Barkod"));
}

MemoObject memo(const QString& name, const QString& text, double left, double top, double width,
                double height) {
    MemoObject m;
    m.name = name;
    m.text = text;
    m.left = left;
    m.top = top;
    m.width = width;
    m.height = height;
    return m;
}

BarcodeObject barcode(const QString& name, const QString& barType, double left, double top,
                      double width, double height) {
    BarcodeObject b;
    b.name = name;
    b.barType = barType;
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = height;
    return b;
}

ReportPage labelPage(const QString& name, double widthMm, double heightMm) {
    ReportPage page;
    page.name = name;
    page.paperWidth = widthMm;
    page.paperHeight = heightMm;
    page.paperSize = 256;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    return page;
}

Band dataBand(const QString& name, const QString& dataSetName, double height) {
    Band band;
    band.kind = BandKind::MasterData;
    band.name = name;
    band.dataSetName = dataSetName;
    band.height = height;
    return band;
}

QStringList pageTexts(const PreparedReport& report, int page) {
    QStringList texts;
    for (const DisplayItem& item : pageItems(report, page, ItemKind::Text))
        texts << report.textBlock(item.resource).text;
    return texts;
}

std::vector<DisplayItem> pageItems(const PreparedReport& report, int page, ItemKind kind) {
    std::vector<DisplayItem> items;
    const PreparedPage& p = report.page(page);
    for (quint32 i = 0; i < p.itemCount; ++i) {
        const DisplayItem& item = report.item(p.firstItem + i);
        if (item.kind == kind)
            items.push_back(item);
    }
    return items;
}

} // namespace report::test
