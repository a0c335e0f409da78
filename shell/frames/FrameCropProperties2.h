#pragma once

#include "core/app/QuantityKind.h"
#include "shell/frames/FrameProperties.h"

#include <vector>

class QLabel;
class QPlainTextEdit;
class TCrop;
class TFeed;
class TListPanel;
class TNumPanel;
class TStringPanel;
class TTavlDateEdit;

// The editor of one crop of a block: its feed, name, area, dates, yield,
// what follows it, its model and actual costs, and a comment. Every
// accepted entry is written to the crop at once and the fields are filled
// again from it, so they show what the crop's setters kept. In a locked
// plan nothing is open.
class TFrameCropProperties2 : public TFrameProperties
{
public:
    explicit TFrameCropProperties2(QWidget* Parent = nullptr);
    ~TFrameCropProperties2() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCropProperties2>(); }

    void Refresh() override;
    // Stores a comment typed just before the crop goes.
    void TidyUp() override;

    void cbxFeedTypeValidate();
    void edtNameValidate();
    void edtAreaValidate();
    void edtDaysValidate();
    void edtYieldValidate();
    void edtFollowedByValidate();
    void edtActualCropValidate();
    void edtActualRegrassValidate();
    void edtDate1Change();
    void edtDate2Change();
    void edtCommentExit();

    TCrop* Crop() const;
    TListPanel* cbxFeedType() const { return FcbxFeedType; }
    TStringPanel* edtName() const { return FedtName; }
    TNumPanel* edtArea() const { return FedtArea; }
    TTavlDateEdit* edtDate1() const { return FedtDate1; }
    TTavlDateEdit* edtDate2() const { return FedtDate2; }
    TNumPanel* edtDays() const { return FedtDays; }
    TListPanel* edtFollowedBy() const { return FedtFollowedBy; }
    TNumPanel* edtYield() const { return FedtYield; }
    TNumPanel* edtTotalYield() const { return FedtTotalYield; }
    TNumPanel* edtTotalUtilised() const { return FedtTotalUtilised; }
    TNumPanel* edtDryMatter() const { return FedtDryMatter; }
    TNumPanel* edtCropCost() const { return FedtCropCost; }
    TNumPanel* edtActualCrop() const { return FedtActualCrop; }
    TNumPanel* edtRegrassingCost() const { return FedtRegrassingCost; }
    TNumPanel* edtActualRegrass() const { return FedtActualRegrass; }
    TNumPanel* edtTotalCost() const { return FedtTotalCost; }
    QLabel* lblOverride() const { return FlblOverride; }
    QPlainTextEdit* edtComment() const { return FedtComment; }

protected:
    // Leaving the comment stores it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TNumPanel* NumberField(const char* Name, const QString& Caption, TQuantityKind Kind, int Decimals, int X,
                           int Y, void (TFrameCropProperties2::*Validate)());
    void FillFields();
    void StoreComment();

    TStringPanel* FedtName;
    TListPanel* FcbxFeedType;
    TNumPanel* FedtArea;
    QLabel* FlblDate1;
    TTavlDateEdit* FedtDate1;
    QLabel* FlblDate2;
    TTavlDateEdit* FedtDate2;
    TNumPanel* FedtDays;
    TListPanel* FedtFollowedBy;
    TNumPanel* FedtYield;
    TNumPanel* FedtTotalYield;
    TNumPanel* FedtTotalUtilised;
    TNumPanel* FedtDryMatter;
    QLabel* FlblModel;
    QLabel* FlblOverride;
    TNumPanel* FedtCropCost;
    TNumPanel* FedtActualCrop;
    TNumPanel* FedtRegrassingCost;
    TNumPanel* FedtActualRegrass;
    TNumPanel* FedtTotalCost;
    QPlainTextEdit* FedtComment;
    // The feeds of the list, in its order.
    std::vector<TFeed*> FFeeds;
    bool FCommentChanged = false;
    // Filling the fields raises no edits.
    bool FFilling = false;
};
