/*
 * Shows one percentage beneath fixed litter-size captions in a read-only grid, and supplies the
 * placement rule that the mating dialogs share. Cell text comes from the FairReport1GetCell
 * callback, so SetPct just stores the value and refreshes the grid. PlaceAt has to be called
 * before the show, because showEvent is where the corner is used.
 */
#include "views/stock/FrmReproNum.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "core/app/NumberText.h"

#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int Cols = 3;
// Five captioned rows, then the percentage row; the caption table is sized from this.
constexpr int Rows = 6;

} // namespace

TfrmReproNum::TfrmReproNum(QWidget* Owner) : QDialog(Owner), FFairReport1(new TFairReport(this))
{
    setObjectName(QStringLiteral("frmReproNum"));
    setWindowTitle(QStringLiteral("Repro Numbers"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FFairReport1->ColHeader().SetRowCount(1);
    FFairReport1->ColHeader().SetColCount(Cols);
    FFairReport1->Data().SetRowCount(Rows);
    FFairReport1->Data().SetColCount(Cols);
    FFairReport1->SetReadOnly(true);
    FFairReport1->SetOnGetCell([this](TFairReport*, TReportCell& ACell) { FairReport1GetCell(ACell); });
    layout->addWidget(FFairReport1);
    resize(220, 170);
}

TfrmReproNum::~TfrmReproNum() = default;

void TfrmReproNum::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Its size is known only now.
    if (FPlaced && screen())
        move(KeepOnScreen(FCorner, frameGeometry().size(), screen()->availableGeometry()));
}

void TfrmReproNum::SetPct(float Value)
{
    FPct = Value;
    FFairReport1->Refresh();
}

void TfrmReproNum::FairReport1GetCell(TReportCell& ACell)
{
    ACell.SetFrameVisible(true);
    ACell.SetFrameColor(clBlack);
    ACell.SetGradientFill(false);
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (ACell.BandType() == btColHeader) {
        static const char* const headers[Cols] = {"", "Ewes", "Lambs"};
        ACell.SetText(QLatin1String(headers[col]));
        return;
    }
    if (ACell.BandType() != btData)
        return;
    if (row == Rows - 1) {
        // One cell across the row: the share as a percentage.
        ACell.SetColSpan(Cols);
        // Tests whether a share was set, not its value, so a share of zero is still printed.
        if (col == 0 && FPct)
            ACell.SetText(FormatFloat(QStringLiteral("0.0%"), *FPct));
        // Returning here keeps the last row from indexing past the five captions below.
        return;
    }
    static const char* const rows[Rows - 1] = {"Empty", "Single", "Twin", "Triple", "Total"};
    if (col == 0)
        ACell.SetText(QLatin1String(rows[row]));
}

// QRect::right() is the last pixel inside, hence the + 1. On a screen spanning 0 to 1919, a 220
// wide window wanted at 1900 would end at 2120, so it moves to 1920 - 220 = 1700.
QPoint KeepOnScreen(QPoint Corner, QSize Size, const QRect& Screen)
{
    QPoint place = Corner;
    if (place.x() + Size.width() > Screen.right() + 1)
        place.setX(Screen.right() + 1 - Size.width());
    if (place.y() + Size.height() > Screen.bottom() + 1)
        place.setY(Screen.bottom() + 1 - Size.height());
    // Left and top are applied last so they win: a window larger than the screen keeps its
    // top-left corner visible.
    place.setX(std::max(place.x(), Screen.left()));
    place.setY(std::max(place.y(), Screen.top()));
    return place;
}
