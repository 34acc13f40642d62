#pragma once

#include "report/model/dialog_page.h"

#include <QTableWidget>

namespace report::designer {

// The properties of a dialog page or of one of its controls, with Turkish captions (the file
// format's names in the tooltips). Editing a value asks for the change; double-clicking an event
// asks for its procedure, double-clicking a list of lines opens a box for them.
class DialogPropertyList : public QTableWidget {
    Q_OBJECT
public:
    explicit DialogPropertyList(QWidget* parent = nullptr);

    // Lists the control's properties, or the page's when `control` is null.
    void showComponent(const DialogPage* page, const DialogControl* control);
    // The row of a property, -1 when not listed.
    int rowOf(const QString& property) const;

signals:
    void propertyEdited(const QString& property, const QString& text);
    void eventRequested(const QString& property);

private:
    void cellEdited(int row);
    void cellOpened(int row);

    bool m_filling = false;
};

// The caption the designer shows for a dialog property (Caption: "Başlık").
QString dialogPropertyCaption(const QString& property);
// The palette's caption of a control kind ("Metin kutusu").
QString dialogControlCaption(DialogControlKind kind);

} // namespace report::designer
