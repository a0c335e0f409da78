/*
 * Walks a report's bands down the page, turning to a new one whenever the next piece would run
 * into the room kept for the page footer. Position and page number live in the TPrintInfo passed
 * along, so sub-reports, printed by a TReportPrinter of their own, carry on where the parent
 * stopped. DoPrint runs the whole report, PrintGroup one group, and both turn pages through
 * NewPage. Page header and footer come from the root report at every depth.
 */
#include "controls/ReportPrinter.h"

#include "controls/FairReport.h"
#include "controls/PrintDevice.h"
#include "controls/PrintInfo.h"

#include <algorithm>

namespace {

// A row span judged for keeping rows together counts at most this many rows.
constexpr int MaxKeptRows = 10;

} // namespace

bool TReportPrinter::Passes(TPrintInfo& Dest, int Position)
{
    // A piece that ends exactly on the bottom still fits.
    return Position > Dest.Bottom();
}

bool TReportPrinter::PageHasRoom(TPrintInfo& Dest)
{
    TFairReport& root = *FReport.RootReport();
    const int room =
        Dest.Height() - root.PageHeader().PixelsPerBand(Dest) - root.PageFooter().PixelsPerBand(Dest);
    return room > 0;
}

void TReportPrinter::DoPrint(TPrintInfo& Dest)
{
    TFairReport& root = *FReport.RootReport();
    // Only the root report checks the page and draws the first header; a sub-report starts on a
    // page that already has one.
    if (!FReport.ParentReport()) {
        if (!PageHasRoom(Dest)) {
            Dest.SetPageNum(0);
            return;
        }
        FReport.PageHeader().Draw(Dest, Dest.Height());
    }
    const int title = FReport.Title().PixelsPerBand(Dest);
    const int subTitle = FReport.SubTitle().PixelsPerBand(Dest);
    const int header = root.PageHeader().PixelsPerBand(Dest);
    const int footer = root.PageFooter().PixelsPerBand(Dest);
    // Anything below the page header means that something was printed before this report, so it is
    // set off by the first group's gap.
    if (Dest.YPos() > Dest.Top() + header && FReport.GroupCount() > 0)
        Dest.SetYPos(Dest.YPos() + FReport.Groups(0).PixelsPerPreGroupGap(Dest));
    if (Passes(Dest, Dest.YPos() + title + subTitle + footer))
        NewPage(Dest);
    FReport.Title().Draw(Dest, Dest.Height());
    FReport.SubTitle().Draw(Dest, Dest.Height());

    // Marks the first group printed, not group 0: groups left out of printing do not use it up.
    bool first = true;
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        if (!FReport.Groups(g).IncludeWhenPrinting())
            continue;
        PrintGroup(Dest, first, g);
        first = false;
    }
    for (int i = 0; i < FReport.SubReportCount(); ++i)
        TReportPrinter(*FReport.SubReports(i)).DoPrint(Dest);

    const int footNote = FReport.FootNote().PixelsPerBand(Dest);
    int gap = static_cast<int>(FReport.PreGroupGap() * Dest.PixelsPerPoint());
    // The gap is given up before a page is turned. At 950 on a page ending at 1000, a gap of 10, a
    // footnote of 30 and a footer of 15 reach 1005; without the gap they end at 995 and stay.
    if (Passes(Dest, Dest.YPos() + gap + footNote + footer))
        gap = 0;
    if (Passes(Dest, Dest.YPos() + gap + footNote + footer))
        NewPage(Dest);
    Dest.SetYPos(Dest.YPos() + gap);
    FReport.FootNote().Draw(Dest, Dest.Height());
    if (!FReport.ParentReport())
        FReport.PageFooter().Draw(Dest, Dest.Height());
}

