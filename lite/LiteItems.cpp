/*
 * Fills the grid's cells from the plan, the mobs, the crops and the supplements, and writes typed
 * numbers back into them. Each GetCell first runs the base version, which clears the cell and sets
 * what the items share, then adds labels in columns 1 and 2 and the month's value from column 3
 * on. A typed text goes through SetValue, which reads it within CellLimits and hands the number to
 * the item's SetNumber; the answer is empty or a message for the user. Which row is which depends
 * on the show flags, so the row type is worked out afresh at each call.
 */
#include "lite/LiteItems.h"

#include "core/app/NumberText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "lite/LiteCell.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "livestock/EndWeightHeld.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Supplement.h"
#include "pasture/land/Crop.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

std::optional<TQuantityKind> LiteRowKind(TLiteRowType Type)
{
    switch (Type) {
    case lrPGR:
        return qkGrowthRate;
    case lrNArea:
        return qkArea;
    case lrNRate:
        return qkNitrogenRate;
    case lrNResp:
        return qkNitrogenResponse;
    case lrCover:
        return qkCover;
    case lrNumber:
        return qkHeadCount;
    case lrWeight:
        return qkLiveWeight;
    case lrGain:
        return qkDailyGain;
    case lrSupp:
        return qkFeedAmount;
    default:
        // The pasture area, net growth and intake rows end here: their figures are worked out by
        // the model and not typed.
        return std::nullopt;
    }
}

double LiteTextValue(const QString& AText, const TNumberLimits& Limits)
{
    const QString text = AText.trimmed();
    // An emptied cell counts as 0, so deleting the text of a cover cell takes the month's
    // measurement away.
    if (text.isEmpty())
        return 0;
    return ReadTypedNumber(text, Limits, &AText);
}

// TLiteItem

TLiteItem::TLiteItem(TLiteGroup* AGroup, const QString& ACaption) : FGroup(AGroup), FCaption(ACaption) {}

TLiteItem::~TLiteItem() = default;

TLiteData& TLiteItem::Data() const
{
    // The way to the show flags and the calendar leads through the group, which owns this item and
    // so outlives it.
    return *FGroup->Data();
}

int TLiteItem::MonthCode(int Col) const
{
    return Data().MonthCode(Col);
}

std::optional<TQuantityKind> TLiteItem::RowKind(int Row) const
{
    return LiteRowKind(GetRowType(Row));
}

TNumberLimits TLiteItem::CellLimits(int, int Row) const
{
    const std::optional<TQuantityKind> kind = RowKind(Row);
    // The factor puts the limits into the unit the user types, such as grams for a sheep's gain. A
    // row without a kind gets the float's range.
    return kind ? KindLimits(*kind, RowKindFactor(Row)) : FloatLimits();
}

QString TLiteItem::SetValue(int Col, int Row, const QString& AText)
{
    // Typed texts and numbers share SetNumber, so an item states its writing rules once.
    return SetNumber(Col, Row, LiteTextValue(AText, CellLimits(Col, Row)));
}

void TLiteItem::GetCell(int, int Row, TLiteCell& ACell)
{
    // Wipes whatever the caller or an earlier cell left, which is why the derived versions call
    // this before setting anything of their own.
    ACell.Clear();
    ACell.SetGroupFirst(FGroup->First() == this && Row == 0);
    // RowCount follows the show flags, so the mark moves to another row when rows are switched on
    // or off.
    ACell.SetGroupLast(FGroup->Last() == this && Row == RowCount() - 1);
    if (const std::optional<TQuantityKind> kind = RowKind(Row))
        ACell.SetKind(*kind, RowKindFactor(Row));
}

// TLiteLand

TLiteLand::TLiteLand(TLiteGroup* AGroup, TPlan* APlan)
    : TLiteItem(AGroup, QStringLiteral("Pasture")), FPlan(APlan)
{}

TStoreObject* TLiteLand::GetObject() const
{
    return FPlan;
}

