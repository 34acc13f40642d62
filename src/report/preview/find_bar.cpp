#include "report/preview/find_bar.h"

#include "report/preview/preview_icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace report {
namespace {

QToolButton* stripButton(const QString& text, const QString& icon, const QString& toolTip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(toolTip);
    button->setIcon(previewIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent) {
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(QStringLiteral("Aranacak metin"));
    m_text->setClearButtonEnabled(true);
    m_text->setMinimumWidth(240);
    m_text->installEventFilter(this);

    auto* previous = stripButton(QStringLiteral("Önceki"), QStringLiteral("previous-page"),
                                 QStringLiteral("Önceki eşleşme (Shift+F3)"));
    auto* next = stripButton(QStringLiteral("Sonraki"), QStringLiteral("next-page"),
                             QStringLiteral("Sonraki eşleşme (F3)"));
    previous->setObjectName(QStringLiteral("findPrevious"));
    next->setObjectName(QStringLiteral("findNext"));

    m_matchCase = new QCheckBox(QStringLiteral("Büyük/küçük harf duyarlı"));
    m_matchCase->setObjectName(QStringLiteral("findMatchCase"));
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("findCount"));

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("findClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Aramayı kapat (Esc)"));
    close->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(new QLabel(QStringLiteral("Bul:")));
    layout->addWidget(m_text);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_count);
    layout->addStretch();
    layout->addWidget(close);

    connect(m_text, &QLineEdit::textChanged, this, &FindBar::searchChanged);
    connect(m_matchCase, &QCheckBox::toggled, this, &FindBar::searchChanged);
    connect(next, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(previous, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(close, &QToolButton::clicked, this, &FindBar::closeRequested);
}

QString FindBar::text() const {
    return m_text->text();
}

bool FindBar::matchCase() const {
    return m_matchCase->isChecked();
}

void FindBar::setText(const QString& text) {
    m_text->setText(text);
}

void FindBar::showCount(int current, int total) {
    if (m_text->text().isEmpty()) {
        m_count->clear();
    } else if (total == 0) {
        m_count->setText(QStringLiteral("Bulunamadı"));
    } else if (current < 0) {
        m_count->setText(QStringLiteral("%1 eşleşme").arg(total));
    } else {
        m_count->setText(QStringLiteral("%1 / %2").arg(current + 1).arg(total));
    }
}

void FindBar::focusText() {
    m_text->setFocus();
    m_text->selectAll();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                emit previousRequested();
            } else {
                emit nextRequested();
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            emit closeRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
