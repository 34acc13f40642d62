#include "report/designer/text_editor_dialog.h"

#include "report/designer/data_tree.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace report::designer {

TextEditorDialog::TextEditorDialog(const QString& text, const ReportDefinition& definition,
                                   const DataSetRegistry* host, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Metin düzenleyici"));
    resize(720, 420);
    m_editor = new QPlainTextEdit(text, this);
    m_editor->setTabChangesFocus(false);
    m_tree = new DataTree(host, this);
    m_tree->refresh(definition);
    m_tree->setDragEnabled(false);
    auto* insert = new QPushButton(QStringLiteral("İfade ekle"), this);
    insert->setToolTip(QStringLiteral("Seçili alanı imlecin yerine ekler"));
    connect(insert, &QPushButton::clicked, this,
            [this] { insertExpression(DataTree::expressionOf(m_tree->currentItem())); });
    connect(m_tree, &DataTree::expressionActivated, this, &TextEditorDialog::insertExpression);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Alanlar ve değişkenler:"), side));
    sideLayout->addWidget(m_tree);
    sideLayout->addWidget(insert);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_editor);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* hint =
        new QLabel(QStringLiteral("Köşeli ayraç içindeki ifadeler yazdırılırken hesaplanır: "
                                  "[DataEtiket.\"fiyat\"]"),
                   this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    m_editor->setFocus();
}

QString TextEditorDialog::text() const {
    return m_editor->toPlainText();
}

void TextEditorDialog::insertExpression(const QString& expression) {
    if (expression.isEmpty())
        return;
    m_editor->insertPlainText(expression);
    m_editor->setFocus();
}

} // namespace report::designer
