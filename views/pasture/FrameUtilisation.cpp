/*
 * Shows one pattern as a fixed grid of twelve months and writes typed percentages back to it. The
 * constructor sizes the grid and connects its callbacks; Refresh picks the object those callbacks
 * read and write. No copy of the percentages is kept here: a cell's value is taken from the
 * pattern each time the grid asks for it.
 */
#include "views/pasture/FrameUtilisation.h"

#include "controls/FairReport.h"
#include "pasture/Utilisation.h"

namespace {

constexpr int UtilisationMonths = 12;
// Cream, the colour of a cell that cannot be typed in.
constexpr TColor LockedColor = 15793151;

} // namespace

TFrameUtilisation::TFrameUtilisation(QWidget* Parent) : TFrameNamedReport(Parent)
{
    SetPageName(QStringLiteral("Utilisation"));
    SetPageTitle(QStringLiteral("Properties"));

    TFairReport* report = FairReport();
    report->GroupHeader().SetRowCount(0);
    report->ColHeader().SetRowCount(1);
    report->ColHeader().SetColCount(2);
    report->Data().SetRowCount(UtilisationMonths);
    report->Data().SetColCount(2);
    report->Data().SetFastDraw(true);
    report->Total().SetRowCount(0);
    report->FootNote().SetRowCount(0);
    report->ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    report->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    report->Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

void TFrameUtilisation::Refresh()
{
    // The cast gives null when nothing is selected or the selection is of another type; the
    // callbacks then set no value and ignore edits. It comes before the base refresh so that
    // anything the base triggers already sees the new selection.
    FUtil = dynamic_cast<TUtilisation*>(SelObject());
    TFrameNamedReport::Refresh();
}

void TFrameUtilisation::ColHeaderGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetText(ACell.Col() == 0 ? QStringLiteral("Month") : QStringLiteral("Utilisation %"));
}

void TFrameUtilisation::DataGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetBlankZero(true);
    // Rows count from 0 and months from 1, so row 11 is month 12.
    const int month = ACell.Row() + 1;
    if (ACell.Col() == 0) {
        ACell.SetAlignment(caCenter);
        ACell.SetShaded(true);
        ACell.SetText(ShortMonthName(month));
        return;
    }
    if (Locked()) {
        ACell.SetColor(LockedColor);
        ACell.SetState(csSelectable);
    } else {
        ACell.SetColor(clWhite);
        ACell.SetState(csEditable);
    }
    ACell.SetKind(qkPercent);
    ACell.SetDecimals(0);
    ACell.SetWideStr(QStringLiteral("00"));
    ACell.SetAlignment(caCenterRight);
    if (FUtil)
        ACell.SetAsFloat(FUtil->ByMonth(month));
}

void TFrameUtilisation::DataAfterEdit(TReportCellEdit& ACell)
{
    RefocusGrid();
    if (!FUtil || Locked() || ACell.Col() != 1)
        return;
    // Converted before anything is written: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    if (!FarmChangeRefused())
        FUtil->SetByMonth(ACell.Row() + 1, value);
    // Reached after a refused change too, so the cell goes back to the stored value.
    FairReport()->Invalidate();
}
