// The main window's selection, view list and views, and the state of its
// commands and status toolbar.

#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/RunYears.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "livestock/Mob.h"
#include "pasture/model/PastureModel.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/frames/ViewScroll.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellHooks.h"
#include "shell/main/ViewList.h"
#include "shell/printing/PrintQueue.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// Packs 209, 215 and 226 into one number, lowest byte first: 0xE2D7D1.
constexpr TColor MenuPanelColor = static_cast<TColor>(209 | (215 << 8) | (226 << 16));

} // namespace

// Hands out the address of the field, so RefreshMenuPanel can read the remembered view and
// MenuPanelSelect can overwrite it through one lookup. The memory is kept per kind, not per
// object: a view chosen for one mob is the one offered for the next mob. Kinds outside the list
// give nullptr, which both callers test for.
QString* TfrmRuveloMain::LastView(QChar Kind)
{
    switch (Kind.unicode()) {
    case 'A':
        return &FLastFarmsView;
    case 'F':
        return &FLastFarmView;
    case 'P':
        return &FLastPlanView;
    case 'B':
        return &FLastBlockView;
    case 'E':
        return &FLastEnterpriseView;
    case 'M':
        return &FLastMobView;
    case 'K':
        return &FLastPaddockView;
    case 'N':
        return &FLastNitrogenView;
    case 'X':
        return &FLastFeedView;
    case 'Z':
        return &FLastPriceView;
    default:
        return nullptr;
    }
}

// Opens the undo step that gathers the edits made in the main view from here on. It does nothing
// without a view or with one that is not editable, so merely looking at results adds no entry to
// the log. The entry goes in before the snapshot, the same order the commands that add their own
// step follow.
void TfrmRuveloMain::StartViewStep()
{
    if (!FFrameDisplay || !FFrameDisplay->Editable())
        return;
    UndoLog.Add(QStringLiteral("Edit ") + FFrameDisplay->Caption());
    FarmData().SaveSnapshot();
}

// Leaves the plot area bare: the "not built" label goes even when there is no frame to free, and
// the scroll area is hidden only when a frame was there.
void TfrmRuveloMain::FreeFrameDisplay()
{
    if (FlblViewNotBuilt)
        FlblViewNotBuilt->hide();
    if (!FFrameDisplay)
        return;
    TFrameDisplay* frame = FFrameDisplay;
    // The member is cleared before TidyUp and delete, so whatever TidyUp sets off finds no main
    // view instead of one half taken down.
    FFrameDisplay = nullptr;
    frame->TidyUp();
    delete frame;
    FViewScroll->hide();
}

// The label is made at first need, belongs to FpnlPlot and is then reused. FreeFrameDisplay and
// MenuPanelSelect hide it again.
void TfrmRuveloMain::ShowViewNotBuilt(const QString& Caption)
{
    // An empty area would look like a view that failed; the user is told
    // the view is still to come, as the commands of unbuilt parts do.
    if (!FlblViewNotBuilt) {
        FlblViewNotBuilt = new QLabel(FpnlPlot);
        FlblViewNotBuilt->setAlignment(Qt::AlignCenter);
        FlblViewNotBuilt->setWordWrap(true);
        // The cast is unchecked: FpnlPlot's layout has to be a box layout. Stretch 1 lets the
        // label claim the free space, so its centred text sits in the middle of the area.
        static_cast<QBoxLayout*>(FpnlPlot->layout())->insertWidget(0, FlblViewNotBuilt, 1);
    }
    FlblViewNotBuilt->setText(NotAvailableMessage(QStringLiteral("The \"%1\" view").arg(Caption.trimmed())));
    FlblViewNotBuilt->show();
}

void TfrmRuveloMain::ClearViews()
{
    DiscardTreeEditor();
    FormRegistry().Clear();
    PanelRegistry().Clear();
    // Outside lite mode this also frees the main view, by way of RefreshMenuPanel. With nothing
    // selected it returns at once.
    SelectObject(nullptr);
}

// The abrupt counterpart of SelectObject(nullptr): it opens no undo step and does not move the
// tree's current node. The view is told to drop its object first, because RefreshMenuPanel then
// tidies it up and frees it.
void TfrmRuveloMain::ForgetSelection()
{
    if (FFrameDisplay)
        FFrameDisplay->ClearSelObject();
    FSelObject = nullptr;
    RefreshMenuPanel();
    RefreshControls();
}

