#pragma once

#include "report/designer/design_document.h"
#include "report/designer/label_binding.h"
#include "report/model/report_definition.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace report::designer {

// Whether the report shows fields of the label dataset while no page and no data band walks
// it: such a report prints one label whatever the copy count asks for.
bool ignoresCopyCount(const ReportDefinition& definition, const LabelBinding& data);

// The fix: the page that shows the fields (the first such) is bound to the label dataset and
// so prints once per copy; one undo step. False when nothing needed it.
bool bindPageToLabelData(DesignDocument& document, const LabelBinding& data);

// The notice above the canvas while the report ignores the copy count, with its one-click fix.
// It changes nothing by itself.
class CopyCountNotice : public QFrame {
    Q_OBJECT
public:
    CopyCountNotice(DesignDocument& document, LabelBinding data, QWidget* parent = nullptr);

    QPushButton* fixButton() const { return m_fix; }
    // Shows or hides the notice for the document as it is now.
    void refresh();

private:
    DesignDocument& m_document;
    LabelBinding m_data;
    QLabel* m_text = nullptr;
    QPushButton* m_fix = nullptr;
};

} // namespace report::designer
