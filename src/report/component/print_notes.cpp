#include "report/component/print_notes.h"

#include <QMessageBox>

#include <algorithm>

namespace report {

QStringList takePaperEdgeWarnings(EngineErrors& problems) {
    QStringList texts;
    const auto atEdge = [](const EngineError& e) {
        return e.isWarning() && e.concern == EngineError::Concern::PaperEdge;
    };
    for (const EngineError& e : problems)
        if (atEdge(e))
            texts << e.text();
    problems.erase(std::remove_if(problems.begin(), problems.end(), atEdge), problems.end());
    return texts;
}

PrintNotes printJobNotes(QStringList paperEdge, const OutputResult& result) {
    PrintNotes notes{std::move(paperEdge), result.thinBarcodes, {}};
    for (const QString& warning : result.warnings)
        if (!result.thinBarcodes.contains(warning))
            notes.other << warning;
    return notes;
}

QString printNotesSummary(const PrintNotes& notes) {
    QStringList lines;
    if (!notes.paperEdge.isEmpty())
        lines << QStringLiteral("Etiketteki bir yazı ya da barkod kağıdın kenarından taşıyor; "
                                "kesik çıkabilir.");
    if (!notes.thinBarcodes.isEmpty())
        lines << QStringLiteral("Barkodun çizgileri bu yazıcıda çok ince çıkıyor; okuyucu "
                                "okuyamayabilir.");
    lines += notes.other;
    if (!notes.paperEdge.isEmpty() || !notes.thinBarcodes.isEmpty())
        lines << QStringLiteral("Etiket şablonunun düzeltilmesi gerekir; ayrıntıları şablonu "
                                "hazırlayan kişiye iletin.");
    return lines.join(u'\n');
}

QMessageBox* printNotesBox(QWidget* parent, const PrintNotes& notes) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Etiket uyarısı"),
                                printNotesSummary(notes), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("printNotes"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList details = notes.paperEdge + notes.thinBarcodes;
    if (!details.isEmpty())
        box->setDetailedText(details.join(u'\n'));
    return box;
}

} // namespace report
