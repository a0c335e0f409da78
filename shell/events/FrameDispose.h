#pragma once

#include "shell/events/FrameTransactionProperties.h"

#include <vector>

class QCheckBox;
class QFrame;
class TDisposeEvent;
class TListPanel;
class TSaleRule;

// The base editor of the events that take animals out of a mob (sales,
// transfers out, deaths, losses): which animals (From), the drafting order
// (Draft: at random, the heaviest or the lightest), how many leave (Sell)
// and, when the keep rule is on, how many stay (Keep).
class TFrameDispose : public TFrameTransactionProperties
{
public:
    explicit TFrameDispose(QWidget* Parent = nullptr);
    ~TFrameDispose() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameDispose>(); }

    void Refresh() override;
    // Commits a number typed into an amount field that still has the focus.
    void TidyUp() override;
    void ForgetEvent() override;
    // Adds "Number Removed": the model's number of the part viewed.
    void RefreshMeans() override;

    // The fields' handlers, each writing one value of the event.
    virtual void edtSourceValidate();
    void edtDraftValidate();
    void edtRuleValidate(TListPanel* Sender);
    void edtAmountValidate(TNumPanel* Sender);
    void edtKeepAmtValidate();
    // The ellipsis of either amount switches the keep rule on or off.
    void edtEllipsisClick();
    void edtEmptyDryClick();

    TDisposeEvent* Dispose() const { return FDispose; }
    // The source index each entry of From stands for.
    const std::vector<int>& SourceIndices() const { return FSourceIndices; }

    TListPanel* edtSource() const { return FedtSource; }
    TListPanel* edtDraft() const { return FedtDraft; }
    TListPanel* edtSell() const { return FedtSell; }
    TNumPanel* edtSellAmt() const { return FedtSellAmt; }
    TListPanel* edtKeep() const { return FedtKeep; }
    TNumPanel* edtKeepAmt() const { return FedtKeepAmt; }
    QCheckBox* edtEmptyDry() const { return FedtEmptyDry; }

protected:
    // A temporary system event is shown locked.
    bool FrameLocked() const override;
    // Puts a descendant's field into the left column below the rules.
    void AddField(QWidget* Field);
    // The rows of the keep and sell rules, for placing fields by them.
    QWidget* rowSell() const { return FrowSell; }
    QWidget* rowKeep() const { return FrowKeep; }

private:
    void FillSourceList();
    void FillDraftList();
    void FillRuleLists();
    void FillRuleList(TSaleRule& Rule, bool Sell, TListPanel* List, TNumPanel* Amount);

    TDisposeEvent* FDispose = nullptr;
    std::vector<int> FSourceIndices;
    int FFieldsAdded = 0;

    TListPanel* FedtSource;
    QWidget* FrowKeep;
    TListPanel* FedtKeep;
    TNumPanel* FedtKeepAmt;
    QWidget* FrowSell;
    TListPanel* FedtSell;
    TNumPanel* FedtSellAmt;
    TListPanel* FedtDraft;
    QFrame* FBevel;
    QCheckBox* FedtEmptyDry;
};
