/*
 * Shows one component's properties as a two-column table and turns the user's actions into
 * signals. showComponent fills the rows from the model's property descriptors: a caption cell
 * holding the file-format name in an item role, and a value cell with the value as text. Editing a
 * cell emits propertyEdited, and a double click emits eventRequested for an event or opens a
 * multi-line box for a read-only value. m_filling keeps the table's own filling from being taken
 * for user edits. The two free functions give the captions the designer shows for properties and
 * for control kinds.
 */
#include "report/designer/dialog_property_list.h"

#include "report/model/dialog_properties.h"

#include <QHeaderView>
#include <QInputDialog>

namespace report::designer {

namespace {

constexpr int kCaptionColumn = 0;
constexpr int kValueColumn = 1;
// A role above Qt::UserRole that holds the property's file name on the caption item, so lookups
// never depend on the translated caption.
constexpr int kPropertyRole = Qt::UserRole + 1;

bool isEvent(const QString& property) {
    // Any property whose name starts with "On" counts as an event.
    return property.startsWith(u"On");
}

// Values that hold several lines: edited in a box of their own.
bool isMultiLine(const QString& property) {
    return property == u"Items" || property == u"Text";
}

template <class T> QString valueText(const T& component, const QString& property) {
    // Looks up the descriptor for the component's type; a property it does not know gives empty
    // text.
    const auto* p = findProperty<T>(property);
    return p ? propertyValueToText(p->type, p->enumTable, p->get(component)) : QString();
}

} // namespace

QString dialogPropertyCaption(const QString& property) {
    static const QHash<QString, QString> captions{
        {"Name", "Ad"},
        {"Left", "Sol"},
        {"Top", "Üst"},
        {"Width", "Genişlik"},
        {"Height", "Yükseklik"},
        {"Caption", "Başlık"},
        {"Text", "Metin"},
        {"Items", "Seçenekler"},
        {"ItemIndex", "Seçili sıra"},
        {"Checked", "İşaretli"},
        {"CheckedItems", "İşaretli seçenekler"},
        {"Date", "Tarih"},
        {"EditMask", "Giriş maskesi"},
        {"ModalResult", "Kapanış sonucu"},
        {"Color", "Renk"},
        {"Font.Name", "Yazı tipi"},
        {"Font.Height", "Yazı boyu"},
        {"Font.Style", "Yazı biçemi"},
        {"Font.Color", "Yazı rengi"},
        {"Font.Charset", "Karakter kümesi"},
        {"Enabled", "Etkin"},
        {"Visible", "Görünür"},
        {"TabOrder", "Sekme sırası"},
        {"OnClick", "Tıklanınca"},
        {"OnChange", "Değişince"},
        {"OnKeyDown", "Tuşa basılınca"},
        {"OnActivate", "Açılırken"},
        {"OnDeactivate", "Onaylanınca"},
    };
    // A name missing from the table is shown as it is.
    return captions.value(property, property);
}

QString dialogControlCaption(DialogControlKind kind) {
    using K = DialogControlKind;
    switch (kind) {
    case K::Label:
        return QStringLiteral("Etiket");
    case K::Edit:
        return QStringLiteral("Metin kutusu");
    case K::Memo:
        return QStringLiteral("Çok satırlı metin");
    case K::Button:
        return QStringLiteral("Düğme");
    case K::CheckBox:
        return QStringLiteral("Onay kutusu");
    case K::RadioButton:
        return QStringLiteral("Seçenek düğmesi");
    case K::ListBox:
        return QStringLiteral("Liste");
    case K::ComboBox:
        return QStringLiteral("Açılır liste");
    case K::Panel:
        return QStringLiteral("Panel");
    case K::GroupBox:
        return QStringLiteral("Grup kutusu");
    case K::PageControl:
        return QStringLiteral("Sekmeli alan");
    case K::TabSheet:
        return QStringLiteral("Sekme");
    case K::DateEdit:
        return QStringLiteral("Tarih kutusu");
    case K::Image:
        return QStringLiteral("Resim");
    case K::Bevel:
        return QStringLiteral("Çerçeve");
    case K::BitBtn:
        return QStringLiteral("Resimli düğme");
    case K::SpeedButton:
        return QStringLiteral("Hızlı düğme");
    case K::MaskEdit:
        return QStringLiteral("Maskeli metin");
    case K::CheckListBox:
        return QStringLiteral("İşaretli liste");
    }
    // Reached only for a value outside the listed kinds; it gives an empty caption.
    return {};
}

DialogPropertyList::DialogPropertyList(QWidget* parent)
    : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // The row height follows the font, plus 6 pixels of padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(kCaptionColumn, QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // cellChanged also fires when code sets an item, which is why cellEdited checks m_filling.
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int) { cellEdited(row); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { cellOpened(row); });
}

void DialogPropertyList::showComponent(const DialogPage* page, const DialogControl* control) {
    // Raised for the whole rebuild, since each setItem below fires cellChanged.
    m_filling = true;
    // Rows are cleared first, so a null page leaves the table empty.
    setRowCount(0);
    if (page) {
        const auto infos =
            control ? dialogControlPropertyInfos(control->kind) : dialogPagePropertyInfos();
        setRowCount(int(infos.size()));
        for (int row = 0; row < int(infos.size()); ++row) {
            const QString& property = infos[std::size_t(row)].name;
            auto* caption = new QTableWidgetItem(dialogPropertyCaption(property));
            // Only enabled: the caption can be neither edited nor selected.
            caption->setFlags(Qt::ItemIsEnabled);
            caption->setToolTip(property);
            caption->setData(kPropertyRole, property);
            setItem(row, kCaptionColumn, caption);
            const QString text =
                control ? valueText(*control, property) : valueText(*page, property);
            auto* value = new QTableWidgetItem(text);
            value->setToolTip(text);
            // Events and multi-line values open on a double click.
            if (isEvent(property) ||
                (control && isMultiLine(property) && control->kind != DialogControlKind::Edit &&
                 control->kind != DialogControlKind::MaskEdit &&
                 control->kind != DialogControlKind::ComboBox))
                value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, kValueColumn, value);
        }
    }
    m_filling = false;
}

int DialogPropertyList::rowOf(const QString& property) const {
    // A linear search by the stored file name, not by the caption.
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, kCaptionColumn)->data(kPropertyRole).toString() == property)
            return row;
    return -1;
}

void DialogPropertyList::cellEdited(int row) {
    if (m_filling)
        return;
    // Sends the raw cell text; the receiver parses it and reports any error.
    emit propertyEdited(item(row, kCaptionColumn)->data(kPropertyRole).toString(),
                        item(row, kValueColumn)->text());
}

void DialogPropertyList::cellOpened(int row) {
    const QString property = item(row, kCaptionColumn)->data(kPropertyRole).toString();
    if (isEvent(property)) {
        emit eventRequested(property);
        return;
    }
    // An editable cell is edited in place, so only read-only values that are not events get the
    // box.
    if (item(row, kValueColumn)->flags() & Qt::ItemIsEditable)
        return;
    bool ok = false;
    // The box opens with the current text; Cancel leaves ok false and nothing is emitted.
    const QString text = QInputDialog::getMultiLineText(this, dialogPropertyCaption(property),
                                                        QStringLiteral("Her satıra bir tane:"),
                                                        item(row, kValueColumn)->text(), &ok);
    if (ok)
        emit propertyEdited(property, text);
}

} // namespace report::designer
