/*
 * Keeps a price schedule together with its own twelve-month calendar, reads and writes it across
 * file versions, and manages the list that holds the schedules. The stock prices work on the
 * schedule's calendar, so the calendar is made first and is read from a stream ahead of them.
 * Prices in the older layout are read into holding objects and converted once the whole record is
 * in. Setting the automatic flag also runs the naming code, which adds or strips the "Auto-"
 * prefix.
 */
#include "finance/Price.h"

#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"

namespace {

// A price calendar of twelve months from the farm's first run month; the
// calendar's default outside a farm.
std::unique_ptr<TCalendar> NewPriceCal(const TCalendar* FarmCal)
{
    auto calendar = std::make_unique<TCalendar>();
    if (FarmCal) {
        // Both ranges start at the farm's first run month; ShowFarmMonths later moves the
        // displayed range only.
        for (TMonthRange* range : {&calendar->Run(), &calendar->Display()}) {
            range->SetStart1Code(FarmCal->Run().Start1Code());
            range->SetCount(12);
        }
    }
    return calendar;
}

// A schedule shows a year from the first month its farm shows, as it does
// when read from a file: a new schedule's prices start in October, and a
// farm would otherwise open with other months shown than it was saved with.
void ShowFarmMonths(TCalendar& PriceCal, const TCalendar* FarmCal)
{
    if (FarmCal) {
        PriceCal.Display().SetStart1Code(FarmCal->Display().Start1Code());
        PriceCal.Display().SetCount(12);
    }
}

} // namespace

// TPrice

TPrice::TPrice(TUndoObject* AParent)
    : TFarmObject(AParent), FAuto(this), FAutoLastUpdated(this), FOldSchedules(this), FOldStorePrices(this),
      FSystem(this), FPriceCal(NewPriceCal(Cal())),
      FStockPrices(std::make_unique<TStockPrices>(this, FPriceCal.get()))
{
    // SetAuto ends in RefreshName, so construction already names the schedule unless its parent is
    // a farm. Setting the date afterwards does not name it again, because the flag is false by
    // then.
    SetSystem(false);
    SetAuto(false);
    SetAutoLastUpdated(0);
}

TPrice::~TPrice() = default;

void TPrice::SetAuto(bool Value)
{
    FAuto.SetValue(Value);
    RefreshName();
}

void TPrice::SetAutoLastUpdated(TDateTime Value)
{
    FAutoLastUpdated.SetValue(Value);
    // An ordinary schedule is left alone here: RefreshName would find its own name in the list and
    // move it on to another number.
    if (Auto())
        RefreshName();
}

void TPrice::CreateLocalPrices()
{
    FLocalPrices = std::make_unique<TLocalPrices>(this);
}

void TPrice::FreeLocalPrices()
{
    FLocalPrices.reset();
}

void TPrice::RefreshName()
{
    if (Parent() && Parent()->AsFarm())
        return;
    QString text = Name();
    // The prefix comes off before it is put back, so repeated calls do not pile it up:
    // "Auto-Prices" becomes "Prices" and then "Auto-Prices" again.
    text.remove(QStringLiteral("Auto-"));
    if (text.isEmpty())
        text = QStringLiteral("Schedule");
    if (Auto()) {
        SetName(QStringLiteral("Auto-") + text);
        return;
    }
    if (const auto* list = dynamic_cast<const TStoreList*>(Parent()); list && list->ContainsThisName(text))
        text = list->UniqueName(text, true);
    SetName(text);
}

bool TPrice::IsInUse()
{
    TFarm* farm = Farm();
    if (!farm)
        return false;
    // Compares by identity, so two schedules with equal prices are still told apart.
    for (int i = 0; i < farm->Plans().Count(); ++i)
        if (farm->Plans().Plans(i)->Schedule() == this)
            return true;
    return false;
}