// A selection decides alone, even when it yields no plan. Only with nothing selected does the
// current farm's plan stand in, and then only if it has exactly one; with two plans the choice
// would be arbitrary, so the answer is nullptr and the status stays blank.
TPlan* TfrmRuveloMain::CurrentPlan() const
{
    TFarmData& data = FarmData();
    if (data.None())
        return nullptr;
    if (FSelObject)
        return GetPlanOf(FSelObject);
    TFarm* farm = data.Current();
    return farm && farm->Plans().Count() == 1 ? farm->Plans().Plans(0) : nullptr;
}

// Moves the whole window to another object: closing step for the old view, tree node, current
// farm, view list, commands, and last the main view. AObject may be null, which empties the view
// list.
void TfrmRuveloMain::SelectObject(TUndoObject* AObject)
{
    // Selecting the same object again adds no undo step and refreshes nothing. Since FSelObject is
    // set before the tree is moved, a call coming back from the tree for the same object would end
    // here too.
    if (AObject == FSelObject)
        return;
    // The edits made in the view that is left stay one step.
    StartViewStep();
    FSelObject = AObject;
    // The tree shows the selection, whoever made it; a rebuild selects the
    // node itself.
    if (!FBuildingTree && !FTreeSelects && NodeObject(FTreeView1->currentItem()) != AObject)
        FTreeView1->setCurrentItem(NodeOf(AObject));
    TFarmData& data = FarmData();
    // The farm that holds the selection becomes the current one, and this must come before the
    // refreshes below, which read data.Current(). Selecting the farm data itself leaves the
    // current farm as it was.
    if (AObject && AObject != &data) {
        TFarm* farm = FindFarm(AObject);
        if (farm && farm != data.Current()) {
            data.SetCurrent(farm);
            FTreeView1->viewport()->update();
        }
    }
    RefreshMenuPanel();
    RefreshControls();
    // In lite mode RefreshMenuPanel returns at once and hands over nothing, so this call is what
    // brings the view its new object.
    if (FFrameDisplay)
        FFrameDisplay->SetSelObject(FSelObject);
}

// Rebuilds the view list for the selection and then chooses an item, which runs MenuPanelSelect
// and so shows the view. Without a selection the list is left empty and the main view is freed.
void TfrmRuveloMain::RefreshMenuPanel()
{
    if (LiteViewMode)
        return;
    FMenuPanel1->Clear();
    if (!FSelObject) {
        FreeFrameDisplay();
        return;
    }
    if (FarmData().Any()) {
        FMenuPanel1->SetOnSelect(
            [this](TMenuPanelItem* Item) { RunGuarded([this, Item] { MenuPanelSelect(Item); }); });
        for (const TViewListItem& view : ViewListItems(FSelObject)) {
            if (view.Divider) {
                FMenuPanel1->AddDivider(view.Caption, MenuPanelColor);
                continue;
            }
            TMenuPanelItem* item = FMenuPanel1->AddNormal(view.Caption, MenuPanelColor, view.ImageIndex);
            item->SetEnabled(view.Enabled);
        }
    }
    // The list keeps every caption whole, however wide the view beside it.
    FMenuPanel1->setMinimumWidth(FMenuPanel1->CaptionsWidth());
    // Choosing again is no click: no key of the last click counts.
    FMenuPanel1->SetShiftState({});
    // This points at the remembered field itself, which MenuPanelSelect writes while the loop
    // runs. Choosing the match writes back an equal key, so the comparison still holds for the
    // items after it.
    const QString* last = LastView(KindOf(FSelObject));
    if (last && !last->isEmpty()) {
        for (int i = 0; i < FMenuPanel1->Count(); ++i) {
            TMenuPanelItem* item = FMenuPanel1->Items(i);
            // Compared by ViewCaptionKey because that is the form MenuPanelSelect stores. Dividers
            // are passed over.
            if (item->Style() == isNormal && ViewCaptionKey(item->Caption()) == *last)
                item->SetSelected(true);
        }
    }
    // Reached when no view is remembered for this kind, or the remembered one is not offered for
    // this object.
    if (!FMenuPanel1->AnySelected() && FMenuPanel1->Any())
        FMenuPanel1->Items(0)->SetSelected(true);
}

