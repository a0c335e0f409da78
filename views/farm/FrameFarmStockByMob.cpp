#include "views/farm/FrameFarmStockByMob.h"

#include "controls/FairReport.h"

namespace {

// The page of the last stock-by-mob report, for the next one.
int LastPage = 0;

} // namespace

TFrameFarmStockByMob::TFrameFarmStockByMob(QWidget* Parent) : TFrameStockPages(Parent) {}

TFrameFarmStockByMob::~TFrameFarmStockByMob()
{
    LastPage = FairReport()->SelGroup();
}

void TFrameFarmStockByMob::SelectPage()
{
    if (!FFirstRefresh)
        return;
    FFirstRefresh = false;
    if (LastPage < FairReport()->GroupCount())
        FairReport()->SetSelGroup(LastPage);
}
