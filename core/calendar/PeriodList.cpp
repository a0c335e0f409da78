#include "core/calendar/PeriodList.h"

#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/FarmObject.h"

#include <algorithm>
#include <atomic>

TPeriodList::TPeriodList(TUndoObject* AParent, TPeriodSetClass ASetClass)
    : FParent(AParent), FAllSet(ASetClass()), FByCode(ASetClass), FDisplaySet(ASetClass())
{
    Restamp();
}

void TPeriodList::Restamp()
{
    // One count for every list of the process: a list made where a freed
    // one was must not take up that one's stamps.
    static std::atomic<std::uint64_t> Next{0};
    FStamp = ++Next;
}

TPeriodList::~TPeriodList() = default;

void TPeriodList::Clear()
{
    Restamp();
    FList.clear();
}

TPeriod* TPeriodList::AddPeriod(std::unique_ptr<TPeriod> Period)
{
    Restamp();
    Period->SetParent(this);
    FList.push_back(std::move(Period));
    return FList.back().get();
}

void TPeriodList::InsertAfter(const TPeriod* Period, std::unique_ptr<TPeriod> NewPeriod)
{
    const int at = IndexOf(Period);
    if (at < 0)
        return;
    Restamp();
    NewPeriod->SetParent(this);
    FList.insert(FList.begin() + at + 1, std::move(NewPeriod));
}

TPeriod* TPeriodList::InsertAt(int Index, std::unique_ptr<TPeriod> NewPeriod)
{
    Restamp();
    NewPeriod->SetParent(this);
    const auto at = FList.begin() + std::clamp(Index, 0, ItemCount());
    return FList.insert(at, std::move(NewPeriod))->get();
}

int TPeriodList::IndexOf(const TPeriod* Period) const
{
    const auto found =
        std::find_if(FList.begin(), FList.end(), [Period](const auto& p) { return p.get() == Period; });
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

TPeriod* TPeriodList::FByDate(TDateTime Date) const
{
    for (const auto& period : FList)
        if (period->StartDate() <= Date && Date <= period->EndDate())
            return period.get();
    return nullptr;
}

TPeriod* TPeriodList::FByStartDate(TDateTime Date) const
{
    for (const auto& period : FList)
        if (period->StartDate() == Date)
            return period.get();
    return nullptr;
}

TPeriod* TPeriodList::FByEndDate(TDateTime Date) const
{
    for (const auto& period : FList)
        if (period->EndDate() == Date)
            return period.get();
    return nullptr;
}

void TPeriodList::SortByDate()
{
    Restamp();
    std::stable_sort(FList.begin(), FList.end(),
                     [](const auto& a, const auto& b) { return a->StartDate() < b->StartDate(); });
}

void TPeriodList::RemoveEmpties()
{
    Restamp();
    std::erase_if(FList, [](const auto& period) { return period->Days() == 0; });
}

void TPeriodList::UpdatePeriodLengths()
{
    // A month of the run ends on its calendar month's last day, so the end
    // follows from the month code alone, also for a period outside the run.
    Restamp();
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TPeriod& period = *FList[i];
        if (i + 1 < FList.size() && FList[i + 1]->Month() == period.Month())
            period.SetEndDate(FList[i + 1]->StartDate() - 1);
        else
            period.SetEndDate(MonthEndDate(period.MonthCode()));
    }
}

void TPeriodList::RefreshSets()
{
    const TCalendar* calendar = FindCalendar(FParent);
    FAllSet->Clear();
    FByCode.Clear();
    FDisplaySet->Clear();
    for (const auto& period : FList) {
        // The month code and the third of the start date, split once.
        const TDateParts start = DecodeDateParts(period->StartDate());
        const int code = start.Year * 100 + start.Month;
        const int subCode = start.Day <= 10 ? 1 : start.Day <= 20 ? 2 : 3;
        FAllSet->AddPointer(period.get());
        FByCode.Items(code, 0)->AddPointer(period.get());
        FByCode.Items(code, subCode)->AddPointer(period.get());
        if (calendar && calendar->Display().MonthCodeInRange(code))
            FDisplaySet->AddPointer(period.get());
    }
}

void TPeriodList::RejoinSets()
{
    FAllSet->Rejoin();
    FByCode.Rejoin();
    FDisplaySet->Rejoin();
}

void TPeriodList::SetIntact(bool Value)
{
    if (Value)
        FIntact = true;
    else
        GoOutOfDate();
}

void TPeriodList::Touch()
{
    if (!FRunning)
        GoOutOfDate();
}

void TPeriodList::GoOutOfDate()
{
    // A list already out of date keeps the moment it went: a change after
    // Calculate Now adds to what that calculation computes when read.
    if (!FIntact)
        return;
    FIntact = false;
    const TFarmData* root = FParent ? FParent->Ancestor<TFarmData>() : nullptr;
    FOutOfDateAfter = root ? root->CalculationsAsked() : 0;
}

bool TPeriodList::CalculationAskedSinceOutOfDate() const
{
    const TFarmData* root = FParent ? FParent->Ancestor<TFarmData>() : nullptr;
    return root && (root->Calculating() || root->CalculationsAsked() > FOutOfDateAfter);
}

void TPeriodList::RunIfNeeded()
{
    if (FIntact || FRunning)
        return;
    if (!FList.empty() && !RuveloPersist().AsBool(QStringLiteral("AutoCalc")) &&
        !CalculationAskedSinceOutOfDate())
        return;
    struct TRunningFlag
    {
        bool& Flag;
        explicit TRunningFlag(bool& F) : Flag(F) { Flag = true; }
        ~TRunningFlag() { Flag = false; }
    } running(FRunning);
    // What a run writes are its results: the farm stays as saved as it was.
    TUndoObject* owner = FParent;
    while (owner && !owner->AsFarm())
        owner = owner->Parent();
    const TFarmRunScope computing(owner ? owner->AsFarm() : nullptr);
    Restamp();
    if (FOnRunModel)
        FOnRunModel(this);
    FIntact = true;
}

void TPeriodList::ForceRun(bool Always)
{
    if (Always)
        Touch();
    RunIfNeeded();
}
