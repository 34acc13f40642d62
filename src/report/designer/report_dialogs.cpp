/*
 * Builds three settings dialogs of the report designer: page layout, printing, and the list of
 * datasets the report uses. Each constructor fills its widgets from the current settings, and an
 * accessor builds a new value from those widgets for the caller; none of the dialogs changes the
 * document itself. Shared helpers give OK/Cancel buttons with Turkish captions and spin boxes for
 * millimetres. The page dialog keeps width and height in step with the chosen paper and
 * orientation, and the dataset dialog merges the datasets the host offers with those already
 * listed.
 */
#include "report/designer/report_dialogs.h"

#include "report/designer/design_numbers.h"

#include "report/data/dataset_registry.h"
#include "report/model/paper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// Parents the button box to the dialog, which owns it, and wires OK to accept and Cancel to
// reject.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The range is set before the value, so an out-of-range value is clamped: a stored width of 6000
// shows as 5000, and settings() then returns 5000.
QDoubleSpinBox* mmBox(QWidget* parent, double value, double maximum = 5000) {
    auto* box = new QDoubleSpinBox(parent);
    box->setLocale(numberLocale());
    box->setDecimals(2);
    box->setRange(0, maximum);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

// The standard sizes offered, by paper code.
constexpr int kOfferedPapers[] = {9, 11, 70, 8, 66, 13, 12, 1, 5, 7, 27, 28, 31, 20};

} // namespace