TLiteLand::TRows TLiteLand::ShownRows() const
{
    // The order of these blocks is the order of the rows on screen. With only growth and cover
    // shown the rows are lrPGR, lrNetGrowth and lrCover, so row 2 is the cover; with everything
    // shown there are seven and the cover is row 6.
    TRows rows;
    const TLiteData& data = Data();
    const auto add = [&rows](TLiteRowType Type) {
        rows.Types[static_cast<std::size_t>(rows.Count++)] = Type;
    };
    if (data.ShowArea())
        add(lrArea);
    if (data.ShowGrowth()) {
        add(lrPGR);
        add(lrNetGrowth);
    }
    if (data.ShowNitrogen()) {
        add(lrNArea);
        add(lrNRate);
        add(lrNResp);
    }
    if (data.ShowCover())
        add(lrCover);
    return rows;
}

int TLiteLand::RowCount() const
{
    return ShownRows().Count;
}

TLiteRowType TLiteLand::GetRowType(int Row) const
{
    const TRows rows = ShownRows();
    // The check keeps a row outside the shown ones from reading unset entries of the array.
    return Row >= 0 && Row < rows.Count ? rows.Types[static_cast<std::size_t>(Row)] : lrNone;
}

void TLiteLand::GetCell(int Col, int Row, TLiteCell& ACell)
{
    TLiteItem::GetCell(Col, Row, ACell);
    const TLiteRowType type = GetRowType(Row);
    if (Col == 0) {
        ACell.SetText(Caption());
        return;
    }
    // The two growth rows, and likewise the three nitrogen rows, are drawn as one block: the edges
    // between them are left out and only the outer ones stay.
    switch (type) {
    case lrPGR:
        ACell.SetFrameBottom(false);
        break;
    case lrNetGrowth:
        ACell.SetFrameTop(false);
        break;
    case lrNArea:
        ACell.SetFrameBottom(false);
        break;
    case lrNRate:
        ACell.SetFrameTop(false);
        ACell.SetFrameBottom(false);
        break;
    case lrNResp:
        ACell.SetFrameTop(false);
        break;
    default:
        break;
    }
    if (Col == 1) {
        switch (type) {
        case lrArea:
            ACell.SetText(QStringLiteral("Pasture Area (ha)"));
            ACell.SetColSpan(2);
            break;
        case lrPGR:
            ACell.SetText(QStringLiteral("Pasture Growth"));
            break;
        case lrNetGrowth:
            ACell.SetText(QStringLiteral("(kgDM/ha/d)"));
            break;
        case lrNArea:
            ACell.SetText(QStringLiteral("Nitrogen"));
            ACell.SetRowSpan(3);
            // This cell covers all three nitrogen rows, so it has to draw the block's bottom edge
            // itself; the first switch took it away for the row as a single one.
            ACell.SetFrameBottom(true);
            break;
        case lrCover:
            ACell.SetText(QStringLiteral("Cover (kgDM/ha, end of month)"));
            ACell.SetColSpan(2);
            break;
        default:
            break;
        }
        return;
    }
    if (Col == 2) {
        switch (type) {
        case lrPGR:
            ACell.SetText(QStringLiteral("Potential"));
            break;
        case lrNetGrowth:
            ACell.SetText(QStringLiteral("Net"));
            break;
        case lrNArea:
            ACell.SetText(QStringLiteral("Area (ha)"));
            break;
        case lrNRate:
            ACell.SetText(QStringLiteral("Rate (kgN/ha)"));
            break;
        case lrNResp:
            ACell.SetText(QStringLiteral("Response (kgDM/kgN)"));
            break;
        default:
            break;
        }
        return;
    }
    const int code = MonthCode(Col);
    // The month's cell then stays empty and read-only, as the base version left it.
    if (code <= 0 || !FPlan)
        return;
    TBlockList& blocks = FPlan->Blocks();
    switch (type) {
    case lrArea: {
        TFarmPeriodSet* set = FPlan->Periods().MonthsByCode(code, 0);
        // A month without a period set shows an area of 0 rather than a blank, since BlankZero is
        // false below.
        const float area = set ? set->Data().Land().GrazeArea().Daily() : 0;
        // Small areas get one place: 9.6 shows as 9.6 but 12.4 as 12. The choice is made on the
        // unrounded area, so 9.97 shows as 10.0.
        ACell.SetAsFloat(area < 10 ? 1 : 0, false, area);
        break;
    }
    case lrPGR:
        ACell.SetAsFloat(1, false, blocks.PGRModified(code, 0));
        // A cover event at the month's end locks the growth cell; typing a cover of 0 takes the
        // event away and opens it again.
        ACell.SetCanEdit(!FPlan->Cover().Events().AnyByEndMonth(code, 0));
        break;
    case lrNetGrowth: {
        TModelPeriodSet* set = FPlan->Model().Periods().MonthsByCode(code, 0);
        ACell.SetAsFloat(1, false, set ? set->Data().Feed().NetGrowth().DailyPerGrazeHa() : 0);
        break;
    }
    case lrNArea:
        // A month without nitrogen shows blank but can still be typed into, as editing does not
        // depend on the value.
        ACell.SetAsFloat(0, true, blocks.MonthlyNArea(code));
        ACell.SetCanEdit(true);
        break;
    case lrNRate:
        ACell.SetAsFloat(0, true, blocks.MonthlyNRate(code));
        ACell.SetCanEdit(true);
        break;
    case lrNResp:
        ACell.SetAsFloat(0, true, blocks.MonthlyNResp(code));
        ACell.SetCanEdit(true);
        break;
    case lrCover:
        ACell.SetAsFloat(0, true, blocks.DisplayEndCover(code, 0));
        ACell.SetCanEdit(true);
        ACell.SetEllipsis(true);
        // Bold sets apart the months whose end cover has an event from those without one.
        ACell.SetBold(FPlan->Cover().Events().AnyByEndMonth(code, 0));
        break;
    default:
        break;
    }
}

