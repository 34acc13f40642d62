/*
 * Implements the dialog-page commands on a DesignDocument. Lookups walk the control tree
 * depth-first and compare names without regard to letter case. Each change runs as a lambda passed
 * to DesignDocument::edit with an undo label, and the lambdas return false when the target is
 * missing or the change is refused. Each command that takes a page index checks it against the
 * definition's dialog pages before editing and returns a failure value when it is out of range.
 * New names come from uniqueDialogName, which reads the definition as it is being edited, so names
 * added earlier in the same edit already count as taken. setDialogControlRect alone edits a
 * ReportDefinition directly, without edit.
 */
#include "report/designer/dialog_commands.h"

#include "report/designer/event_procedures.h"
#include "report/designer/object_location.h"
#include "report/model/dialog_properties.h"

namespace report::designer {

namespace {

// Case-insensitive, so "Label1" and "label1" count as the same name.
bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Depth-first search that tests a control before its children and returns the first match. Pointer
// is deduced from front(), so the const overload yields a const pointer and the other a mutable
// one. decltype never calls front(), so an empty list is fine, and a miss returns a null pointer
// of that type.
template <class Controls> auto* findIn(Controls& controls, QStringView name) {
    using Pointer = decltype(&controls.front());
    for (auto& control : controls) {
        if (sameName(control.name, name))
            return static_cast<Pointer>(&control);
        if (auto* found = findIn(control.children, name))
            return found;
    }
    return static_cast<Pointer>(nullptr);
}

// The control's list that holds `name`, and its index there.
std::vector<DialogControl>* parentListOf(std::vector<DialogControl>& controls, QStringView name,
                                         std::size_t& index) {
    // index is written only on a match, so callers must ignore it when nullptr comes back; the
    // first match in depth-first order wins.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (sameName(controls[i].name, name)) {
            index = i;
            return &controls;
        }
        if (auto* list = parentListOf(controls[i].children, name, index))
            return list;
    }
    return nullptr;
}

} // namespace

DialogControl* findDialogControl(DialogPage& page, QStringView name) {
    return findIn(page.controls, name);
}

const DialogControl* findDialogControl(const DialogPage& page, QStringView name) {
    return findIn(page.controls, name);
}

bool isDialogNameTaken(const ReportDefinition& definition, QStringView name) {
    return isNameTaken(definition, name);
}

// Tries stem1, stem2 and so on, and returns the first free name. For example, with Label1 and
// Label2 taken it returns Label3. The bare stem without a number is never returned, and the loop
// has no bound other than finding a free name.
QString uniqueDialogName(const ReportDefinition& definition, QStringView stem) {
    for (int n = 1;; ++n) {
        const QString candidate = stem.toString() + QString::number(n);
        if (!isDialogNameTaken(definition, candidate))
            return candidate;
    }
}

QString dialogControlStem(DialogControlKind kind) {
    QString element = dialogControlElementName(kind);
    // Drops a trailing "Control" of 7 characters, so an element name "XControl" gives "X", while
    // "PageControl" stays whole.
    if (element.endsWith(u"Control") && element != u"PageControl")
        element.chop(7);
    return element;
}

QSizeF defaultDialogControlSize(DialogControlKind kind) {
    using K = DialogControlKind;
    switch (kind) {
    case K::Label:
        return {60, 16};
    case K::Button:
    case K::BitBtn:
        return {75, 25};
    case K::SpeedButton:
        return {23, 22};
    case K::CheckBox:
    case K::RadioButton:
        return {120, 20};
    case K::Memo:
    case K::ListBox:
    case K::CheckListBox:
        return {120, 80};
    case K::Panel:
    case K::GroupBox:
    case K::Image:
    case K::Bevel:
        return {150, 100};
    case K::PageControl:
        return {240, 160};
    // Any kind without its own case here, TabSheet among them, gets 120 by 24.
    default:
        return {120, 24};
    }
}

