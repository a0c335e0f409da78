/*
 * Lays out and prints a paddock recording sheet. RecordingPages splits the paddocks into pages,
 * and Paginate gives each page one group of the report, so a cell's group number is its index into
 * FPages. While the report prints, it asks the cell handlers for text and style, and they work out
 * from the page's arithmetic which paddock, total or blank a cell shows. Print measures the
 * printer's page and paginates before printing, because the row counts depend on that device's
 * pixels.
 */
#include "views/pasture/RecordingList.h"

#include "controls/FairReport.h"
#include "controls/FairReportGroup.h"
#include "controls/PrintDevice.h"
#include "controls/ReportCell.h"
#include "core/app/NumberText.h"
#include "pasture/CoverData.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/Pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor RecordingShadeColor = 16119285;
// Points of one printed line of the sheet.
constexpr int RecordingLinePoints = 16;
constexpr double RecordingColumnWidths[4] = {0.5, 2.2, 0.8, 1.5};

} // namespace

// Positions run down a column group and then on to the top of the next. With 20 rows, column 5 and
// row 3 lie in group 1 at position 23; on a page whose First is 60 that is paddock 83, provided
// Count is above 23.
int TRecordingListPage::PaddockID(int Col, int Row) const
{
    const int p = Position(Col, Row);
    return p < Count ? First + p : -1;
}

bool TRecordingListPage::IsTotalRow(int Col, int Row) const
{
    // A full page has no such position: 3 groups of 20 rows end at 59 while Count is 60. Pages
    // followed by another are full, so they show no total.
    return Position(Col, Row) == Count;
}

bool TRecordingListPage::NeedsColHeader(int Col) const
{
    // Equality counts because the total may open a group: with 20 rows and 20 paddocks it stands
    // alone at the top of the second group, which then needs its heading.
    return (Col / Fields) * Rows <= Count;
}

TColor TRecordingListPage::CellColor(int Col, int Row) const
{
    return Row % 2 == 0 && Position(Col, Row) < Count ? RecordingShadeColor : clWhite;
}

int RecordingRowsOnPage(int PageHeight, int Unit, bool FirstPage)
{
    // Guards the division below.
    if (Unit <= 0)
        return 1;
    // Two lines go to the column headings and, on the first page, three more to the title; one
    // further line is left spare. A page of 1000 with lines of 20 takes 44 rows first and 47
    // later.
    const int reserved = FirstPage ? 5 * Unit : 2 * Unit;
    return std::max(1, (PageHeight - reserved) / Unit - 1);
}

std::vector<TRecordingListPage> RecordingPages(int Paddocks, int FirstRows, int LaterRows)
{
    std::vector<TRecordingListPage> pages;
    int next = 0;
    while (next < Paddocks) {
        TRecordingListPage page;
        page.First = next;
        page.Rows = std::max(1, pages.empty() ? FirstRows : LaterRows);
        // MaxCount reads Rows, so Rows must be set first. At least one row means at least one
        // paddock a page, so the loop ends. With 100 paddocks, 20 first rows and 23 later ones,
        // the pages hold 60 and 40.
        page.Count = std::min(Paddocks - next, page.MaxCount());
        next += page.Count;
        pages.push_back(page);
    }
    return pages;
}

TRecordingList::TRecordingList() : FReport(std::make_unique<TFairReport>())
{
    TFairReport& report = *FReport;
    report.SetJobName(QStringLiteral("Paddock List"));
    report.SetBorder(true);
    report.SetBorderColor(clBlack);
    report.SetPaging(rpNone);
    report.Title().SetRowCount(3);
    report.Title().SetColCount(2);
    // The handlers capture this, so the object must stay at its address as long as the report can
    // call them; the class is not copyable.
    report.Title().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TitleGetCell(ACell); });
    report.Title().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawLogo(ACell); });
    report.ColHeader().SetRowCount(2);
    report.ColHeader().SetColCount(12);
    report.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { HeaderGetCell(ACell); });
    report.Data().SetColCount(12);
    report.Data().SetRowCount(0);
    report.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

// Defined here, where TFairReport is a complete type, as the unique_ptr needs to delete it.
TRecordingList::~TRecordingList() = default;

void TRecordingList::Paginate(int PageHeight, double PixelsPerPoint)
{
    const int unit = static_cast<int>(std::lround(RecordingLinePoints * PixelsPerPoint));
    const int paddocks = FCover ? FCover->Paddocks().Count() : 0;
    FPages = RecordingPages(paddocks, RecordingRowsOnPage(PageHeight, unit, true),
                            RecordingRowsOnPage(PageHeight, unit, false));
    TFairReport& report = *FReport;
    // A sheet without paddocks prints its title alone, in a group of no
    // rows.
    report.SetGroupCount(std::max(1, Count()));
    for (int i = 0; i < report.GroupCount(); ++i) {
        TFairReportGroup& group = report.Groups(i);
        group.Data().SetRowCount(i < Count() ? FPages[static_cast<std::size_t>(i)].Rows : 0);
        group.ColHeader().SetRowCount(i < Count() ? 2 : 0);
        // The first group follows the title on its page; each later one starts a new page.
        group.SetNewPage(i > 0);
        // The handlers set spans according to the page's contents, and the total's place moves
        // with the paddock count, so spans of an earlier layout are reset.
        group.Data().ResetSpanInfo();
        group.ColHeader().ResetSpanInfo();
    }
    report.Title().ResetSpanInfo();
}

