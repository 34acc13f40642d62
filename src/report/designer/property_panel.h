#pragma once

#include "report/designer/design_document.h"
#include "report/designer/property_words.h"
#include "report/model/properties.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {
class DataSetRegistry;
}

namespace report::designer {

// One line of the property panel: a property the selected components share.
struct PropertyRow {
    enum class Editor {
        Bool,
        Number,
        Text,     // a line of text
        LongText, // a memo's text: a line, or the text editor
        Choice,   // enumeration
        Set,      // flags
        Color,
        BarType,
        DataSetName,
        DataField,
        Event,
        FontGroup,
        DisplayFormatGroup,
        Picture,
        ReadOnly,
        Group,
    };
    QString property; // engine name ("Font.Height"); groups: "Font", "DisplayFormat" or caption
    QString caption;  // what the row shows, in the user's words ("Boyut (piksel)")
    PropertyGroup group = PropertyGroup::Behaviour;
    // The script procedure that sets this property before printing; empty: none does.
    QString setByScript;
    Editor editor = Editor::Text;
    PropertyType type = PropertyType::String;
    const EnumTable* enumTable = nullptr;
    double minimum = 0;
    double maximum = 0;
    bool millimetres = false;      // stored in px, shown in mm
    bool paperMillimetres = false; // stored and shown in mm (paper and margins)
    QVariant value;                // as stored; null when the components differ
    bool mixed = false;
};

// The rows for `names` (objects, a band or a page) of `definition`: the properties every one of
// them has, under a heading row for each group (Konum ve boyut, Metin, Yazı tipi, Hizalama, Veri,
// Biçim, Görünüm, Davranış), in table order within a group.
std::vector<PropertyRow> propertyRows(const ReportDefinition& definition, const QStringList& names);
// The text a row shows for its value, in words (Sola, Sayı, Siyah).
QString propertyValueText(const PropertyRow& row);

// The property panel: the selection's properties with an editor fit for each type. Every
// edit is one undo step of the document.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignDocument& document, const DataSetRegistry* host, QWidget* parent = nullptr);

    // What the window does for rows that open more than an editor.
    std::function<void(const QString& component, const QString& event)> createEvent;
    std::function<void(const QString& component)> editText;
    std::function<void(const QString& component)> loadPicture;
    std::function<void(const QString& message)> showError;

    // The components shown: the selected objects, the selected band, or the current page.
    QStringList targets() const { return m_targets; }
    const std::vector<PropertyRow>& rows() const { return m_rows; }
    QTreeWidget* tree() const { return m_tree; }
    // The lines naming what the script changes before printing; hidden when it changes nothing.
    QLabel* scriptNote() const { return m_scriptNote; }

    // Applies an edit from an editor (values as the row shows them: millimetres for lengths).
    bool commit(const PropertyRow& row, const QVariant& shownValue);
    bool commitValues(const std::vector<std::pair<QString, QVariant>>& values);
    void openFontDialog();
    void openDisplayFormatDialog();

    // Lists for the choice editors.
    QStringList reportDataSetNames() const;
    QStringList fieldsOfBoundDataSet() const;
    QStringList scriptRoutines() const;

private:
    void scheduleRebuild();
    void rebuild();
    void fillItem(QTreeWidgetItem* item, const PropertyRow& row);
    void showScriptNote();

    DesignDocument& m_document;
    const DataSetRegistry* m_host;
    QLabel* m_title;
    QTreeWidget* m_tree;
    QLabel* m_scriptNote;
    QStringList m_targets;
    std::vector<PropertyRow> m_rows;
    bool m_rebuildPending = false;
    bool m_filling = false;
};

} // namespace report::designer
