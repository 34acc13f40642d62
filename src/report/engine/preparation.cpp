/*
 * Lays a report definition out onto prepared pages: run walks the definition's pages, printPage
 * repeats a page once per record of its dataset, and printPageRun sends each master data band
 * through walkDataBand. walkDataBand recurses into detail bands and prints headers, group headers
 * and footers around the records. A band's objects are laid out into a reusable item list, then
 * emitted at a vertical cursor. startSheet and finishSheet open and close each sheet and must
 * pair; newSheet does both when a band does not fit. RunState carries what the whole run shares:
 * the page builder, page and line numbers, record count, free space and the cancel flag.
 */
#include "report/engine/preparation.h"

#include "report/engine/dialog_pages.h"
#include "report/engine/page_edge.h"

#include "report/script/value_conversion.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kPxPerMm = 96.0 / 25.4;
// Rounding of millimetres to pixels must not push the last row of a grid onto a new sheet.
constexpr double kFitTolerance = 0.01;
constexpr qint64 kProgressIntervalMs = 50;
// The memory of the prepared pages is added up every this many sheets: adding it up walks
// every resource.
constexpr int kMemoryCheckInterval = 256;

} // namespace

// Records walks either a dataset or, for an unbound band, a plain count; index moves in both
// cases, so eof works without a dataset.
void Preparation::Records::first() {
    index = 0;
    if (dataSet)
        dataSet->first();
}

bool Preparation::Records::eof() {
    return dataSet ? dataSet->eof() : index >= count;
}

void Preparation::Records::next() {
    ++index;
    if (dataSet)
        dataSet->next();
}

void Preparation::Records::prior() {
    --index;
    if (dataSet)
        dataSet->prior();
}

Preparation::Preparation(RunState& state, EngineScriptHost& host, ProgressCallback progress)
    : m_state(state)
    , m_host(host)
    , m_objects(state, host)
    , m_progress(std::move(progress))
    , m_cursorY(state.curY) {}

void Preparation::run() {
    m_sinceProgress.start();
    reportProgress(true);
    const QString report = QStringLiteral("Report");
    m_objects.runEvent(m_state.definition.onStartReport, nullptr, report);
    DialogPages dialogs(m_state, m_host, m_state.dialogPresenter);
    // The user answers the dialogs once: a second pass goes on with the first one's answers.
    auto confirmed = [&](std::size_t page) {
        return !m_state.showDialogs || dialogs.showBefore(page);
    };
    auto& pages = m_state.definition.pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (m_state.shouldEnd() || !confirmed(i))
            break;
        printPage(pages[i]);
    }
    if (!m_state.shouldEnd())
        confirmed(pages.size());
    // A report the script stopped still ends with its stop event; a cancelled one does not.
    if (!m_state.isCancelled())
        m_objects.runEvent(m_state.definition.onStopReport, nullptr, report);
}

void Preparation::reportProgress(bool force) {
    // Once the run is cancelled, the callback is not called again.
    if (!m_progress || m_state.cancelled)
        return;
    if (!force && m_sinceProgress.elapsed() < kProgressIntervalMs)
        return;
    m_sinceProgress.restart();
    const PreparedReportBuilder& builder = m_state.builder;
    // finishedPages is passed as a function, so it is worked out only if the callback asks. A
    // false return cancels the run.
    if (!m_progress(PrepareProgress{builder.pageCount(), m_state.records,
                                    [&builder] { return builder.finishedPages(); }}))
        m_state.cancelled = true;
}

std::vector<PendingItem>& Preparation::acquireItems() {
    // Nested layouts each take their own vector at the next depth. The vectors are kept and reused
    // across sheets, so every acquire must be paired with releaseItems.
    if (m_itemsDepth == m_itemStack.size())
        m_itemStack.emplace_back();
    auto& items = m_itemStack[m_itemsDepth++];
    items.clear();
    return items;
}

void Preparation::printPage(ReportPage& page) {
    BandPlan plan = planBands(page);
    for (const Band* band : plan.unplaced)
        m_state.warning(band->name, QStringLiteral("The band has no place on the page and is "
                                                   "not printed"));
    // A page names its dataset by either of two fields; a name that resolves to nothing prints the
    // page once, unbound.
    const bool bound = !page.dataSet.isEmpty() || !page.dataSetName.isEmpty();
    DataSet* dataSet =
        bound ? m_state.resolver.forBinding(page.dataSet, page.dataSetName) : nullptr;
    if (bound && !dataSet)
        m_state.warning(page.name,
                        QStringLiteral("No dataset \"%1\"; the page is printed once")
                            .arg(page.dataSetName.isEmpty() ? page.dataSet : page.dataSetName));
    if (!dataSet) {
        printPageRun(page, plan);
        return;
    }
    // One page per record: first, end test, the page, next.
    dataSet->first();
    while (!m_state.shouldEnd() && !dataSet->eof()) {
        printPageRun(page, plan);
        if (m_state.shouldEnd())
            break;
        dataSet->next();
        // A record is counted only after its page, so a stop inside the page leaves it uncounted.
        ++m_state.records;
        reportProgress(false);
    }
}