TNumberLimits TLiteLand::CellLimits(int Col, int Row) const
{
    const TLiteRowType type = GetRowType(Row);
    // The grid's own rule holds a response to 0 to 35 kg DM a kg of
    // nitrogen (SetNumber): any number typed is taken and held there.
    if (type == lrNResp)
        return FloatLimits();
    // Without a month or a plan, and for the other rows, the limits of the kind stand as they are;
    // only the growth rate is narrowed further.
    const TNumberLimits kind = TLiteItem::CellLimits(Col, Row);
    const int code = MonthCode(Col);
    if (type != lrPGR || code <= 0 || !FPlan)
        return kind;
    // The blocks' rates scale with their mean: one past its largest would
    // take a block's rate past the growth rate's limit.
    const TBlockList& blocks = FPlan->Blocks();
    // Both limits apply, so a number has to lie within the growth rate's own range and between 0
    // and the largest mean the blocks can take.
    return Within(kind, FieldLimits(0, blocks.LargestPGRMean(code, 0, blocks.PGRBase(code, 0))));
}

QString TLiteLand::SetNumber(int Col, int Row, double Number)
{
    const int code = MonthCode(Col);
    // Columns 0 to 2 and months past the display have no code, so nothing is written for them.
    if (code <= 0 || !FPlan)
        return QString();
    const TLiteRowType type = GetRowType(Row);
    // Area and net growth are results, so a number sent to their rows is dropped without a
    // message.
    if (type != lrPGR && type != lrNArea && type != lrNRate && type != lrNResp && type != lrCover)
        return QString();
    const auto value = static_cast<float>(Number);
    TBlockList& blocks = FPlan->Blocks();
    switch (type) {
    case lrPGR:
        blocks.SetPGRBase(code, 0, value);
        break;
    case lrNArea:
        blocks.SetMonthlyNArea(code, value);
        break;
    case lrNRate:
        blocks.SetMonthlyNRate(code, value);
        break;
    case lrNResp:
        // A typed 50 is stored as 35 and a typed -3 as 0.
        blocks.SetMonthlyNResp(code, std::clamp(value, 0.0f, 35.0f));
        break;
    case lrCover:
        // A cover of 0 or less takes the month's measurement away: an event
        // of no cover would blank the cell and lock the month's growth.
        FPlan->Cover().Events().SetCoverByEndMonth(code, 0, value);
        break;
    default:
        break;
    }
    return QString();
}

