#include "report/designer/barcode_chooser.h"

#include "report/barcode/barcode_encoder.h"
#include "report/barcode/barcode_painter.h"
#include "report/designer/barcode_samples.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report::designer {

namespace {

constexpr int kKindRole = Qt::UserRole;

QRectF fitSymbol(const BarcodeSymbol& symbol, const QRectF& box, double& zoom) {
    const QSizeF natural = naturalSize(symbol, 1.0);
    if (natural.isEmpty()) {
        zoom = 1;
        return box;
    }
    if (symbol.layout == BarcodeLayout::Matrix) {
        const double side = std::min(box.width(), box.height());
        zoom = side / std::max(natural.width(), natural.height());
        QRectF r(0, 0, side, side);
        r.moveCenter(box.center());
        return r;
    }
    zoom = std::max(0.2, std::floor(box.width() / natural.width() * 10) / 10);
    QRectF r(0, 0, natural.width() * zoom, box.height());
    r.moveCenter(box.center());
    return r;
}

void paintSample(QPainter& painter, const QRectF& box, const BarcodeSymbol& symbol,
                 double fontPixels) {
    double zoom = 1;
    const QRectF target = fitSymbol(symbol, box, zoom);
    BarcodePaintOptions options;
    options.zoom = zoom;
    options.fontPixelHeight = fontPixels;
    paintBarcode(painter, target, symbol, options);
}

} // namespace

BarcodeSampleView::BarcodeSampleView(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(260, 140);
}

void BarcodeSampleView::setSample(BarcodeKind kind, const QString& data) {
    m_kind = kind;
    m_data = data;
    m_error = encodeBarcode(kind, data)->error;
    update();
}

void BarcodeSampleView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const BarcodeSymbolPtr symbol = encodeBarcode(m_kind, m_data);
    const QRectF box = QRectF(rect()).adjusted(12, 12, -12, -12);
    if (!symbol->isValid()) {
        paintBarcodeError(p, box, symbol->error);
        return;
    }
    paintSample(p, box, *symbol, 14);
}

QIcon barcodeSampleIcon(BarcodeKind kind) {
    QPixmap pixmap(48, 32);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const BarcodeSymbolPtr symbol = encodeBarcode(kind, barcodeSampleData(kind));
    if (symbol->isValid()) {
        BarcodeSymbol bare = *symbol;
        bare.texts.clear(); // digits are unreadable at icon size
        double zoom = 1;
        const QRectF target = fitSymbol(bare, QRectF(2, 2, 44, 28), zoom);
        BarcodePaintOptions options;
        options.zoom = zoom;
        options.showText = false;
        paintBarcode(p, target, bare, options);
    }
    return QIcon(pixmap);
}

BarcodeKindDialog::BarcodeKindDialog(std::optional<BarcodeKind> current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Barkod türü"));
    resize(640, 420);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(48, 32));
    auto* linear = new QTreeWidgetItem(m_tree, {QStringLiteral("Doğrusal (tek boyutlu)")});
    auto* matrix = new QTreeWidgetItem(m_tree, {QStringLiteral("İki boyutlu")});
    for (QTreeWidgetItem* group : {linear, matrix})
        group->setFlags(Qt::ItemIsEnabled);
    QTreeWidgetItem* selected = nullptr;
    for (const BarcodeKindInfo& info : barcodeKinds()) {
        auto* item = new QTreeWidgetItem(info.group == BarcodeGroup::Linear ? linear : matrix,
                                         {QString(info.displayName)});
        item->setData(0, kKindRole, int(info.kind));
        item->setIcon(0, barcodeSampleIcon(info.kind));
        item->setToolTip(0, QString(info.name));
        if (current && *current == info.kind)
            selected = item;
    }
    m_tree->expandAll();
    m_data = new QLineEdit(this);
    m_data->setToolTip(QStringLiteral("Örnek veri: başka bir değer yazıp görünüşüne bakın"));
    m_sample = new BarcodeSampleView(this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);

    auto* right = new QWidget(this);
    auto* form = new QFormLayout(right);
    form->addRow(QStringLiteral("Örnek veri:"), m_data);
    form->addRow(m_sample);
    form->addRow(m_status);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 2);
    top->addWidget(right, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, kKindRole).isValid())
            m_data->setText(barcodeSampleData(BarcodeKind(item->data(0, kKindRole).toInt())));
        showCurrent();
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->data(0, kKindRole).isValid())
            accept();
    });
    connect(m_data, &QLineEdit::textChanged, this, &BarcodeKindDialog::showCurrent);
    m_tree->setCurrentItem(selected ? selected : linear->child(0));
}

std::optional<BarcodeKind> BarcodeKindDialog::kind() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->data(0, kKindRole).isValid())
        return std::nullopt;
    return BarcodeKind(item->data(0, kKindRole).toInt());
}

void BarcodeKindDialog::showCurrent() {
    const auto k = kind();
    if (!k) {
        m_status->clear();
        return;
    }
    m_sample->setSample(*k, m_data->text());
    const BarcodeKindInfo& info = barcodeKindInfo(*k);
    m_status->setText(
        m_sample->error().isEmpty()
            ? QStringLiteral("%1 (%2)").arg(QString(info.displayName), QString(info.name))
            : m_sample->error());
}

} // namespace report::designer
