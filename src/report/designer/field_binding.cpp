/*
 * Applies field drops and in-place text edits to objects of a design document. Each change runs
 * inside document.edit as one named step: the lambda finds the object by name through
 * locateObject, changes it and returns whether anything changed. A successful drop also lists the
 * field's dataset through listDataSet, so the field reference can be resolved.
 */
#include "report/designer/field_binding.h"

#include "report/designer/object_factory.h"
#include "report/designer/object_location.h"

#include <algorithm>

namespace report::designer {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

DataBinding bindingOf(const FieldReference& field) {
    return DataBinding{field.dataSet, field.dataSetName, field.field};
}

} // namespace

QString FieldReference::expression() const {
    return fieldExpression(dataSetName, field);
}

void listDataSet(ReportDefinition& definition, const FieldReference& field) {
    // A dataset counts as listed when its report-side name matches, or its component name does; an
    // empty component name on the field matches nothing, so two nameless entries are never taken
    // as the same.
    const bool listed =
        std::any_of(definition.dataSets.begin(), definition.dataSets.end(), [&](const auto& e) {
            return sameName(e.dataSetName, field.dataSetName) ||
                   (!field.dataSet.isEmpty() && sameName(e.dataSet, field.dataSet));
        });
    if (!listed)
        definition.dataSets.push_back(DataSetEntry{field.dataSet, field.dataSetName, {}});
}

FieldDropResult dropFieldOnObject(DesignDocument& document, const QString& name,
                                  const FieldReference& field) {
    FieldDropResult result = FieldDropResult::None;
    document.edit(
        QStringLiteral("Alana bağla: %1").arg(field.field),
        [&](ReportDefinition& d) {
            const auto l = locateObject(d, name);
            // An unknown name, or an object of a kind not handled below, returns false, and result
            // stays None.
            if (!l)
                return false;
            ReportObject& object = objectsOf(d.pages[size_t(l->page)], l->band)[size_t(l->index)];
            if (auto* barcode = std::get_if<BarcodeObject>(&object)) {
                barcode->binding = bindingOf(field);
                barcode->expression.clear();
                result = FieldDropResult::BoundBarcode;
            } else if (auto* picture = std::get_if<PictureObject>(&object)) {
                picture->binding = bindingOf(field);
                result = FieldDropResult::BoundPicture;
            } else if (auto* memo = std::get_if<MemoObject>(&object)) {
                // The text becomes the field reference, as [DataEtiket."fiyat"] for field fiyat of
                // DataEtiket.
                memo->text = field.expression();
                memo->binding = bindingOf(field);
                result = FieldDropResult::ReplacedText;
            } else {
                return false;
            }
            // Reached only after a bind, so the dataset is listed within the same edit step.
            listDataSet(d, field);
            return true;
        },
        QStringList{name});
    return result;
}

bool setObjectText(DesignDocument& document, const QString& name, const QString& text) {
    return document.edit(QStringLiteral("Metni değiştir"), [&](ReportDefinition& d) {
        const auto l = locateObject(d, name);
        if (!l)
            return false;
        auto* memo = std::get_if<MemoObject>(
            &objectsOf(d.pages[size_t(l->page)], l->band)[size_t(l->index)]);
        // Not a text object, or the same text: nothing changes.
        if (!memo || memo->text == text)
            return false;
        memo->text = text;
        // The binding stays only while the trimmed text is exactly its field expression: changing
        // [DataEtiket."fiyat"] to Fiyat: [DataEtiket."fiyat"] drops it, while spaces around the
        // reference keep it.
        if (memo->binding.hasField() &&
            text.trimmed() != fieldExpression(memo->binding.dataSetName, memo->binding.dataField))
            memo->binding = {};
        return true;
    });
}

} // namespace report::designer
