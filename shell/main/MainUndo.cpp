// The main window's share of the edit cycle: the undo steps around views,
// Undo, the reaction to a model change, Calculate Now, the short-term and
// long-term switch, the calendar buttons and dropping a year.

#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "finance/TaxYears.h"
#include "livestock/Mob.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/frames/ViewRoles.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ViewList.h"
#include "shell/printing/PrintQueue.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void TfrmRuveloMain::FormActivate()
{
    StartViewStep();
}

void TfrmRuveloMain::CloseViewsOfVanishedObjects()
{
    const std::unordered_set<const TUndoObject*> objects = TreeObjects();
    const auto exists = [&objects](const TUndoObject* Object) { return objects.contains(Object); };
    FormRegistry().CloseVanished(exists);
    PanelRegistry().CloseVanished(exists);
    if (FCtrlObject && !exists(FCtrlObject))
        FCtrlObject = nullptr;
}

void TfrmRuveloMain::UndoClick()
{
    // The undo may take away the object whose name is being typed.
    DiscardTreeEditor();
    // What was typed and left in a field is the last edit, stored as Tab
    // stores it; a text refused stops the undo there.
    if (FarmData().Any() && !StoreOpenEdit())
        return;
    // Nothing to undo: going back to time 0 would undo every change there is.
    if (UndoLog.RatifiedCount() == 0)
        return;
    const QString caption = UndoLog.LastRatifiedMessage();
    if (FFrameDisplay) {
        if (caption.contains(QLatin1String("Duplicate")) || caption.contains(QLatin1String("New")) ||
            caption.contains(QLatin1String("Add")))
            if (auto* list = dynamic_cast<IListView*>(FFrameDisplay))
                list->NilSubObject();
        FFrameDisplay->TidyUp();
    }
    BeforeFreeing();
    const TDateTime before = UndoLog.LastRatifiedDate();
    TFarmData& data = FarmData();
    {
        TSuppressScope suppress(data);
        data.Undo(before);
    }
    UndoLog.Undo(before);
    data.TouchAll();
    FHooks.ResolveAllTransfers(data);
    // An undone addition frees what it added: no view may keep it.
    AfterFreeing();
    if (!RuveloPersist().AsBool(QStringLiteral("AutoCalc"))) {
        SetCommandEnabled("btnCalc", true);
        SetCommandEnabled("itmCalculateNow", true);
    }
    StartViewStep();
}

void TfrmRuveloMain::BeforeFreeing()
{
    if (auto* lite = dynamic_cast<ILiteView*>(FFrameDisplay))
        lite->BeforeUndo();
}

void TfrmRuveloMain::AfterFreeing()
{
    if (auto* lite = dynamic_cast<ILiteView*>(FFrameDisplay))
        lite->AfterUndo();
    CloseViewsOfVanishedObjects();
    // The views read the model again whatever "AutoCalc" says, so that none
    // keeps what went; without it a list that holds periods does not run.
    RefreshAfterChange(true);
}

void TfrmRuveloMain::RunFreeing(const std::function<void()>& Command)
{
    BeforeFreeing();
    try {
        Command();
    } catch (...) {
        AfterFreeing();
        throw;
    }
    AfterFreeing();
}

void TfrmRuveloMain::FarmDataChange()
{
    RefreshAfterChange(RuveloPersist().AsBool(QStringLiteral("AutoCalc")));
}

void TfrmRuveloMain::RefreshAfterChange(bool Calculate)
{
    FBackedUp = false;
    TFarmData& data = FarmData();
    // A command that put the tree right itself (Delete) skips the rebuild
    // that its own change would make.
    const auto refreshTree = [this] {
        if (!FSuppressTreeLoad) {
            RefreshTree();
            return;
        }
        FSuppressTreeLoad = false;
        FNewObject = false;
    };
    if (!Calculate) {
        refreshTree();
        RefreshViewCaptions();
        RefreshControls();
        SetCommandEnabled("btnCalc", true);
        SetCommandEnabled("itmCalculateNow", true);
        return;
    }
    {
        TBusyCursorScope busy;
        // What the views' reading sets off (a pasture run writing its
        // results back) is part of the change shown, as with Calculate Now:
        // announced, it would bring a second refresh of everything, showing
        // the same, and retype a field being typed into once more.
        const TSuppressScope shown(data);
        if (data.None())
            SelectObject(nullptr);
        refreshTree();
        RefreshViewCaptions();
        RefreshControls();
        // The views compute the results as they read them: one that cannot
        // be computed is told after the refresh, and the other views and
        // the window stay as usable as ever.
        if (FFrameDisplay)
            RunReported([this] { FFrameDisplay->Refresh(); });
        RunReported([] { FormRegistry().Refresh(); });
        RunReported([] { PanelRegistry().Refresh(); });
        if (FCorpImport)
            RunReported([this] { FCorpImport->Refresh(); });
        RefreshTreeIfMobsShownChanged();
        PrintInfo().SetReady(true);
    }
    UserMessages.ShowAll();
    if (isVisible() && isActiveWindow() && !QApplication::focusWidget())
        setFocus();
}

