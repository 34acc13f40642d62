#pragma once

#include "report/model/report_definition.h"

#include <QTreeWidget>

namespace report {
class DataSetRegistry;
}

namespace report::designer {

// The host's datasets with their fields and the report's variables. A field dragged onto the
// page becomes a text bound to it; double-clicking an item asks for its expression to be put
// where the user is typing.
class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(const DataSetRegistry* host, QWidget* parent = nullptr);

    // Refills from the host and `definition` (its dataset list marks what the report uses, its
    // variables are listed).
    void refresh(const ReportDefinition& definition);

    // The expression an item stands for ([DataEtiket."fiyat"], [Degisken]); empty for groups.
    static QString expressionOf(const QTreeWidgetItem* item);

signals:
    void expressionActivated(const QString& expression);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    const DataSetRegistry* m_host;
};

} // namespace report::designer
