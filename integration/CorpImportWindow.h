#pragma once

#include "core/calendar/DateTime.h"
#include "integration/CorpImport.h"
#include "shell/main/ShellHooks.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TFarm;
class TFrameCorpImportEvents;
class TFrameCorpImportMobs;

// Where the update from the stock recording system stands.
enum TImportStage
{
    isBusy,
    isShowMobs,
    isDone,
    isNoEvents,
    isError
};

// "Update from QOR": runs the update of a farm's Actual scenario from the
// stock recording system in steps, in a small window with a progress bar;
// opens large for the user to assign the recorded mobs that no model mob
// carries yet, and at the end for the review of each mob's number before
// and after and of its events switched off and added.
//
// Closing the window before the update completed (Cancel, a failure, the
// close box) undoes everything the update did to the farm. No step
// handles input while it runs: the window repaints between steps, and a
// change of the farm data told meanwhile is shown once the step ended.
class TfrmCorpImport : public QDialog, public ICorpImportWindow
{
public:
    explicit TfrmCorpImport(QWidget* Owner = nullptr);
    ~TfrmCorpImport() override;

    TFarm* Farm() const { return FFarm; }
    void SetFarm(TFarm* Value) { FFarm = Value; }
    // The update completed and its changes stay.
    bool OK() const { return FOK; }

    bool Execute() override;
    void Refresh() override;

    // Starts the update: takes the undo point and loads the mobs. Showing
    // the window starts it, once.
    void Start();
    void LoadMobs();
    void LoadEvents();
    void RefreshControls();
    void btnOKClick();
    void btnCancelClick();

    TImportStage Stage() const { return FStage; }
    bool Expanded() const { return FExpanded; }
    TCorpImport& Data() { return FData; }
    TFrameCorpImportMobs* MobsFrame() const { return FMobsFrame; }
    TFrameCorpImportEvents* EventsFrame() const { return FEventsFrame; }
    QLabel* lblHint() const { return FlblHint; }
    QLabel* lblProgress() const { return FlblProgress; }
    QProgressBar* ProgressBar1() const { return FProgressBar1; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // Runs a step; a refresh told meanwhile follows it.
    class TStepScope;

    void Collapse();
    void Expand();
    void ShowFrame(QWidget* Frame);
    // Undoes what the update did when it did not complete.
    void FormClose();

    TFarm* FFarm = nullptr;
    bool FOK = false;
    TCorpImport FData;
    TImportStage FStage = isBusy;
    TFrameCorpImportMobs* FMobsFrame = nullptr;
    TFrameCorpImportEvents* FEventsFrame = nullptr;
    bool FExpanded = true;
    bool FStarted = false;
    bool FClosed = false;
    TDateTime FStartTime = 0;
    bool FStartCurrentIsNull = false;
    int FBusy = 0;
    bool FRefreshPending = false;

    QWidget* FpnlClient;
    QWidget* FpnlBottom;
    QLabel* FlblHint;
    QProgressBar* FProgressBar1;
    QLabel* FlblProgress;
    QPushButton* FbtnCancel;
    QPushButton* FbtnOK;
};