void TReportPrinter::NewPage(TPrintInfo& Dest)
{
    TFairReport& root = *FReport.RootReport();
    // The footer belongs to the page being left, so it is drawn before the device, the page number
    // and the position move on.
    root.PageFooter().Draw(Dest, Dest.Height());
    // A dry run still counts the page and moves the position below, but neither the device nor the
    // callback hears of it. The callback runs while PageNum is still that of the finished page.
    if (!Dest.DryRun()) {
        if (Dest.DestType() == dtPrinter && Dest.Device())
            Dest.Device()->NewPage();
        if (FReport.OnNewPage())
            FReport.OnNewPage()(&FReport, Dest);
    }
    Dest.SetPageNum(Dest.PageNum() + 1);
    Dest.SetYPos(Dest.Top());
    root.PageHeader().Draw(Dest, Dest.Height());
}

void TReportPrinter::NewPageContinued(TPrintInfo& Dest, int Index)
{
    NewPage(Dest);
    FReport.Continued().Draw(Dest, Dest.Height());
    FReport.Groups(Index).ColHeader().Draw(Dest, Dest.Height());
}

void TReportPrinter::PrintGroup(TPrintInfo& Dest, bool First, int Index)
{
    if (Index < 0 || Index >= FReport.GroupCount())
        return;
    TFairReportGroup& group = FReport.Groups(Index);
    for (TFairReportBand* band : group.Bands())
        band->ResetSpanInfo();
    // These bands belong to the report, not the group, so they are pointed at this group before a
    // page turn below can draw them.
    for (const TBandType type : {btContinued, btFootNote, btPageHeader, btPageFooter, btTitle, btSubTitle})
        FReport.Band(type).SetGroupID(Index);
    // Printed labels read whole where the page has room for them.
    FReport.MapPrintedTable(group, Dest);

    int gap = group.PixelsPerPreGroupGap(Dest);
    if (First || FReport.ParentReport())
        gap /= 2;
    Dest.SetYPos(Dest.YPos() + gap);
    if (group.NewPage())
        NewPage(Dest);

    TFairReport& root = *FReport.RootReport();
    const int footer = root.PageFooter().PixelsPerBand(Dest);
    TFairReportBand& data = group.Data();
    data.CollectSpans(false);
    const int row = data.PixelsPerRow(Dest);
    // A span of 40 rows counts as 10, so a long span asks for limited room and may break across
    // pages.
    const auto spanAt = [&data](int Row) { return std::min(data.RowSpanAt(Row), MaxKeptRows); };
    const int headers = group.GroupHeader().PixelsPerBand(Dest) + group.ColHeader().PixelsPerBand(Dest);
    // Keeps the headers on the same page as the first row and the rows it spans, unless IsRuvelo
    // is set.
    if (!FReport.IsRuvelo() && Passes(Dest, Dest.YPos() + headers + footer + row * spanAt(0)))
        NewPage(Dest);
    group.GroupHeader().Draw(Dest, Dest.Height());
    group.ColHeader().Draw(Dest, Dest.Height());

    const int rows = data.RowCount();
    bool firstOnPage = true;
    for (int i = 0; i < rows; ++i) {
        if (Passes(Dest, Dest.YPos() + row * spanAt(i) + footer)) {
            NewPageContinued(Dest, Index);
            firstOnPage = true;
        }
        // Looks ahead with the test the next row will meet, so that this row is drawn knowing it
        // closes the page. The group's final row is not marked, as no row follows it.
        const bool last = i + 1 < rows && Passes(Dest, Dest.YPos() + row + row * spanAt(i + 1) + footer);
        data.DrawRow(Dest, i, last, firstOnPage);
        firstOnPage = false;
    }

    // The total is not left to run into the footer; on a new page it stands below the continued
    // band and a repeated column header.
    if (Passes(Dest, Dest.YPos() + group.Total().PixelsPerBand(Dest) + footer))
        NewPageContinued(Dest, Index);
    group.Total().Draw(Dest, Dest.Height());
    group.FootNote().Draw(Dest, Dest.Height());
    for (TFairReportBand* band : group.Bands())
        band->ResetSpanInfo();
}
