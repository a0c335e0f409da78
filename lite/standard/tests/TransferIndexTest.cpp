// The open farms' clusters share one index of the transfers into each mob.
// A number typed in a grid or a gain changes no transfer and keeps it; every
// other edit makes it scan the farms again. Either way what is read after the edit
// is what a recompute reads.

#include "core/farm/FarmData.h"
#include "events/EventSet.h"
#include "events/dispose/TransferOut.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/MobCluster.h"

#include <functional>
#include <vector>

namespace {

class TransferIndex : public StandardFarm
{
protected:
    TransferIndex()
    {
        Sample = Data.OpenFarm(SampleFile());
        Plan = Sample->Plans().ActualOrPlan();
    }

    QStringList ColdFigures()
    {
        ForEachMob(*Plan, [](TMob& Mob) { Mob.MobPeriods().Touch(); });
        Data.TouchAll();
        return Results(*Sample);
    }

    TFarmData Data{std::make_unique<TIdleTimer>()};
    TFarm* Sample = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(TransferIndex, NumbersAndGainsKeepTheIndexAndOtherEditsScanAgain)
{
    // A transfer the farm keeps, from a mob to another of another
    // enterprise of the same species, to send elsewhere last.
    TTransferOut* transfer = nullptr;
    TMob* from = nullptr;
    TMob* to = nullptr;
    TMob* elsewhere = nullptr;
    ForEachMob(*Plan, [&](TMob& Mob) {
        for (TMobEvent* event : StoredEvents(Mob))
            if (auto* out = dynamic_cast<TTransferOut*>(event); out && !transfer)
                if (auto* dest = dynamic_cast<TMob*>(out->Dest().Mob().Target())) {
                    transfer = out;
                    from = &Mob;
                    to = dest;
                }
    });
    ASSERT_NE(transfer, nullptr);
    ForEachMob(*Plan, [&](TMob& Mob) {
        if (!elsewhere && &Mob != to && &Mob != from && Mob.Species() == to->Species())
            elsewhere = &Mob;
    });
    ASSERT_NE(elsewhere, nullptr);
    TEventSet& month = from->Events().MonthsByCode(201209);
    const TTransferIndex& index = Data.Transfers();

    struct TEdit
    {
        const char* Name;
        bool Keeps;
        std::function<void()> Do;
    };
    const std::vector<TEdit> edits{
        {"a closing number", true, [&] { month.SetCloseNumber(saMain, month.CloseNumber(saMain) - 3); }},
        {"a sale number", true, [&] { month.SetSaleNumber(saMain, month.SaleNumber(saMain) + 2); }},
        {"a purchase number", true,
         [&] { month.SetPurchaseNumber(saMain, month.PurchaseNumber(saMain) + 4); }},
        {"a gain", true, [&] { from->SetBwg(201210, from->Bwg(201210) + 0.05f); }},
        {"a gain put back during a drag", true,
         [&] {
             from->SaveBWGs();
             from->SetBwg(201211, from->Bwg(201211) - 0.05f);
             from->RestoreBWGs();
         }},
        {"an enterprise renamed", false,
         [&] { to->Enterprise()->SetName(to->Enterprise()->Name() + QStringLiteral(" 2")); }},
        {"the transfer sent elsewhere", false,
         [&] {
             to->Events().All().DeleteMatchingTransferIn(*transfer);
             transfer->Dest().SetName(elsewhere->LongName());
             transfer->UpdateDestEvent();
         }},
    };
    Results(*Sample);
    for (const TEdit& edit : edits) {
        const int scans = index.Scans();
        edit.Do();
        const QStringList incremental = Results(*Sample);
        EXPECT_EQ(index.Scans() == scans, edit.Keeps) << edit.Name;
        EXPECT_EQ(Differences(incremental, ColdFigures()), 0) << edit.Name;
    }
    EXPECT_EQ(transfer->Dest().Mob().Target(), elsewhere);
}

} // namespace
