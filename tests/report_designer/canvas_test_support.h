#pragma once

#include "designer_test_support.h"

#include "report/designer/data_tree.h"
#include "report/designer/design_units.h"
#include "report/designer/designer_window.h"
#include "report/designer/object_location.h"
#include "report/designer/page_canvas.h"
#include "report/model/blank_report.h"

#include <QAction>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace report::test {

// A label-sized page without margins, so page and printable area coincide.
inline ReportDefinition marginlessLabel(double widthMm = 90, double heightMm = 40) {
    ReportDefinition d = newBlankReport();
    ReportPage& page = d.pages.front();
    page.paperSize = kCustomPaperSize;
    page.paperWidth = widthMm;
    page.paperHeight = heightMm;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    d.scriptText.clear();
    return d;
}

// A designer window shown offscreen, with the user's hands: clicks, drags and drops in page
// coordinates.
struct CanvasDesigner {
    LabelDataSets data;
    designer::DesignDocument document;
    std::unique_ptr<designer::DesignerWindow> window;

    explicit CanvasDesigner(ReportDefinition definition = marginlessLabel(),
                            DesignerHost host = {})
        : document(std::move(definition)) {
        if (!host.dataSets)
            host.dataSets = &data.registry;
        host.prompts.showError = [](QWidget*, const QString& message) {
            QFAIL(qPrintable(message));
        };
        window = std::make_unique<designer::DesignerWindow>(document, host);
    }

    bool open(double zoom = 2) {
        window->resize(1200, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QCoreApplication::processEvents();
        if (zoom > 0)
            canvas()->setZoom(zoom);
        return true;
    }

    designer::PageCanvas* canvas() const { return window->canvas(); }
    QWidget* surface() const { return canvas()->viewport(); }
    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    const ReportDefinition& definition() const { return document.definition(); }
    QString statusMessage() const { return window->findChild<QStatusBar*>()->currentMessage(); }

    QPoint view(QPointF page) const { return canvas()->pageToView(page).toPoint(); }
    QPointF area(double xMm, double yMm) const {
        return designer::printableRect(document.currentPage()).topLeft() +
               QPointF(designer::mmToPx(xMm), designer::mmToPx(yMm));
    }
    const ReportObject* object(const QString& name) const {
        const auto l = designer::locateObject(definition(), name);
        return l ? &designer::objectAt(definition(), *l) : nullptr;
    }
    QRectF rectOf(const QString& name) const {
        const auto l = designer::locateObject(definition(), name);
        return l ? designer::objectRectOnPage(document.currentPage(), l->band,
                                              designer::objectAt(definition(), *l))
                 : QRectF();
    }

    // What a drag of `field` of DataEtiket from the data tree carries.
    std::unique_ptr<QMimeData> fieldDrag(const QString& field) const {
        QTreeWidget* tree = window->dataTree();
        const auto found =
            tree->findItems(QStringLiteral("DataEtiket"), Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1)
            return nullptr;
        for (int i = 0; i < found.front()->childCount(); ++i)
            if (found.front()->child(i)->text(0) == field)
                return std::unique_ptr<QMimeData>(
                    tree->model()->mimeData({tree->indexFromItem(found.front()->child(i))}));
        return nullptr;
    }

    // Drops `mime` at a page point; returns whether the canvas took it.
    bool drop(const QMimeData& mime, QPointF page) const {
        const QPoint at = view(page);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(surface(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(surface(), &drop);
        return drop.isAccepted();
    }
};

} // namespace report::test