int addDialogPage(DesignDocument& document) {
    int index = 0;
    document.edit(QStringLiteral("Diyalog sayfası ekle"), [&](ReportDefinition& d) {
        DialogPage page;
        page.name = uniqueDialogName(d, u"DialogPage");
        page.caption = page.name;
        auto& pages = d.dialogPages;
        auto at = pages.begin();
        // Skips the leading run of pages whose reportPagesBefore is 0 and inserts after it. With
        // pages A(0), B(0), C(2), the new page lands at index 2.
        while (at != pages.end() && at->reportPagesBefore == 0)
            ++at;
        // index is set inside the lambda, so it stays 0 if edit never runs it.
        index = int(at - pages.begin());
        pages.insert(at, std::move(page));
        return true;
    });
    return index;
}

bool deleteDialogPage(DesignDocument& document, int page) {
    if (page < 0 || page >= int(document.definition().dialogPages.size()))
        return false;
    return document.edit(QStringLiteral("Diyalog sayfasını sil"), [&](ReportDefinition& d) {
        d.dialogPages.erase(d.dialogPages.begin() + page);
        return true;
    });
}

QString insertDialogControl(DesignDocument& document, int page, DialogControlKind kind,
                            const QString& parent, QPointF point) {
    if (page < 0 || page >= int(document.definition().dialogPages.size()))
        return {};
    QString name;
    document.edit(
        QStringLiteral("Denetim ekle"),
        [&](ReportDefinition& d) {
            DialogPage& target = d.dialogPages[std::size_t(page)];
            DialogControl* container =
                parent.isEmpty() ? nullptr : findDialogControl(target, parent);
            if (container && container->kind == DialogControlKind::PageControl &&
                !container->children.empty())
                container = &container->children[std::size_t(
                    std::clamp(container->itemIndex, 0, int(container->children.size()) - 1))];
            // A named parent that is not a container refuses the edit; because name is only
            // assigned further down, the function then returns an empty string.
            if (container && !isDialogContainer(container->kind))
                return false;
            std::vector<DialogControl>& list = container ? container->children : target.controls;
            DialogControl control;
            control.kind = kind;
            control.name = name = uniqueDialogName(d, dialogControlStem(kind));
            control.left = point.x();
            control.top = point.y();
            const QSizeF size = defaultDialogControlSize(kind);
            control.width = size.width();
            control.height = size.height();
            // New controls take the page's font.
            control.font = target.font;
            if (kind == DialogControlKind::Label || kind == DialogControlKind::Button ||
                kind == DialogControlKind::CheckBox || kind == DialogControlKind::RadioButton ||
                kind == DialogControlKind::GroupBox || kind == DialogControlKind::Panel ||
                kind == DialogControlKind::BitBtn || kind == DialogControlKind::SpeedButton)
                control.caption = control.name;
            if (kind == DialogControlKind::Button || kind == DialogControlKind::BitBtn)
                control.modalResult = ModalResult::Ok;
            if (kind == DialogControlKind::PageControl)
                control.itemIndex = 0;
            list.push_back(control);
            // A page control comes with two tabs; each name is taken once it is in the list.
            for (int i = 0; kind == DialogControlKind::PageControl && i < 2; ++i) {
                DialogControl sheet;
                sheet.kind = DialogControlKind::TabSheet;
                sheet.name = uniqueDialogName(d, u"TabSheet");
                sheet.caption = sheet.name;
                sheet.font = target.font;
                // list.back() is the copy that push_back stored, not the local control. The sheets
                // get only kind, name, caption and font, with no position or size.
                list.back().children.push_back(sheet);
            }
            return true;
        },
        QStringList{});
    return name;
}

bool deleteDialogControl(DesignDocument& document, int page, const QString& name) {
    if (page < 0 || page >= int(document.definition().dialogPages.size()))
        return false;
    return document.edit(QStringLiteral("Denetimi sil"), [&](ReportDefinition& d) {
        std::size_t index = 0;
        // The search covers nested controls as well as those at the page's top level.
        auto* list = parentListOf(d.dialogPages[std::size_t(page)].controls, name, index);
        if (!list)
            return false;
        // Erasing the element also removes the control's whole subtree of children.
        list->erase(list->begin() + std::ptrdiff_t(index));
        return true;
    });
}