void TRecordingList::Print()
{
    IPrintDevice& device = FReport->PrintDevice();
    Paginate(device.PageRect().height(), device.PixelsPerPoint());
    FReport->Print();
}

void TRecordingList::TitleGetCell(TReportCell& ACell)
{
    InitBasicCellStyle(ACell);
    const int row = ACell.Row();
    if (ACell.Col() == 0) {
        ACell.SetColWidth(0.3);
        if (row == 0) {
            // One cell takes the whole height of the title. Its frame is hidden first and the
            // right side then shown again, leaving a single line between logo and text.
            ACell.SetRowSpan(3);
            ACell.SetOwnerDraw(true);
            ACell.SetColor(clWhite);
            ACell.SetFrameVisible(false);
            ACell.FrameRight().SetVisible(true);
        }
        return;
    }
    ACell.SetAlignment(caCenterLeft);
    if (row == 0) {
        ACell.SetText(QStringLiteral("Pasture Cover Recording List"));
        ACell.SetSize(16);
        // Covers row 1 as well, which is why that row has no branch of its own.
        ACell.SetRowSpan(2);
        ACell.FrameBottom().SetVisible(false);
    } else if (row == 2) {
        ACell.SetText(QStringLiteral("Date:") + QString(26, QLatin1Char(' ')));
        ACell.SetSize(12);
        ACell.SetItalic(true);
        ACell.FrameTop().SetVisible(false);
    }
}

void TRecordingList::DrawLogo(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (ACell.Col() != 0 || ACell.Row() != 0 || !canvas) {
        ACell.Draw();
        return;
    }
    ACell.Draw();
    // The logo keeps its proportions at nearly the cell's width, centred
    // on the cell's height.
    const int width = static_cast<int>(std::lround(0.95 * ACell.Width()));
    // A cell 200 wide gives a picture of 190 x 97.
    const int height = static_cast<int>(std::lround(width * 257.0 / 504.0));
    const QRect target(ACell.Left(), ACell.Top() + (ACell.Height() - height) / 2, width, height);
    canvas->drawImage(target, RuveloLogo());
    // The frame is drawn again after the picture so that it lies on top.
    ACell.DrawFrame();
}

void TRecordingList::HeaderGetCell(TReportCell& ACell)
{
    InitBasicCellStyle(ACell);
    const int col = ACell.Col();
    const int row = ACell.Row();
    const int field = col % 4;
    ACell.SetColWidth(RecordingColumnWidths[field]);
    ACell.SetShaded(false);
    ACell.SetBevel(false);
    ACell.SetColor(clWhite);
    const int page = ACell.Group();
    // The width is already set by now, so a group without entries keeps its columns' place but
    // stays white and blank.
    if (page < 0 || page >= Count() || !FPages[static_cast<std::size_t>(page)].NeedsColHeader(col))
        return;
    ACell.SetShaded(true);
    static const char* const captions[4][2] = {
        {"Walk", "Order"}, {"Paddock", ""}, {"Area", "ha"}, {"Cover", "kgDM/ha"}};
    if (field == 1) {
        if (row == 0) {
            ACell.SetText(QStringLiteral("Paddock"));
            ACell.SetRowSpan(2);
        }
        return;
    }
    ACell.SetText(QString::fromLatin1(captions[field][row]));
    // The caption and its unit read as one cell.
    if (row == 0)
        ACell.FrameBottom().SetVisible(false);
    else
        ACell.FrameTop().SetVisible(false);
}

void TRecordingList::DataGetCell(TReportCell& ACell)
{
    InitBasicCellStyle(ACell);
    const int col = ACell.Col();
    const int row = ACell.Row();
    const int field = col % 4;
    ACell.SetColWidth(RecordingColumnWidths[field]);
    const int page = ACell.Group();
    // The cover can be cleared after the pages were made, so both are checked.
    if (!FCover || page < 0 || page >= Count())
        return;
    const TRecordingListPage& sheet = FPages[static_cast<std::size_t>(page)];
    ACell.SetColor(sheet.CellColor(col, row));
    if (sheet.IsTotalRow(col, row)) {
        ACell.SetShaded(true);
        if (field == 0) {
            ACell.SetText(QStringLiteral("Total"));
            ACell.SetColSpan(2);
        } else if (field == 2) {
            ACell.SetDecimals(1);
            // The area comes from the whole paddock list, not from this page's share of it.
            ACell.SetAsFloat(FCover->Paddocks().TotalArea());
        }
        return;
    }
    const int id = sheet.PaddockID(col, row);
    // Besides blank cells, this catches indices from pages made when the list was longer.
    if (id < 0 || id >= FCover->Paddocks().Count())
        return;
    const TMasterPaddock& paddock = *FCover->Paddocks().Paddocks(id);
    switch (field) {
    case 0:
        ACell.SetAsInteger(paddock.WalkOrder());
        break;
    case 1:
        // Names of any length start at the column's left, so that a walker
        // reads them down the sheet as a list.
        ACell.SetText(paddock.Name());
        ACell.SetAlignment(caLeft);
        break;
    case 2:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(paddock.Area());
        break;
    default:
        break;
    }
}