// Updates captions and enabled states in place after a model change. Rebuilding the list would
// choose the view again and open a new undo step, so that is left for when the number of items has
// changed.
void TfrmRuveloMain::RefreshViewCaptions()
{
    // A selection the change freed is put right by the tree's rebuild.
    if (LiteViewMode || !FSelObject || FarmData().None() || !TreeObjects().contains(FSelObject))
        return;
    const std::vector<TViewListItem> views = ViewListItems(FSelObject);
    if (static_cast<int>(views.size()) != FMenuPanel1->Count()) {
        RefreshMenuPanel();
        return;
    }
    for (int i = 0; i < FMenuPanel1->Count(); ++i) {
        TMenuPanelItem* item = FMenuPanel1->Items(i);
        const TViewListItem& view = views[static_cast<std::size_t>(i)];
        item->SetCaption(view.Caption);
        if (!view.Divider)
            item->SetEnabled(view.Enabled);
    }
    FMenuPanel1->setMinimumWidth(FMenuPanel1->CaptionsWidth());
}

// Turns a chosen list item into a view, in a side panel after a Ctrl choice or else in the main
// area. The choice is remembered for the kind of object in either case.
void TfrmRuveloMain::MenuPanelSelect(TMenuPanelItem* Item)
{
    if (LiteViewMode || !Item)
        return;
    TFarmData& data = FarmData();
    const QChar kind = KindOf(FSelObject);
    const QString caption = ViewCaptionKey(Item->Caption());
    if (QString* last = LastView(kind))
        *last = caption;
    TViewFrameClass frameClass;
    if (caption != QLatin1String("Mating") || data.Any()) {
        TFarm* farm = data.Current();
        const auto* mob = dynamic_cast<TMob*>(FSelObject);
        // Passed to the view map because a mixed age mob on a long term farm can need another
        // frame for the same caption.
        const bool mixedAgeLongTerm = farm && farm->LongTerm() && mob && mob->MixedAge();
        frameClass = FViewMap.ClassOf(caption, kind, mixedAgeLongTerm);
    }

    const bool ctrl = FMenuPanel1->ShiftState().Keys.testFlag(Qt::ControlModifier);
    // A Ctrl choice opens the view beside the main one, which stays untouched. FCtrlClicked makes
    // the panel show FCtrlObject instead of the selection. Both marks are reset afterwards, or the
    // next plain choice would open a panel as well.
    if (ctrl || FCtrlClicked) {
        if (frameClass) {
            FpnlRight1->show();
            if (TViewPanel* panel = PanelRegistry().AddPanel(frameClass)) {
                panel->Frame()->SetSelObject(FCtrlClicked ? FCtrlObject : FSelObject);
                panel->show();
            }
        }
        FCtrlClicked = false;
        FMenuPanel1->SetShiftState({});
        return;
    }

    FpnlRight1->setVisible(PanelRegistry().Count() > 0);
    FsplRight1->handle(1)->setVisible(PanelRegistry().Count() > 0);
    // A frame already of the wanted class is kept and only given the new object: going from one
    // mob to another in the same view builds nothing.
    if (FFrameDisplay && !(frameClass && frameClass.IsInstance(FFrameDisplay)))
        FreeFrameDisplay();
    if (!FFrameDisplay && frameClass) {
        TViewFrame* frame = frameClass.Create(FpnlPlot);
        // Only a TFrameDisplay can serve as the main view. Any other frame is deleted here, since
        // nothing else would hold it.
        FFrameDisplay = dynamic_cast<TFrameDisplay*>(frame);
        if (!FFrameDisplay) {
            delete frame;
            return;
        }
        ConnectViewHelp(*FFrameDisplay);
        PlaceMainView(FFrameDisplay);
        FFrameDisplay->show();
    }
    if (!FFrameDisplay) {
        if (!frameClass)
            ShowViewNotBuilt(Item->Caption());
        // The page of the view that went would describe what no longer
        // shows.
        ShowViewHelp();
        return;
    }
    if (FlblViewNotBuilt)
        FlblViewNotBuilt->hide();
    const TPlan* plan = GetPlanOf(FSelObject);
    // Set at every choice, as a reused frame may come from a plan with another lock. It precedes
    // SetSelObject and StartViewStep, so the lock is in place before the view fills itself and
    // before it is asked whether it is editable.
    FFrameDisplay->SetLocked(plan && plan->Locked());
    FFrameDisplay->SetSelObject(FSelObject);
    ShowViewHelp();
    StartViewStep();
}

