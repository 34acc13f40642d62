/*
 * Edits a DisplayFormat and shows, as it changes, what a sample value turns into. The kKinds table
 * fills the kind combo and gives each kind its presets and sample; changing the kind reloads the
 * presets, picks the first one and puts in that kind's sample. Every edit of the kind, the format
 * string, a separator or the sample reruns updateSample. That call formats the sample with the
 * format read back through format() and the system locale's settings, and marks errors in red.
 */
#include "report/designer/display_format_dialog.h"

#include "report/format/format_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// One row per kind: its combo caption, a sample value, and the presets, the first of which is the
// default.
struct KindChoice {
    DisplayFormatKind kind;
    const char* caption;
    const char* sample;
    std::initializer_list<const char*> presets;
};

const KindChoice kKinds[] = {
    {DisplayFormatKind::Text, "Metin (biçimsiz)", "Örnek metin", {""}},
    {DisplayFormatKind::Numeric,
     "Sayı",
     "1234.5",
     {"%2.2n", "%2.2f", "%g", "%2.2m", "#,##0.00", "0.00", "0"}},
    {DisplayFormatKind::DateTime,
     "Tarih ve saat",
     "2024-03-15 14:30",
     {"dd.mm.yyyy", "dd.mm.yyyy hh:nn", "d mmmm yyyy", "hh:nn"}},
    {DisplayFormatKind::Boolean, "Mantıksal", "True", {"Hayır,Evet", "Yok,Var", "False,True"}},
};

const KindChoice& choiceFor(DisplayFormatKind kind) {
    for (const KindChoice& c : kKinds)
        if (c.kind == kind)
            return c;
    // A kind missing from the table falls back to the first row.
    return kKinds[0];
}

} // namespace

DisplayFormatDialog::DisplayFormatDialog(const DisplayFormat& format, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Görüntü biçimi"));
    m_kind = new QComboBox(this);
    for (const KindChoice& c : kKinds)
        m_kind->addItem(QString::fromUtf8(c.caption), int(c.kind));
    m_formatStr = new QComboBox(this);
    m_formatStr->setEditable(true);
    m_formatStr->setToolTip(
        QStringLiteral("Sayılar: %2.2n (binlik ayraçlı, iki ondalık), %2.2f, #,##0.00 ...\n"
                       "Tarihler: dd.mm.yyyy hh:nn\nMantıksal: \"yanlış metni,doğru metni\""));
    m_decimal = new QLineEdit(format.decimalSeparator, this);
    m_decimal->setMaxLength(3);
    m_decimal->setPlaceholderText(QStringLiteral("sistemin"));
    m_thousand = new QLineEdit(format.thousandSeparator, this);
    m_thousand->setMaxLength(3);
    m_thousand->setPlaceholderText(QStringLiteral("sistemin"));
    m_sample = new QLineEdit(this);
    m_result = new QLabel(this);
    QFont big = m_result->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_result->setFont(big);
    m_result->setMinimumHeight(40);
    m_result->setFrameShape(QFrame::StyledPanel);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tür:"), m_kind);
    form->addRow(QStringLiteral("Biçim:"), m_formatStr);
    form->addRow(QStringLiteral("Ondalık ayracı:"), m_decimal);
    form->addRow(QStringLiteral("Binlik ayracı:"), m_thousand);
    form->addRow(QStringLiteral("Örnek değer:"), m_sample);
    form->addRow(QStringLiteral("Görünüşü:"), m_result);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The order matters: the kind is selected and its presets are loaded before any signal is
    // connected, then the stored string replaces the default preset. Since currentIndexChanged is
    // not connected yet, kindChanged is called by hand.
    m_kind->setCurrentIndex(m_kind->findData(int(format.kind)));
    kindChanged();
    m_formatStr->setCurrentText(format.formatStr);
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        kindChanged();
        updateSample();
    });
    connect(m_formatStr, &QComboBox::currentTextChanged, this, &DisplayFormatDialog::updateSample);
    connect(m_decimal, &QLineEdit::textChanged, this, &DisplayFormatDialog::updateSample);
    connect(m_thousand, &QLineEdit::textChanged, this, &DisplayFormatDialog::updateSample);
    connect(m_sample, &QLineEdit::textChanged, this, &DisplayFormatDialog::updateSample);
    // One preview once the widgets hold the initial format.
    updateSample();
}

void DisplayFormatDialog::kindChanged() {
    const KindChoice& c = choiceFor(DisplayFormatKind(m_kind->currentData().toInt()));
    // Blocked so that clear and addItem do not rerun the preview on half-loaded items; the caller
    // runs it once afterwards.
    m_formatStr->blockSignals(true);
    m_formatStr->clear();
    for (const char* preset : c.presets)
        m_formatStr->addItem(QString::fromUtf8(preset));
    m_formatStr->setCurrentText(
        c.kind == DisplayFormatKind::Text ? QString() : QString::fromUtf8(*c.presets.begin()));
    m_formatStr->blockSignals(false);
    m_formatStr->setEnabled(c.kind != DisplayFormatKind::Text);
    // This also fires m_sample's textChanged, so after construction the preview reruns here as
    // well.
    m_sample->setText(QString::fromUtf8(c.sample));
}

DisplayFormat DisplayFormatDialog::format() const {
    DisplayFormat f;
    f.kind = DisplayFormatKind(m_kind->currentData().toInt());
    // The Text kind drops any format string left in the combo.
    f.formatStr = f.kind == DisplayFormatKind::Text ? QString() : m_formatStr->currentText();
    f.decimalSeparator = m_decimal->text();
    f.thousandSeparator = m_thousand->text();
    return f;
}

QString DisplayFormatDialog::sampleResult() const {
    return m_result->text();
}

void DisplayFormatDialog::updateSample() {
    QString error;
    // The sample goes in as a string QVariant, so numbers and dates are formatted from their text.
    const QString shown = applyDisplayFormat(QVariant(m_sample->text()), format(),
                                             FormatSettings::fromLocale(QLocale::system()), &error);
    m_result->setText(shown);
    m_result->setToolTip(error);
    // On an error the result turns red and the tooltip holds the message; both clear once the
    // format works again.
    m_result->setStyleSheet(error.isEmpty() ? QString() : QStringLiteral("color: #B00020;"));
}

} // namespace report::designer