void Preparation::printPageRun(ReportPage& page, BandPlan& plan) {
    m_objects.runEvent(page.onBeforePrint, &page, page.name);
    // onBeforePrint may hide the page for this record.
    if (!page.visible || m_state.isCancelled())
        return;
    m_page = &page;
    m_plan = &plan;
    m_format = PageFormat{page.paperWidth, page.paperHeight, page.paperSize, page.orientation};
    m_firstSheetOfRun = true;
    startSheet();
    for (auto& master : plan.masters) {
        if (m_state.shouldEnd())
            break;
        walkDataBand(master);
    }
    if (plan.reportSummary && !m_state.shouldEnd())
        printBandAtCursor(*plan.reportSummary);
    // A cancelled run leaves its sheet open; true marks the last sheet for the page footer's
    // printOnLastPage.
    if (!m_state.isCancelled())
        finishSheet(true);
    m_objects.runEvent(page.onAfterPrint, &page, page.name);
    m_page = nullptr;
    m_plan = nullptr;
}

// Ends the preparation with an error, dropping every page, once a limit is passed.
void Preparation::checkLimits() {
    const PreparationLimits& limits = m_state.limits;
    const int pages = m_state.builder.pageCount();
    if (pages > limits.pages) {
        m_state.error(QString(), QStringLiteral("%1 sayfa sınırı aşıldı: rapor hazırlanmadı, "
                                                "hiçbir sayfa yazdırılmadı.")
                                     .arg(limits.pages));
        m_state.cancelled = true;
    } else if (pages % kMemoryCheckInterval == 0 && m_state.builder.memoryUsage() > limits.bytes) {
        m_state.error(QString(), QStringLiteral("%1 MB bellek sınırı aşıldı: rapor "
                                                "hazırlanmadı, hiçbir sayfa yazdırılmadı.")
                                     .arg(limits.bytes >> 20));
        m_state.cancelled = true;
    }
}

void Preparation::startSheet() {
    ReportPage& page = *m_page;
    m_state.builder.beginPage(m_format);
    // Checked right after the page is begun, so the sheet that passes the limit itself triggers
    // the cancel.
    checkLimits();
    ++m_state.pageNo;
    m_sheetOpen = true;
    m_bandsOnSheet = 0;
    // With mirrored margins, even sheets swap left and right: sheet 2 starts at the right margin's
    // width.
    const bool swapMargins = page.mirrorMargins && m_state.pageNo % 2 == 0;
    m_areaLeft = (swapMargins ? page.rightMargin : page.leftMargin) * kPxPerMm;
    m_areaTop = page.topMargin * kPxPerMm;
    m_areaWidth = page.contentWidth() * kPxPerMm;
    m_areaBottom = (page.paperHeight - page.bottomMargin) * kPxPerMm;
    // The page footer's height is reserved at the bottom, so bands stop above it.
    if (m_plan->pageFooter)
        m_areaBottom -= m_plan->pageFooter->height;
    m_cursorY = m_areaTop;
    m_state.freeSpace = m_areaBottom - m_cursorY;
    // The first page is done when the second begins: it can be shown while the rest prepare.
    reportProgress(m_state.builder.pageCount() == 2);

    // Page objects are placed from the printable area's top-left, not at the cursor, and leave the
    // cursor where it is.
    printPageObjects();
    const bool first = m_firstSheetOfRun;
    m_firstSheetOfRun = false;
    if (first && m_plan->reportTitle)
        printBandAtCursor(*m_plan->reportTitle);
    if (m_plan->pageHeader && (!first || m_plan->pageHeader->printOnFirstPage))
        printBandAtCursor(*m_plan->pageHeader);
    if (m_plan->columnHeader)
        printBandAtCursor(*m_plan->columnHeader);
    // Title and headers do not make a sheet "used": a band too tall for what is left after
    // them still goes here rather than onto an endless run of new sheets.
    m_bandsOnSheet = 0;
}