// Sets defaults first and lets later blocks overrule them, so the order of the blocks matters:
// btnSave, for one, is set several times and the last call wins.
void TfrmRuveloMain::RefreshControls()
{
    TFarmData& data = FarmData();
    const TRuveloPersist& persist = RuveloPersist();
    const bool anyFarm = data.Any();
    TFarm* current = data.Current();

    if (current) {
        Command(QStringLiteral("btnLongTerm"))->setChecked(current->LongTerm());
        Command(QStringLiteral("btnShortTerm"))->setChecked(!current->LongTerm());
    }
    const int textSize = persist.ScreenText();
    // Sizes 9 to 11 allow both directions; at 8 only larger is left, at 12 only smaller.
    SetCommandEnabled("btnSmaller", textSize >= 9 && anyFarm);
    SetCommandEnabled("btnLarger", textSize <= 11 && anyFarm);
    const bool autoCalc = persist.AsBool(QStringLiteral("AutoCalc"));
    for (const char* name : {"btnCalc", "sepCalc", "itmCalculateNow"})
        SetCommandVisible(name, !autoCalc);
    // Every change calculates: F9 has nothing to do.
    if (autoCalc) {
        SetCommandEnabled("btnCalc", false);
        SetCommandEnabled("itmCalculateNow", false);
    }
    SetCommandEnabled("itmFileReopen", persist.Recent().Any());
    for (const char* name : {"btnAdd", "itmAdd", "itmAddNew", "btnClose"})
        SetCommandEnabled(name, anyFarm);

    SetCommandHint("btnClose", QStringLiteral("Close"));
    SetCommandHint("btnSave", QStringLiteral("Save"));
    SetCommandEnabled("btnSave", false);
    SetCommandHint("itmSaveAs", QStringLiteral("Save As..."));
    SetCommandHint("itmSaveAs6371", QStringLiteral("Save As Version 6.3.71..."));
    SetCommandHint("itmSaveAs645", QStringLiteral("Save As Version 6.4.5..."));
    for (const char* name : {"itmSaveAs", "itmSaveAs6371", "itmSaveAs645"})
        SetCommandEnabled(name, false);
    for (const char* name :
         {"itmSaveAs6371", "itmSaveAs645", "itmAddStandardFarm", "itmAddStandardEnterprise", "itmShowday"})
        SetCommandVisible(name, DiagnosticsMode);

    TFarm* selectedFarm = FSelObject && FSelObject != &data ? FindFarm(FSelObject) : nullptr;
    if (FSelObject == &data) {
        SetCommandHint("btnClose", QStringLiteral("Close All"));
        SetCommandEnabled("btnClose", true);
        SetCommandHint("btnSave", QStringLiteral("Save All"));
        SetCommandEnabled("btnSave", !data.AllSaved());
        SetCommandCaption("itmSaveAs", QStringLiteral("Save As..."));
        SetCommandCaption("itmSaveAs6371", QStringLiteral("Save As 6.3.71..."));
        SetCommandCaption("itmSaveAs645", QStringLiteral("Save As 6.4.5..."));
        for (const char* name : {"itmSaveAs", "itmSaveAs6371", "itmSaveAs645"})
            SetCommandEnabled(name, false);
    } else if (selectedFarm) {
        if (data.Farms().Count() > 1) {
            SetCommandHint("btnClose", QStringLiteral("Close ") + selectedFarm->Name());
            SetCommandHint("btnSave", QStringLiteral("Save ") + selectedFarm->Name());
        }
        SetCommandEnabled("btnClose", true);
        SetCommandEnabled("btnSave", selectedFarm->HasChangesToSave());
        // The button's hint, set just above, is reused as the stem: with several farms open "Save
        // Hill" gives "Save Hill As...", with one farm it is plain "Save As...".
        const QString save = Command(QStringLiteral("btnSave"))->toolTip();
        SetCommandCaption("itmSaveAs", save + QStringLiteral(" As..."));
        SetCommandCaption("itmSaveAs6371", save + QStringLiteral(" As 6.3.71..."));
        SetCommandCaption("itmSaveAs645", save + QStringLiteral(" As 6.4.5..."));
        for (const char* name : {"itmSaveAs", "itmSaveAs6371", "itmSaveAs645"})
            SetCommandEnabled(name, true);
    }

    for (const char* name :
         {"btnShortTerm", "btnLongTerm", "itmExtend", "itmDropFirstYear", "itmDropLastYear"})
        SetCommandEnabled(name, anyFarm);
    for (const char* name : {"itmSaveGroup", "itmSaveGroup1"})
        SetCommandEnabled(name, data.Farms().Count() > 1);
    const bool shortTermFarm = selectedFarm && !selectedFarm->LongTerm();
    const int runMonths = selectedFarm ? selectedFarm->Cal()->Run().Count() : 0;
    // No run reaches past the last month a date holds: the command says so.
    const bool tooLate = selectedFarm && !selectedFarm->CanExtend(12);
    // A short term run of 12 months may grow to 24 and then stops. In DiagnosticsMode 48 may still
    // become 60. A long term farm is not extended.
    const bool canExtend = shortTermFarm && runMonths < (DiagnosticsMode ? 60 : 24) && !tooLate;
    SetCommandEnabled("itmExtend", canExtend);
    QString extend = QStringLiteral("Extend One Year");
    // A run of 24 months reads "(to 3 years)"; one of 12 gets no suffix.
    if (canExtend && (runMonths == 24 || runMonths == 36 || runMonths == 48))
        extend += QStringLiteral(" (to %1 years)").arg(runMonths / 12 + 1);
    if (tooLate)
        extend += QStringLiteral(" (not past December %1)").arg(LastRunYear);
    SetCommandCaption("itmExtend", extend);
    SetCommandHint("itmExtend", tooLate ? TFarm::RunEndsTooLateMessage() : QString());
    // More than 12 months are required because a drop removes 12, and some of the run has to
    // remain.
    for (const char* name : {"itmDropFirstYear", "itmDropLastYear"})
        SetCommandEnabled(name, shortTermFarm && runMonths > 12);

    TCalendar* calendar = ShownCalendar();
    if (current) {
        // This refresh also writes to the model: a farm whose plans report IsRuvelo is held to
        // short term.
        if (current->Plans().IsRuvelo())
            current->General().SetLongTerm(false);
        // False without a calendar, which is what lets the next two lines use the pointer.
        const bool longRun = calendar && calendar->Run().Count() >= 13;
        SetCommandEnabled("btnYear1", longRun && calendar->CanMoveBack());
        SetCommandEnabled("btnYear2", longRun && calendar->CanMoveFwd());
        SetCommandEnabled("btnBackOne", calendar && calendar->CanMoveBack());
        SetCommandEnabled("btnFwdOne", calendar && calendar->CanMoveFwd());
        SetCommandEnabled("btnBothYears", calendar && calendar->Run().Count() > 12);
        Command(QStringLiteral("btnBothYears"))->setChecked(calendar && calendar->Display().Count() > 12);
    }
    SetCommandHint("btnBothYears", Command(QStringLiteral("btnBothYears"))->isChecked()
                                       ? QStringLiteral("Show One Year")
                                       : QStringLiteral("Show All Years"));

    const bool canUndo = UndoLog.RatifiedCount() > 0;
    SetCommandEnabled("btnUndo", canUndo);
    SetCommandEnabled("itmUndo", canUndo);
    SetCommandHint("btnUndo", canUndo ? QStringLiteral("Undo ") + UndoLog.LastRatifiedMessage()
                                      : QStringLiteral("Undo"));

    // (The lock of the selection's scenario greys these too.)
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    const bool canDelete = selection && selection->CanDelete();
    const bool canDuplicate = selection && selection->CanDuplicate();
    // A farm is named in its properties view, not in the tree; a mob's
    // Rename opens its names month by month.
    const bool canRename = selection && selection->CanRename() && selection->Code() != QLatin1Char('F');
    const bool canScale = selection && selection->CanScale();
    for (const char* name : {"btnDelete", "itmDelete", "itmDelete2", "itmDelete3"})
        SetCommandEnabled(name, canDelete);
    for (const char* name : {"btnDuplicate", "itmDuplicate", "itmDuplicate2", "itmDuplicate3"})
        SetCommandEnabled(name, canDuplicate);
    for (const char* name : {"itmRename", "itmRename2", "itmRename3"})
        SetCommandEnabled(name, canRename);
    for (const char* name : {"itmScale", "itmScale2", "itmScale3"})
        SetCommandEnabled(name, canScale);
    SetCommandVisible("itmTouch", false);
    SetCommandVisible("itmTouch1", false);
    SetCommandEnabled("itmTouch1", KindOf(FSelObject) == QLatin1Char('M'));
    // Has to follow the enabling above, which would otherwise switch on again what the lock greys.
    RefreshLockedCommands();

    // The final word on btnSave, replacing what the selection's block decided. The File menu
    // copies the button below, so it must come after this.
    SetCommandEnabled("btnSave", SomethingToSave());
    // The File menu's Close and Save follow the buttons.
    SetCommandEnabled("itmClose1", Command(QStringLiteral("btnClose"))->isEnabled());
    SetCommandCaption("itmClose1", Command(QStringLiteral("btnClose"))->toolTip());
    SetCommandEnabled("itmSave", Command(QStringLiteral("btnSave"))->isEnabled());
    SetCommandCaption("itmSave", Command(QStringLiteral("btnSave"))->toolTip());
    SetCommandEnabled("itmShowPrintPreview", PrintInfo().CanPreview());

    QString caption = ProductInfo().Name();
    // The file name is shown only while a single farm with a file is open; with two farms the
    // title is the product name alone.
    if (data.Farms().Count() == 1 && !data.Farms().Farms(0)->FileName().isEmpty())
        caption += QStringLiteral(" - ") + data.Farms().Farms(0)->FileName();
    // The caption is the program's title too: the task bar shows it. The
    // application's display name stays unset, since the platform appends
    // that to the title of every other window and dialog.
    setWindowTitle(caption);
    RefreshStatus();
}