// TLiteMob

namespace {

// The places a mob's weights show in the grid: tenths of a kilogram for
// sheep.
int WeightDecimals(const TMob& Mob)
{
    // GetCell formats with this and SetNumber picks its comparison pattern by it, so the two have
    // to go on sharing it; otherwise a message could speak of a difference the cell does not show.
    return Mob.Species() == spSheep ? 1 : 0;
}

// Says what a mob's closing number typed as Asked came to, and why.
QString CloseNotHeldMessage(const QString& Mob, const QString& Month, std::int32_t Asked,
                            const TEventSet::TCloseReached& Reached)
{
    const QString held = QStringLiteral("%1 end %2 at %3.").arg(Mob, Month).arg(Reached.Closing);
    // Equal sides mean there is no second number to offer, so the text names only the one reached.
    if (Reached.OtherSide == Reached.Closing)
        return QStringLiteral("%1 cannot end %2 at %3: the month's sales and purchases reach no nearer "
                              "number. ")
                   .arg(Mob, Month)
                   .arg(Asked) +
               held;
    // Puts the two numbers in rising order whichever side was reached. Asked for 100 with Closing
    // 98 and OtherSide 101, the message offers 98 or 101 and ends by saying the mob is held at 98.
    const std::int32_t below = std::min(Reached.Closing, Reached.OtherSide);
    const std::int32_t above = std::max(Reached.Closing, Reached.OtherSide);
    return QStringLiteral("%1 cannot end %2 at %3: what joins them later in the month, such as the "
                          "replacements bred by those kept, follows the number kept, so whole sales and "
                          "purchases close the month at %4 or %5 and at no number between. ")
               .arg(Mob, Month)
               .arg(Asked)
               .arg(below)
               .arg(above) +
           held;
}

} // namespace

TLiteMob::TLiteMob(TLiteGroup* AGroup, TMob* AMob) : TLiteItem(AGroup, AMob->Name()), FMob(AMob) {}

double TLiteMob::RowKindFactor(int Row) const
{
    // A thousand of the cell's grams make one of the model's kilograms. GetCell multiplies by the
    // same 1000 and SetNumber divides by it, so the three must change together.
    return GetRowType(Row) == lrGain && GainInGrams() ? 1000 : 1;
}

TStoreObject* TLiteMob::GetObject() const
{
    return FMob;
}

bool TLiteMob::GainInGrams() const
{
    const TSpecies species = FMob->Species();
    return species == spSheep || species == spDeer;
}

int TLiteMob::RowCount() const
{
    const TLiteData& data = Data();
    // Each flag adds one row. GetRowType has to test the same four flags, or rows would be counted
    // that have no type.
    return int(data.ShowNumbers()) + int(data.ShowWeights()) + int(data.ShowGains()) + int(data.ShowIntake());
}

TLiteRowType TLiteMob::GetRowType(int Row) const
{
    const TLiteData& data = Data();
    int r = Row;
    // Walks the rows in screen order and counts down over the shown ones. With weights hidden, row
    // 1 passes lrNumber, skips lrWeight and lands on lrGain. A negative row does not meet 0 on the
    // way down and ends as lrNone.
    for (const auto& [shown, type] :
         {std::pair{data.ShowNumbers(), lrNumber}, std::pair{data.ShowWeights(), lrWeight},
          std::pair{data.ShowGains(), lrGain}, std::pair{data.ShowIntake(), lrIntake}}) {
        if (!shown)
            continue;
        if (r == 0)
            return type;
        --r;
    }
    return lrNone;
}