void Preparation::finishSheet(bool last) {
    if (!m_sheetOpen)
        return;
    if (m_plan->columnFooter)
        printBandAtCursor(*m_plan->columnFooter);
    if (m_plan->pageFooter && (!last || m_plan->pageFooter->printOnLastPage))
        printBandAtBottom(*m_plan->pageFooter,
                          (m_page->paperHeight - m_page->bottomMargin) * kPxPerMm);
    if (m_plan->overlay) {
        auto& items = acquireItems();
        if (const auto height = layoutBand(*m_plan->overlay, items)) {
            // The overlay is placed by its own top from the area's top, not at the cursor, and is
            // emitted after everything else on the sheet.
            emitBand(*m_plan->overlay, items, m_areaLeft, m_areaTop + m_plan->overlay->top,
                     bandWidth(*m_plan->overlay), *height);
            m_objects.runEvent(m_plan->overlay->onAfterPrint, m_plan->overlay,
                               m_plan->overlay->name);
        }
        releaseItems();
    }
    m_sheetOpen = false;
}

void Preparation::newSheet() {
    finishSheet(false);
    startSheet();
}

void Preparation::printPageObjects() {
    ReportPage& page = *m_page;
    if (page.objects.empty())
        return;
    auto& items = acquireItems();
    for (auto& object : page.objects) {
        if (m_state.isCancelled())
            break;
        m_objects.print(object, page.font, items);
    }
    // growToBottom items reach the bottom margin line: with an area height of 1000 px, an item at
    // y 100 gets height 900.
    const double areaHeight = (page.paperHeight - page.bottomMargin) * kPxPerMm - m_areaTop;
    for (PendingItem p : items) {
        if (p.growToBottom)
            p.item.height = float(areaHeight - p.item.y);
        p.item.x += float(m_areaLeft);
        p.item.y += float(m_areaTop);
        warnIfCut(p);
        m_state.builder.add(p.item);
    }
    releaseItems();
}

void Preparation::warnIfCut(const PendingItem& placed) {
    // Items without an owner get no warning, having no name to give it.
    if (!placed.owner)
        return;
    QRectF area = itemArea(placed.item, placed.reach);
    if (edgeCut(area, m_format).isEmpty())
        return;
    // A text box may stand past the edge while its letters do not; measure them only then.
    if (placed.item.kind == ItemKind::Text)
        area = textInk(m_state.builder.current(), placed.item);
    if (const QString cut = edgeCut(area, m_format); !cut.isEmpty())
        m_state.warning(*placed.owner, cut);
}

double Preparation::bandWidth(const Band& band) const {
    return band.width > 0 ? band.width : m_areaWidth;
}

bool Preparation::fits(double height) const {
    return m_cursorY + height <= m_areaBottom + kFitTolerance;
}

std::optional<double> Preparation::layoutBand(Band& band, std::vector<PendingItem>& items) {
    m_objects.runEvent(band.onBeforePrint, &band, band.name);
    // A data band's record counts in the aggregates before its own texts show them.
    if (isDataBand(band.kind) && !m_state.aggregates.isEmpty() && !m_state.isCancelled())
        m_state.aggregates.accumulate(band, band.visible, m_state.script, m_host,
                                      [&](const QString& source, const QString& message) {
                                          m_state.expressionError(source, message);
                                      });
    // onBeforePrint may have hidden the band; a hidden band takes no room and none of its items
    // are emitted.
    if (!band.visible || m_state.isCancelled())
        return std::nullopt;
    double bottom = 0;
    for (auto& object : band.objects) {
        if (m_state.isCancelled())
            return std::nullopt;
        if (const auto b = m_objects.print(object, m_page->font, items))
            bottom = std::max(bottom, double(*b));
    }
    // Runs only for a band that was laid out.
    m_state.aggregates.bandPrinted(band);
    // A stretched band grows to its lowest object but never shrinks below its designed height: 40
    // px high with objects down to 55 gives 55, with objects down to 30 gives 40.
    return band.stretched ? std::max(band.height, bottom) : band.height;
}

