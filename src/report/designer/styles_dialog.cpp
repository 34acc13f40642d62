#include "report/designer/styles_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// Frame widths beyond this are no longer lines around a label's text.
constexpr double kMaxFrameWidth = 20;

QString fontText(const Font& font) {
    QString text = QStringLiteral("%1, %2 pt").arg(font.name).arg(font.pointSize(), 0, 'g', 3);
    if (font.bold)
        text += QStringLiteral(", kalın");
    if (font.italic)
        text += QStringLiteral(", italik");
    return text;
}

void showColor(QPushButton* button, const Color& color) {
    const QColor c = QColor::fromRgba(color.toRgba());
    button->setText(color.isNone() ? QStringLiteral("Yok") : c.name());
    button->setStyleSheet(color.isNone() ? QString()
                                         : QStringLiteral("background-color: %1").arg(c.name()));
}

} // namespace

StylesDialog::StylesDialog(std::vector<Style> styles, QWidget* parent)
    : QDialog(parent)
    , m_styles(std::move(styles)) {
    setWindowTitle(QStringLiteral("Stiller"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("styleList"));
    auto* add = new QPushButton(QStringLiteral("Ekle"), this);
    add->setObjectName(QStringLiteral("addStyle"));
    m_remove = new QPushButton(QStringLiteral("Sil"), this);
    m_remove->setObjectName(QStringLiteral("removeStyle"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("styleName"));
    m_font = new QPushButton(this);
    m_fontColor = new QPushButton(this);
    m_fill = new QPushButton(this);
    m_noFill = new QCheckBox(QStringLiteral("Zemin yok"), this);
    m_noFill->setObjectName(QStringLiteral("noFill"));
    m_left = new QCheckBox(QStringLiteral("Sol"), this);
    m_right = new QCheckBox(QStringLiteral("Sağ"), this);
    m_top = new QCheckBox(QStringLiteral("Üst"), this);
    m_bottom = new QCheckBox(QStringLiteral("Alt"), this);
    m_bottom->setObjectName(QStringLiteral("frameBottom"));
    m_frameColor = new QPushButton(this);
    m_frameWidth = new QDoubleSpinBox(this);
    m_frameWidth->setRange(0.1, kMaxFrameWidth);
    m_frameWidth->setDecimals(1);
    m_applyFont = new QCheckBox(QStringLiteral("Yazı tipini uygula"), this);
    m_applyFill = new QCheckBox(QStringLiteral("Zemini uygula"), this);
    m_applyFrame = new QCheckBox(QStringLiteral("Çerçeveyi uygula"), this);
    m_applyFrame->setObjectName(QStringLiteral("applyFrame"));

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_remove);
    listColumn->addLayout(listButtons);

    auto* lines = new QHBoxLayout;
    for (QCheckBox* box : {m_left, m_right, m_top, m_bottom})
        lines->addWidget(box);
    auto* fill = new QHBoxLayout;
    fill->addWidget(m_fill);
    fill->addWidget(m_noFill);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adı:"), m_name);
    form->addRow(QStringLiteral("Yazı tipi:"), m_font);
    form->addRow(QStringLiteral("Yazı rengi:"), m_fontColor);
    form->addRow(QStringLiteral("Zemin rengi:"), fill);
    form->addRow(QStringLiteral("Çerçeve çizgileri:"), lines);
    form->addRow(QStringLiteral("Çerçeve rengi:"), m_frameColor);
    form->addRow(QStringLiteral("Çerçeve kalınlığı:"), m_frameWidth);
    form->addRow(m_applyFont);
    form->addRow(m_applyFill);
    form->addRow(m_applyFrame);
    auto* details = new QGroupBox(QStringLiteral("Seçili stil"), this);
    details->setLayout(form);

    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    columns->addWidget(details, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &StylesDialog::acceptIfNamesAreSound);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &StylesDialog::addStyle);
    connect(m_remove, &QPushButton::clicked, this, &StylesDialog::removeStyle);
    connect(m_list, &QListWidget::currentRowChanged, this, &StylesDialog::showCurrent);
    connect(m_font, &QPushButton::clicked, this, &StylesDialog::chooseFont);
    connect(m_fontColor, &QPushButton::clicked, this, [this] {
        if (Style* s = current())
            chooseColor(s->font.color, QStringLiteral("Yazı rengi"));
    });
    connect(m_fill, &QPushButton::clicked, this, [this] {
        if (Style* s = current())
            chooseColor(s->fill.backColor, QStringLiteral("Zemin rengi"));
    });
    connect(m_frameColor, &QPushButton::clicked, this, [this] {
        if (Style* s = current())
            chooseColor(s->frame.color, QStringLiteral("Çerçeve rengi"));
    });
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        storeCurrent();
        if (QListWidgetItem* item = m_list->currentItem())
            item->setText(m_name->text());
    });
    for (QCheckBox* box :
         {m_noFill, m_left, m_right, m_top, m_bottom, m_applyFont, m_applyFill, m_applyFrame})
        connect(box, &QCheckBox::toggled, this, &StylesDialog::storeCurrent);
    connect(m_frameWidth, &QDoubleSpinBox::valueChanged, this, &StylesDialog::storeCurrent);

    refreshList();
    m_list->setCurrentRow(m_styles.empty() ? -1 : 0);
    showCurrent();
}