void TfrmRuveloMain::CalculateNowClick()
{
    // Every result out of date runs as it is read, the views' now and the
    // others' when they are shown, dumped or printed; then the refresh that
    // automatic calculation makes after every change. What the runs write
    // back as they compute (the pasture model's growth rates) is the
    // calculation's own: announced, it would offer Calculate Now again for
    // results that are current.
    TFarmData& data = FarmData();
    data.CalculateNow();
    {
        const TSuppressScope quiet(data);
        RefreshAfterChange(true);
    }
    RefreshControls();
    SetCommandEnabled("btnCalc", false);
    SetCommandEnabled("itmCalculateNow", false);
}

void TfrmRuveloMain::TermClick()
{
    TFarmData& data = FarmData();
    QAction* longTerm = Command(QStringLiteral("btnLongTerm"));
    UndoLog.Add(QStringLiteral("Change to ") +
                (longTerm->isChecked() ? QStringLiteral("Long Term") : QStringLiteral("Short Term")));
    if (TFarm* farm = data.Current()) {
        farm->SaveSnapshot();
        farm->General().SetLongTerm(longTerm->isChecked());
    }
    FormActivate();
    if (TFarm* farm = data.Current())
        SelectObject(farm);
    FLastFarmView.clear();
    RefreshControls();
}

void TfrmRuveloMain::ClearJustOptimised()
{
    if (TFarm* farm = FarmData().Current())
        for (int i = 0; i < farm->Plans().Count(); ++i)
            farm->Plans().Plans(i)->SetJustOptimised(false);
}

void TfrmRuveloMain::MoveDisplay(const std::function<void(TCalendar&)>& Move)
{
    TFarmData& data = FarmData();
    TCalendar* calendar = ShownCalendar();
    if (data.None() || !calendar)
        return;
    // Moving the display is no change to save, nor an edit of the step
    // the view shown opened: the Edit menu would offer to undo an edit of
    // that view nobody made. The view list, chosen again, opens the view's
    // step afresh after it.
    const TNoRatifyScope noRatify;
    TFarm* farm = data.Current();
    const bool saved = farm && farm->Saved();
    try {
        Move(*calendar);
    } catch (...) {
        if (farm)
            farm->SetSaved(saved);
        throw;
    }
    if (farm)
        farm->SetSaved(saved);
    if (FSelObject == &data)
        data.RefreshSets();
    else if (farm)
        farm->RefreshSets();
    ClearJustOptimised();
    RefreshControls();
    FormRegistry().Refresh();
    PanelRegistry().Refresh();
    RefreshMenuPanel();
}

void TfrmRuveloMain::Year1Click()
{
    MoveDisplay([](TCalendar& Calendar) {
        TMonthRange& display = Calendar.Display();
        display.SetStart1Code(std::max(display.Start1Code() - 100, Calendar.Run().Start1Code()));
        display.SetCount(12);
    });
}

void TfrmRuveloMain::Year2Click()
{
    MoveDisplay([](TCalendar& Calendar) {
        TMonthRange& display = Calendar.Display();
        display.SetStart1Code(
            std::min(NextMonthCode(Calendar.Run().LastCode()) - 100, display.Start1Code() + 100));
        display.SetCount(12);
    });
}

void TfrmRuveloMain::BackOneClick()
{
    MoveDisplay([this](TCalendar& Calendar) {
        if (Calendar.Display().Start1Code() == Calendar.Run().Start1Code())
            return;
        Calendar.Display().Move(-1);
        SetCommandEnabled("btnBackOne", Calendar.CanMoveBack());
    });
}

void TfrmRuveloMain::FwdOneClick()
{
    MoveDisplay([this](TCalendar& Calendar) {
        if (Calendar.Display().LastCode() == Calendar.Run().LastCode())
            return;
        Calendar.Display().Move(1);
        SetCommandEnabled("btnFwdOne", Calendar.CanMoveFwd());
    });
}

void TfrmRuveloMain::BothYearsClick()
{
    MoveDisplay([](TCalendar& Calendar) {
        TMonthRange& display = Calendar.Display();
        const TMonthRange& run = Calendar.Run();
        const int count = display.Count() == run.Count() ? 12 : run.Count();
        display.SetStart1Code(run.Start1Code());
        display.SetCount(count);
    });
}

QString TfrmRuveloMain::DropLastYearCaption() const
{
    TFarm* farm = FarmData().Current();
    return farm && farm->Cal()->Run().Count() > 24 ? QStringLiteral("Drop Final Year")
                                                   : QStringLiteral("Drop Second Year");
}