void Preparation::emitBand(Band& band, const std::vector<PendingItem>& items, double x, double y,
                           double width, double height) {
    const BoxStyle box{band.frame, band.fill};
    const bool hasFill = !band.fill.backColor.isNone();
    const bool hasFrame = band.frame.hasLines();
    // The box style is registered only when there is a fill or a frame to draw.
    quint32 boxId = 0;
    if (hasFill || hasFrame)
        boxId = m_state.builder.boxStyle(box);
    // The index of the band's first item lets placeBand tie the band's rect to the items emitted
    // for it.
    const std::size_t firstItem = m_state.builder.itemCount();
    DisplayItem bandBox;
    bandBox.x = float(x);
    bandBox.y = float(y);
    bandBox.width = float(width);
    bandBox.height = float(height);
    bandBox.resource = boxId;
    // The fill goes before the items and the frame after them, so the fill lies underneath and the
    // frame on top.
    if (hasFill) {
        bandBox.kind = ItemKind::Fill;
        m_state.builder.add(bandBox);
    }
    for (PendingItem p : items) {
        // growToBottom items stretch to the band's bottom, whatever height layout gave them.
        if (p.growToBottom)
            p.item.height = float(height - p.item.y);
        p.item.x += float(x);
        p.item.y += float(y);
        warnIfCut(p);
        m_state.builder.add(p.item);
    }
    if (hasFrame) {
        bandBox.kind = ItemKind::Frame;
        m_state.builder.add(bandBox);
    }
    m_state.builder.placeBand(band.name, QRectF(x, y, width, height), firstItem);
}

bool Preparation::printBandAtCursor(Band& band) {
    auto& items = acquireItems();
    const auto height = layoutBand(band, items);
    if (!height) {
        releaseItems();
        return false;
    }
    // A band that does not fit goes to a new sheet, unless the sheet holds no band yet: then
    // it would not fit on any sheet and is printed here, cut at the paper's edge.
    if (!fits(*height) && m_bandsOnSheet > 0)
        newSheet();
    emitBand(band, items, m_areaLeft, m_cursorY, bandWidth(band), *height);
    releaseItems();
    // The cursor and freeSpace move only after the band is emitted, on whichever sheet it landed.
    m_cursorY += *height;
    m_state.freeSpace = m_areaBottom - m_cursorY;
    ++m_bandsOnSheet;
    m_objects.runEvent(band.onAfterPrint, &band, band.name);
    // A child band follows its parent at once, and its own child follows it.
    if (Band* child = childOf(*m_page, band); child && !m_state.isCancelled())
        printBandAtCursor(*child);
    return true;
}

void Preparation::printBandAtBottom(Band& band, double bottom) {
    auto& items = acquireItems();
    if (const auto height = layoutBand(band, items)) {
        // There is no fit test: the band's bottom edge is set on `bottom`.
        emitBand(band, items, m_areaLeft, bottom - *height, bandWidth(band), *height);
        m_objects.runEvent(band.onAfterPrint, &band, band.name);
    }
    releaseItems();
}

QString Preparation::groupValue(Band& groupHeader) {
    QString condition = groupHeader.condition.trimmed();
    // One pair of brackets around the whole condition is dropped: "[Order.City]" is evaluated as
    // Order.City.
    if (condition.startsWith(u'[') && condition.endsWith(u']'))
        condition = condition.mid(1, condition.size() - 2).trimmed();
    // An empty condition or a failed evaluation yields an empty value, so such a group never
    // changes.
    if (condition.isEmpty())
        return QString();
    const ScriptResult r = m_state.script.evaluate(condition, m_host);
    if (!r.ok()) {
        m_state.expressionError(groupHeader.name, r.error->text());
        return QString();
    }
    return valueToText(r.value, m_state.settings);
}

void Preparation::printGroupHeaders(DataBandNode& node, std::size_t from) {
    for (std::size_t i = from; i < node.groupHeaders.size() && !m_state.isCancelled(); ++i)
        printBandAtCursor(*node.groupHeaders[i]);
}

// Footers close the groups from the innermost out to level `downTo`. Footers pair with the
// innermost headers when there are fewer of them.
void Preparation::printGroupFooters(DataBandNode& node, std::size_t downTo) {
    const std::size_t headers = node.groupHeaders.size();
    for (std::size_t k = 0; k < node.groupFooters.size() && !m_state.isCancelled(); ++k) {
        // With 3 headers and 2 footers, footer 0 closes level 2 and footer 1 closes level 1; with
        // downTo 2, only footer 0 prints.
        const std::size_t level = headers - 1 - k;
        if (level < downTo)
            break;
        printBandAtCursor(*node.groupFooters[k]);
    }
}

