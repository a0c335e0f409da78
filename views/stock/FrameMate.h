/*
 * Declares a panel that shows one mating's first stage and takes edits to it. Refresh carries
 * values from the mating to the widgets, and the handlers named after a field carry that field's
 * value back. The accessors give out the widgets themselves, while the mating, its date and the
 * stage flags come from the base class.
 */
#pragma once

#include "views/stock/FrameMatingEvent.h"
#include "views/stock/JoinBar.h"

class QCheckBox;
class TListPanel;

// The mating and scanning stage of a mating: the sire breed, the dams'
// body weight, the scan index, the pregnancy percentage and the number of
// offspring carried, each as model, override and actual.
class TFrameMate : public TFrameMatingEvent
{
public:
    explicit TFrameMate(QWidget* Parent = nullptr);

    void DateChange() override;
    // Set the mating, the lock and the stage flags before this call, as it reads them on the spot.
    void Refresh() override;

    void edtSireBreedValidate();
    void edtWeightValidate();
    void edtMateNumValidate();
    void edtUserScanIndexValidate();
    void edtUserPregPctValidate();
    void edtActualPregPctValidate();
    void edtUserPregNumValidate();
    void edtScannedClick();
    void edtScanDateChange();
    // The ellipsis of the actual percentage: the scanning counts.
    void edtActualPregPctEllipsisClick();

    TListPanel* edtSireBreed() const { return FedtSireBreed; }
    TNumPanel* edtWeight() const { return FedtWeight; }
    TNumPanel* edtScanIndex() const { return FedtScanIndex; }
    TNumPanel* edtUserScanIndex() const { return FedtUserScanIndex; }
    TNumPanel* edtActualScanIndex() const { return FedtActualScanIndex; }
    TNumPanel* edtPregPct() const { return FedtPregPct; }
    TNumPanel* edtUserPregPct() const { return FedtUserPregPct; }
    TNumPanel* edtActualPregPct() const { return FedtActualPregPct; }
    TNumPanel* edtPregNum() const { return FedtPregNum; }
    TNumPanel* edtUserPregNum() const { return FedtUserPregNum; }
    TNumPanel* edtActualPregNum() const { return FedtActualPregNum; }
    QCheckBox* edtScanned() const { return FedtScanned; }
    TTavlDateEdit* edtScanDate() const { return FedtScanDate; }
    QLabel* lblAge() const { return FlblAge; }
    QLabel* lblScanned() const { return FlblScanned; }
    QLabel* lblPreg() const { return FlblPreg; }
    QLabel* lblTested() const { return FlblTested; }
    TJoinBar* lblBar() const { return FlblBar; }

private:
    TListPanel* FedtSireBreed;
    TNumPanel* FedtWeight;
    // The next nine fields are three rows of model, override and actual, in the order PlaceRow and
    // ShowFigure take them.
    TNumPanel* FedtScanIndex;
    TNumPanel* FedtUserScanIndex;
    TNumPanel* FedtActualScanIndex;
    TNumPanel* FedtPregPct;
    TNumPanel* FedtUserPregPct;
    TNumPanel* FedtActualPregPct;
    TNumPanel* FedtPregNum;
    TNumPanel* FedtUserPregNum;
    TNumPanel* FedtActualPregNum;
    QCheckBox* FedtScanned;
    TTavlDateEdit* FedtScanDate;
    QLabel* FlblAge;
    QLabel* FlblScanned;
    QLabel* FlblPreg;
    QLabel* FlblTested;
    // Must stay declared after FedtUserPregPct and FedtUserPregNum: members are built in
    // declaration order, and the constructor passes both to JoinBar.
    TJoinBar* FlblBar;
    QWidget* FLeft2;
};