Style* StylesDialog::current() {
    const int row = m_list->currentRow();
    return row >= 0 && row < int(m_styles.size()) ? &m_styles[size_t(row)] : nullptr;
}

QString StylesDialog::freeName() const {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Stil%1").arg(n);
        if (!findStyle(m_styles, name))
            return name;
    }
}

void StylesDialog::refreshList() {
    const QSignalBlocker block(m_list);
    const int row = m_list->currentRow();
    m_list->clear();
    for (const Style& s : m_styles)
        m_list->addItem(s.name);
    m_list->setCurrentRow(std::min(row, int(m_styles.size()) - 1));
}

void StylesDialog::addStyle() {
    Style style;
    style.name = freeName();
    m_styles.push_back(style);
    refreshList();
    m_list->setCurrentRow(int(m_styles.size()) - 1);
    m_name->setFocus();
    m_name->selectAll();
}

void StylesDialog::removeStyle() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_styles.size()))
        return;
    m_styles.erase(m_styles.begin() + row);
    refreshList();
    m_list->setCurrentRow(std::min(row, int(m_styles.size()) - 1));
    showCurrent();
}

void StylesDialog::showCurrent() {
    const Style* s = current();
    m_showing = true;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_name, m_font, m_fontColor, m_fill, m_noFill, m_left, m_right, m_top, m_bottom,
             m_frameColor, m_frameWidth, m_applyFont, m_applyFill, m_applyFrame, m_remove})
        w->setEnabled(s != nullptr);
    if (s) {
        m_name->setText(s->name);
        m_font->setText(fontText(s->font));
        showColor(m_fontColor, s->font.color);
        showColor(m_fill, s->fill.backColor);
        m_noFill->setChecked(s->fill.backColor.isNone());
        m_left->setChecked(s->frame.left);
        m_right->setChecked(s->frame.right);
        m_top->setChecked(s->frame.top);
        m_bottom->setChecked(s->frame.bottom);
        showColor(m_frameColor, s->frame.color);
        m_frameWidth->setValue(s->frame.width);
        m_applyFont->setChecked(s->applyFont);
        m_applyFill->setChecked(s->applyFill);
        m_applyFrame->setChecked(s->applyFrame);
    }
    m_showing = false;
}

void StylesDialog::storeCurrent() {
    Style* s = current();
    if (!s || m_showing)
        return;
    s->name = m_name->text().trimmed();
    if (m_noFill->isChecked())
        s->fill.backColor = Color::none();
    s->frame.left = m_left->isChecked();
    s->frame.right = m_right->isChecked();
    s->frame.top = m_top->isChecked();
    s->frame.bottom = m_bottom->isChecked();
    s->frame.width = m_frameWidth->value();
    s->applyFont = m_applyFont->isChecked();
    s->applyFill = m_applyFill->isChecked();
    s->applyFrame = m_applyFrame->isChecked();
    showColor(m_fill, s->fill.backColor);
}

void StylesDialog::chooseFont() {
    Style* s = current();
    if (!s)
        return;
    QFont initial(s->font.name);
    initial.setPixelSize(s->font.height);
    initial.setBold(s->font.bold);
    initial.setItalic(s->font.italic);
    initial.setUnderline(s->font.underline);
    initial.setStrikeOut(s->font.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this, QStringLiteral("Yazı tipi"));
    if (!ok)
        return;
    s->font.name = chosen.family();
    s->font.height =
        chosen.pixelSize() > 0 ? chosen.pixelSize() : qRound(chosen.pointSizeF() * 96.0 / 72.0);
    s->font.bold = chosen.bold();
    s->font.italic = chosen.italic();
    s->font.underline = chosen.underline();
    s->font.strikeOut = chosen.strikeOut();
    showCurrent();
}

void StylesDialog::chooseColor(Color& color, const QString& title) {
    const QColor initial = color.isNone() ? QColor(Qt::white) : QColor::fromRgba(color.toRgba());
    const QColor chosen = QColorDialog::getColor(initial, this, title);
    if (!chosen.isValid())
        return;
    color = Color::rgb(quint8(chosen.red()), quint8(chosen.green()), quint8(chosen.blue()));
    showCurrent();
}

// Objects find their style by name: names must be there and differ (letter case ignored).
void StylesDialog::acceptIfNamesAreSound() {
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        const QString& name = m_styles[i].name;
        const bool taken = findStyle(m_styles, name) != &m_styles[i];
        if (name.isEmpty() || taken) {
            m_list->setCurrentRow(int(i));
            QMessageBox::warning(
                this, windowTitle(),
                name.isEmpty() ? QStringLiteral("Stilin bir adı olmalı.")
                               : QStringLiteral("\"%1\" adında başka bir stil var.").arg(name));
            return;
        }
    }
    accept();
}

} // namespace report::designer
