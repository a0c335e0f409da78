/*
 * Runs the update dialog as a chain of stages, from loading the mobs, through an optional page for
 * linking them by hand, to applying the events and showing the result. Showing the window queues
 * Start, which notes the state to return to and calls LoadMobs; LoadEvents follows directly or
 * from the OK button. FStage decides what the buttons show and do, and whether closing keeps the
 * update. Closing at any stage but isDone or isNoEvents undoes the changes made since Start. The
 * steps block the event loop, so progress is painted directly.
 */
#include "integration/CorpImportWindow.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoObject.h"
#include "integration/FrameCorpImportEvents.h"
#include "integration/FrameCorpImportMobs.h"
#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Marks a step as running for as long as it lives. Steps nest, as when LoadMobs calls LoadEvents,
// so a count is kept and a refresh asked for meanwhile runs once, when the outermost step ends.
class TfrmCorpImport::TStepScope
{
public:
    explicit TStepScope(TfrmCorpImport& Window) : FWindow(Window) { ++FWindow.FBusy; }
    ~TStepScope()
    {
        if (--FWindow.FBusy == 0 && FWindow.FRefreshPending) {
            // Cleared first, so that a request arriving during the refresh is not lost.
            FWindow.FRefreshPending = false;
            RunReported([this] { FWindow.Refresh(); });
        }
    }
    TStepScope(const TStepScope&) = delete;
    TStepScope& operator=(const TStepScope&) = delete;

private:
    TfrmCorpImport& FWindow;
};

namespace {

constexpr int ExpandedWidth = 860;
constexpr int ExpandedHeight = 575;
constexpr int CollapsedWidth = 350;
constexpr int CollapsedHeight = 100;
// Half the difference of the two sizes, so the window shrinks about its centre: (860 - 350) / 2 =
// 255 and (575 - 100) / 2 = 237, rounded down.
constexpr int CollapseShiftX = 255;
constexpr int CollapseShiftY = 237;

QString EventCountText(int Count)
{
    return Count == 1 ? QStringLiteral("1 event") : QString::number(Count) + QStringLiteral(" events");
}

} // namespace

// The labels, bar and buttons take FpnlBottom as parent while the members are initialised, so it
// has to be declared before them in the class.
TfrmCorpImport::TfrmCorpImport(QWidget* Owner)
    : QDialog(Owner), FpnlClient(new QWidget(this)), FpnlBottom(new QWidget(this)),
      FlblHint(new QLabel(FpnlBottom)), FProgressBar1(new QProgressBar(FpnlBottom)),
      FlblProgress(new QLabel(FpnlBottom)), FbtnCancel(new QPushButton(QStringLiteral("Cancel"), FpnlBottom)),
      FbtnOK(new QPushButton(QStringLiteral("OK"), FpnlBottom))
{
    setObjectName(QStringLiteral("frmCorpImport"));
    setWindowTitle(QStringLiteral("Update from QOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(ExpandedWidth, ExpandedHeight);
    FpnlClient->setObjectName(QStringLiteral("pnlClient"));
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setFixedHeight(50);
    FlblHint->setObjectName(QStringLiteral("lblHint"));
    FlblHint->setFixedWidth(434);
    FlblHint->setWordWrap(true);
    FProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    FProgressBar1->setRange(0, 100);
    FProgressBar1->setTextVisible(false);
    FlblProgress->setObjectName(QStringLiteral("lblProgress"));
    FlblProgress->setAlignment(Qt::AlignCenter);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);

    auto* client = new QVBoxLayout(FpnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    auto* progress = new QVBoxLayout;
    progress->addWidget(FProgressBar1);
    progress->addWidget(FlblProgress);
    auto* bottom = new QHBoxLayout(FpnlBottom);
    bottom->setContentsMargins(4, 4, 4, 4);
    bottom->addWidget(FlblHint);
    bottom->addLayout(progress, 1);
    bottom->addWidget(FbtnCancel);
    bottom->addWidget(FbtnOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FpnlClient, 1);
    layout->addWidget(FpnlBottom);

    connect(FbtnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCancelClick(); }); });
    FData.SetOnProgress([this](TCorpImport& Import) {
        FProgressBar1->setValue(Import.Progress());
        // Painted at once, because a running step does not return to the event loop.
        FProgressBar1->repaint();
    });
}

TfrmCorpImport::~TfrmCorpImport()
{
    // The handler uses this window's progress bar, so it must not outlive the window.
    FData.SetOnProgress({});
}

// FOK is settled by the time exec returns, because done runs FormClose first.
bool TfrmCorpImport::Execute()
{
    exec();
    return FOK;
}

void TfrmCorpImport::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Queued, so that the show completes before the long work starts. Should two shows queue it
    // twice, Start ignores the second call.
    if (!FStarted)
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { Start(); }); });
}

