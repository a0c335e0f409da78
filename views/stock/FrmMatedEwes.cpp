/*
 * Shows how the count of mated dams runs from mating through birth to weaning, and lets some of
 * the counts be overridden. SetMating works out which periods are open and refreshes the report,
 * which asks FairReport1GetCell for its cells; FairReport1AfterEdit stores a typed count and has
 * the others worked out again. CountOfRow decides both which cells are editable and where an edit
 * is written, so the two agree. The row numbers are shared by MatedRows, FirstOfPair, CountOfRow
 * and the switch in FairReport1GetCell, which must change together.
 */
#include "views/stock/FrmMatedEwes.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "events/mating/Mating.h"
#include "shell/events/EditorLook.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DataRows = 11;

// A bold row is a stage and shows its mated count; the others are the sales and purchases between
// two stages.
struct TMatedRow
{
    const char* Label;
    bool Bold;
};

constexpr TMatedRow MatedRows[DataRows] = {
    {"at Mating", true},
    {"less non-dry Sales", false},
    {"and Transfers Out", false},
    {"plus non-dry Purchases", false},
    {"and Transfers In", false},
    {"at Birth", true},
    {"less non-dry Sales", false},
    {"and Transfers Out", false},
    {"plus non-dry Purchases", false},
    {"and Transfers In", false},
    {"at Weaning", true},
};

// The first row of a two-row label, whose line below is hidden.
bool FirstOfPair(int Row)
{
    return Row == 1 || Row == 3 || Row == 6 || Row == 8;
}

} // namespace

TfrmMatedEwes::TfrmMatedEwes(QWidget* Owner)
    : TfrmMatingDialog(Owner), FFairReport1(new TFairReport(this)), FbtnDefault(new QPushButton(this)),
      FbtnClose(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmMatedEwes"));
    setWindowTitle(QStringLiteral("Mated Ewes"));
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    const TRuveloPersist& persist = RuveloPersist();
    FFairReport1->ColHeader().SetRowCount(2);
    FFairReport1->ColHeader().SetColCount(2);
    FFairReport1->ColHeader().SetRowHeight(persist.ScreenRowHeight());
    FFairReport1->Data().SetRowCount(DataRows);
    FFairReport1->Data().SetColCount(2);
    FFairReport1->Data().SetRowHeight(persist.ScreenRowHeight());
    FFairReport1->SetOnGetCell([this](TFairReport*, TReportCell& ACell) { FairReport1GetCell(ACell); });
    FFairReport1->SetOnAfterEdit(
        [this](TFairReport*, TReportCellEdit& ACell) { FairReport1AfterEdit(ACell); });
    Body()->addWidget(FFairReport1, 1);
    FbtnDefault->setObjectName(QStringLiteral("btnDefault"));
    FbtnDefault->setText(QStringLiteral("Set to Default"));
    FbtnClose->setObjectName(QStringLiteral("btnClose"));
    FbtnClose->setText(QStringLiteral("Close"));
    Buttons()->addButton(FbtnDefault, QDialogButtonBox::ResetRole);
    Buttons()->addButton(FbtnClose, QDialogButtonBox::AcceptRole);
    connect(FbtnDefault, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDefaultClick(); }); });
    connect(FbtnClose, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // Ends an edit in progress before the dialog closes, so that a count still being typed
            // can reach FairReport1AfterEdit.
            FFairReport1->FinishEditing();
            accept();
        });
    });
    resize(260, 60 + 360);
}

void TfrmMatedEwes::SetMating(TMating* Value)
{
    TfrmMatingDialog::SetMating(Value);
    if (Value) {
        setWindowTitle(QStringLiteral("Mated ") + Value->DamLabel() + QStringLiteral("s"));
        const TMatingNumbers& numbers = Value->Numbers();
        // The movements between two stages are open to editing unless the counts at both ends are
        // known. With mating and birth known but weaning not, the first period is closed and the
        // second open. The flags are worked out here only, not after each edit.
        FEditPreg = !numbers.Mate().CountKnown() || !numbers.Tail().CountKnown();
        FEditLact = !numbers.Tail().CountKnown() || !numbers.Wean().CountKnown();
    }
    UpdateButtons();
    FFairReport1->Refresh();
}

// Gives the count that an edit of the row writes to, or null if the row is read-only. The count at
// mating can be typed only while it is not known, and those at birth and weaning never. The second
// row of each pair also gives null, so callers must pass the first.
TMatingCount* TfrmMatedEwes::CountOfRow(int Row) const
{
    TMating* mating = Mating();
    if (!mating)
        return nullptr;
    TMatingNumbers& numbers = mating->Numbers();
    switch (Row) {
    case 0:
        return numbers.Mate().CountKnown() ? nullptr : &numbers.Mate();
    case 1:
        return FEditPreg ? &numbers.Preg().WetSales() : nullptr;
    case 3:
        return FEditPreg ? &numbers.Preg().WetPurchases() : nullptr;
    case 6:
        return FEditLact ? &numbers.Lact().WetSales() : nullptr;
    case 8:
        return FEditLact ? &numbers.Lact().WetPurchases() : nullptr;
    default:
        return nullptr;
    }
}

