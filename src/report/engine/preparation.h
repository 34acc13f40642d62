#pragma once

#include "report/engine/band_plan.h"
#include "report/engine/engine_script_host.h"
#include "report/engine/object_printer.h"
#include "report/engine/prepare_progress.h"
#include "report/engine/run_state.h"

#include <QElapsedTimer>

#include <deque>
#include <vector>

namespace report {

// The band walk: every report page of the working copy, sheet by sheet, into the run's
// builder. A page bound to a dataset is printed once per record; otherwise once.
class Preparation {
public:
    Preparation(RunState& state, EngineScriptHost& host, ProgressCallback progress);

    void run();

    // Whether any data band printed a record (for "print empty reports" off).
    bool printedData() const { return m_state.records > 0; }

private:
    // A dataset or, for a band bound to none, a count of records it makes up itself.
    struct Records {
        DataSet* dataSet = nullptr;
        int count = 0;
        int index = 0;
        void first();
        bool eof();
        void next();
        void prior();
    };

    void printPage(ReportPage& page);
    void printPageRun(ReportPage& page, BandPlan& plan);
    void startSheet();
    void checkLimits();
    void finishSheet(bool last);
    void newSheet();

    void walkDataBand(DataBandNode& node);
    void printGroupHeaders(DataBandNode& node, std::size_t from);
    void printGroupFooters(DataBandNode& node, std::size_t downTo);
    QString groupValue(Band& groupHeader);

    std::optional<double> layoutBand(Band& band, std::vector<PendingItem>& items);
    void emitBand(Band& band, const std::vector<PendingItem>& items, double x, double y,
                  double width, double height);
    bool printBandAtCursor(Band& band);
    void printBandAtBottom(Band& band, double bottom);
    void printPageObjects();
    // Warns, naming the object, when the paper's edge cuts a placed item.
    void warnIfCut(const PendingItem& placed);

    std::vector<PendingItem>& acquireItems();
    void releaseItems() { --m_itemsDepth; }
    bool fits(double height) const;
    double bandWidth(const Band& band) const;
    void reportProgress(bool force);

    RunState& m_state;
    EngineScriptHost& m_host;
    ObjectPrinter m_objects;
    ProgressCallback m_progress;
    QElapsedTimer m_sinceProgress;

    ReportPage* m_page = nullptr;
    BandPlan* m_plan = nullptr;
    PageFormat m_format;
    bool m_sheetOpen = false;
    bool m_firstSheetOfRun = true;
    int m_bandsOnSheet = 0;
    double m_areaLeft = 0;
    double m_areaTop = 0;
    double m_areaWidth = 0;
    double m_areaBottom = 0; // the page footer's place is kept free above this
    double& m_cursorY;       // the run's, so that a script may move it (Engine.CurY)

    std::deque<std::vector<PendingItem>> m_itemStack; // a deque: nested bands keep their references
    std::size_t m_itemsDepth = 0;
};

} // namespace report