void TfrmCorpImport::Start()
{
    // Without a farm FStarted stays false, and FormClose then has nothing to undo.
    if (FStarted || !FFarm)
        return;
    FStarted = true;
    // Taken before the first change to the farm, since FormClose undoes back to this time.
    FStartTime = Now();
    FStartCurrentIsNull = FFarm->Cal()->CurrentIsNull();
    FFarm->SaveSnapshot();
    LoadMobs();
}

void TfrmCorpImport::Refresh()
{
    if (FBusy > 0) {
        FRefreshPending = true;
        return;
    }
    if (FStage == isDone && FEventsFrame)
        FEventsFrame->Refresh();
}

// The FExpanded test keeps the shift from being applied twice. A window at (400, 300) moves to
// (655, 537), and Expand brings it back to (400, 300).
void TfrmCorpImport::Collapse()
{
    if (!FExpanded)
        return;
    FExpanded = false;
    FpnlClient->hide();
    FbtnOK->hide();
    FlblHint->hide();
    FProgressBar1->show();
    FlblProgress->show();
    resize(CollapsedWidth, CollapsedHeight);
    move(pos() + QPoint(CollapseShiftX, CollapseShiftY));
}

void TfrmCorpImport::Expand()
{
    if (FExpanded)
        return;
    FExpanded = true;
    FpnlClient->show();
    FbtnOK->show();
    FlblHint->show();
    FProgressBar1->hide();
    FlblProgress->hide();
    resize(ExpandedWidth, ExpandedHeight);
    move(pos() - QPoint(CollapseShiftX, CollapseShiftY));
}

void TfrmCorpImport::ShowFrame(QWidget* Frame)
{
    // Either frame may still be null, as they are made when first needed. The casts give the list
    // one element type.
    for (QWidget* shown : {static_cast<QWidget*>(FMobsFrame), static_cast<QWidget*>(FEventsFrame)})
        if (shown && shown != Frame)
            shown->hide();
    // Added to the layout once only, although the frame may be shown again.
    if (FpnlClient->layout()->indexOf(Frame) < 0)
        FpnlClient->layout()->addWidget(Frame);
    Frame->show();
}

void TfrmCorpImport::RefreshControls()
{
    FbtnCancel->setVisible(FStage == isBusy || FStage == isShowMobs);
    FbtnOK->setDefault(FStage == isBusy || FStage == isShowMobs);
    switch (FStage) {
    case isBusy:
        FbtnOK->setText(QStringLiteral("OK"));
        FbtnOK->setEnabled(false);
        FbtnCancel->setEnabled(false);
        break;
    case isShowMobs:
        FbtnOK->setText(QStringLiteral("Continue"));
        // The mobs frame calls back here on a change, so Continue follows its Done.
        FbtnOK->setEnabled(FMobsFrame && FMobsFrame->Done());
        FbtnCancel->setEnabled(true);
        break;
    case isDone:
    case isError:
        FbtnOK->setText(QStringLiteral("Close"));
        FbtnOK->setEnabled(true);
        FbtnOK->show();
        break;
    case isNoEvents:
        // In Cancel's place, in the small window.
        FbtnOK->setText(QStringLiteral("Close"));
        FbtnOK->setEnabled(true);
        // Collapse hid the button and this stage does not expand the window, so it has to be shown
        // here.
        FbtnOK->show();
        break;
    }
    // Paints what changed; input waits for the step to end.
    repaint();
}

void TfrmCorpImport::LoadMobs()
{
    const TStepScope step(*this);
    try {
        FlblProgress->setText(QStringLiteral("Loading Mobs"));
        Collapse();
        FStage = isBusy;
        FlblHint->clear();
        RefreshControls();
        // The farm comes first, as InitialiseDates reads its calendar and last update; the dates
        // in turn come before the loading that uses them.
        FData.SetFarm(FFarm);
        FData.InitialiseDates();
        FData.Mobs().LoadFromDB();
        FData.Mobs().AssignMobsAuto();
        // With no mob left to link, the page is passed over. LoadEvents reports its own errors, so
        // they do not appear as errors in loading mobs.
        if (FData.Mobs().OK()) {
            LoadEvents();
            return;
        }
        FStage = isShowMobs;
        if (!FMobsFrame) {
            FMobsFrame = new TFrameCorpImportMobs(FpnlClient);
            FMobsFrame->SetOnChange([this] { RefreshControls(); });
        }
        FMobsFrame->SetData(&FData);
        FMobsFrame->LoadAll();
        Expand();
        ShowFrame(FMobsFrame);
        RefreshControls();
        FlblHint->setText(QStringLiteral("These QOR mobs have not yet been assigned to Ruvelo mobs. \n"
                                         "You can edit the assignments here. \n"
                                         "All mobs need to be assigned before we can import events."));
    } catch (const std::exception&) {
        FStage = isError;
        FlblProgress->setText(QStringLiteral("Error Loading Mobs"));
        RefreshControls();
    }
}

