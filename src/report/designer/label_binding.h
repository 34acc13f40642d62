#pragma once

#include <QString>

namespace report::designer {

// The dataset a label template walks once per copy, and the fields the starting layouts of a
// new label show. The host names them; the designer knows no label of its own.
struct LabelBinding {
    QString dataSet;     // component name
    QString dataSetName; // report-side name
    QString nameField;
    QString priceField;
    QString barcodeField;

    bool isEmpty() const { return dataSet.isEmpty() && dataSetName.isEmpty(); }
    friend bool operator==(const LabelBinding&, const LabelBinding&) = default;
};

} // namespace report::designer
