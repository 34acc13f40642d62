/*
 * Builds the dialog where the user picks a label stock from the catalogue or types its sizes, and
 * chooses a starting layout. Clicking a catalogue row runs showStock, which fills the fields under
 * the m_showing flag so that the resulting valueChanged signals are not taken as edits. A real
 * edit goes through fieldsEdited, which drops the list's current row once the typed stock no
 * longer equals the selected entry. Both paths end in updateState, which rebuilds the stock from
 * the fields, redraws the preview and enables Oluştur only when labelStockProblem reports nothing.
 */
#include "report/designer/new_label_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace report::designer {

namespace {

// Catalogue rows store their index into labelStockCatalogue() under this role. Heading rows leave
// it unset, which is how the handlers tell the two apart.
constexpr int kStockRole = Qt::UserRole;
constexpr int kMaximumGrid = 20; // columns or rows on one A4 sheet
constexpr double kMaximumMm = 1000;

// Zero is allowed here. Whether such a stock can be created is left to labelStockProblem in
// updateState.
QDoubleSpinBox* mmBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, kMaximumMm);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// At least one column or row, so the preview's modulo and division by the column count never see
// zero for a sheet.
QSpinBox* countBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, kMaximumGrid);
    return box;
}

// The stock drawn to scale: the roll label, or the A4 sheet with its labels numbered in the
// order they print.
class StockPreview : public QWidget {
public:
    explicit StockPreview(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("stockPreview"));
        setMinimumSize(160, 200);
    }
    void setStock(const LabelStock& stock) {
        m_stock = stock;
        update();
    }

protected:
    // Fits the paper (A4 for a sheet, the label itself for a roll) into the widget less 8 px on
    // each side, using the tighter of the two ratios, and centres it. Example: an A4 sheet in a
    // 160×200 widget leaves 144×184 of room. The scale is min(144/210, 184/297) ≈ 0.62, so the
    // page is drawn about 130×184 px.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF paper = m_stock.isSheet() ? QSizeF(kSheetWidth, kSheetHeight)
                                               : QSizeF(m_stock.width, m_stock.height);
        // A roll with zero width or height has nothing to draw, and returning here also keeps the
        // scale from dividing by zero.
        if (paper.isEmpty())
            return;
        const QRectF room = QRectF(rect()).adjusted(8, 8, -8, -8);
        const double scale = std::min(room.width() / paper.width(), room.height() / paper.height());
        const QSizeF size = paper * scale;
        const QRectF page(room.center() - QPointF(size.width(), size.height()) / 2, size);
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.setBrush(Qt::white);
        p.drawRect(page);
        if (!m_stock.isSheet()) {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(page, Qt::AlignCenter, labelStockCaption(m_stock));
            return;
        }
        QFont small = font();
        // Numbers take 45% of a label's drawn height, but never less than 7 px.
        small.setPixelSize(std::max(7, int(m_stock.height * scale * 0.45)));
        p.setFont(small);
        // Label i sits in column i % columns and row i / columns, so numbering runs left to right,
        // then down. With 3 columns, label 5 (i = 4) is in column 1, row 1, offset by the margin
        // plus one label-and-gap pitch each way.
        for (int i = 0; i < m_stock.labelsPerSheet(); ++i) {
            const int column = i % m_stock.columns;
            const int row = i / m_stock.columns;
            const QRectF label(
                page.left() +
                    (m_stock.leftMargin + column * (m_stock.width + m_stock.columnGap)) * scale,
                page.top() + (m_stock.topMargin + row * (m_stock.height + m_stock.rowGap)) * scale,
                m_stock.width * scale, m_stock.height * scale);
            p.setPen(QColor(0x4a, 0x7a, 0xb5));
            p.setBrush(QColor(0xe8, 0xf0, 0xfa));
            p.drawRoundedRect(label.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            p.setPen(QColor(0x4a, 0x7a, 0xb5));
            p.drawText(label, Qt::AlignCenter, QString::number(i + 1));
        }
    }

private:
    LabelStock m_stock;
};

// Headings carry no kStockRole data, and with only ItemIsEnabled the user cannot select them.
void addHeading(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    // Readable, but not a choice.
    item->setFlags(Qt::ItemIsEnabled);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
}

} // namespace

