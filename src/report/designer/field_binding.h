#pragma once

#include "report/designer/design_document.h"

#include <QString>

namespace report::designer {

// A dataset field as the data tree hands it over.
struct FieldReference {
    QString dataSet;     // component name (barkodUserDataSet)
    QString dataSetName; // report-side name (DataEtiket)
    QString field;

    // "[DataEtiket."fiyat"]"
    QString expression() const;
};

// What dropping a field on an object did (nothing: the object takes no field).
enum class FieldDropResult { None, BoundBarcode, BoundPicture, ReplacedText };

// Binds the barcode or picture `name` to the field, or makes the text `name` show it (its text
// replaced by the field reference); one undo step. The dataset joins the report's list when it
// is not there yet, so the reference resolves.
FieldDropResult dropFieldOnObject(DesignDocument& document, const QString& name,
                                  const FieldReference& field);

// Sets a text object's text (the in-place editor). A binding the new text no longer matches is
// dropped, since a bound text prints the field and would ignore the edit.
bool setObjectText(DesignDocument& document, const QString& name, const QString& text);

// Lists the field's dataset in the report when it is not there yet.
void listDataSet(ReportDefinition& definition, const FieldReference& field);

} // namespace report::designer
