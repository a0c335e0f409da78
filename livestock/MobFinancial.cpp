// The mob's run restated for the rest of the farm model: its stock periods.
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/StockPeriodList.h"

void TMob::RunStockPeriods(TPeriodList* /*Sender*/)
{
    // The supplements' share of the demand is read from every mob's run.
    if (TPlan* plan = GetPlanOf(this))
        plan->Supps().CalculateMobDemands();
    TStockPeriodList& list = *FPeriods;
    list.Clear();
    const TMobPeriodSet& run = *FMobPeriods->All();
    for (int i = 0; i < run.Count(); ++i) {
        const TMobPeriod& from = *run.Periods(i);
        TStockPeriod* period = list.Add();
        period->SetStartDate(from.StartDate());
        period->SetEndDate(from.EndDate());
        period->Data().FillFromMobPeriod(from);
    }
    // A run period leaves the arrivals by transfer out of its record: they
    // come from the events.
    for (int i = 0; i < FEvents->Count(); ++i) {
        TMobEvent* event = FEvents->Events(i);
        if (event->EventType() != etTransferIn || event->IsNull())
            continue;
        auto& arriving = static_cast<TTransferIn&>(*event);
        auto* period = static_cast<TStockPeriod*>(list.FByDate(arriving.EventDate()));
        if (!period)
            continue;
        TTransactionField& in = period->Data().TransferIn();
        TAcquireAge& adults = arriving.Adult();
        in.SetCount(in.Count() + static_cast<float>(adults.Number()));
        in.SetTotLiveWt(in.TotLiveWt() + adults.TotLiveWt());
        in.SetTotCarcassWt(in.TotCarcassWt() + arriving.TotCarcWt());
        in.SetTotWoolWt(in.TotWoolWt() + adults.TotWoolWt());
    }
    list.RefreshSets();
}
