#pragma once

#include "finance/reports/FarmStockByMobReport.h"
#include "views/farm/FrameStockPages.h"

// The whole-farm stock report of a farm by mob ("Stock by Mob"): one page
// per mob matched by enterprise and mob name across the Plan and the
// Actual. The page last shown when such a report closed opens the next one.
class TFrameFarmStockByMob : public TFrameStockPages
{
public:
    explicit TFrameFarmStockByMob(QWidget* Parent = nullptr);
    ~TFrameFarmStockByMob() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmStockByMob>(); }

    const TUniqueMobList& UniqueMobs() const { return FReport.UniqueMobs(); }
    const TFarmStockByMobReport& Report() const { return FReport; }
    // A page for every unique mob, or the page of the one at SelMob; the
    // next refresh shows the change.
    bool AllMobs() const { return FReport.AllMobs(); }
    void SetAllMobs(bool Value) { FReport.SetAllMobs(Value); }
    int SelMob() const { return FReport.SelMob(); }
    void SetSelMob(int Value) { FReport.SetSelMob(Value); }

protected:
    void FillGroups(const TWholeFarmSources& Sources) override { FReport.Fill(Sources); }
    const std::vector<TStockReportGroup>& Groups() const override { return FReport.Groups(); }
    void SelectPage() override;
    bool ShadesAllFarms() const override { return false; }

private:
    TFarmStockByMobReport FReport;
    bool FFirstRefresh = true;
};