bool setDialogControlRect(ReportDefinition& definition, int page, const QString& name,
                          const QRectF& rect) {
    if (page < 0 || page >= int(definition.dialogPages.size()))
        return false;
    DialogControl* control = findDialogControl(definition.dialogPages[std::size_t(page)], name);
    if (!control)
        return false;
    control->left = rect.left();
    control->top = rect.top();
    // Width and height are floored at 1, so a collapsed drag still leaves a 1 by 1 control, while
    // the position is taken as given, negatives included.
    control->width = std::max(1.0, rect.width());
    control->height = std::max(1.0, rect.height());
    return true;
}

bool setDialogProperty(DesignDocument& document, int page, const QString& control,
                       const QString& property, const QVariant& value, QString* error) {
    if (page < 0 || page >= int(document.definition().dialogPages.size()))
        return false;
    // Name checks run before edit, on the unchanged definition, so a refused rename creates no
    // undo step.
    if (sameName(property, u"Name")) {
        const QString name = value.toString();
        if (!isValidComponentName(name)) {
            if (error)
                *error = QStringLiteral("\"%1\" bir ad olamaz: harfle başlamalı, yalnız harf, "
                                        "rakam ve _ içermeli.")
                             .arg(name);
            return false;
        }
        const DialogPage& current = document.definition().dialogPages[std::size_t(page)];
        // An empty control means the page itself is being renamed, so the page's name is the old
        // one.
        const QString old = control.isEmpty() ? current.name : control;
        // When old and new differ only in letter case, the taken check is skipped, so renaming
        // Label1 to label1 passes.
        if (!sameName(old, name) && isDialogNameTaken(document.definition(), name)) {
            if (error)
                *error = QStringLiteral("\"%1\" adı kullanılıyor.").arg(name);
            return false;
        }
    }
    QString why;
    bool ok = true;
    const bool changed =
        document.edit(QStringLiteral("Özellik: %1").arg(property), [&](ReportDefinition& d) {
            DialogPage& target = d.dialogPages[std::size_t(page)];
            if (control.isEmpty()) {
                ok = setProperty(target, property, value, &why);
                return ok;
            }
            DialogControl* c = findDialogControl(target, control);
            // A missing control leaves why empty, so *error is set to an empty string in that
            // case.
            ok = c && setProperty(*c, property, value, &why);
            return ok;
        });
    // The error is filled only when the lookup or the setter failed, while the return value is
    // edit's own result.
    if (!ok && error)
        *error = why;
    return changed;
}

std::optional<EventHandlerResult> createDialogEventHandler(DesignDocument& document, int page,
                                                           const QString& control,
                                                           const QString& eventProperty) {
    if (page < 0 || page >= int(document.definition().dialogPages.size()))
        return std::nullopt;
    const DialogPage& current = document.definition().dialogPages[std::size_t(page)];
    const DialogControl* c = control.isEmpty() ? nullptr : findDialogControl(current, control);
    if (!control.isEmpty() && !c)
        return std::nullopt;
    // The stored name is used rather than the argument, so the procedure name follows the
    // control's own letter case.
    const QString owner = c ? c->name : current.name;
    EventHandlerResult result;
    result.procedure = eventProcedureName(owner, eventProperty);
    // edit's result is ignored, so a procedure name is returned even if setting the event property
    // fails, and cursor keeps its default if the lambda never runs.
    document.edit(QStringLiteral("Olay: %1").arg(result.procedure), [&](ReportDefinition& d) {
        const ScriptInsertion insertion = addEventProcedure(d.scriptText, result.procedure);
        d.scriptText = insertion.script;
        result.cursor = insertion.cursor;
        DialogPage& target = d.dialogPages[std::size_t(page)];
        if (control.isEmpty())
            return setProperty(target, eventProperty, QVariant(result.procedure));
        DialogControl* found = findDialogControl(target, control);
        return found && setProperty(*found, eventProperty, QVariant(result.procedure));
    });
    return result;
}

} // namespace report::designer
