#include "report/component/engine_messages.h"

#include <QMessageBox>

namespace report {

namespace {

// A box that lists hundreds of lines would not fit the screen; the rest go into the details.
constexpr int kLinesShown = 12;

} // namespace

void showEngineError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, kEngineCaption.toString(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void showScriptMessage(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void showEngineProblems(QWidget* parent, const EngineErrors& problems) {
    if (problems.empty())
        return;
    QStringList lines;
    bool anyError = false;
    for (const bool errors : {true, false})
        for (const EngineError& problem : problems)
            if (problem.isWarning() != errors) {
                lines << (errors ? QString() : QStringLiteral("Uyarı: ")) + problem.text();
                anyError = anyError || errors;
            }
    QString text = lines.mid(0, kLinesShown).join(u'\n');
    if (lines.size() > kLinesShown)
        text += QStringLiteral("\n... (%1 sorun daha)").arg(lines.size() - kLinesShown);
    QMessageBox box(anyError ? QMessageBox::Critical : QMessageBox::Warning,
                    kEngineCaption.toString(), text, QMessageBox::Ok, parent);
    if (lines.size() > kLinesShown)
        box.setDetailedText(lines.join(u'\n'));
    box.exec();
}

} // namespace report
