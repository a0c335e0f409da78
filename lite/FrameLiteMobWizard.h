#pragma once

#include "core/app/NumberText.h"
#include "core/calendar/DateTime.h"
#include "lite/FrameLiteWizard.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class TListPanel;
class TLiteNumberField;
class TMating;
class TMob;
class TMobTemplate;
class TNumPanel;
class TOffspring;
class TStringPanel;
class TTavlDateEdit;

// The mob wizard: four pages that describe a mob (its class and ages, its
// numbers and shearings, its matings, and where each group of its weaned
// young goes) in a mob template, then build it, its matings and its young's
// mobs in the model at once on the last page's button. Pages 3 and 4 ask
// the weaning prediction how many young there will be. The Lite view opens
// the undo step before the wizard, so one Undo takes the whole mob back.
class TFrameLiteMobWizard : public TFrameLiteWizard
{
public:
    explicit TFrameLiteMobWizard(QWidget* Parent = nullptr);
    ~TFrameLiteMobWizard() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteMobWizard>(); }

    // The farm: the templates take its display range; a new mob is proposed
    // in the plan's first enterprise.
    void SetSelObject(TUndoObject* Value) override;
    // The mob to edit, read into the template.
    void SetSubObject(TStoreObject* Value) override;
    // The mob edited or made.
    TStoreObject* SubObject() const override;
    // The mob, the enterprise its templates name, and the mob whose mating
    // it shows.
    std::vector<const TUndoObject*> HeldObjects() const override;
    bool HoldsChange() const override;
    void Refresh() override;
    // The groups of young's fields fit their captions in the text size.
    void RefreshScale() override;
    void NextPage1() override;
    void PrevPage1() override;

    TMobTemplate& NewMob() const { return *FNewMob; }
    const TMobTemplate& OldMob() const { return *FOldMob; }
    // 0 to 3.
    int PageIndex() const;

    // The handlers, as the controls call them.
    void edtEnterpriseClick();
    void edtEntNameChange();
    void edtStockClassClick();
    void edtNameChange();
    void edtAgeClassClick();
    void edtBornAtStartClick();
    void edtAge1Change(double Value);
    void edtAge2Change(double Value);
    void edtBirthMonthClick();
    void edtWeanedAtStartClick();
    void grpWeanedClick();
    void edtWeanDateChange();
    void edtStartNumChange(double Value);
    void edtStartWtChange(double Value);
    void edtStartFwtChange(double Value);
    void edtShearClick(int Shearing);
    void edtShearDateChange(int Shearing);
    void edtMatedClick(int Mating);
    void edtMateDateChange(int Mating);
    void edtWeanDateNChange(int Mating);
    void edtWeanPct1Change(double Value);
    void edtWeanPct2Change(double Value);
    void edtMobsClick();
    void edtNumWeanedValidate();
    void edtWeanWtValidate();
    void edtMobNameValidate();
    void edtMobCategoryClick();

    QStackedWidget* PageControl1() const { return FPageControl1; }
    QComboBox* edtEnterprise() const { return FedtEnterprise; }
    QLineEdit* edtEntName() const { return FedtEntName; }
    QComboBox* edtStockClass() const { return FedtStockClass; }
    QLineEdit* edtName() const { return FedtName; }
    QComboBox* edtAgeClass() const { return FedtAgeClass; }
    QCheckBox* edtBornAtStart() const { return FedtBornAtStart; }
    QLineEdit* edtAge1() const { return FedtAge1; }
    QLineEdit* edtAge2() const { return FedtAge2; }
    QComboBox* edtBirthMonth() const { return FedtBirthMonth; }
    QCheckBox* edtWeanedAtStart() const { return FedtWeanedAtStart; }
    QGroupBox* grpWeaned() const { return FgrpWeaned; }
    QRadioButton* rbWeanedHere() const { return FrbWeanedHere; }
    QRadioButton* rbPurchased() const { return FrbPurchased; }
    TTavlDateEdit* edtWeanDate() const { return FedtWeanDate; }
    QLineEdit* edtStartNum() const { return FedtStartNum; }
    QLineEdit* edtStartWt() const { return FedtStartWt; }
    QLineEdit* edtStartFwt() const { return FedtStartFwt; }
    QCheckBox* edtShear(int Shearing) const { return Shearing == 1 ? FedtShear1 : FedtShear2; }
    TTavlDateEdit* edtShearDate(int Shearing) const
    {
        return Shearing == 1 ? FedtShearDate1 : FedtShearDate2;
    }
    QGroupBox* pnlPurchaseHelp() const { return FpnlPurchaseHelp; }
    // Why an edited mob's ages, or its figures at the start, are shown but
    // not offered: another mob's run gives them.
    QLabel* lblAgesFixed() const { return FlblAgesFixed; }
    QLabel* lblStartFixed() const { return FlblStartFixed; }
    QCheckBox* edtMated(int Mating) const { return Mating == 1 ? FedtMated1 : FedtMated2; }
    TTavlDateEdit* edtMateDate(int Mating) const { return Mating == 1 ? FedtMateDate1 : FedtMateDate2; }
    TTavlDateEdit* edtWeanDateN(int Mating) const { return Mating == 1 ? FedtWeanDate1 : FedtWeanDate2; }
    QLineEdit* edtWeanPct(int Mating) const { return Mating == 1 ? FedtWeanPct1 : FedtWeanPct2; }
    // That the first mating's dates repeat each year, the year's following
    // them: a long-term mixed-age mob keeps one mating.
    QLabel* lblMatingRepeats() const { return FlblMatingRepeats; }
    // That the first mating's dates end before the run, so that its tick
    // has no effect.
    QLabel* lblMatingBeforeRun() const { return FlblMatingBeforeRun; }
    QLabel* lblOffspring() const { return FlblOffspring; }
    TNumPanel* edtNumWeaned() const { return FedtNumWeaned; }
    TNumPanel* edtWeanWt() const { return FedtWeanWt; }
    TNumPanel* edtNumAvailable() const { return FedtNumAvailable; }
    QLabel* lblDestMob() const { return FlblDestMob; }
    TListPanel* edtMobs() const { return FedtMobs; }
    TStringPanel* edtMobName() const { return FedtMobName; }
    TListPanel* edtMobCategory() const { return FedtMobCategory; }
    QLabel* lblDetails() const { return FlblDetails; }
    TStringPanel* edtOffspringMobName() const { return FedtOffspringMobName; }
    TNumPanel* edtOffspringMobNum() const { return FedtOffspringMobNum; }
    TNumPanel* edtOffspringMobWt() const { return FedtOffspringMobWt; }