NewLabelDialog::NewLabelDialog(bool offerFields, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Yeni etiket"));

    m_stockList = new QListWidget(this);
    m_stockList->setObjectName(QStringLiteral("stockList"));
    m_layoutList = new QListWidget(this);
    m_layoutList->setObjectName(QStringLiteral("layoutList"));
    // The stock list is filled before its selection handler is connected, so filling it calls no
    // showStock.
    fillList(offerFields);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItem(QStringLiteral("Rulo etiket"));
    m_kind->addItem(QStringLiteral("A4 yaprak etiket"));
    m_width = mmBox(this, "width");
    m_height = mmBox(this, "height");
    m_columns = countBox(this, "columns");
    m_rows = countBox(this, "rows");
    m_leftMargin = mmBox(this, "leftMargin");
    m_topMargin = mmBox(this, "topMargin");
    m_columnGap = mmBox(this, "columnGap");
    m_rowGap = mmBox(this, "rowGap");

    auto* sizeBox = new QGroupBox(QStringLiteral("Etiket"), this);
    auto* sizeForm = new QFormLayout(sizeBox);
    sizeForm->addRow(QStringLiteral("Tür:"), m_kind);
    sizeForm->addRow(QStringLiteral("Genişlik:"), m_width);
    sizeForm->addRow(QStringLiteral("Yükseklik:"), m_height);
    m_sheetFields = new QGroupBox(QStringLiteral("A4 yaprakta dizilişi"), this);
    auto* sheetForm = new QFormLayout(m_sheetFields);
    sheetForm->addRow(QStringLiteral("Sütun (yan yana):"), m_columns);
    sheetForm->addRow(QStringLiteral("Satır (alt alta):"), m_rows);
    sheetForm->addRow(QStringLiteral("Sol kenar boşluğu:"), m_leftMargin);
    sheetForm->addRow(QStringLiteral("Üst kenar boşluğu:"), m_topMargin);
    sheetForm->addRow(QStringLiteral("Yan yana aralık:"), m_columnGap);
    sheetForm->addRow(QStringLiteral("Alt alta aralık:"), m_rowGap);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));

    m_buttons = new QDialogButtonBox(this);
    m_create = m_buttons->addButton(QStringLiteral("Oluştur"), QDialogButtonBox::AcceptRole);
    m_create->setObjectName(QStringLiteral("create"));
    m_buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Elinizdeki etiket:"), this));
    left->addWidget(m_stockList, 1);
    m_preview = new StockPreview(this);
    left->addWidget(m_preview);
    auto* right = new QVBoxLayout;
    right->addWidget(sizeBox);
    right->addWidget(m_sheetFields);
    right->addWidget(new QLabel(QStringLiteral("Başlangıç düzeni:"), this));
    right->addWidget(m_layoutList);
    right->addWidget(m_problem);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_buttons);

    // Heading rows carry no index and are ignored, as is the null item given when the current row
    // is cleared.
    connect(m_stockList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && item->data(kStockRole).isValid())
            showStock(labelStockCatalogue()[size_t(item->data(kStockRole).toInt())]);
    });
    // Every field change comes to fieldsEdited, including the changes showStock makes itself;
    // m_showing is what tells them apart.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &NewLabelDialog::fieldsEdited);
    for (QDoubleSpinBox* box :
         {m_width, m_height, m_leftMargin, m_topMargin, m_columnGap, m_rowGap})
        connect(box, &QDoubleSpinBox::valueChanged, this, &NewLabelDialog::fieldsEdited);
    for (QSpinBox* box : {m_columns, m_rows})
        connect(box, &QSpinBox::valueChanged, this, &NewLabelDialog::fieldsEdited);

    // fillList always adds the roll heading as row 0. Making row 1 current fires
    // currentItemChanged, so showStock fills the fields from that entry.
    m_stockList->setCurrentRow(1); // the first roll, under its heading
    // The list is sized to show every row without scrolling, taking row 0's height for all.
    m_stockList->setMinimumWidth(m_stockList->sizeHintForColumn(0) + 40);
    m_stockList->setMinimumHeight(m_stockList->sizeHintForRow(0) * m_stockList->count() + 8);
    // Brings the preview, sheet fields and Oluştur button in line with the fields even when no
    // catalogue entry was selected above, as with an empty catalogue.
    updateState();
}

