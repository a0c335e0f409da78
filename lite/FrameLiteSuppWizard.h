#pragma once

#include "lite/FrameLiteChoiceWizard.h"

#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TFeed;
class TLiteNumberField;
class TSupplement;

// The working copy of a supplement's feed in the supplement wizard.
struct TSuppAttributes
{
    // The farm feed chosen; none while a new one is to be made.
    TFeed* Feed = nullptr;
    QString FeedName;
    QString Units;
    // kg per unit.
    float UnitSize = 0;
    // Dry matter, %.
    float DM = 0;
    // MJ ME per kg DM.
    float MD = 0;
    // A new farm feed is made on saving.
    bool NewFeed = false;

    // All but NewFeed.
    void Assign(const TSuppAttributes& Source)
    {
        Feed = Source.Feed;
        FeedName = Source.FeedName;
        Units = Source.Units;
        UnitSize = Source.UnitSize;
        DM = Source.DM;
        MD = Source.MD;
    }
    bool SameAs(const TSuppAttributes& Other) const
    {
        return Feed == Other.Feed && FeedName == Other.FeedName && Units == Other.Units &&
               UnitSize == Other.UnitSize && DM == Other.DM && MD == Other.MD;
    }
};

// The supplement wizard: a bought-in supplement of the scenario and the
// farm feed it accounts for, with that feed's unit, unit size, dry matter
// and energy. Nothing is written before Create Supp. or Save Changes; how
// much is fed is set elsewhere, and the edit variant only shows its total.
class TFrameLiteSuppWizard : public TFrameLiteChoiceWizard
{
public:
    explicit TFrameLiteSuppWizard(QWidget* Parent = nullptr);
    ~TFrameLiteSuppWizard() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteSuppWizard>(); }

    void SetSelObject(TUndoObject* Value) override;
    // The supplement to edit.
    void SetSubObject(TStoreObject* Value) override;
    TStoreObject* SubObject() const override;
    // The supplement, and the feed its working copies name.
    std::vector<const TUndoObject*> HeldObjects() const override;
    bool HoldsChange() const override { return !FNewSupp->SameAs(*FOldSupp); }

    // Page() is 0 (choose a supplement) or 1 (its feed).

    const TSuppAttributes& NewSupp() const { return *FNewSupp; }

    void edtFeedClick();
    void edtFeedNameChange();
    void edtUnitsChange();

    QLabel* lblSelectSupp() const { return lblSelect(); }
    QComboBox* edtFeed() const { return FedtFeed; }
    QLineEdit* edtFeedName() const { return FedtFeedName; }
    QLineEdit* edtUnits() const { return FedtUnits; }
    QLineEdit* edtUnitSize() const { return FedtUnitSize; }
    QLineEdit* edtDM() const { return FedtDM; }
    QLineEdit* edtMD() const { return FedtMD; }
    QLineEdit* edtFed() const { return FedtFed; }
    QLabel* lblFedUnits() const { return FlblFedUnits; }
    QLabel* lblFed() const { return FlblFed; }
    // The feed a list entry carries; nullptr for "<New Feed Type>".
    TFeed* EntryFeed(int Index) const;
    static TSupplement* ItemSupp(const QListWidgetItem* Item);

protected:
    TStoreObject* ItemObject(const QListWidgetItem* Item) const override;
    void LoadChosen(TStoreObject& Object) override;
    void UpdateControls() override;
    void Save() override { SaveSupplement(); }

private:
    void FillFeedCombo();
    void FillSuppList();
    void LoadSupp(TSupplement* Supp);
    bool NextAllowed() const;
    // A figure of the feed read from its field.
    void WriteNumber(float& Figure, double Value);
    void SaveSupplement();

    std::unique_ptr<TSuppAttributes> FOldSupp;
    std::unique_ptr<TSuppAttributes> FNewSupp;
    TSupplement* FSupp = nullptr;
    bool FUpdating = false;

    QComboBox* FedtFeed;
    QLineEdit* FedtFeedName;
    QLineEdit* FedtUnits;
    QLineEdit* FedtUnitSize;
    QLineEdit* FedtDM;
    QLineEdit* FedtMD;
    QLineEdit* FedtFed;
    QLabel* FlblFedUnits;
    QLabel* FlblFed;
    QLabel* FlblHelpCrop;
    std::unique_ptr<TLiteNumberField> FUnitSize;
    std::unique_ptr<TLiteNumberField> FDM;
    std::unique_ptr<TLiteNumberField> FMD;
};

// "Add a Supplement", "Add another Supplement".
class TFrameNewSupp : public TFrameLiteSuppWizard
{
public:
    explicit TFrameNewSupp(QWidget* Parent = nullptr) : TFrameLiteSuppWizard(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNewSupp>(); }
};

// "Edit Supplement".
class TFrameEditSupp : public TFrameLiteSuppWizard
{
public:
    explicit TFrameEditSupp(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEditSupp>(); }
};
