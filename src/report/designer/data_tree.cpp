#include "report/designer/data_tree.h"

#include "report/data/dataset_registry.h"
#include "report/designer/object_factory.h"
#include "report/designer/page_canvas.h"

#include <QHeaderView>
#include <QMimeData>

namespace report::designer {

namespace {

enum Role {
    ComponentRole = Qt::UserRole,
    DataSetNameRole,
    FieldRole,
    ExpressionRole,
};

bool listedInReport(const ReportDefinition& definition, const DataSet& dataSet) {
    for (const DataSetEntry& e : definition.dataSets)
        if (e.dataSetName.compare(dataSet.userName(), Qt::CaseInsensitive) == 0 ||
            (!e.dataSet.isEmpty() &&
             e.dataSet.compare(dataSet.componentName(), Qt::CaseInsensitive) == 0))
            return true;
    return false;
}

} // namespace

DataTree::DataTree(const DataSetRegistry* host, QWidget* parent)
    : QTreeWidget(parent)
    , m_host(host) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(QStringLiteral("Bir alanı sayfaya sürükleyin: alana bağlı bir metin oluşur."));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString expression = expressionOf(item);
        if (!expression.isEmpty())
            emit expressionActivated(expression);
    });
}

void DataTree::refresh(const ReportDefinition& definition) {
    clear();
    auto* dataSets = new QTreeWidgetItem(this, {QStringLiteral("Veri kümeleri")});
    dataSets->setFlags(Qt::ItemIsEnabled);
    if (m_host) {
        for (DataSet* dataSet : m_host->all()) {
            const bool used = listedInReport(definition, *dataSet);
            auto* item = new QTreeWidgetItem(dataSets, {dataSet->userName()});
            item->setFlags(Qt::ItemIsEnabled);
            item->setToolTip(0, used ? QStringLiteral("Raporda kullanılıyor")
                                     : QStringLiteral("Raporun veri kümesi listesinde değil; "
                                                      "bir alanı sürüklemek onu ekler."));
            if (!used)
                item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
            for (const QString& field : dataSet->fieldNames()) {
                auto* f = new QTreeWidgetItem(item, {field});
                f->setData(0, ComponentRole, dataSet->componentName());
                f->setData(0, DataSetNameRole, dataSet->userName());
                f->setData(0, FieldRole, field);
                f->setData(0, ExpressionRole, fieldExpression(dataSet->userName(), field));
                f->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            }
        }
    }
    auto* variables = new QTreeWidgetItem(this, {QStringLiteral("Değişkenler")});
    variables->setFlags(Qt::ItemIsEnabled);
    for (const Variable& v : definition.variables) {
        if (v.name.isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(variables, {v.name});
        item->setToolTip(0, v.value);
        item->setData(0, ExpressionRole, QStringLiteral("[%1]").arg(v.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    if (definition.variables.empty()) {
        auto* none = new QTreeWidgetItem(variables, {QStringLiteral("(yok)")});
        none->setFlags(Qt::NoItemFlags);
    }
    expandAll();
}

QString DataTree::expressionOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, ExpressionRole).toString() : QString();
}

QStringList DataTree::mimeTypes() const {
    return {QString::fromLatin1(PageCanvas::kFieldMimeType),
            QString::fromLatin1(PageCanvas::kExpressionMimeType), QStringLiteral("text/plain")};
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    const QTreeWidgetItem* item = items.front();
    const QString expression = expressionOf(item);
    if (expression.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    const QString field = item->data(0, FieldRole).toString();
    if (!field.isEmpty()) {
        const QString payload = item->data(0, ComponentRole).toString() + u'\n' +
                                item->data(0, DataSetNameRole).toString() + u'\n' + field;
        mime->setData(QString::fromLatin1(PageCanvas::kFieldMimeType), payload.toUtf8());
    } else {
        mime->setData(QString::fromLatin1(PageCanvas::kExpressionMimeType), expression.toUtf8());
    }
    mime->setText(expression);
    return mime;
}

} // namespace report::designer
