#pragma once

#include "shell/frames/FrameDisplay.h"

#include <vector>

class QSplitter;
class TCorpImport;
class TFairReport;
class TFrameReviewEvents;
class TMob;
class TReportCell;

// The review of an update from the stock recording system: every mob whose
// events the update may change, with its number on the day of the update
// before and after it, beside the events of the selected mob that the
// update switched off or added.
class TFrameCorpImportEvents : public TFrameDisplay
{
public:
    explicit TFrameCorpImportEvents(QWidget* Parent = nullptr);
    ~TFrameCorpImportEvents() override;

    TCorpImport* Data() const { return FData; }
    void SetData(TCorpImport* Value) { FData = Value; }
    // Lists the mobs and selects the first.
    void LoadAll();
    // The grid drawn again, then the review of the selected mob.
    void Refresh() override;

    TMob* SelMob() const { return FSelMob; }
    void SetSelMob(TMob* Value);
    // The mobs listed, in grid order, and their captions.
    const std::vector<TMob*>& Mobs() const { return FMobs; }
    const QStringList& Captions() const { return FCaptions; }

    TFairReport* FairReport1() const { return FFairReport1; }
    TFrameReviewEvents* Review() const { return FReview; }
    void GetCell(TReportCell& ACell);

private:
    TCorpImport* FData = nullptr;
    TMob* FSelMob = nullptr;
    std::vector<TMob*> FMobs;
    QStringList FCaptions;
    QSplitter* FSplitter;
    TFairReport* FFairReport1;
    QWidget* FpnlClient;
    TFrameReviewEvents* FReview;
};
