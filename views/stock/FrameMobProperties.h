#pragma once

#include "shell/frames/FrameProperties.h"

#include <array>
#include <vector>

class QCheckBox;
class QListWidget;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;
class TContract;
class TFrameInitial;
class TListPanel;
class TMob;
class TMobList;
class TMobEvent;
class TNumPanel;
class TStringPanel;

// A mob's properties ("Properties" of a mob): its sex, the mob it ages from
// in a long-term farm, mixed age, ages and birth month, breeds, wool,
// ownership and grazing contract, exclusions, the mature-weight and fleece
// adjustments, and below them the editor of its opening stock.
//
// The birth-month spinner gathers a burst of clicks: the view shows the
// moved birth month and ages at once, and writes one change of the start
// age when its one-second timer runs out, or before the view moves to
// another mob or closes (TidyUp). Clicks belong to the mob they were made
// for; they never reach another.
class TFrameMobProperties : public TFrameProperties
{
public:
    static constexpr int CardWidth = 424;
    static constexpr int CardHeight = 405;
    static constexpr int InitialHeight = 180;
    static constexpr int BirthMonthInterval = 1000;

    explicit TFrameMobProperties(QWidget* Parent = nullptr);
    ~TFrameMobProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMobProperties>(); }

    void Refresh() override;
    void TidyUp() override;
    void GetCSV1(QStringList& ACSV) override;

    // The page chosen last in any mob properties view of this run.
    static int SavedPageIndex() { return SharedPageIndex; }

    void edtOpenStateChange();
    void edtStartAgeValidate();
    void edtEndAgeValidate();
    void edtMixedAgeClick();
    void edtCapitalValueClick();
    void edtExcludeReproClick();
    void edtExcludeHealthClick();
    // Up is a later birth month: a younger mob.
    void SpinBirthMonthClick(bool Up);
    void TimerEditBirthMonthTimer();
    void edtSireBreedValidate();
    void edtDamBreedValidate();
    void edtWoolTypeValidate();
    void edtOwnershipValidate();
    void edtContractTypeValidate();
    void edtContractValidate();
    void edtAdjustMatureWtValidate();
    void edtAdjustFleeceWtValidate();
    void edtCRSEnterpriseValidate();
    void edtCRSStockClassValidate();

    TStringPanel* edtSex() const { return FedtSex; }
    TListPanel* edtOpenState() const { return FedtOpenState; }
    QCheckBox* edtMixedAge() const { return FedtMixedAge; }
    TStringPanel* edtBirthMonth() const { return FedtBirthMonth; }
    QWidget* SpinBirthMonth() const { return FSpinBirthMonth; }
    QToolButton* SpinUp() const { return FSpinUp; }
    QToolButton* SpinDown() const { return FSpinDown; }
    QTimer* TimerEditBirthMonth() const { return FTimerEditBirthMonth; }
    TNumPanel* edtStartAge() const { return FedtStartAge; }
    TNumPanel* edtEndAge() const { return FedtEndAge; }
    TListPanel* edtSireBreed() const { return FedtSireBreed; }
    TListPanel* edtDamBreed() const { return FedtDamBreed; }
    TListPanel* edtWoolType() const { return FedtWoolType; }
    TListPanel* edtOwnership() const { return FedtOwnership; }
    TListPanel* edtContractType() const { return FedtContractType; }
    TListPanel* edtContract() const { return FedtContract; }
    QCheckBox* edtCapitalValue() const { return FedtCapitalValue; }
    QCheckBox* edtExcludeRepro() const { return FedtExcludeRepro; }
    QCheckBox* edtExcludeHealth() const { return FedtExcludeHealth; }
    TNumPanel* edtAdjustMatureWt() const { return FedtAdjustMatureWt; }
    TNumPanel* edtAdjustFleeceWt() const { return FedtAdjustFleeceWt; }
    TStringPanel* edtCRSEnterprise() const { return FedtCRSEnterprise; }
    TStringPanel* edtCRSStockClass() const { return FedtCRSStockClass; }
    QLabel* lblWarning() const { return FlblWarning; }
    QLabel* lblUID() const { return FlblUID; }
    QLabel* lblAtStart() const { return FlblAtStart; }
    QListWidget* lstCorpMobs() const { return FlstCorpMobs; }
    TListPanel* edtTM1Code() const { return FedtTM1Code; }
    QTabWidget* PageControl1() const { return FPageControl1; }
    QWidget* tabCorporate() const { return FtabCorporate; }
    QWidget* tabStockRecording() const { return FtabStockRecording; }
    TFrameInitial* FrameInitial() const { return FFrame; }
    // Spinner clicks not yet written to the mob.
    int AgeDelta() const { return FAgeDelta; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // A selection without a mob (all farms) has nothing to show here and
    // nothing that could keep an entry: the fields are empty and out of
    // reach.
    void ShowNoMob();
    // The number fields, which show nothing for no mob.
    std::array<TNumPanel*, 4> AmountFields() const;
    void FillFields();
    // The ages and birth month with the pending clicks.
    void ShowAges();
    // Writes the pending clicks to the mob they were made for, when it is
    // still one of its list's.
    void CommitAgeDelta();
    // The month-open event the opening editor shows.
    TMobEvent* OpeningEvent() const;

    static int SharedPageIndex;

    TMob* FMob = nullptr;
    int FAgeDelta = 0;
    // The mob and list the pending clicks belong to (compared, and the mob
    // read only while the list holds it).
    TMob* FAgeDeltaMob = nullptr;
    TMobList* FAgeDeltaList = nullptr;
    // The rounded ages on the display's first day and the day after its
    // last, as last read from the mob.
    int FAgeAtStart = 0;
    int FAgeAtEnd = 0;

    QLabel* FlblWarning;
    QLabel* FlblUID;
    QTabWidget* FPageControl1;
    QWidget* FtabProperties;
    QWidget* FtabAdjustments;
    QWidget* FtabCorporate;
    QWidget* FtabStockRecording;
    TStringPanel* FedtSex;
    TListPanel* FedtOpenState;
    QCheckBox* FedtMixedAge;
    TStringPanel* FedtBirthMonth;
    QWidget* FSpinBirthMonth;
    QToolButton* FSpinUp;
    QToolButton* FSpinDown;
    QTimer* FTimerEditBirthMonth;
    TNumPanel* FedtStartAge;
    TNumPanel* FedtEndAge;
    TListPanel* FedtSireBreed;
    TListPanel* FedtDamBreed;
    TListPanel* FedtWoolType;
    TListPanel* FedtOwnership;
    TListPanel* FedtContractType;
    TListPanel* FedtContract;
    QCheckBox* FedtCapitalValue;
    QCheckBox* FedtExcludeRepro;
    QCheckBox* FedtExcludeHealth;
    TNumPanel* FedtAdjustMatureWt;
    TNumPanel* FedtAdjustFleeceWt;
    QLabel* FlblAtStart;
    QListWidget* FlstCorpMobs;
    TListPanel* FedtTM1Code;
    TStringPanel* FedtCRSEnterprise;
    TStringPanel* FedtCRSStockClass;
    QWidget* FpnlInitial;
    TFrameInitial* FFrame;
    // The contracts of the list shown in edtContract, item by item.
    std::vector<TContract*> FContracts;
};
