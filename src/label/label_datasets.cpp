#include "label/label_datasets.h"

#include "label/label_fields.h"

#include "report/data/dataset_registry.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace etiket {

namespace {

// A null QString would travel as a null value; the label dataset answers with text only.
QString nonNullText(const QString& text) {
    return text.isNull() ? QString(u""_s) : text;
}

} // namespace

LabelDataSets::LabelDataSets(LabelFields& fields)
    : m_fields(fields)
    , m_VtBatrod({report::FieldDef{u"urunadi"_s, report::FieldType::String, 60}})
    , m_BarkodDBDataset(&m_VtBatrod) {
    m_barkodUserDataSet.setComponentName(u"barkodUserDataSet"_s);
    m_barkodUserDataSet.setUserName(u"DataEtiket"_s);
    m_barkodUserDataSet.setFieldNames(fieldNames());
    m_barkodUserDataSet.onCheckEOF = [this](bool& eof) { barkodUserDataSetCheckEOF(eof); };
    m_barkodUserDataSet.onFirst = [this] { barkodUserDataSetFirst(); };
    m_barkodUserDataSet.onNext = [this] { barkodUserDataSetNext(); };
    m_barkodUserDataSet.onPrior = [this] { barkodUserDataSetFirst(); };
    m_barkodUserDataSet.onGetValue = [this](const QString& name, QVariant& value) {
        barkodUserDataSetGetValue(name, value);
    };

    m_VtBatrod.appendRow({QVariant(u"ssss"_s)});
    m_VtBatrod.open();
    m_BarkodDBDataset.setComponentName(u"BarkodDBDataset"_s);
    m_BarkodDBDataset.setUserName(u"Barkod"_s);
    m_BarkodDBDataset.closeDataSource = false;
}

void LabelDataSets::registerInto(report::DataSetRegistry& registry) {
    registry.add(&m_barkodUserDataSet);
    registry.add(&m_BarkodDBDataset);
}

void LabelDataSets::unregisterFrom(report::DataSetRegistry& registry) {
    registry.remove(&m_barkodUserDataSet);
    registry.remove(&m_BarkodDBDataset);
}

const QStringList& LabelDataSets::fieldNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const LabelTextField& field : kLabelTextFields)
            list.append(QString::fromUtf16(field.name));
        return list;
    }();
    return names;
}

void LabelDataSets::barkodUserDataSetCheckEOF(bool& Eof) const {
    Eof = m_fields.FRecordIndex >= m_fields.FKopyaSayisi;
}

void LabelDataSets::barkodUserDataSetFirst() {
    m_fields.FRecordIndex = 0;
}

void LabelDataSets::barkodUserDataSetNext() {
    // Wraps like the 32-bit cursor it stands for rather than overflowing.
    m_fields.FRecordIndex = static_cast<qint32>(static_cast<quint32>(m_fields.FRecordIndex) + 1u);
}

void LabelDataSets::barkodUserDataSetGetValue(const QString& VarName, QVariant& Value) const {
    for (const LabelTextField& field : kLabelTextFields) {
        if (VarName == QStringView(field.name)) {
            Value = nonNullText(m_fields.*field.text);
            return;
        }
    }
    Value = nonNullText(QString());
}

QVariant LabelDataSets::sampleValue(const QString& field) {
    static const QHash<QString, QString> samples = {
        {QStringLiteral("firma_adi"), QStringLiteral("Örnek Market")},
        {QStringLiteral("urun_adi"), QStringLiteral("Örnek Ürün 500 g")},
        {QStringLiteral("barkod"), QStringLiteral("8691234567890")},
        {QStringLiteral("fiyat"), QStringLiteral("24.90")},
        {QStringLiteral("birim_fiyat"), QStringLiteral("49.80")},
        {QStringLiteral("birim"), QStringLiteral("KG")},
        {QStringLiteral("kdv_text"), QStringLiteral("Kdv Dahildir")},
        {QStringLiteral("mensei"), QStringLiteral("Yerli")},
        {QStringLiteral("fiyat_tarihi"), QStringLiteral("01.01.2026")},
    };
    return samples.value(field);
}

} // namespace etiket
