#pragma once

#include "report/engine/compiled_text.h"
#include "report/engine/engine_script_host.h"
#include "report/engine/formatted_values.h"
#include "report/engine/run_state.h"
#include "report/engine/value_formatting.h"
#include "report/model/objects.h"

#include <QHash>

#include <QMarginsF>
#include <QString>

#include <optional>
#include <vector>

namespace report {

// An item laid out relative to its band (or the page's printable area), waiting for the band's
// final height: items of an object that grows to the band's bottom take it then.
struct PendingItem {
    PendingItem() = default;
    PendingItem(const DisplayItem& placed, bool grows, const QMarginsF& around = {})
        : item(placed)
        , growToBottom(grows)
        , reach(around) {}

    DisplayItem item;
    bool growToBottom = false;
    const QString* owner = nullptr; // the object's name, for warnings about its placement
    QMarginsF reach;                // room the item needs around its box (a barcode's quiet zone)
};

// Prints one object of the working copy: its before-print event, then, when it is still
// visible, its data (asked of the dataset, the expression or its text), its items, and its
// after-print event.
class ObjectPrinter {
public:
    ObjectPrinter(RunState& state, EngineScriptHost& host);

    // Appends the object's items to `out`; returns how far down the object reaches, or nullopt
    // when it printed nothing. `parentFont` is the font of objects that take their parent's.
    std::optional<float> print(ReportObject& object, const Font& parentFont,
                               std::vector<PendingItem>& out);

    // Runs a before- or after-print event of a page, band or object (`sender`); a name the
    // script lacks runs nothing. Errors are listed under `owner`.
    void runEvent(const QString& procedure, const void* sender, const QString& owner);

private:
    // The dataset an object's binding names, trusted while the names and the host's registry
    // stay as they were.
    struct ResolvedBinding {
        QString dataSet;
        QString dataSetName;
        quint64 generation = 0;
        DataSet* dataSetFound = nullptr;
        bool known = false;
    };
    struct StyleMemo {
        std::optional<FontSpec> fontSpec;
        quint32 fontId = 0;
        FontMetricsPx metrics;
        std::optional<TextStyle> textStyle;
        quint32 textStyleId = 0;
        std::optional<BoxStyle> box;
        quint32 boxId = 0;
        std::optional<ShapeStyle> shape;
        quint32 shapeId = 0;
        BarcodeSymbolPtr symbol;
        std::optional<BarcodePaintOptions> barcodeOptions;
        quint32 barcodeId = 0;
        // Compiled once per run; each is checked against the object, which an event may change.
        std::optional<CompiledText> text;
        std::optional<CompiledExpression> barcodeExpression;
        std::optional<QString> barType;
        std::optional<BarcodeKind> barcodeKind;
        ResolvedBinding binding;
    };

    float printMemo(MemoObject& memo, const Font& parentFont, StyleMemo& memoCache,
                    std::vector<PendingItem>& out);
    float printBarcode(BarcodeObject& barcode, StyleMemo& cache, std::vector<PendingItem>& out);
    float printPicture(PictureObject& picture, StyleMemo& cache, std::vector<PendingItem>& out);
    float printLine(LineObject& line, StyleMemo& cache, std::vector<PendingItem>& out);
    float printShape(ShapeObject& shape, StyleMemo& cache, std::vector<PendingItem>& out);

    QString memoText(MemoObject& memo, StyleMemo& cache);
    QString barcodeData(BarcodeObject& barcode, StyleMemo& cache);
    QString displayText(const QVariant& value, const MemoObject& memo);
    QString evaluateToText(const CompiledExpression& code, const QString& owner,
                           const MemoObject* format);
    DataSet* boundDataSet(const DataBinding& binding, StyleMemo& cache);
    quint32 boxStyleId(const ObjectBase& object, StyleMemo& cache);
    void addBox(const ObjectBase& object, const QRectF& rect, bool growToBottom, StyleMemo& cache,
                quint8 flags, std::vector<PendingItem>& out, bool frame);

    RunState& m_state;
    EngineScriptHost& m_host;
    QHash<const void*, StyleMemo> m_memos;
    // Event procedures by the name an object gives; a name the script lacks maps to an invalid
    // handle, so it is not looked up again either.
    QHash<QString, ScriptProcedure> m_procedures;
    FormattedValues m_formatted;
};

} // namespace report