// Catalogue order decides the grouping: the sheet heading goes in at the point where a sheet
// directly follows a roll.
void NewLabelDialog::fillList(bool offerFields) {
    const auto catalogue = labelStockCatalogue();
    addHeading(m_stockList, QStringLiteral("Rulo etiketler (genişlik × yükseklik)"));
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (i > 0 && catalogue[i].isSheet() && !catalogue[i - 1].isSheet())
            addHeading(m_stockList, QStringLiteral("A4 yaprak etiketler"));
        auto* item = new QListWidgetItem(labelStockCaption(catalogue[i]), m_stockList);
        item->setData(kStockRole, int(i));
    }

    // Without label data only the empty layout is offered. With it the field layouts come first,
    // so row 0 preselects the shelf label. Each row keeps its enum value under Qt::UserRole for
    // layout() and selectLayout.
    std::vector<StartingLayout> layouts{StartingLayout::Empty};
    if (offerFields)
        layouts = {StartingLayout::ShelfLabel, StartingLayout::ProductLabel, StartingLayout::Empty};
    for (StartingLayout l : layouts) {
        auto* item = new QListWidgetItem(startingLayoutCaption(l), m_layoutList);
        item->setData(Qt::UserRole, int(l));
    }
    m_layoutList->setCurrentRow(0);
    m_layoutList->setMaximumHeight(m_layoutList->sizeHintForRow(0) * m_layoutList->count() + 8);
}

// m_showing mutes fieldsEdited while each setValue fires. Otherwise a half-filled stock would be
// compared with the entry and the selection cleared. One updateState runs at the end instead.
void NewLabelDialog::showStock(const LabelStock& stock) {
    m_showing = true;
    m_kind->setCurrentIndex(stock.isSheet() ? 1 : 0);
    m_width->setValue(stock.width);
    m_height->setValue(stock.height);
    m_columns->setValue(stock.columns);
    m_rows->setValue(stock.rows);
    m_leftMargin->setValue(stock.leftMargin);
    m_topMargin->setValue(stock.topMargin);
    m_columnGap->setValue(stock.columnGap);
    m_rowGap->setValue(stock.rowGap);
    m_showing = false;
    updateState();
}

// Typing a size makes it a custom one: the list no longer claims a catalogue entry.
void NewLabelDialog::fieldsEdited() {
    if (m_showing)
        return;
    const LabelStock typed = stock();
    const auto catalogue = labelStockCatalogue();
    const QListWidgetItem* item = m_stockList->currentItem();
    // The selection is dropped only when the typed stock differs from the entry the current row
    // names.
    if (item && item->data(kStockRole).isValid() &&
        !(catalogue[size_t(item->data(kStockRole).toInt())] == typed)) {
        // The blocker keeps clearing the row from firing currentItemChanged into the selection
        // handler.
        const QSignalBlocker block(m_stockList);
        m_stockList->setCurrentRow(-1);
        m_stockList->clearSelection();
    }
    updateState();
}

void NewLabelDialog::updateState() {
    const LabelStock current = stock();
    m_sheetFields->setEnabled(current.isSheet());
    // m_preview is declared as QWidget* but is always created as a StockPreview in the
    // constructor, which is what makes this cast valid.
    static_cast<StockPreview*>(m_preview)->setStock(current);
    const QString problem = labelStockProblem(current);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_create->setEnabled(problem.isEmpty());
}

// The sheet-only boxes are read only for a sheet. A roll keeps a default LabelStock's columns,
// rows, margins and gaps, whatever the disabled boxes hold.
LabelStock NewLabelDialog::stock() const {
    LabelStock s;
    // Index 1 is "A4 yaprak etiket", as added in the constructor.
    s.kind = m_kind->currentIndex() == 1 ? LabelStock::Kind::Sheet : LabelStock::Kind::Roll;
    s.width = m_width->value();
    s.height = m_height->value();
    if (s.isSheet()) {
        s.columns = m_columns->value();
        s.rows = m_rows->value();
        s.leftMargin = m_leftMargin->value();
        s.topMargin = m_topMargin->value();
        s.columnGap = m_columnGap->value();
        s.rowGap = m_rowGap->value();
    }
    return s;
}

StartingLayout NewLabelDialog::layout() const {
    const QListWidgetItem* item = m_layoutList->currentItem();
    // With no current item, Empty is returned.
    return item ? StartingLayout(item->data(Qt::UserRole).toInt()) : StartingLayout::Empty;
}

// Setting the row fires currentItemChanged, so the fields are filled just as a click would fill
// them. The first matching row is used.
bool NewLabelDialog::selectStock(const LabelStock& wanted) {
    for (int row = 0; row < m_stockList->count(); ++row) {
        const QVariant index = m_stockList->item(row)->data(kStockRole);
        if (index.isValid() && labelStockCatalogue()[size_t(index.toInt())] == wanted) {
            m_stockList->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// A layout that is not offered, such as a field layout when offerFields was false, leaves the
// current row as it was.
void NewLabelDialog::selectLayout(StartingLayout wanted) {
    for (int row = 0; row < m_layoutList->count(); ++row)
        if (StartingLayout(m_layoutList->item(row)->data(Qt::UserRole).toInt()) == wanted)
            m_layoutList->setCurrentRow(row);
}

} // namespace report::designer
