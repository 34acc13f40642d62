#include "report/designer/copy_count_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace report::designer {

namespace {

bool sameName(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isLabelDataSet(const QString& component, const QString& name, const LabelBinding& data) {
    return sameName(component, data.dataSet) || sameName(name, data.dataSetName);
}

// An expression naming the dataset: [DataEtiket."fiyat"], DataEtiket.fiyat in a script line.
bool mentions(const QString& text, const LabelBinding& data) {
    return !data.dataSetName.isEmpty() &&
           text.contains(data.dataSetName + QLatin1Char('.'), Qt::CaseInsensitive);
}

bool objectShowsLabelData(const ReportObject& object, const LabelBinding& data) {
    if (const DataBinding* binding = objectBinding(object);
        binding && binding->hasField() &&
        isLabelDataSet(binding->dataSet, binding->dataSetName, data))
        return true;
    if (const auto* memo = std::get_if<MemoObject>(&object))
        return mentions(memo->text, data);
    if (const auto* barcode = std::get_if<BarcodeObject>(&object))
        return mentions(barcode->expression, data) || mentions(barcode->text, data);
    return false;
}

bool pageShowsLabelData(const ReportPage& page, const LabelBinding& data) {
    auto shows = [&](const std::vector<ReportObject>& objects) {
        return std::any_of(objects.begin(), objects.end(),
                           [&](const ReportObject& o) { return objectShowsLabelData(o, data); });
    };
    return shows(page.objects) ||
           std::any_of(page.bands.begin(), page.bands.end(),
                       [&](const Band& band) { return shows(band.objects); });
}

bool walksLabelData(const ReportDefinition& definition, const LabelBinding& data) {
    return std::any_of(
        definition.pages.begin(), definition.pages.end(), [&](const ReportPage& page) {
            return isLabelDataSet(page.dataSet, page.dataSetName, data) ||
                   std::any_of(page.bands.begin(), page.bands.end(), [&](const Band& band) {
                       return isDataBand(band.kind) &&
                              isLabelDataSet(band.dataSet, band.dataSetName, data);
                   });
        });
}

} // namespace

bool ignoresCopyCount(const ReportDefinition& definition, const LabelBinding& data) {
    if (data.isEmpty() || walksLabelData(definition, data))
        return false;
    return std::any_of(definition.pages.begin(), definition.pages.end(),
                       [&](const ReportPage& page) { return pageShowsLabelData(page, data); });
}

bool bindPageToLabelData(DesignDocument& document, const LabelBinding& data) {
    const ReportDefinition& definition = document.definition();
    if (!ignoresCopyCount(definition, data))
        return false;
    const auto& pages = definition.pages;
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const ReportPage& p) {
        return pageShowsLabelData(p, data);
    });
    const size_t index = size_t(page - pages.begin());
    return document.edit(QStringLiteral("Her kopyaya bir etiket"), [&](ReportDefinition& d) {
        ReportPage& p = d.pages[index];
        p.dataSet = data.dataSet;
        p.dataSetName = data.dataSetName;
        const bool listed = std::any_of(d.dataSets.begin(), d.dataSets.end(), [&](const auto& e) {
            return isLabelDataSet(e.dataSet, e.dataSetName, data);
        });
        if (!listed)
            d.dataSets.push_back(DataSetEntry{data.dataSet, data.dataSetName, {}});
        return true;
    });
}

CopyCountNotice::CopyCountNotice(DesignDocument& document, LabelBinding data, QWidget* parent)
    : QFrame(parent)
    , m_document(document)
    , m_data(std::move(data)) {
    setObjectName(QStringLiteral("copyCountNotice"));
    setFrameShape(QFrame::StyledPanel);
    // The colours of a warning that does not stop the user: pale amber, dark text.
    setStyleSheet(QStringLiteral("#copyCountNotice { background: #fff4ce; border: 1px solid "
                                 "#e0b400; } #copyCountNotice QLabel { color: #3b2f00; }"));
    m_text =
        new QLabel(QStringLiteral("Bu tasarım kopya sayısına bakmadan tek etiket basar"), this);
    m_text->setWordWrap(true);
    m_fix = new QPushButton(QStringLiteral("Düzelt: her kopya için bir etiket bas"), this);
    m_fix->setObjectName(QStringLiteral("copyCountFix"));
    m_fix->setToolTip(QStringLiteral("Sayfayı %1 veri kümesine bağlar; sayfa her kopya için bir "
                                     "kez basılır. Geri alınabilir.")
                          .arg(m_data.dataSetName));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(icon);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_fix);
    connect(m_fix, &QPushButton::clicked, this,
            [this] { bindPageToLabelData(m_document, m_data); });
    connect(&m_document, &DesignDocument::definitionChanged, this, &CopyCountNotice::refresh);
    refresh();
}

void CopyCountNotice::refresh() {
    setVisible(ignoresCopyCount(m_document.definition(), m_data));
}

} // namespace report::designer