// Each combo item carries its paper code as data, with the custom size first; a code that
// paperSizeMm does not know is skipped. Sizes are printed with four significant digits, so 210 and
// 297 give "210 × 297 mm".
PageSettingsDialog::PageSettingsDialog(const PageSettings& s, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sayfa ayarları"));
    m_paper = new QComboBox(this);
    m_paper->addItem(QStringLiteral("Özel boyut"), kCustomPaperSize);
    for (int code : kOfferedPapers) {
        const auto size = paperSizeMm(code);
        if (!size)
            continue;
        m_paper->addItem(QStringLiteral("%1 (%2 × %3 mm)")
                             .arg(QPageSize::name(pageSizeIdForPaperCode(code)))
                             .arg(size->width(), 0, 'g', 4)
                             .arg(size->height(), 0, 'g', 4),
                         code);
    }
    m_width = mmBox(this, s.paperWidth);
    m_height = mmBox(this, s.paperHeight);
    // Raises the lower bound from mmBox's 0 so that a paper of zero width or height cannot be
    // entered.
    m_width->setMinimum(1);
    m_height->setMinimum(1);
    m_portrait = new QRadioButton(QStringLiteral("Dikey"), this);
    m_landscape = new QRadioButton(QStringLiteral("Yatay"), this);
    (s.orientation == Orientation::Landscape ? m_landscape : m_portrait)->setChecked(true);
    m_left = mmBox(this, s.leftMargin, 1000);
    m_right = mmBox(this, s.rightMargin, 1000);
    m_top = mmBox(this, s.topMargin, 1000);
    m_bottom = mmBox(this, s.bottomMargin, 1000);
    // 0 columns shows as "tek" through the special value text.
    m_columns = new QSpinBox(this);
    m_columns->setRange(0, 100);
    m_columns->setValue(s.columns);
    m_columns->setSpecialValueText(QStringLiteral("tek"));
    m_columnWidth = mmBox(this, s.columnWidth);

    auto* paperBox = new QGroupBox(QStringLiteral("Kağıt"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("Boyut:"), m_paper);
    paperForm->addRow(QStringLiteral("Genişlik:"), m_width);
    paperForm->addRow(QStringLiteral("Yükseklik:"), m_height);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    paperForm->addRow(QStringLiteral("Yön:"), orientation);
    auto* marginBox = new QGroupBox(QStringLiteral("Kenar boşlukları"), this);
    auto* marginForm = new QFormLayout(marginBox);
    marginForm->addRow(QStringLiteral("Sol:"), m_left);
    marginForm->addRow(QStringLiteral("Sağ:"), m_right);
    marginForm->addRow(QStringLiteral("Üst:"), m_top);
    marginForm->addRow(QStringLiteral("Alt:"), m_bottom);
    auto* columnBox = new QGroupBox(QStringLiteral("Sütunlar"), this);
    auto* columnForm = new QFormLayout(columnBox);
    columnForm->addRow(QStringLiteral("Sayı:"), m_columns);
    columnForm->addRow(QStringLiteral("Genişlik:"), m_columnWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paperBox);
    auto* row = new QHBoxLayout;
    row->addWidget(marginBox);
    row->addWidget(columnBox);
    layout->addLayout(row);
    layout->addWidget(okCancel(this));

    // An unknown stored paper code falls back to index 0, the custom size. paperChosen then runs
    // once by hand, so a standard paper overwrites the stored width and height with its table
    // size, turned to the stored orientation.
    const int index = m_paper->findData(s.paperSize);
    m_paper->setCurrentIndex(index >= 0 ? index : 0);
    paperChosen();
    // Connected only after the initial setup, so the first setCurrentIndex does not run the slot
    // again.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSettingsDialog::paperChosen);
    // Only the portrait button is connected; the exclusive pair both emit toggled on each change,
    // and connecting both would swap the sides twice.
    connect(m_portrait, &QRadioButton::toggled, this, &PageSettingsDialog::orientationChosen);
}

// A standard paper disables the size boxes and fills them from the table, turned for landscape: A4
// at 210 × 297 becomes 297 wide and 210 high. The custom size enables the boxes and keeps what
// they already hold.
void PageSettingsDialog::paperChosen() {
    const int code = m_paper->currentData().toInt();
    const auto size = paperSizeMm(code);
    m_width->setEnabled(!size);
    m_height->setEnabled(!size);
    if (size) {
        const bool landscape = m_landscape->isChecked();
        m_width->setValue(landscape ? size->height() : size->width());
        m_height->setValue(landscape ? size->width() : size->height());
    }
}

// Swaps only when the shape disagrees with the chosen direction: 297 × 210 turned to portrait
// becomes 210 × 297, and a square paper never swaps.
void PageSettingsDialog::orientationChosen() {
    // Turning the paper swaps its sides, custom sizes included.
    const double w = m_width->value();
    const double h = m_height->value();
    const bool landscape = m_landscape->isChecked();
    if ((landscape && w < h) || (!landscape && w > h)) {
        m_width->setValue(h);
        m_height->setValue(w);
    }
}

// Starts from a default PageSettings, so any field not assigned here takes its default rather than
// the value given to the constructor.
PageSettings PageSettingsDialog::settings() const {
    PageSettings s;
    s.paperSize = m_paper->currentData().toInt();
    s.paperWidth = m_width->value();
    s.paperHeight = m_height->value();
    s.orientation = m_landscape->isChecked() ? Orientation::Landscape : Orientation::Portrait;
    s.leftMargin = m_left->value();
    s.rightMargin = m_right->value();
    s.topMargin = m_top->value();
    s.bottomMargin = m_bottom->value();
    s.columns = m_columns->value();
    s.columnWidth = m_columnWidth->value();
    return s;
}

// The combo is editable so that a printer missing from the list can be typed; its first item is
// the default printer name, which is also shown when the stored printer is empty.
PrintSettingsDialog::PrintSettingsDialog(const PrintSettings& settings, const QStringList& printers,
                                         QWidget* parent)
    : QDialog(parent)
    , m_original(settings) {
    setWindowTitle(QStringLiteral("Yazdırma ayarları"));
    m_printer = new QComboBox(this);
    m_printer->setEditable(true);
    m_printer->addItem(kDefaultPrinterName.toString());
    m_printer->addItems(printers);
    m_printer->setCurrentText(settings.printer.isEmpty() ? kDefaultPrinterName.toString()
                                                         : settings.printer);
    m_copies = new QSpinBox(this);
    // A stored copy count below 1 is clamped to 1 by the range.
    m_copies->setRange(1, 100000);
    m_copies->setValue(settings.copies);
    m_collate = new QCheckBox(QStringLiteral("Harmanla"), this);
    m_collate->setChecked(settings.collate);
    m_showDialog =
        new QCheckBox(QStringLiteral("Yazdırmadan önce yazdırma penceresini göster"), this);
    m_showDialog->setChecked(settings.showDialog);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yazıcı:"), m_printer);
    form->addRow(QStringLiteral("Kopya sayısı:"), m_copies);
    form->addRow(QString(), m_collate);
    form->addRow(QString(), m_showDialog);
    auto* note = new QLabel(
        QStringLiteral("\"%1\": o an seçili yazıcı kullanılır.").arg(kDefaultPrinterName), this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(okCancel(this));
}

// Starts from the settings given to the constructor, so fields this dialog does not show keep
// their values; a blank or all-space printer name becomes the default name, so the result never
// has an empty printer.
PrintSettings PrintSettingsDialog::settings() const {
    PrintSettings s = m_original;
    s.printer = m_printer->currentText().trimmed();
    if (s.printer.isEmpty())
        s.printer = kDefaultPrinterName.toString();
    s.copies = m_copies->value();
    s.collate = m_collate->isChecked();
    s.showDialog = m_showDialog->isChecked();
    return s;
}

// m_candidates and the rows of m_list are kept in the same order, so row i is candidate i;
// dataSets relies on this. With no host, only the datasets already listed appear.
DataSetListDialog::DataSetListDialog(const std::vector<DataSetEntry>& current,
                                     const DataSetRegistry* host, QWidget* parent)
    : QDialog(parent)
    , m_current(current) {
    setWindowTitle(QStringLiteral("Raporun veri kümeleri"));
    m_list = new QListWidget(this);
    // A dataset counts as listed when its user name matches an entry's name, or its component
    // name, if not empty, matches the entry's component, both without case; it returns a pointer
    // into `current`.
    auto listed = [&](const QString& component, const QString& name) -> const DataSetEntry* {
        for (const DataSetEntry& e : current)
            if (e.dataSetName.compare(name, Qt::CaseInsensitive) == 0 ||
                (!component.isEmpty() && e.dataSet.compare(component, Qt::CaseInsensitive) == 0))
                return &e;
        return nullptr;
    };
    if (host)
        for (DataSet* d : host->all()) {
            const DataSetEntry* entry = listed(d->componentName(), d->userName());
            // A listed dataset keeps a copy of its existing entry, so the comparisons with
            // m_current later find it; an unlisted one gets a new entry with an empty third
            // member.
            m_candidates.push_back(entry ? *entry
                                         : DataSetEntry{d->componentName(), d->userName(), {}});
            auto* item = new QListWidgetItem(
                QStringLiteral("%1  (%2 alan)").arg(d->userName()).arg(d->fieldNames().size()),
                m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(entry ? Qt::Checked : Qt::Unchecked);
        }
    // Listed datasets this program does not offer stay listed unless unticked.
    for (const DataSetEntry& e : current) {
        // A listed entry matched to a host dataset was copied into m_candidates, so it compares
        // equal here and is not added twice.
        const bool known = std::any_of(m_candidates.begin(), m_candidates.end(),
                                       [&](const DataSetEntry& c) { return c == e; });
        if (known)
            continue;
        m_candidates.push_back(e);
        auto* item =
            new QListWidgetItem(QStringLiteral("%1  (bu programda yok)")
                                    .arg(e.dataSetName.isEmpty() ? e.dataSet : e.dataSetName),
                                m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Alan başvuruları ([Veri.\"alan\"]) yalnızca "
                                                "burada işaretli veri kümelerinde aranır."),
                                 this));
    layout->addWidget(m_list);
    layout->addWidget(okCancel(this));
}

// Finds each entry's row through the first equal candidate; an entry with no candidate counts as
// unticked. Example: listed [A, B], host offers C and A, and the user unticks B and ticks C; the
// result is [A, C].
std::vector<DataSetEntry> DataSetListDialog::dataSets() const {
    // Entries already listed keep their order; newly ticked ones follow.
    auto checked = [&](const DataSetEntry& e) {
        for (int i = 0; i < m_list->count(); ++i)
            if (m_candidates[size_t(i)] == e)
                return m_list->item(i)->checkState() == Qt::Checked;
        return false;
    };
    std::vector<DataSetEntry> result;
    for (const DataSetEntry& e : m_current)
        if (checked(e))
            result.push_back(e);
    for (const DataSetEntry& e : m_candidates)
        if (checked(e) && std::find(result.begin(), result.end(), e) == result.end())
            result.push_back(e);
    return result;
}

} // namespace report::designer