// The status text is cleared first, so a plan that yields no status leaves the field blank instead
// of showing the previous plan's.
void TfrmRuveloMain::RefreshStatus()
{
    TFarmData& data = FarmData();
    FpnlStatus->clear();
    TPlan* plan = CurrentPlan();
    if (plan && ShowPlanStatus)
        ShowPlanStatusOf(*plan);
    FpnlHideStatus->setText(ShowPlanStatus ? QStringLiteral("Hide") : QStringLiteral("Show Status"));
    FpnlHideStatus->setFixedWidth(ShowPlanStatus ? 21 : 60);
    if (!plan)
        FpnlHideStatus->clear();
    // The two fields share 99 pixels: 78 and 21 with the status shown, 39 and 60 with it hidden.
    FpnlStatus->setFixedWidth(99 - FpnlHideStatus->width());

    TCalendar* calendar = ShownCalendar();
    if (data.None() || !calendar) {
        FpnlStatus->clear();
        FpnlDate->clear();
        SetCommandVisible("sepDate", false);
    } else {
        FpnlDate->setText(QLatin1Char(' ') + calendar->Display().Caption() + QLatin1Char(' '));
        SetCommandVisible("sepDate", true);
    }
    const bool years = data.Any() && calendar && calendar->Run().Count() > 12;
    for (const char* name :
         {"btnYear1", "btnYear2", "btnBackOne", "btnFwdOne", "btnBothYears", "sepYears", "sepBothYears"})
        SetCommandVisible(name, years);
}

