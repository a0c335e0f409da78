#pragma once

#include "views/stock/FrameMatingEvent.h"
#include "views/stock/JoinBar.h"

#include <vector>

class TListPanel;

// The weaning stage of a mating: the losses to weaning, the weaning
// percentage, the number weaned and their weight, each as model, override
// and actual, the age at weaning, and the mobs the weaned females and males
// go into, chosen among the dams' enterprise's mobs or made for them.
class TFrameWeanOut : public TFrameMatingEvent
{
public:
    explicit TFrameWeanOut(QWidget* Parent = nullptr);

    void DateChange() override;
    // Also brings the enterprise's mating tallies up to date first.
    void Refresh() override;

    void edtWeanDaysValidate();
    void edtUserWeanLossValidate();
    void edtUserWeanPctValidate();
    void edtUserWeanNumValidate();
    void edtActualWeanNumValidate();
    void edtUserWeanWtValidate();
    void edtActualWeanWtValidate();
    void edtFemaleMobValidate();
    void edtMaleMobValidate();
    // The numbers weaned by sex; the weights by sex, the override's or the
    // actual's.
    void edtActualWeanNumEllipsisClick();
    void edtWeanWtEllipsisClick(bool Actual);

    TMob* Mob() const { return FMob; }
    TNumPanel* edtWeanDays() const { return FedtWeanDays; }
    TNumPanel* edtWeanLoss() const { return FedtWeanLoss; }
    TNumPanel* edtUserWeanLoss() const { return FedtUserWeanLoss; }
    TNumPanel* edtActualWeanLoss() const { return FedtActualWeanLoss; }
    TNumPanel* edtWeanPct() const { return FedtWeanPct; }
    TNumPanel* edtUserWeanPct() const { return FedtUserWeanPct; }
    TNumPanel* edtActualWeanPct() const { return FedtActualWeanPct; }
    TNumPanel* edtWeanNum() const { return FedtWeanNum; }
    TNumPanel* edtUserWeanNum() const { return FedtUserWeanNum; }
    TNumPanel* edtActualWeanNum() const { return FedtActualWeanNum; }
    TNumPanel* edtWeanWt() const { return FedtWeanWt; }
    TNumPanel* edtUserWeanWt() const { return FedtUserWeanWt; }
    TNumPanel* edtActualWeanWt() const { return FedtActualWeanWt; }
    TListPanel* edtFemaleMob() const { return FedtFemaleMob; }
    TListPanel* edtMaleMob() const { return FedtMaleMob; }
    // What becomes of young named into a mob that holds their dams; hidden
    // when there are none.
    QLabel* lblNoMob() const { return FlblNoMob; }

private:
    // What a list's entry stands for: no mob, a mob, or a mob to make.
    enum TDestKind
    {
        dkNone,
        dkMob,
        dkCreateFemale,
        dkCreateMale,
        dkCreateNeuter,
        dkCreateMixed
    };
    struct TDestEntry
    {
        TDestKind Kind = dkNone;
        TMob* Mob = nullptr;
    };
    // Both lists from the dams' mob list, each selecting its stored mob;
    // a stored mob that is no candidate any more is let go.
    void FillDestLists();
    void ChooseDest(TListPanel* List, const std::vector<TDestEntry>& Entries, bool Female);
    // A new mob of the dams' list for the weaned offspring.
    TMob* CreateMob(TDestKind Kind);

    TMob* FMob = nullptr;
    TNumPanel* FedtWeanDays;
    TNumPanel* FedtWeanLoss;
    TNumPanel* FedtUserWeanLoss;
    TNumPanel* FedtActualWeanLoss;
    TNumPanel* FedtWeanPct;
    TNumPanel* FedtUserWeanPct;
    TNumPanel* FedtActualWeanPct;
    TNumPanel* FedtWeanNum;
    TNumPanel* FedtUserWeanNum;
    TNumPanel* FedtActualWeanNum;
    TNumPanel* FedtWeanWt;
    TNumPanel* FedtUserWeanWt;
    TNumPanel* FedtActualWeanWt;
    TListPanel* FedtFemaleMob;
    TListPanel* FedtMaleMob;
    QLabel* FlblLossesTo;
    QLabel* FlblLossWeaning;
    QLabel* FlblNoMob;
    TJoinBar* FlblBar1;
    TJoinBar* FlblBar2;
    QFrame* FBevel;
    QWidget* FLosses;
    QWidget* FDest;
    std::vector<TDestEntry> FFemaleEntries;
    std::vector<TDestEntry> FMaleEntries;
};
