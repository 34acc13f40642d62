/*
 * Tells whether a template mentions TotalPages where a script can read it: the script, variable
 * values, memo texts that allow expressions, barcode expressions and texts. The search is
 * whole-word and case-insensitive, so a mention inside a comment counts too.
 */
#include "report/engine/page_count_use.h"

#include "report/model/lookup.h"

#include <QRegularExpression>

namespace report {

namespace {

bool mentionsTotalPages(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\bTotalPages\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return text.contains(word);
}

} // namespace

bool usesTotalPages(const ReportDefinition& definition) {
    if (mentionsTotalPages(definition.scriptText))
        return true;
    for (const Variable& v : definition.variables)
        if (mentionsTotalPages(v.value))
            return true;
    bool found = false;
    for (const auto& page : definition.pages)
        forEachObject(page, [&](const ReportObject& object) {
            // The callback returns nothing, so the first hit is kept in found and later objects
            // skip their checks.
            if (found)
                return;
            if (const auto* memo = std::get_if<MemoObject>(&object))
                found = memo->allowExpressions && mentionsTotalPages(memo->text);
            else if (const auto* barcode = std::get_if<BarcodeObject>(&object))
                found =
                    mentionsTotalPages(barcode->expression) || mentionsTotalPages(barcode->text);
        });
    return found;
}

} // namespace report
