#pragma once

class TFairReport;
class TPrintInfo;

// Lays a grid out page by page on a print destination: page header and
// footer on every page, title and subtitle once, each group after its gap
// and kept together with its first rows, data rows broken across pages
// below the continued band and a repeated column header, totals and
// footnotes, then the sub-reports on the same pages and the grid's
// footnote. A dry run places everything without drawing, to count pages.
class TReportPrinter
{
public:
    explicit TReportPrinter(TFairReport& Report) : FReport(Report) {}

    // The whole run from the destination's position. A page with no room
    // between its header and footer gives no pages: PageNum ends at 0.
    void DoPrint(TPrintInfo& Dest);
    void PrintGroup(TPrintInfo& Dest, bool First, int Index);
    void NewPage(TPrintInfo& Dest);
    // The page has room between the root report's page header and footer.
    bool PageHasRoom(TPrintInfo& Dest);

private:
    // The position passes the page bottom.
    static bool Passes(TPrintInfo& Dest, int Position);
    void NewPageContinued(TPrintInfo& Dest, int Index);

    TFairReport& FReport;
};