void TLiteMob::GetCell(int Col, int Row, TLiteCell& ACell)
{
    TLiteItem::GetCell(Col, Row, ACell);
    const TLiteData& data = Data();
    const TLiteRowType type = GetRowType(Row);
    // A row draws its top edge only when no row of the mob is shown above it, and its bottom edge
    // only when none is shown below. With numbers and gains shown, the number row has the top edge
    // and the gain row the bottom one.
    switch (type) {
    case lrNumber:
        ACell.SetFrameBottom(!data.ShowWeights() && !data.ShowGains() && !data.ShowIntake());
        break;
    case lrWeight:
        ACell.SetFrameTop(!data.ShowNumbers());
        ACell.SetFrameBottom(!data.ShowGains() && !data.ShowIntake());
        break;
    case lrGain:
        ACell.SetFrameTop(!data.ShowNumbers() && !data.ShowWeights());
        ACell.SetFrameBottom(!data.ShowIntake());
        break;
    case lrIntake:
        ACell.SetFrameTop(!data.ShowNumbers() && !data.ShowWeights() && !data.ShowGains());
        break;
    default:
        break;
    }
    if (Col == 0)
        return;
    if (Col == 1) {
        // The name is set on the first row alone and spans the mob's others, so this one cell
        // needs both edges, whatever the switch above chose for its row type.
        if (Row == 0) {
            ACell.SetText(FMob->Name());
            ACell.SetRowSpan(RowCount());
            ACell.SetFrameTop(true);
            ACell.SetFrameBottom(true);
        }
        return;
    }
    if (Col == 2) {
        switch (type) {
        case lrNumber:
            ACell.SetText(QStringLiteral("Number"));
            break;
        case lrWeight:
            ACell.SetText(QStringLiteral("Live Weight (kg)"));
            break;
        case lrGain:
            ACell.SetText(GainInGrams() ? QStringLiteral("Body Gain (g/d)")
                                        : QStringLiteral("Body Gain (kg/d)"));
            break;
        case lrIntake:
            ACell.SetText(QStringLiteral("Intake (kgDM/hd/d)"));
            break;
        default:
            break;
        }
        return;
    }
    const int code = MonthCode(Col);
    if (code <= 0)
        return;
    switch (type) {
    case lrNumber:
        // A month that ends with no animals shows blank, yet stays open so that a number can be
        // typed.
        ACell.SetAsInteger(FMob->MonthlyEndNumber(code), true);
        ACell.SetCanEdit(true);
        break;
    case lrWeight:
        // With no animals at the month's end there is no weight to show or set, so the cell stays
        // blank and read-only.
        if (FMob->MonthlyEndNumber(code) > 0) {
            ACell.SetCanEdit(true);
            ACell.SetAsFloat(WeightDecimals(*FMob), true, FMob->MonthlyEndWeight(code));
        }
        break;
    case lrGain: {
        TMobPeriodSet* set = FMob->MobPeriods().GetMonthByCode(code, 0);
        // Without a period set that has any content the cell stays blank and closed, where a 0
        // would look like a real gain.
        if (!set || !set->Any())
            break;
        ACell.SetCanEdit(true);
        // The gain the run held the month to, which the weights above come
        // from; typed, it becomes the planned gain.
        if (GainInGrams())
            ACell.SetAsFloat(0, false, double(FMob->ModelBwg(code)) * 1000);
        else
            ACell.SetAsFloat(1, true, FMob->ModelBwg(code));
        break;
    }
    case lrIntake: {
        TMobPeriodSet* set = FMob->MobPeriods().GetMonthByCode(code, 0);
        // A missing period set counts as 0 and so shows blank. The cell is left read-only, as an
        // intake is a result.
        ACell.SetAsFloat(1, true, set ? set->AvgDailyDMPerHead(efTotal) : 0);
        break;
    }
    default:
        break;
    }
}

