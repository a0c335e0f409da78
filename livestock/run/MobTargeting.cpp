#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoObject.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Mob.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriodList.h"

#include <cmath>

namespace {

// The month's run period set when the run gave it a period; nullptr else.
TMobPeriodSet* MonthSet(TMob& Mob, int Code)
{
    TMobPeriodSet* set = Mob.MobPeriods().GetMonthByCode(Code, 0);
    return set && set->Count() > 0 ? set : nullptr;
}

// The index of transfers of the open farms the mob is in; nullptr when none.
TTransferIndex* RootTransfersOf(TMob& Mob)
{
    TFarmData* root = Mob.Ancestor<TFarmData>();
    return root ? &root->Transfers() : nullptr;
}

} // namespace

void TMob::SetBwg(int Code, float Value)
{
    const TTransferIndex::TKeepScope keep(RootTransfersOf(*this));
    FBwg.SetByCode(Code, Value);
}

void TMob::SetBwg1(int Code, int SubCode, float Value)
{
    const TTransferIndex::TKeepScope keep(RootTransfersOf(*this));
    FBwg.SetByCode1(Code, SubCode, Value);
}

void TMob::SaveBWGs()
{
    FBwgStore.CopyFrom(FBwg);
}

void TMob::RestoreBWGs()
{
    // The gains come back as one change rather than one for every month;
    // whether the run was intact is taken first, since the copy marks it
    // out of date even unheard.
    const bool wasIntact = FMobPeriods->Intact();
    {
        TSuppressScope quiet(*this);
        FBwg.CopyFrom(FBwgStore);
    }
    // The periods were made with the gains of before; the next read runs the
    // mob with these, or a drag's moves would build on one another. The
    // gains are the mob's input as any gain set is, so the mobs linked to
    // it are out of date with it.
    const TTransferIndex::TKeepScope keep(RootTransfersOf(*this));
    AnnounceChange(wasIntact);
}

void TMob::RunWhileDragging()
{
    FMobPeriods->MarkAsRunning();
    struct TIntactAfter
    {
        TMobPeriodList& List;
        ~TIntactAfter() { List.MarkAsIntact(); }
    } intact{*FMobPeriods};
    RunMob(true, true, false);
}

void TMob::SetTargetLwt(int ACode, float ALwt)
{
    RestoreBWGs();
    TMobPeriodSet* target = MonthSet(*this, ACode);
    const TCalendar* cal = Cal();
    if (!cal || !target)
        return;
    const TMonthList& months = cal->Display().Months();
    const int count = months.Count();
    if (count == 0)
        return;
    // The nearest anchor after the month decides: a fixed weight forbids the
    // target unless fresh stock arrives then.
    for (int i = 0; i < count; ++i) {
        const int code = months.Months(i)->Code();
        if (code <= ACode)
            continue;
        if (FreshStock(code))
            break;
        if (FixedStartLwt1(code))
            return;
    }
    const TMonth* anchor = months.Months(0);
    for (int i = count - 2; i >= 0; --i) {
        const TMonth* month = months.Months(i);
        if (month->Code() < ACode && (FreshStock(month->Code()) || FixedStartLwt1(month->Code()))) {
            anchor = month;
            break;
        }
    }
    const int first = months.Months(0)->Code();
    if (ACode == first && ACode == cal->Run().Start1Code() && ACode == anchor->Code()) {
        FEvents->Initial().Adult().SetLiveWt(ALwt);
        RunWhileDragging();
        return;
    }
    const float diff = ALwt - target->StartLiveWt();
    const TMonth* month = months.MonthByCode(ACode);
    if (!month)
        return;
    const auto days = static_cast<float>(month->StartDate() - anchor->StartDate());
    if (!(days > 0))
        return;
    const float delta = diff / days;
    for (int i = 0; i < count; ++i) {
        const int code = months.Months(i)->Code();
        if (code >= anchor->Code() && code < ACode)
            SetBwg(code, ModelBwg(code) + delta);
    }
    RunWhileDragging();
}

void TMob::SetTargetLwt2(int ACode, float ALwt)
{
    const TCalendar* cal = Cal();
    const TMonth* month = cal ? cal->Run().MonthByCode(ACode) : nullptr;
    if (!month)
        return;
    const float tolerance = std::pow(10.0f, static_cast<float>(-DisplayLwtDecimals() - 1));
    const int corrections = Species() == spDairy ? 1 : 3;
    for (int i = 0; i < corrections; ++i) {
        TMobPeriodSet* set = MonthSet(*this, ACode);
        if (!set)
            return;
        const float diff = ALwt - set->EndLiveWt();
        if (std::fabs(diff) < tolerance)
            return;
        SetBwg(ACode, ModelBwg(ACode) + diff / static_cast<float>(month->Days()));
        RunWhileDragging();
    }
    NotifyChange();
}

void TMob::SetTargetLwt3(int ACode, float ALwt)
{
    const TCalendar* cal = Cal();
    const TMonth* month = cal ? cal->Display().Months().MonthByCode(ACode) : nullptr;
    if (month) {
        const int day = month->StartDateInt();
        for (TMobEvent* event : FEvents->MonthsByCode(ACode)) {
            const TMobEventType type = event->EventType();
            if (event->DateInt() == day && (type == etPurchase || type == etTransferIn))
                static_cast<TAcquire*>(event)->Adult().SetLiveWt(ALwt);
        }
    }
    if (cal && ACode == cal->Run().Start1Code())
        FEvents->Initial().Adult().SetLiveWt(ALwt);
}

std::int32_t TMob::MonthlyEndNumber(int Code)
{
    TMobPeriodSet* set = MonthSet(*this, Code);
    return set ? set->EndNumber() : 0;
}

float TMob::MonthlyEndWeight(int Code)
{
    TMobPeriodSet* set = MonthSet(*this, Code);
    return set && set->EndNumber() > 0 ? set->EndLiveWt() : 0;
}

void TMob::SetMonthlyEndWeight(int Code, float Value)
{
    if (!(Value >= 0))
        return;
    const TCalendar* cal = Cal();
    const TMonth* month = cal ? cal->Run().MonthByCode(Code) : nullptr;
    TMobPeriodSet* set = MonthSet(*this, Code);
    if (!month || !set)
        return;
    SetBwg(Code, ModelBwg(Code) + (Value - set->EndLiveWt()) / static_cast<float>(month->Days()));
}

bool TMob::FreshStock(int Code)
{
    const TCalendar* cal = Cal();
    TMobPeriodSet* set = MonthSet(*this, Code);
    if (!cal || !set || !set->Any())
        return false;
    if (Code == cal->Display().Start1Code())
        return true;
    TMobPeriodSet* before = MonthSet(*this, PrevMonthCode(Code));
    return !before || !before->Any();
}
