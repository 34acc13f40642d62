#pragma once

#include "report/model/report_definition.h"

#include <QDialog>

class QPlainTextEdit;

namespace report {
class DataSetRegistry;
}

namespace report::designer {

class DataTree;

// A text object's text, with the datasets' fields and the variables beside it: double-clicking
// one puts its expression ([DataEtiket."fiyat"]) at the cursor.
class TextEditorDialog : public QDialog {
    Q_OBJECT
public:
    TextEditorDialog(const QString& text, const ReportDefinition& definition,
                     const DataSetRegistry* host, QWidget* parent = nullptr);

    QString text() const;
    void insertExpression(const QString& expression);

private:
    QPlainTextEdit* m_editor;
    DataTree* m_tree;
};

} // namespace report::designer
