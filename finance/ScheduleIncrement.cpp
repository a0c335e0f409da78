/*
 * Keeps the carcass-weight bands of a works price and fills them from default tables. A band
 * stores only its minimum and takes its maximum from the next band, so neighbouring bands meet
 * without gaps or overlaps. Changing a minimum through its setter makes the list push later bands
 * upwards where needed. Lookup by weight relies on that ascending order, while streaming and the
 * default tables store minimums without checking it.
 */
#include "finance/ScheduleIncrement.h"

#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "finance/DressingOut.h"

// The default bands of each works schedule: minimum carcass weight (kg) and
// increment ($/kg), in ascending order.
namespace {

constexpr float BullBands[][2] = {{0, -0.52f}, {195, -0.3f}, {220, -0.2f}, {245, -0.1f}, {270, -0.09f},
                                  {295, 0},    {320, 0.05f}, {345, 0.1f},  {445, 0.05f}, {545, -0.15f}};
constexpr float SteerBands[][2] = {{0, -0.38f}, {160, -0.33f}, {195, -0.28f}, {220, -0.18f}, {245, -0.08f},
                                   {270, 0},    {295, 0},      {320, 0.05f},  {345, 0.08f}};
constexpr float HeiferBands[][2] = {{0, -0.15f}, {195, -0.05f}, {220, 0}, {245, 0.05f}, {270, 0.1f}};
constexpr float CowBands[][2] = {{0, -0.35f}, {145, -0.2f}, {170, -0.15f}, {195, -0.1f}, {220, 0}};
constexpr float DeerBands[][2] = {{0, -1.5f}, {45, -0.4f}, {50, -0.2f}, {55, 0},    {60, 0},
                                  {65, 0},    {70, -0.2f}, {75, -0.5f}, {80, -0.7f}};
constexpr float LambBands[][2] = {{0, -0.7f}, {11.5f, -0.6f}, {13.2f, 0}, {21.3f, -0.4f}, {24.9f, -1.6f}};
// Every increment is 0, so these bands divide the weights without changing the price.
constexpr float SheepBands[][2] = {{0, 0}, {18.5f, 0}, {20, 0}, {22, 0}, {24.5f, 0}};

} // namespace

// TScheduleIncrement

TScheduleIncrement::TScheduleIncrement(TUndoObject* AParent)
    : TFarmObject(AParent), FIncrement(this), FMinCwt(this)
{}

TScheduleIncrementList* TScheduleIncrement::List() const
{
    // Gives null when the parent is missing or is not a band list, so callers test the result.
    return dynamic_cast<TScheduleIncrementList*>(Parent());
}

int TScheduleIncrement::Index() const
{
    const TScheduleIncrementList* list = List();
    return list ? list->IndexOf(this) : -1;
}

void TScheduleIncrement::SetMinCwt(float Value)
{
    // The negated test also rejects NaN, which a plain "below 0" test would let through.
    if (!(Value >= 0) || Value == MinCwt())
        return;
    FMinCwt.SetValue(Value);
    if (TScheduleIncrementList* list = List())
        list->EnsureMinWtsAreInOrder();
}

float TScheduleIncrement::MaxCwt() const
{
    const TScheduleIncrementList* list = List();
    const int index = Index();
    // Here 0 means no upper limit, not a weight, and a band outside a list gets it too.
    if (!list || index < 0 || index + 1 >= list->Count())
        return 0;
    return list->Increments(index + 1)->MinCwt();
}

QString TScheduleIncrement::RangeLabel() const
{
    const QString format = List() ? List()->LwtFormat() : QStringLiteral("0");
    const auto text = [&format](float Weight) {
        // A zero bound becomes empty text, so the first default lamb band has nothing before the
        // dash and the last has nothing after it.
        return Weight == 0 ? QString() : FormatFloat(format, Weight);
    };
    return text(MinCwt()) + QStringLiteral(" - ") + text(MaxCwt());
}

float TScheduleIncrement::GetMinLwt(TSexType Sex, bool AtWeaning, float AgeMonths)
{
    TFarm* farm = Farm();
    return farm ? farm->DressingOut().GetItem(Sex, AgeMonths).GetLiveWt(AtWeaning, MinCwt()) : 0;
}

float TScheduleIncrement::GetMaxLwt(TSexType Sex, bool AtWeaning, float AgeMonths)
{
    TFarm* farm = Farm();
    // For the last band the weight converted is the 0 that marks an open upper end.
    return farm ? farm->DressingOut().GetItem(Sex, AgeMonths).GetLiveWt(AtWeaning, MaxCwt()) : 0;
}