void TPrice::ReadStream(TStream& Stream)
{
    // The version tests must follow the order in which the fields lie in the stream. A file of
    // exactly 6302 has neither the identifier nor the local prices.
    if (ReadingFileVersion > 6302)
        ReadUniqueID(Stream);
    if (ReadingFileVersion < 6302 && !FLocalPrices)
        CreateLocalPrices();
    TFarmObject::ReadStream(Stream);
    if (ReadingFileVersion > 6210) {
        FAuto.ReadStream(Stream);
        FAutoLastUpdated.ReadStream(Stream);
        FPriceCal->ReadStream(Stream);
    }
    if (ReadingFileVersion < 6208) {
        FOldSchedules.ReadStream(Stream);
        FOldStorePrices.ReadStream(Stream);
    }
    // The local prices lie in two pieces on either side of the system flag, so these three reads
    // cannot be regrouped.
    if (ReadingFileVersion < 6302)
        FLocalPrices->ReadScheduleRecordPart1(Stream);
    FSystem.ReadStream(Stream);
    if (ReadingFileVersion < 6302)
        FLocalPrices->ReadScheduleRecordPart2(Stream);
    if (ReadingFileVersion >= 6208)
        FStockPrices->ReadStream(Stream);
    else
        FStockPrices->ConvertFromOldPrices(FOldSchedules, FOldStorePrices);
    ShowFarmMonths(*FPriceCal, Cal());
    // These fixed indicators replace what was just read, so this has to come after the stock
    // prices.
    if (ReadingFileVersion == 6211 && Auto()) {
        FStockPrices->Bull().SetBaseIndicator(4.1f);
        FStockPrices->Deer().SetBaseIndicator(7.35f);
        FStockPrices->Prime().SetBaseIndicator(4.2f);
        FStockPrices->Sheep().SetBaseIndicator(4.4f);
        FStockPrices->Dairy().SetBaseIndicator(4.0f);
    }
    // The flag was read straight into its field, past SetAuto, so the name is brought into line
    // here.
    if (Auto())
        RefreshName();
}

void TPrice::WriteStream(TStream& Stream)
{
    // The order must match the one ReadStream uses for versions above 6302. The older prices and
    // the local prices are not written.
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FAuto.WriteStream(Stream);
    FAutoLastUpdated.WriteStream(Stream);
    FPriceCal->WriteStream(Stream);
    FSystem.WriteStream(Stream);
    FStockPrices->WriteStream(Stream);
}

void TPrice::SaveSnapshot()
{
    TFarmObject::SaveSnapshot();
    // The calendar has no parent, so the base call does not reach it; Purge and Undo forward to it
    // for the same reason.
    FPriceCal->SaveSnapshot();
}

void TPrice::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    FPriceCal->Purge(Before);
}

void TPrice::Undo(TDateTime BackTo)
{
    TFarmObject::Undo(BackTo);
    FPriceCal->Undo(BackTo);
}

// TPriceList

TPriceList::TPriceList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TPrice>()) {}

TPrice* TPriceList::AutoPrices() const
{
    for (int i = 0; i < Count(); ++i)
        if (Prices(i)->Auto())
            return Prices(i);
    return nullptr;
}

TPrice* TPriceList::AddItem()
{
    auto* price = static_cast<TPrice*>(TFarmList::AddItem());
    price->SetName(UniqueName(QStringLiteral("Schedule"), true));
    NotifyChange();
    return price;
}

void TPriceList::EnsureAutoPriceExists()
{
    if (Any() && Prices(0)->Auto())
        return;
    auto price = std::make_unique<TPrice>(this);
    price->SetName(QStringLiteral("Auto-Prices"));
    price->SetAuto(true);
    price->SetAutoLastUpdated(0);
    price->SetSystem(true);
    price->PriceCal().Display().SetStart1Code(201006);
    price->PriceCal().Display().SetCount(12);
    price->SetAutoLastUpdated(EncodeDate(2011, 7, 1));
    // Inserted directly, since AddItem would give it a numbered "Schedule" name. The list takes
    // ownership.
    Insert(0, std::move(price));
}

void TPriceList::RemoveAutoPrices()
{
    for (int i = 0; i < Count(); ++i)
        Prices(i)->SetAuto(false);
}

void TPriceList::DeleteItem(int Index)
{
    // With the index at 3, deleting item 1 makes it 2, which is the same schedule after the shift.
    // Deleting item 3 or a later one leaves the number as it is.
    if (TFarm* farm = Farm(); farm && Index < farm->General().PriceIndex())
        farm->General().SetPriceIndex(farm->General().PriceIndex() - 1);
    TFarmList::DeleteItem(Index);
}

void TPriceList::NotifyChange()
{
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
    TFarmList::NotifyChange();
}

void LoadDefaultSchedules(TFarm& Farm)
{
    TPriceList& schedules = Farm.Schedules();
    schedules.Clear();
    TPrice* schedule = schedules.AddItem();
    schedule->SetName(QStringLiteral("Schedule 1"));
    ShowFarmMonths(schedule->PriceCal(), Farm.Cal());
}