void Preparation::walkDataBand(DataBandNode& node) {
    Band& band = *node.band;
    Records records;
    const bool bound = !band.dataSet.isEmpty() || !band.dataSetName.isEmpty();
    if (bound) {
        records.dataSet = m_state.resolver.forBinding(band.dataSet, band.dataSetName);
        if (!records.dataSet) {
            m_state.warning(band.name,
                            QStringLiteral("No dataset \"%1\"; the band is not printed")
                                .arg(band.dataSetName.isEmpty() ? band.dataSet : band.dataSetName));
            return;
        }
    } else {
        // An unbound band prints rowCount times; a negative count prints none.
        records.count = std::max(0, band.rowCount);
    }
    // For a bound band, rowCount caps the records; 0 or less prints them all.
    const int limit = bound ? std::max(0, band.rowCount) : 0;
    // Only a band without detail bands gets several columns.
    const int columns = node.details.empty() ? std::max(1, band.columns) : 1;
    // With a 700 px area, 3 columns and a 10 px gap: (700 − 2 × 10) / 3 ≈ 226.7 px each.
    const double columnWidth = band.columnWidth > 0
                                   ? band.columnWidth
                                   : (m_areaWidth - (columns - 1) * band.columnGap) / columns;

    int column = 0;
    double rowTop = 0;
    double rowHeight = 0;
    // Ends a partly filled row: the cursor moves below the row's tallest band.
    auto closeRow = [&] {
        if (column == 0)
            return;
        m_cursorY = rowTop + rowHeight;
        m_state.freeSpace = m_areaBottom - m_cursorY;
        column = 0;
        rowHeight = 0;
    };
    auto printRecord = [&] {
        if (columns == 1) {
            printBandAtCursor(band);
            return;
        }
        auto& items = acquireItems();
        const auto height = layoutBand(band, items);
        if (height) {
            // The fit test and any new sheet happen only at a row's first column; the rest of the
            // row shares its top.
            if (column == 0) {
                if (!fits(*height) && m_bandsOnSheet > 0)
                    newSheet();
                rowTop = m_cursorY;
            }
            emitBand(band, items, m_areaLeft + column * (columnWidth + band.columnGap), rowTop,
                     columnWidth, *height);
            ++m_bandsOnSheet;
            rowHeight = std::max(rowHeight, *height);
            if (++column == columns)
                closeRow();
        }
        releaseItems();
        if (height)
            m_objects.runEvent(band.onAfterPrint, &band, band.name);
    };

    // Saved and restored at the end, so a detail walk leaves its master's line number as it found
    // it.
    const int outerLine = m_state.lineNo;
    std::vector<QString> groupValues(node.groupHeaders.size());
    int printed = 0;
    bool pastLastPrinted = false;
    // First record, end test, the band, next record: the order the datasets rely on.
    records.first();
    while (!m_state.shouldEnd()) {
        if (limit > 0 && printed >= limit)
            break;
        if (records.eof())
            break;
        m_state.lineNo = printed + 1;
        if (printed == 0 && node.header) {
            closeRow();
            printBandAtCursor(*node.header);
        }
        if (!node.groupHeaders.empty()) {
            std::size_t changed = node.groupHeaders.size();
            for (std::size_t i = 0; i < node.groupHeaders.size(); ++i) {
                QString value = groupValue(*node.groupHeaders[i]);
                // changed keeps the outermost level whose value differs, while every level is
                // still evaluated so the stored values stay current. With levels Country and City
                // and only City changing, changed is 1: the City footer and header print again,
                // and Country's do not.
                if (printed > 0 && changed == node.groupHeaders.size() && value != groupValues[i])
                    changed = i;
                groupValues[i] = std::move(value);
            }
            if (printed == 0) {
                printGroupHeaders(node, 0);
            } else if (changed < node.groupHeaders.size()) {
                closeRow();
                // The footers belong to the group that ended: step back to its last record.
                records.prior();
                printGroupFooters(node, changed);
                records.next();
                printGroupHeaders(node, changed);
            }
        }
        if (m_state.shouldEnd())
            break;
        printRecord();
        pastLastPrinted = false;
        for (auto& detail : node.details) {
            if (m_state.shouldEnd())
                break;
            walkDataBand(detail);
        }
        m_state.lineNo = printed + 1;
        ++printed;
        ++m_state.records;
        reportProgress(false);
        if (m_state.shouldEnd())
            break;
        records.next();
        // This is true only when the loop moved past a printed record: a stop at the limit leaves
        // it true, a stop before next leaves it false.
        pastLastPrinted = true;
    }
    closeRow();
    if (printed > 0 && !m_state.isCancelled()) {
        // The closing footers read the last record, as a table's cursor stays on it at its
        // end; the walk then leaves the dataset past its end, where it found it.
        const bool stepBack = pastLastPrinted && (!node.groupFooters.empty() || node.footer);
        if (stepBack)
            records.prior();
        printGroupFooters(node, 0);
        if (node.footer)
            printBandAtCursor(*node.footer);
        if (stepBack)
            records.next();
    }
    m_state.lineNo = outerLine;
}

} // namespace report