void TfrmCorpImport::LoadEvents()
{
    const TStepScope step(*this);
    // Names the part being run, for the error message: a failure in NullifyExistingEvents ends the
    // message with *E*.
    char letter = 'A';
    try {
        FlblProgress->setText(QStringLiteral("Loading Events"));
        Collapse();
        FStage = isBusy;
        FlblHint->clear();
        RefreshControls();
        letter = 'B';
        // Null when the page for linking mobs was passed over.
        if (FMobsFrame) {
            FMobsFrame->SaveAll();
            FMobsFrame->hide();
        }
        letter = 'C';
        FData.FillMobs();
        letter = 'D';
        // Must come before NullifyExistingEvents, whose switching off would already alter the
        // numbers before.
        FData.RecordMobCounts(1);
        letter = 'E';
        // Must come before ApplyToFarm, because it clears the marks that the applied changes are
        // to carry.
        FData.NullifyExistingEvents();
        letter = 'F';
        FData.Events().LoadFromDB();
        letter = 'G';
        FData.Events().ApplyToFarm();
        letter = 'H';
        // Gathered again, so that the second count covers the mobs the plan holds after the
        // changes.
        FData.FillMobs();
        letter = 'I';
        FData.RecordMobCounts(2);
        letter = 'J';
        // Tests the changes loaded, not those applied: if all were passed over, the result page
        // still appears, with "0 events processed."
        if (FData.Events().Any()) {
            FStage = isDone;
            if (!FEventsFrame)
                FEventsFrame = new TFrameCorpImportEvents(FpnlClient);
            FEventsFrame->SetData(&FData);
            ShowFrame(FEventsFrame);
            FEventsFrame->LoadAll();
            Expand();
            QString hint = EventCountText(FData.Events().NumAdded()) + QStringLiteral(" processed.");
            if (const int skipped = FData.Events().NumSkipped(); skipped > 0)
                hint += skipped == 1 ? QStringLiteral(" 1 record skipped.")
                                     : QStringLiteral(" %1 records skipped.").arg(skipped);
            FlblHint->setText(hint + QStringLiteral("\nClick on a mob to see which events have been modified."
                                                    "\nRight-click on a deleted event to reactivate it."));
        } else {
            FStage = isNoEvents;
            FData.SetProgress(100);
            FlblProgress->setText(QStringLiteral("No new QOR events were found."));
        }
        RefreshControls();
        letter = 'K';
        TCalendar* cal = FFarm->Cal();
        const int month = FFarm->Corp().LastUpdatedCode();
        // A code of 0 means no month, so the calendar's current month is set to null instead.
        if (month == 0) {
            cal->SetCurrentIsNull(true);
        } else {
            cal->SetCurrentIsNull(false);
            cal->SetCurrent1Code(month);
        }
        FFarm->TouchAll();
    } catch (const std::exception& error) {
        // Also replaces isDone when a later part fails, so that closing undoes the update.
        FStage = isError;
        FlblProgress->setText(QStringLiteral("Error Loading Events"));
        RefreshControls();
        UserInterface().ShowMessageBox(
            ErrorMessage(error) + QStringLiteral(" *") + QLatin1Char(letter) + QLatin1Char('*'), mkError);
    }
}

void TfrmCorpImport::btnOKClick()
{
    switch (FStage) {
    case isShowMobs:
        LoadEvents();
        break;
    case isDone:
    case isNoEvents:
        FOK = true;
        accept();
        break;
    case isError:
        FOK = false;
        reject();
        break;
    case isBusy:
        break;
    }
}

void TfrmCorpImport::btnCancelClick()
{
    FOK = false;
    reject();
}

// Accepting, rejecting and closing by the title bar all come through here in Qt, so the undo
// cannot be bypassed by the way of closing.
void TfrmCorpImport::done(int Result)
{
    RunGuarded([this] { FormClose(); });
    QDialog::done(Result);
}

void TfrmCorpImport::FormClose()
{
    if (FClosed)
        return;
    FClosed = true;
    // Closing a finished update by the title bar keeps it, just as the Close button does.
    if (FStage == isDone || FStage == isNoEvents)
        FOK = true;
    FData.SetOnProgress({});
    if (FOK || !FStarted || !FFarm)
        return;
    {
        // Lives in its own block, so that it has ended before TouchAll and NotifyChange run.
        TSuppressScope quiet(*FFarm);
        FFarm->Undo(FStartTime);
    }
    FFarm->Cal()->SetCurrentIsNull(FStartCurrentIsNull);
    FFarm->TouchAll();
    if (auto* data = FFarm->Ancestor<TFarmData>())
        data->ResolveAllTransfers();
    // Kept across NotifyChange and put back, so that announcing the undo leaves the saved state as
    // it was.
    const bool saved = FFarm->Saved();
    FFarm->NotifyChange();
    FFarm->SetSaved(saved);
}
