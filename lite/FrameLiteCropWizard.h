#pragma once

#include "core/calendar/DateTime.h"
#include "lite/FrameLiteChoiceWizard.h"

#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TBlock;
class TCrop;
class TLiteNumberField;
class TTavlDateEdit;

// The working copy of one crop in the crop wizard.
struct TCropAttributes
{
    // First and last day out of pasture; 0 while unset.
    TDateTime Date1 = 0;
    TDateTime Date2 = 0;
    QString Name;
    // ha.
    float Area = 5.0f;
    TBlock* Block = nullptr;

    void Assign(const TCropAttributes& Source) { *this = Source; }
    bool SameAs(const TCropAttributes& Other) const
    {
        return Date1 == Other.Date1 && Date2 == Other.Date2 && Name == Other.Name && Area == Other.Area &&
               Block == Other.Block;
    }
};

// The crop wizard: a crop's name, block, area and the days it is out of
// pasture, held in a working copy and written only by Create Crop or Save
// Changes. Every crop it makes grows the farm's generic crop feed. The
// edit variant first lists the plan's crops under their blocks; it edits a
// crop where it lies, so its block cannot be changed.
class TFrameLiteCropWizard : public TFrameLiteChoiceWizard
{
public:
    explicit TFrameLiteCropWizard(QWidget* Parent = nullptr);
    ~TFrameLiteCropWizard() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteCropWizard>(); }

    void SetSelObject(TUndoObject* Value) override;
    // The crop to edit.
    void SetSubObject(TStoreObject* Value) override;
    TStoreObject* SubObject() const override;
    // The crop, and the block its working copies name.
    std::vector<const TUndoObject*> HeldObjects() const override;
    int RequiredWidth() const override { return 400; }
    bool HoldsChange() const override { return !FNewCrop->SameAs(*FOldCrop); }

    // Page() is 0 (choose a crop) or 1 (its details).

    const TCropAttributes& NewCrop() const { return *FNewCrop; }
    const TCropAttributes& OldCrop() const { return *FOldCrop; }

    void edtNameChange();
    void edtBlockClick();
    void edtDate1Change();
    void edtDate2Change();

    QLabel* lblSelectCrop() const { return lblSelect(); }
    QLineEdit* edtName() const { return FedtName; }
    QComboBox* edtBlock() const { return FedtBlock; }
    QLineEdit* edtArea() const { return FedtArea; }
    TTavlDateEdit* edtDate1() const { return FedtDate1; }
    TTavlDateEdit* edtDate2() const { return FedtDate2; }
    QLabel* lblDays() const { return FlblDays; }
    QLabel* edtDateWarning() const { return FedtDateWarning; }
    QLabel* edtAreaWarning() const { return FedtAreaWarning; }
    QLabel* edtBlockWarning() const { return FedtBlockWarning; }
    QLabel* lblHelpCrop() const { return FlblHelpCrop; }
    // The crop a list item carries; nullptr for a block's heading.
    static TCrop* ItemCrop(const QListWidgetItem* Item);

protected:
    TStoreObject* ItemObject(const QListWidgetItem* Item) const override;
    void LoadChosen(TStoreObject& Object) override;
    void UpdateControls() override;
    void Save() override { SaveCrop(); }

private:
    void FillBlockCombo();
    void FillCropList();
    void LoadCrop(TCrop* Crop);
    bool NextAllowed() const;
    void SaveCrop();

    // The crop edited as it was; a new crop as the page first proposed it.
    std::unique_ptr<TCropAttributes> FOldCrop;
    std::unique_ptr<TCropAttributes> FNewCrop;
    TCrop* FCrop = nullptr;
    bool FUpdating = false;

    QLineEdit* FedtName;
    QComboBox* FedtBlock;
    QLineEdit* FedtArea;
    TTavlDateEdit* FedtDate1;
    TTavlDateEdit* FedtDate2;
    QLabel* FlblDays;
    QLabel* FedtDateWarning;
    QLabel* FedtAreaWarning;
    QLabel* FedtBlockWarning;
    QLabel* FlblHelpCrop;
    std::unique_ptr<TLiteNumberField> FArea;
};

// "Add a Crop", "Add another Crop".
class TFrameNewCrop : public TFrameLiteCropWizard
{
public:
    explicit TFrameNewCrop(QWidget* Parent = nullptr) : TFrameLiteCropWizard(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNewCrop>(); }
};

// "Edit Crop": the crop chosen on the first page, or given as the
// SubObject.
class TFrameEditCrop : public TFrameLiteCropWizard
{
public:
    explicit TFrameEditCrop(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEditCrop>(); }
};