void TfrmMatedEwes::FairReport1GetCell(TReportCell& ACell)
{
    const TRuveloPersist& persist = RuveloPersist();
    ACell.SetGradientFill(false);
    ACell.SetFrameVisible(true);
    ACell.SetFrameColor(clBlack);
    ACell.SetSize(persist.ScreenText());
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col == 0) {
        ACell.SetColWidth(2);
        ACell.SetShaded(true);
    }
    TMating* mating = Mating();
    if (ACell.BandType() == btColHeader) {
        if (col == 0) {
            if (row == 0)
                ACell.SetRowSpan(2);
            return;
        }
        ACell.SetText(row == 0 ? QStringLiteral("Mated")
                               : (mating ? mating->DamLabel() : QStringLiteral("Ewe")) + "s");
        // The header's two rows drop the line between them and read as one heading, such as
        // \"Mated\" over \"Ewes\".
        if (row == 0)
            ACell.FrameBottom().SetVisible(false);
        else
            ACell.FrameTop().SetVisible(false);
        return;
    }
    if (ACell.BandType() != btData || row < 0 || row >= DataRows)
        return;
    const TMatedRow& line = MatedRows[row];
    if (col == 0) {
        ACell.SetText(QLatin1String(line.Label));
        ACell.SetBold(line.Bold);
        if (FirstOfPair(row))
            ACell.FrameBottom().SetVisible(false);
        else if (FirstOfPair(row - 1))
            ACell.FrameTop().SetVisible(false);
        return;
    }
    if (!mating)
        return;
    TMatingNumbers& numbers = mating->Numbers();
    const TMatingCount* count = nullptr;
    switch (row) {
    case 0:
        count = &numbers.Mate();
        break;
    case 1:
    case 2:
        count = &numbers.Preg().WetSales();
        break;
    case 3:
    case 4:
        count = &numbers.Preg().WetPurchases();
        break;
    case 5:
        count = &numbers.Tail();
        break;
    case 6:
    case 7:
        count = &numbers.Lact().WetSales();
        break;
    case 8:
    case 9:
        count = &numbers.Lact().WetPurchases();
        break;
    // Only row 10, the count at weaning, is left by now, as rows outside the table returned
    // earlier.
    default:
        count = &numbers.Wean();
        break;
    }
    // The wet sales and purchases each span their label's two rows.
    if (FirstOfPair(row))
        ACell.SetRowSpan(2);
    const bool stage = line.Bold;
    ACell.SetAsInteger(stage ? count->MatedCount() : count->Count());
    ACell.SetBold(stage);
    // The second row of a pair is looked up through the first: row 2 asks for row 1, while row 5
    // asks for itself and is read-only.
    const bool editable = CountOfRow(FirstOfPair(row - 1) ? row - 1 : row) != nullptr;
    if (editable) {
        ACell.SetState(csEditable);
        ACell.SetStyle(csText);
        ACell.SetKind(qkHeadCount);
    } else {
        ACell.SetColor(clReadOnlyField);
    }
    // Red marks a count that differs from its default state, whether or not its cell can be
    // edited.
    if (!count->IsDefault())
        ACell.SetTextColor(clRed);
}

void TfrmMatedEwes::FairReport1AfterEdit(TReportCellEdit& ACell)
{
    TMatingCount* count = CountOfRow(ACell.Row());
    TMating* mating = Mating();
    if (!count || !mating)
        return;
    // Converted first: a text that is not a number writes nothing.
    const int value = ACell.AsInteger();
    count->SetUserCount(value);
    // One typed count can change the stages after it, so all the mated counts are worked out again
    // and the whole report is repainted, not just the edited cell.
    mating->Numbers().CalculateMatedCounts();
    UpdateButtons();
    FFairReport1->Invalidate();
}

void TfrmMatedEwes::btnDefaultClick()
{
    if (TMating* mating = Mating()) {
        mating->Numbers().SetToDefault();
        FFairReport1->Invalidate();
    }
    UpdateButtons();
}

// Called whenever the mating or its counts change here, so the button is enabled only while there
// is something to set back.
void TfrmMatedEwes::UpdateButtons()
{
    const TMating* mating = Mating();
    FbtnDefault->setEnabled(mating && !mating->Numbers().IsDefault());
}
