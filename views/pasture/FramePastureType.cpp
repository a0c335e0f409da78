/*
 * Shows one pasture type as a grid of twelve calendar months and writes accepted edits straight to
 * the pasture. Refresh takes the pasture from the selection, and the pointer stays null when
 * something else is selected. The grid callbacks set up in the constructor read each value from
 * the pasture on request, so the page keeps no copy. An edit stores a single value and then
 * redraws the grid. One column test decides both which cells look editable and which edits are
 * accepted.
 */
#include "views/pasture/FramePastureType.h"

#include "controls/FairReport.h"
#include "pasture/Pasture.h"

namespace {

constexpr int Months = 12;

// Drawing and editing both ask here, so they agree on the columns. A column is editable unless it
// is listed, and a new one also needs a case in the switches of DataGetCell and DataAfterEdit.
bool EditableColumn(int Col)
{
    return Col != TFramePastureType::colMonth && Col != TFramePastureType::colControlledDead &&
           Col != TFramePastureType::colUncontrolledDead;
}

} // namespace

TFramePastureType::TFramePastureType(QWidget* Parent) : TFrameNamedReport(Parent)
{
    SetPageName(QStringLiteral("Pasture"));
    SetPageTitle(QStringLiteral("Properties"));

    TFairReport* report = FairReport();
    report->GroupHeader().SetRowCount(0);
    report->ColHeader().SetRowCount(2);
    report->ColHeader().SetColCount(ColumnCount);
    report->Data().SetRowCount(Months);
    report->Data().SetColCount(ColumnCount);
    report->Data().SetFastDraw(true);
    report->Total().SetRowCount(0);
    report->FootNote().SetRowCount(0);
    report->ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    report->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    report->Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

void TFramePastureType::Refresh()
{
    // Replaced before the base class refreshes, so a cell fetched during that refresh comes from
    // the new selection. The cast gives null for no object or one of another kind.
    FPasture = dynamic_cast<TPasture*>(SelObject());
    TFrameNamedReport::Refresh();
}

void TFramePastureType::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        switch (col) {
        case colMonth:
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
            break;
        case colControlledGreen:
            ACell.SetText(QStringLiteral("Controlled %"));
            ACell.SetColSpan(3);
            break;
        case colUncontrolledGreen:
            ACell.SetText(QStringLiteral("Uncontrolled %"));
            ACell.SetColSpan(3);
            break;
        case colQualGreen:
            ACell.SetText(QStringLiteral("Energy MJME/kgDM"));
            ACell.SetColSpan(3);
            break;
        default:
            break;
        }
        return;
    }
    // The columns after the month run in threes in this order: column 1 gives index 0, Green,
    // column 6 gives (6 - 1) % 3 = 2, Dead, and column 7 starts again at 0. Reordering TColumn
    // would put captions on the wrong columns.
    static const char* const Shares[] = {"Green", "Stem", "Dead"};
    if (col > colMonth)
        ACell.SetText(QLatin1String(Shares[(col - 1) % 3]));
}

void TFramePastureType::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int month = ACell.Row() + 1;
    if (col == colMonth) {
        InitHeader2Cell(ACell, rfEdit, meNone);
        ACell.SetAlignment(caCenter);
        ACell.SetText(ShortMonthName(month));
        return;
    }
    InitDataCell(ACell, rfEdit, meNone);
    ACell.SetBlankZero(true);
    ACell.SetAlignment(caCenterRight);
    // The energy columns are the last three, so one comparison separates them from the
    // percentages.
    const bool quality = col >= colQualGreen;
    ACell.SetDecimals(quality ? 1 : 0);
    ACell.SetWideStr(quality ? QStringLiteral("10.0") : QStringLiteral("00"));
    if (EditableColumn(col) && !Locked()) {
        ACell.SetColor(clWhite);
        ACell.SetState(csEditable);
    }
    ACell.SetKind(quality ? qkEnergy : qkPercent);
    // The format is already set here, so without a pasture the grid keeps its look and only lacks
    // values.
    if (!FPasture)
        return;
    const TPasture& pasture = *FPasture;
    switch (col) {
    case colControlledGreen:
        ACell.SetAsFloat(pasture.Controlled().Green(month));
        break;
    case colControlledStem:
        ACell.SetAsFloat(pasture.Controlled().Stem(month));
        break;
    case colControlledDead:
        ACell.SetAsFloat(pasture.Controlled().Dead(month));
        break;
    case colUncontrolledGreen:
        ACell.SetAsFloat(pasture.UnControlled().Green(month));
        break;
    case colUncontrolledStem:
        ACell.SetAsFloat(pasture.UnControlled().Stem(month));
        break;
    case colUncontrolledDead:
        ACell.SetAsFloat(pasture.UnControlled().Dead(month));
        break;
    case colQualGreen:
        ACell.SetAsFloat(pasture.QualGreen(month));
        break;
    case colQualStem:
        ACell.SetAsFloat(pasture.QualStem(month));
        break;
    case colQualDead:
        ACell.SetAsFloat(pasture.QualDead(month));
        break;
    default:
        break;
    }
}

void TFramePastureType::DataAfterEdit(TReportCellEdit& ACell)
{
    RefocusGrid();
    // Tested again when the edit arrives, not taken from the state the cell had when it was drawn.
    if (!FPasture || Locked() || !EditableColumn(ACell.Col()))
        return;
    // Converted before anything is written: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    const int month = ACell.Row() + 1;
    // A refused change stores nothing, and the redraw puts the stored value back in place of the
    // typed one.
    if (FarmChangeRefused()) {
        FairReport()->Invalidate();
        return;
    }
    switch (ACell.Col()) {
    case colControlledGreen:
        FPasture->Controlled().SetGreen(month, value);
        break;
    case colControlledStem:
        FPasture->Controlled().SetStem(month, value);
        break;
    case colUncontrolledGreen:
        FPasture->UnControlled().SetGreen(month, value);
        break;
    case colUncontrolledStem:
        FPasture->UnControlled().SetStem(month, value);
        break;
    case colQualGreen:
        FPasture->SetQualGreen(month, value);
        break;
    case colQualStem:
        FPasture->SetQualStem(month, value);
        break;
    case colQualDead:
        FPasture->SetQualDead(month, value);
        break;
    default:
        break;
    }
    // The whole grid is redrawn, not just the edited cell, because a new green or stem share also
    // moves the dead share of that row.
    FairReport()->Invalidate();
}