void TfrmRuveloMain::ShowPlanStatusOf(TPlan& Plan)
{
    QString status;
    try {
        status = Plan.Status();
    } catch (const std::exception&) {
        // A model that cannot run has no status; the views say why.
        return;
    }
    FpnlStatus->setText(status);
    TModelPeriodList& periods = Plan.Model().Periods();
    // Results that are not intact are shown in normal weight and greyed, and the empty style sheet
    // removes the earlier colour. Intact ones are bold, blue for exactly "Feasible" and red for
    // any other text.
    const bool intact = periods.Intact();
    QFont font = FpnlStatus->font();
    font.setBold(intact);
    FpnlStatus->setFont(font);
    FpnlStatus->setEnabled(intact);
    // Coloured by a style sheet, which the label's palette follows.
    QString colour;
    if (intact)
        colour = status == QLatin1String("Feasible") ? QStringLiteral("color: blue;")
                                                     : QStringLiteral("color: red;");
    FpnlStatus->setStyleSheet(colour);
}

// With the farm data itself selected, its own calendar is the one shown and moved. Otherwise it is
// the current farm's, which SelectObject keeps in line with the selection. It can be nullptr when
// no farm is current, so callers test it.
TCalendar* TfrmRuveloMain::ShownCalendar() const
{
    TFarmData& data = FarmData();
    if (FSelObject == &data)
        return &data.Cal();
    TFarm* farm = data.Current();
    return farm ? farm->Cal() : nullptr;
}