protected:
    // The edit variant's constructor.
    void MakeEditVariant() { SetEditVariant(); }

private:
    void ShowClassPage();
    void ShowNumbersPage();
    void ShowMatingPage();
    void ShowOffspringPage();
    // The page shown alone sets how much room the pages ask for.
    void SizeToPageShown();
    // The groups of young's fields take the page's width, but no less than
    // their captions and fields need.
    void FitOffspringPanels();
    void UpdateControls();
    void UpdateButtons();
    void FillEnterpriseCombo();
    void FillStockClassCombo();
    // The entries of the destination list of a side: never the mob whose
    // young they are, nor a mob whose name finds another mob first.
    QStringList DestinationMobs(bool Female) const;
    // The mob's name is refused (`WhyWizardMobNameRefused`): said, and the
    // name field takes the focus.
    bool MobNameRefused();
    void UpdateOffspringTargets(bool Merge);
    // Both sides of young are an edited mob's weaning as read.
    static bool Follows(const TMobTemplate& Template);
    // Builds the mob, reports it and closes.
    void SaveMob();
    // A class is chosen (or a mob is edited).
    bool ClassChosen() const;
    // "Lambs", "Calves", "Fawns".
    QString YoungWord() const;
    // The start live weight's limits: up to the mature weight of the mob
    // the wizard makes, which its opening keeps.
    TNumberLimits StartWtLimits() const;
    // The run of the mob described balances its opening fleece: the wool
    // field is not offered.
    bool FleeceBalanced() const;
    // The oldest age in months the age fields take: what any farm's run
    // dates can hold.
    static constexpr int MaxAgeTyped = 1200;

    std::unique_ptr<TMobTemplate> FOldMob;
    std::unique_ptr<TMobTemplate> FNewMob;
    TMating* FExistingMating1 = nullptr;
    TMating* FExistingMating2 = nullptr;
    TMob* FMob = nullptr;
    // Set while the controls are filled from the template: their change
    // signals are no user's.
    bool FUpdating = false;

    QStackedWidget* FPageControl1;
    // Page 1.
    QComboBox* FedtEnterprise;
    QLabel* FlblEntName;
    QLineEdit* FedtEntName;
    QLabel* FlblStockClass;
    QComboBox* FedtStockClass;
    QLabel* FlblHelpStockClasses;
    QLineEdit* FedtName;
    QLabel* FlblAgeClass;
    QComboBox* FedtAgeClass;
    QCheckBox* FedtBornAtStart;
    QLabel* FlblAge1;
    QLineEdit* FedtAge1;
    QLabel* FlblAge2;
    QLineEdit* FedtAge2;
    QLabel* FlblMonths;
    QLabel* FlblBirthMonth;
    QComboBox* FedtBirthMonth;
    QCheckBox* FedtWeanedAtStart;
    QGroupBox* FgrpWeaned;
    QRadioButton* FrbWeanedHere;
    QRadioButton* FrbPurchased;
    QLabel* FlblAgesFixed;
    // Page 2.
    QLabel* FlblWeanDate;
    TTavlDateEdit* FedtWeanDate;
    QLabel* FlblStartNum;
    QLineEdit* FedtStartNum;
    QLabel* FlblStartWt;
    QLineEdit* FedtStartWt;
    QLabel* FlblStartWtUnit;
    QLabel* FlblStartFwt;
    QLineEdit* FedtStartFwt;
    QLabel* FlblStartFwtUnit;
    QLabel* FlblHelpShearing;
    QCheckBox* FedtShear1;
    TTavlDateEdit* FedtShearDate1;
    QWidget* FedtPlaceHolder1;
    QCheckBox* FedtShear2;
    TTavlDateEdit* FedtShearDate2;
    QWidget* FedtPlaceHolder2;
    QGroupBox* FpnlPurchaseHelp;
    QLabel* FlblStartFixed;
    // Page 3.
    QCheckBox* FedtMated1;
    QLabel* FlblMateDate1;
    TTavlDateEdit* FedtMateDate1;
    QLabel* FlblWeanDate1;
    TTavlDateEdit* FedtWeanDate1;
    QLabel* FlblWeanPct1;
    QLineEdit* FedtWeanPct1;
    QLabel* FlblMatingRepeats;
    QLabel* FlblMatingBeforeRun;
    QCheckBox* FedtMated2;
    QLabel* FlblMateDate2;
    TTavlDateEdit* FedtMateDate2;
    QLabel* FlblWeanDate2;
    TTavlDateEdit* FedtWeanDate2;
    QLabel* FlblWeanPct2;
    QLineEdit* FedtWeanPct2;
    // Page 4.
    QLabel* FlblOffspring;
    TNumPanel* FedtNumWeaned;
    TNumPanel* FedtWeanWt;
    TNumPanel* FedtNumAvailable;
    QLabel* FlblDestMob;
    TListPanel* FedtMobs;
    TStringPanel* FedtMobName;
    TListPanel* FedtMobCategory;
    QLabel* FlblDetails;
    TStringPanel* FedtOffspringMobName;
    TNumPanel* FedtOffspringMobNum;
    TNumPanel* FedtOffspringMobWt;
    std::unique_ptr<TLiteNumberField> FAge1;
    std::unique_ptr<TLiteNumberField> FAge2;
    std::unique_ptr<TLiteNumberField> FStartNum;
    std::unique_ptr<TLiteNumberField> FStartWt;
    std::unique_ptr<TLiteNumberField> FStartFwt;
    std::unique_ptr<TLiteNumberField> FWeanPct1;
    std::unique_ptr<TLiteNumberField> FWeanPct2;
};

// "Add a Mob", "Add another Mob".
class TFrameNewMob : public TFrameLiteMobWizard
{
public:
    explicit TFrameNewMob(QWidget* Parent = nullptr) : TFrameLiteMobWizard(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNewMob>(); }
};

// "Edit Mob": the mob given as the SubObject.
class TFrameEditMob : public TFrameLiteMobWizard
{
public:
    explicit TFrameEditMob(QWidget* Parent = nullptr) : TFrameLiteMobWizard(Parent) { MakeEditVariant(); }
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEditMob>(); }
};
