#include "report/preview/export_dialog.h"

#include "report/preview/page_ranges.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace report {
namespace {

constexpr std::array kResolutions{96, 150, 203, 300, 600};
constexpr int kDefaultResolution = 300;

} // namespace

QString exportFormatTitle(ExportFormat format) {
    return format == ExportFormat::Pdf ? QStringLiteral("PDF olarak dışa aktar")
                                       : QStringLiteral("PNG resmi olarak dışa aktar");
}

ExportDialog::ExportDialog(ExportFormat format, int pageCount, int currentPage, QWidget* parent)
    : QDialog(parent)
    , m_pageCount(pageCount)
    , m_currentPage(currentPage) {
    setWindowTitle(exportFormatTitle(format));

    m_all = new QRadioButton(QStringLiteral("&Tümü"));
    m_current = new QRadioButton(QStringLiteral("&Geçerli sayfa"));
    m_range = new QRadioButton(QStringLiteral("&Sayfalar:"));
    m_rangeText = new QLineEdit;
    m_rangeText->setPlaceholderText(QStringLiteral("örnek: 1-3, 5"));
    m_all->setObjectName(QStringLiteral("allPages"));
    m_current->setObjectName(QStringLiteral("currentPage"));
    m_range->setObjectName(QStringLiteral("pageRange"));
    m_rangeText->setObjectName(QStringLiteral("pageRangeText"));
    m_all->setChecked(true);
    connect(m_rangeText, &QLineEdit::textEdited, m_range, [this] { m_range->setChecked(true); });

    auto* pagesBox = new QGroupBox(QStringLiteral("Sayfalar"));
    auto* pagesGrid = new QGridLayout(pagesBox);
    pagesGrid->addWidget(m_all, 0, 0, 1, 2);
    pagesGrid->addWidget(m_current, 1, 0, 1, 2);
    pagesGrid->addWidget(m_range, 2, 0);
    pagesGrid->addWidget(m_rangeText, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagesBox);
    if (format == ExportFormat::Png) {
        m_resolution = new QComboBox;
        m_resolution->setObjectName(QStringLiteral("resolution"));
        for (int dpi : kResolutions) {
            m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
        }
        m_resolution->setCurrentIndex(m_resolution->findData(kDefaultResolution));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Çö&zünürlük:"), m_resolution);
        layout->addLayout(form);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<int> ExportDialog::pages() const {
    if (m_current->isChecked()) {
        return {m_currentPage};
    }
    if (m_range->isChecked()) {
        return parsePageRanges(m_rangeText->text(), m_pageCount).value_or(std::vector<int>{});
    }
    return allPages(m_pageCount);
}

int ExportDialog::dotsPerInch() const {
    return m_resolution ? m_resolution->currentData().toInt() : kDefaultResolution;
}

void ExportDialog::accept() {
    if (m_range->isChecked() && !parsePageRanges(m_rangeText->text(), m_pageCount)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Sayfa aralığı geçersiz. 1 ile %1 arasında sayfa "
                                            "numaraları yazın, örneğin 1-3, 5.")
                                 .arg(m_pageCount));
        m_rangeText->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace report
