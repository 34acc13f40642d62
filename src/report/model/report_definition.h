#pragma once

#include "report/model/dialog_page.h"
#include "report/model/page.h"
#include "report/model/unknown_content.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace report {

// An entry of the report's dataset list: the datasets that field references in expressions may
// name.
struct DataSetEntry {
    QString dataSet;     // component name, e.g. barkodUserDataSet
    QString dataSetName; // report-side name, e.g. DataEtiket
    UnknownContent unknown;

    friend bool operator==(const DataSetEntry&, const DataSetEntry&) = default;
};

struct Variable {
    QString name;
    QString value; // an expression, evaluated when the variable is used
    QString category;
    UnknownContent unknown;

    friend bool operator==(const Variable&, const Variable&) = default;
};

inline constexpr QStringView kDefaultPrinterName = u"Varsayılan";

// What a load first resets to these defaults, then takes from the template.
struct PrintSettings {
    QString printer = kDefaultPrinterName.toString(); // names no printer: use the selected one
    int copies = 1;
    bool collate = true;
    QString pageNumbers; // e.g. "1,3-5"; empty: all pages
    PrintPages printPages = PrintPages::All;
    bool showDialog = true;
    DuplexMode duplex = DuplexMode::None;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

struct EngineSettings {
    bool convertNulls = true;
    bool doublePass = false;
    bool printIfEmpty = true;
    bool ignoreDivisionByZero = false;
    bool ignoreExpressionErrors = false;

    friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};

// The preview settings a template carries; the rest belong to the host.
struct PreviewSettings {
    bool outlineVisible = false;
    bool thumbnailVisible = false;
    int outlineWidth = 120;
    int pagesInCache = 50;

    friend bool operator==(const PreviewSettings&, const PreviewSettings&) = default;
};

struct ReportInfo {
    QString name;
    QString description;
    QString author;
    QString version;
    QString createDate; // kept as text, as written
    QString lastChange;

    friend bool operator==(const ReportInfo&, const ReportInfo&) = default;
};

inline constexpr QStringView kDefaultScriptLanguage = u"PascalScript";

// A whole report definition: a value type, copied freely (the designer's undo keeps copies).
// A default-constructed definition is the empty one a load starts from.
struct ReportDefinition {
    QString scriptLanguage = kDefaultScriptLanguage.toString();
    QString scriptText;
    // Script procedures run before the first page is prepared and after the last one.
    QString onStartReport;
    QString onStopReport;
    std::vector<DataSetEntry> dataSets;
    std::vector<Variable> variables;
    PrintSettings print;
    EngineSettings engine;
    PreviewSettings preview;
    ReportInfo info;
    std::vector<DataPage> dataPages; // written before the report pages
    std::vector<ReportPage> pages;   // report pages, in order
    // Dialog pages, in order; each knows how many report pages come before it.
    std::vector<DialogPage> dialogPages;
    UnknownContent unknown;

    bool isEmpty() const { return dataPages.empty() && pages.empty() && dialogPages.empty(); }
    friend bool operator==(const ReportDefinition&, const ReportDefinition&) = default;
};

} // namespace report