QString TLiteMob::SetNumber(int Col, int Row, double Value)
{
    const int code = MonthCode(Col);
    const TLiteRowType type = GetRowType(Row);
    // Intake is not written. This check also stops rows past the shown ones, whose type is lrNone.
    if (code <= 0 || (type != lrNumber && type != lrWeight && type != lrGain))
        return QString();
    const double value = Value;
    switch (type) {
    case lrNumber: {
        // Within its kind already: a count of no animals to a million.
        const auto number = static_cast<std::int32_t>(std::trunc(value));
        // The month's events settle on whole sales and purchases and answer the number they
        // reached, which can differ from the one asked for.
        const TEventSet::TCloseReached reached =
            FMob->Events().MonthsByCode(code).SetCloseNumber(saMain, number);
        // The reached number is already in the model at this point; the message explains it and
        // undoes nothing.
        if (reached.Closing != number)
            return CloseNotHeldMessage(FMob->Name(), MonthCodeToStr(code), number, reached);
        break;
    }
    case lrWeight: {
        // Stored first, because the message below is worked out from the mob as it stands after
        // the change.
        FMob->SetMonthlyEndWeight(code, static_cast<float>(value));
        // Compared as the cell shows them.
        return EndWeightNotHeldMessage(
            *FMob, code, value, WeightDecimals(*FMob) > 0 ? QStringLiteral("0.0") : QStringLiteral("0"));
    }
    case lrGain:
        // For sheep and deer a typed 150 is stored as 0.15; for the others a typed 0.8 goes in as
        // it is.
        FMob->SetBwg(code, static_cast<float>(GainInGrams() ? value / 1000 : value));
        break;
    default:
        break;
    }
    return QString();
}

// TLiteCrop

TLiteCrop::TLiteCrop(TLiteGroup* AGroup, TCrop* ACrop) : TLiteItem(AGroup, ACrop->Name()), FCrop(ACrop) {}

TStoreObject* TLiteCrop::GetObject() const
{
    return FCrop;
}

void TLiteCrop::GetCell(int Col, int Row, TLiteCell& ACell)
{
    TLiteItem::GetCell(Col, Row, ACell);
    if (Col == 1) {
        ACell.SetText(FCrop->Name());
        // The name covers column 2 as well, which is why that column matches neither branch and
        // keeps the cleared cell.
        ACell.SetColSpan(2);
    } else if (Col > 2) {
        // The month cells carry no text or number; the flag leaves their drawing to the view.
        ACell.SetOwnerDraw(true);
    }
}

// TLiteSupp

TLiteSupp::TLiteSupp(TLiteGroup* AGroup, TSupplement* ASupp) : TLiteItem(AGroup, ASupp->Name()), FSupp(ASupp)
{}

TStoreObject* TLiteSupp::GetObject() const
{
    return FSupp;
}

void TLiteSupp::GetCell(int Col, int Row, TLiteCell& ACell)
{
    TLiteItem::GetCell(Col, Row, ACell);
    if (Col == 1) {
        ACell.SetText(FSupp->Name());
        ACell.SetColSpan(2);
        return;
    }
    const int code = MonthCode(Col);
    // Columns 0 and 2 stop here too, since month codes start at column 3; column 2 lies under the
    // name's span.
    if (code <= 0)
        return;
    const float fed = FSupp->FedOut(code, false);
    // Amounts from 10 up show whole and smaller ones with one place: 12.4 shows as 12 and 4.2 as
    // 4.2, while 0 is blank.
    ACell.SetAsFloat(fed >= 10 ? 0 : 1, true, fed);
    ACell.SetCanEdit(true);
}

QString TLiteSupp::SetNumber(int Col, int, double Value)
{
    // A column without a month writes nothing and still answers an empty text, just as a
    // successful write does.
    const int code = MonthCode(Col);
    if (code > 0)
        FSupp->SetFedOut(code, false, static_cast<float>(Value));
    return QString();
}
