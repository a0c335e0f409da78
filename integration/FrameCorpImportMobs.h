#pragma once

#include "shell/frames/FrameDisplay.h"

#include <functional>
#include <vector>

class TCorpImport;
class TFairReport;
class TReportCell;
class TReportCellEdit;
struct TDBCorpMob;

// The assignment of the stock recording system's mobs that no model mob
// carries yet: one row per such mob, with its code, sex, year born,
// description, item code and tally, and a drop-down of the model mobs it
// may be (those of a compatible stock class, grazed on the farm itself),
// "Select Mob..." first and "<Create New Mob>" last.
class TFrameCorpImportMobs : public TFrameDisplay
{
public:
    explicit TFrameCorpImportMobs(QWidget* Parent = nullptr);
    ~TFrameCorpImportMobs() override;

    TCorpImport* Data() const { return FData; }
    void SetData(TCorpImport* Value) { FData = Value; }
    // The mobs shown are those without a model mob now; each is preset to
    // its most compatible candidate, the later of two equal ones.
    void LoadAll();
    // Links each shown mob to the model mob chosen, which takes the mob's
    // record (and its stock class, when it had none).
    void SaveAll();
    // Every shown mob has a choice.
    bool Done() const;
    const std::vector<TDBCorpMob*>& Shown() const { return FShown; }

    // The window's buttons follow a change of choice.
    void SetOnChange(std::function<void()> Handler) { FOnChange = std::move(Handler); }

    TFairReport* FairReport1() const { return FFairReport1; }
    // The grid's handlers.
    void GetCell(TReportCell& ACell);
    void AfterEdit(TReportCellEdit& ACell);

private:
    // Every mob of the update is offered its candidates again.
    void FillChoices();
    // A new mob of the stock class of the QOR mob's item code.
    void CreateMob(TDBCorpMob& QorMob);

    TCorpImport* FData = nullptr;
    std::vector<TDBCorpMob*> FShown;
    std::function<void()> FOnChange;
    TFairReport* FFairReport1;
};
