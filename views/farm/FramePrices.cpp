/*
 * Lays out four tabs of price and cost captions in one grid, with nothing read from or written to
 * a price store. The constructor fixes the size of each group, and DataGetCell sends every cell to
 * the method of its tab, which tells captions, units, spacers and blank value cells apart by row
 * and column. The name tables and the row counts must therefore be kept in step.
 */
#include "views/farm/FramePrices.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"

namespace {

// The tab of the last Prices view.
int LastTab = 0;

// The values are the group numbers of the grid and also index the caption, column and row arrays
// in the constructor, so the order must stay the same in all of them.
enum
{
    pgHealth,
    pgWool,
    pgVelvet,
    pgOther,
    PageCount
};

// A shaded column beside the table, open above, below and outside.
void Spacer(TReportCell& ACell, bool Left)
{
    ACell.SetShaded(true);
    ACell.FrameTop().SetVisible(false);
    ACell.FrameBottom().SetVisible(false);
    (Left ? ACell.FrameLeft() : ACell.FrameRight()).SetVisible(false);
}

// A bold bevelled heading across Span columns.
void Heading(TReportCell& ACell, const char* Text, int Span)
{
    ACell.SetText(QLatin1String(Text));
    ACell.SetBold(true);
    ACell.SetBevel(true);
    ACell.SetShaded(true);
    // The cells to the right within the span must be left without text of their own; the callers
    // fill the first column only.
    ACell.SetColSpan(Span);
}

// A value cell: no entry, nothing shown.
void Value(TReportCell& ACell)
{
    ACell.SetBlankZero(true);
    ACell.SetDecimals(0);
    ACell.SetState(csDisplay);
}

} // namespace

TFramePrices::TFramePrices(QWidget* Parent) : TFrameReport(Parent)
{
    SetPageName(QStringLiteral("Prices"));
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    grid.SetBorder(false);
    grid.SetGroupCount(PageCount);
    const char* const captions[] = {"Animal Health", "Wool", "Velvet", "Other"};
    // Animal health has three pairs of name and value columns. Wool and velvet have a spacer,
    // caption, value and spacer, and the last tab adds a unit column before its right spacer.
    const int cols[] = {6, 4, 4, 5};
    // For the last three tabs these equal the lengths of the name tables below, which are indexed
    // by row without a bounds check.
    const int rows[] = {10, 14, 6, 4};
    for (int page = 0; page < PageCount; ++page) {
        TFairReportGroup& group = grid.Groups(page);
        group.SetCaption(QLatin1String(captions[page]));
        group.Data().SetColCount(cols[page]);
        group.Data().SetRowCount(rows[page]);
        group.ColHeader().SetRowCount(page == pgHealth ? 1 : 0);
        group.ColHeader().SetColCount(1);
    }
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    // The handler ignores the group, because animal health is the only tab given a header row.
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
        InitBasicCell(ACell);
        ACell.SetShaded(true);
        ACell.SetText(QStringLiteral("Animal Health Costs ($/hd/yr)"));
    });
    // The clamp keeps the remembered tab within 0 to 3, whatever the last view reported as its
    // selection.
    grid.SetSelGroup(std::clamp(LastTab, 0, PageCount - 1));
}

TFramePrices::~TFramePrices()
{
    LastTab = FairReport()->SelGroup();
}

// There are no figures to fetch, so a refresh just shows the frame, allows printing and export and
// repaints.
void TFramePrices::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    FairReport()->Invalidate();
}

void TFramePrices::resizeEvent(QResizeEvent* Event)
{
    TFrameReport::resizeEvent(Event);
    FrameResize();
}

void TFramePrices::FrameResize()
{
    // Relies on health, wool and velvet being consecutive in the enum.
    for (int page = pgHealth; page <= pgVelvet; ++page)
        FairReport()->Groups(page).Data().ResetSpanInfo();
}

// The basic look is applied first, so that the tab's method can override its shading, frames and
// alignment.
void TFramePrices::DataGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetAlignment(caCenter);
    switch (ACell.Group()) {
    case pgHealth:
        HealthCell(ACell);
        break;
    case pgWool:
        WoolCell(ACell);
        break;
    case pgVelvet:
        VelvetCell(ACell);
        break;
    case pgOther:
        OtherCell(ACell);
        break;
    default:
        break;
    }
}

void TFramePrices::HealthCell(TReportCell& ACell) const
{
    // Odd columns hold the values, each belonging to the name on its left.
    if (ACell.Col() % 2 == 1) {
        Value(ACell);
        return;
    }
    // Stock classes run down the ten rows and then on to the next pair of columns: column 4, row 3
    // gives 4 / 2 * 10 + 3 = 23. Places past the end of the list stay shaded but empty.
    const int index = ACell.Col() / 2 * 10 + ACell.Row();
    ACell.SetShaded(true);
    if (index < StockClassList.Count())
        ACell.SetText(StockClassList.Items(index)->Name());
}

void TFramePrices::WoolCell(TReportCell& ACell) const
{
    // One entry per grid row, with the headings at 0 and 10. Adding or moving a line means
    // changing the row count in the constructor and the heading test below as well.
    static const char* const names[] = {"Wool Prices ($/kg)",
                                        "Crossbred Lamb",
                                        "Crossbred Hogget",
                                        "Crossbred Adult",
                                        "Superfine Lamb",
                                        "Superfine Hogget",
                                        "Superfine Adult",
                                        "Ultrafine Lamb",
                                        "Ultrafine Hogget",
                                        "Ultrafine Adult",
                                        "Shearing Cost ($/hd)",
                                        "Lambs",
                                        "Hoggets",
                                        "Adults"};
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (col == 0 || col == 3) {
        Spacer(ACell, col == 0);
    } else if (row == 0 || row == 10) {
        // Column 2 is covered by the heading's span, so nothing is set for it.
        if (col == 1)
            Heading(ACell, names[row], 2);
    } else if (col == 1) {
        ACell.SetShaded(true);
        ACell.SetText(QLatin1String(names[row]));
    } else {
        Value(ACell);
    }
}

void TFramePrices::VelvetCell(TReportCell& ACell) const
{
    // Indexed by row like the wool names, here with headings at rows 0 and 4.
    static const char* const names[] = {"Velvet Prices ($/kg)",  "Spiker",     "2-year", "Adult",
                                        "Velveting Cost ($/hd)", "All Classes"};
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (col == 0 || col == 3) {
        Spacer(ACell, col == 0);
    } else if (row == 0 || row == 4) {
        if (col == 1)
            Heading(ACell, names[row], 2);
    } else if (col == 1) {
        ACell.SetShaded(true);
        ACell.SetText(QLatin1String(names[row]));
    } else {
        Value(ACell);
    }
}

void TFramePrices::OtherCell(TReportCell& ACell) const
{
    static const char* const names[] = {"Other Costs", "Nitrogen Fertiliser", "Regrassing", "Interest Rate"};
    // Parallel to the names: row 2, Regrassing, shows $/ha. The first entry is a filler for the
    // heading row, whose span of three covers the unit column.
    static const char* const units[] = {"", "$/kg N", "$/ha", "%"};
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (col == 0 || col == 4) {
        Spacer(ACell, col == 0);
    } else if (row == 0) {
        if (col == 1)
            Heading(ACell, names[0], 3);
    } else if (col == 1) {
        ACell.SetShaded(true);
        ACell.SetText(QLatin1String(names[row]));
    } else if (col == 3) {
        ACell.SetShaded(true);
        ACell.SetText(QLatin1String(units[row]));
    } else {
        Value(ACell);
    }
}