QString TScheduleIncrement::MinCwtAsString() const
{
    // A band without a list has index -1 and returns here, which keeps the List() call below from
    // dereferencing null.
    if (Index() <= 0)
        return QStringLiteral("<");
    return FormatFloat(List()->LwtFormat(), MinCwt());
}

QString TScheduleIncrement::MaxCwtAsString() const
{
    const TScheduleIncrementList* list = List();
    if (!list || Index() + 1 >= list->Count())
        return QStringLiteral(">");
    return FormatFloat(list->LwtFormat(), MaxCwt());
}

void TScheduleIncrement::ReadStream(TStream& Stream)
{
    // The increment comes first, the reverse of the column order in the default tables.
    FIncrement.ReadStream(Stream);
    FMinCwt.ReadStream(Stream);
}

void TScheduleIncrement::WriteStream(TStream& Stream)
{
    FIncrement.WriteStream(Stream);
    FMinCwt.WriteStream(Stream);
}

// TScheduleIncrementList

TScheduleIncrementList::TScheduleIncrementList(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TScheduleIncrement>())
{
    AddIncrement();
}

TScheduleIncrement* TScheduleIncrementList::AddIncrement()
{
    return static_cast<TScheduleIncrement*>(AddItem());
}

void TScheduleIncrementList::EnsureMinWtsAreInOrder()
{
    if (Count() < 2)
        return;
    // The fields are written directly because the setter would call this method again.
    Increments(0)->FMinCwt.SetValue(0);
    for (int i = 1; i < Count(); ++i) {
        // One forward pass is enough, since each band is compared with a neighbour already
        // corrected. With minimums 0, 195, 220 and 245, raising 195 to 230 moves 220 to 231 and
        // leaves 245 alone.
        const float lowest = Increments(i - 1)->MinCwt() + 1;
        if (lowest > Increments(i)->MinCwt())
            Increments(i)->FMinCwt.SetValue(lowest);
    }
}

TScheduleIncrement* TScheduleIncrementList::FindByCwt(float Cwt) const
{
    TScheduleIncrement* found = nullptr;
    // Later matches replace earlier ones, so ascending order makes the result the highest band
    // reached: 250 kg on the steer defaults gives the band from 245.
    for (int i = 0; i < Count(); ++i)
        if (Increments(i)->MinCwt() <= Cwt)
            found = Increments(i);
    return found;
}

void TScheduleIncrementList::SetIncrement(int Index, float Value)
{
    if (Index >= 0 && Index < Count())
        Increments(Index)->SetIncrement(Value);
}

void TScheduleIncrementList::SetMinCwt(int Index, float Value)
{
    // Zero, negative and NaN weights all delete, so a minimum of 0 cannot be set through this
    // method.
    if (!(Value > 0)) {
        DeleteItem(Index);
    } else if (Index == Count()) {
        // The setter also puts the new band in order: appending 200 after a band from 220 gives
        // 221.
        AddIncrement()->SetMinCwt(Value);
    } else if (Index >= 0 && Index < Count()) {
        Increments(Index)->SetMinCwt(Value);
    }
}

void TScheduleIncrementList::Scale(float Proportion)
{
    // Only the increments change; the weight limits stay, and deductions grow or shrink along with
    // premiums.
    for (int i = 0; i < Count(); ++i)
        Increments(i)->Scale(Proportion);
}

template<std::size_t N> void TScheduleIncrementList::Initialise(const float (&Bands)[N][2])
{
    // Without this, the band every new list starts with would remain ahead of the table's own
    // first band.
    Clear();
    for (const auto& band : Bands) {
        TScheduleIncrement* increment = AddIncrement();
        // Stored as given with no ordering pass, so a table must already ascend from 0, in steps
        // of at least 1 kg if later edits are not to shift its bands.
        increment->FMinCwt.SetValue(band[0]);
        increment->SetIncrement(band[1]);
    }
}

void TScheduleIncrementList::InitialiseForBull()
{
    Initialise(BullBands);
}

void TScheduleIncrementList::InitialiseForSteer()
{
    Initialise(SteerBands);
}

void TScheduleIncrementList::InitialiseForHeifer()
{
    Initialise(HeiferBands);
}

void TScheduleIncrementList::InitialiseForCow()
{
    Initialise(CowBands);
}

void TScheduleIncrementList::InitialiseForStag()
{
    Initialise(DeerBands);
}

void TScheduleIncrementList::InitialiseForHind()
{
    // Hinds share the stag table, so editing it changes both.
    Initialise(DeerBands);
}

void TScheduleIncrementList::InitialiseForLamb()
{
    Initialise(LambBands);
}

void TScheduleIncrementList::InitialiseForSheep()
{
    Initialise(SheepBands);
}