void TfrmRuveloMain::DropFirstYearClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    const TMonthList& months = farm->Cal()->Run().Months();
    if (months.Count() < 12)
        return;
    const QString question = QStringLiteral("Drop the first (") + months.Months(0)->AsString2() +
                             QStringLiteral(" - ") + months.Months(11)->AsString2() +
                             QStringLiteral(") year from this farm?");
    if (UserInterface().AskOkCancel(question, mkConfirmation) != mbOK)
        return;
    {
        TBusyCursorScope busy;
        UndoLog.Add(QStringLiteral("Drop First Year"));
        farm->SaveSnapshot();
        FHooks.DropFirstYear(*farm, 12);
        SelectObject(farm);
        ClearJustOptimised();
    }
    farm->TaxYears().TouchCurrentYear();
    if (FFrameDisplay)
        FFrameDisplay->Refresh();
}

void TfrmRuveloMain::DropLastYearClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    const TMonthList& months = farm->Cal()->Run().Months();
    const int count = months.Count();
    if (count < 12)
        return;
    const QString caption = DropLastYearCaption();
    SetCommandCaption("itmDropLastYear", caption);
    const QString which = count == 24 ? QStringLiteral("second") : QStringLiteral("final");
    const QString question = QStringLiteral("Drop the ") + which + QStringLiteral(" (") +
                             months.Months(count - 12)->AsString2() + QStringLiteral(" - ") +
                             months.Months(count - 1)->AsString2() + QStringLiteral(") year from this farm?");
    if (UserInterface().AskOkCancel(question, mkConfirmation) != mbOK)
        return;
    {
        TBusyCursorScope busy;
        UndoLog.Add(caption);
        farm->SaveSnapshot();
        FHooks.DropLastYear(*farm, 12);
        SelectObject(farm);
        ClearJustOptimised();
    }
    farm->TaxYears().TouchCurrentYear();
    if (FFrameDisplay)
        FFrameDisplay->Refresh();
}

void TfrmRuveloMain::ExtendClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    // Called by whatever path, the run stays within the dates a farm holds.
    if (!farm->CanExtend(12)) {
        UserInterface().ShowMessage(TFarm::RunEndsTooLateMessage());
        return;
    }
    {
        TBusyCursorScope busy;
        // One step, undone whole, captioned as the command shows.
        UndoLog.Add(Command(QStringLiteral("itmExtend"))->text().section(QLatin1Char('\t'), 0, 0));
        farm->SaveSnapshot();
        FHooks.Extend(*farm, 12);
        SelectObject(farm);
        ClearJustOptimised();
    }
    farm->TaxYears().TouchCurrentYear();
    RefreshControls();
    if (FFrameDisplay)
        FFrameDisplay->Refresh();
}

void TfrmRuveloMain::EditMenuPopup()
{
    const bool canUndo = UndoLog.RatifiedCount() > 0;
    SetCommandCaption("itmUndo", canUndo ? QStringLiteral("&Undo ") + UndoLog.LastRatifiedMessage()
                                         : QStringLiteral("&Undo Last Action"));
    SetCommandEnabled("itmUndo", canUndo);
    RefreshClipboardCommands();
}

void TfrmRuveloMain::ToolsMenuPopup()
{
    TFarmData& data = FarmData();
    TFarm* farm = data.Current();
    const bool severalPlans = farm && farm->Plans().Count() > 1;
    SetCommandVisible("itmHidePlan", severalPlans);
    SetCommandCaption("itmHidePlan", RuveloPersist().AsBool(QStringLiteral("HidePlan"))
                                         ? QStringLiteral("Show Plan")
                                         : QStringLiteral("Hide Plan"));
    SetCommandCaption("itmDropLastYear", QStringLiteral("Drop Second Year"));
    if (farm)
        SetCommandCaption("itmDropLastYear", DropLastYearCaption());
    SetCommandEnabled("itmImport", farm != nullptr);
    SetCommandEnabled("itmConverttoRVX", true);
    SetCommandVisible("itmConverttoRVX", farm && !farm->Plans().IsRuvelo());
    SetCommandVisible("itmDataDump", DiagnosticsMode);
    SetCommandEnabled("itmDataDump", QStringLiteral("BEFMP").contains(KindOf(FSelObject)));
    const auto* mob = dynamic_cast<TMob*>(FSelObject);
    const bool wrap = mob && mob->MixedAge() && farm && farm->LongTerm();
    SetCommandVisible("itmWrap", wrap);
    if (wrap)
        SetCommandCaption("itmWrap", QStringLiteral("Wrap (copy end to start) ") + mob->Name());
    // The standard enterprises come with their generator's commands; an
    // empty submenu is no command.
    SetCommandEnabled("itmAddStandardEnterprise",
                      farm && !Menu(QStringLiteral("itmAddStandardEnterprise"))->isEmpty());
    if (!farm) {
        for (const char* name :
             {"itmConverttoRVX", "itmExtend", "itmDropFirstYear", "itmDropLastYear", "itmImport"})
            SetCommandEnabled(name, false);
    }
}
