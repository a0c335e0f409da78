// The main window's object commands: new mobs, blocks and enterprises,
// duplicating, deleting and renaming tree objects, locking and copying
// scenarios, wrapping a mob, making a farm active, new scenarios, the
// standard farm and enterprises and the show-day demonstration.

#include "core/app/UserInterface.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "lite/standard/FarmGenerator.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "shell/dialogs/NewScenario.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/ObjectCommands.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellHooks.h"
#include "shell/main/ViewList.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <array>

namespace {

// The standard enterprises of the Tools menu, each added at its number of
// head.
struct TStandardItem
{
    const char* Name;
    const char* Caption;
    int Number;
};

constexpr std::array<TStandardItem, 15> StandardItems{{
    {"itmEwes1", "Breeding Ewes - Lambs Store", 1000},
    {"itmEwes2", "Breeding Ewes - Lambs Prime", 1000},
    {"itmCows1", "Breeding Cows - Breed Replacements", 100},
    {"itmCows2", "Breeding Cows - Buy Replacements", 100},
    {"itmBulls1", "Bulls - 100 kg Calves to 18 mths", 100},
    {"itmBulls2", "Bulls - 200 kg Weaners to 18 mths", 100},
    {"itmBulls3", "Bulls - Yearlings to 2 year old", 100},
    {"itmBulls4", "Bulls - 18 mth to 2 year old", 100},
    {"itmHeifers1", "Heifers - Weaners to 18 mths", 100},
    {"itmSteers1", "Steers - Weaners to 2 year old", 100},
    {"itmLambs1", "Trading Lambs - Summer", 1000},
    {"itmLambs2", "Trading Lambs - Winter", 1000},
    {"itmDairyGrazers1", "Dairy Grazers - Calves", 100},
    {"itmDairyGrazers2", "Dairy Grazers - Yearlings", 100},
    {"itmDairyGrazers3", "Dairy Grazers - Winter Cows", 100},
}};

// The two menus that list the stock classes.
constexpr const char* NewMobMenus[] = {"itmNewMob", "itmNewMob1"};

// The stock class an item of a New Mob menu stands for, dividers included.
int ItemClass(const QAction* Action)
{
    return Action->data().toInt();
}

} // namespace

void TfrmRuveloMain::ConnectObjectCommands()
{
    const auto handle = [this](std::initializer_list<const char*> Names,
                               const std::function<void()>& Handler) {
        for (const char* name : Names)
            FHandlers.insert(QLatin1String(name), Handler);
    };
    handle({"itmNewBlock", "itmNewBlock1"}, [this] { NewBlockClick(); });
    const std::pair<TSpecies, std::array<const char*, 2>> enterprises[] = {
        {spSheep, {"itmNewSheep", "itmNewSheep1"}},
        {spBeef, {"itmNewBeef", "itmNewBeef1"}},
        {spDeer, {"itmNewDeer", "itmNewDeer1"}},
        {spDairy, {"itmNewDairy", "itmNewDairy1"}},
    };
    for (const auto& [species, names] : enterprises)
        handle({names[0], names[1]}, [this, species = species] { NewEnterpriseClick(species); });
    handle({"btnDuplicate", "itmDuplicate", "itmDuplicate2", "itmDuplicate3"}, [this] { DuplicateClick(); });
    handle({"btnDelete", "itmDelete", "itmDelete2", "itmDelete3"}, [this] { DeleteClick(); });
    handle({"itmRename", "itmRename2", "itmRename3"}, [this] { RenameClick(); });
    handle({"itmLock"}, [this] { LockClick(); });
    handle({"itmCopyTo"}, [this] { CopyToClick(); });
    handle({"itmWrap"}, [this] { WrapClick(); });
    handle({"itmMakeActive"}, [this] { MakeActiveClick(); });
    handle({"itmNewScenario"}, [this] { NewScenarioClick(); });
    handle({"itmAddStandardFarm"}, [this] { AddStandardFarmClick(); });
    handle({"itmShowday"}, [this] { ShowdayClick(); });

    QMenu* standard = Menu(QStringLiteral("itmAddStandardEnterprise"));
    for (std::size_t kind = 0; kind < StandardItems.size(); ++kind) {
        const TStandardItem& item = StandardItems.at(kind);
        const QString name = QLatin1String(item.Name);
        QAction* action = standard->addAction(QLatin1String(item.Caption));
        action->setObjectName(name);
        FCommands.insert(name, action);
        FHandlers.insert(name, [this, kind] { AddStandardEnterpriseClick(static_cast<int>(kind)); });
        QObject::connect(action, &QAction::triggered, this,
                         [this, name] { RunCommand(name, FHandlers.value(name)); });
    }
    for (const char* name : NewMobMenus) {
        QMenu* menu = Menu(QLatin1String(name));
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { NewMobMenuPopup(menu); });
    }
}

void TfrmRuveloMain::BuildNewMobMenu()
{
    for (const char* name : NewMobMenus) {
        QMenu* menu = Menu(QLatin1String(name));
        if (!menu->isEmpty())
            continue;
        TSexType previous = static_cast<TSexType>(0);
        for (int index = 0; index < NewMobClassCount; ++index) {
            const TStockClass& stockClass = *StockClassList.Items(index);
            if (stockClass.Sex() != previous) {
                menu->addSeparator()->setData(index);
                previous = stockClass.Sex();
            }
            QAction* action = menu->addAction(stockClass.PluralName());
            action->setData(index);
            QObject::connect(action, &QAction::triggered, this, [this, name, index] {
                RunCommand(QLatin1String(name), [this, index] { NewMobClick(index); });
            });
        }
    }
}

bool TfrmRuveloMain::NewMobOffered()
{
    const auto* enterprise = dynamic_cast<TEnterprise*>(FSelObject);
    const auto* mob = dynamic_cast<TMob*>(FSelObject);
    if (!enterprise && !mob)
        return false;
    const TSpecies species = enterprise ? enterprise->Species() : mob->Species();
    for (int index = 0; index < NewMobClassCount; ++index)
        if (StockClassList.Items(index)->Species() == species)
            return true;
    return false;
}

void TfrmRuveloMain::NewMobMenuPopup(QMenu* Menu)
{
    const auto* enterprise = dynamic_cast<TEnterprise*>(FSelObject);
    const auto* mob = dynamic_cast<TMob*>(FSelObject);
    for (QAction* action : Menu->actions()) {
        bool shown = false;
        if (enterprise || mob) {
            const TSpecies species = enterprise ? enterprise->Species() : mob->Species();
            shown = StockClassList.Items(ItemClass(action))->Species() == species;
        }
        action->setVisible(shown);
    }
}

void TfrmRuveloMain::NewMobClick(int StockClass)
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    TEnterprise* enterprise = nullptr;
    TMob* templateMob = nullptr;
    if (auto* selected = dynamic_cast<TEnterprise*>(FSelObject)) {
        enterprise = selected;
        if (selected->Mobs().Count() > 0)
            templateMob = selected->Mobs().Mobs(selected->Mobs().Count() - 1);
    } else if (auto* mob = dynamic_cast<TMob*>(FSelObject)) {
        templateMob = mob;
        enterprise = mob->Enterprise();
    }
    if (!enterprise)
        return;
    UndoLog.Add(QStringLiteral("New Mob"));
    farm->SaveSnapshot();
    TMob* mob = AddNewMob(*enterprise, templateMob, StockClass);
    // Linked before it shows: what linking changes is part of this step,
    // not of the step the view opens.
    FHooks.ResolveAllTransfers(FarmData());
    FLastMobView = QStringLiteral("Properties");
    SelectObject(mob);
}

void TfrmRuveloMain::NewBlockClick()
{
    TFarm* farm = FarmData().Current();
    TPlan* plan = farm && FSelObject ? GetPlanOf(FSelObject) : nullptr;
    if (!plan)
        return;
    UndoLog.Add(QStringLiteral("New Block"));
    farm->SaveSnapshot();
    FLastBlockView = QStringLiteral("Properties");
    TBlock* block = plan->Blocks().AddItem();
    SelectObject(block);
    FNewObject = true;
}

void TfrmRuveloMain::NewEnterpriseClick(TSpecies Species)
{
    TFarm* farm = FarmData().Current();
    if (!farm || !FSelObject)
        return;
    TPlan* plan = FSelObject == farm ? farm->Plans().ActualOrPlan() : GetPlanOf(FSelObject);
    if (!plan)
        return;
    UndoLog.Add(QStringLiteral("New ") + SpeciesCaption(Species) + QStringLiteral(" Enterprise"));
    farm->SaveSnapshot();
    TEnterprise* enterprise = AddNewEnterprise(*plan, Species);
    SelectObject(enterprise);
    FNewObject = true;
}

void TfrmRuveloMain::DuplicateClick()
{
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    if (!selection || selection == &FarmData() || dynamic_cast<TFarm*>(selection))
        return;
    DiscardTreeEditor();
    TFarmData& data = FarmData();
    UndoLog.Add(QStringLiteral("Duplicate ") + selection->Name());
    data.SaveSnapshot();
    TStoreObject* copy = DuplicateObject(*selection);
    if (!copy)
        return;
    data.TouchAll();
    FHooks.ResolveAllTransfers(data);
    SelectObject(copy);
}

void TfrmRuveloMain::DeleteClick()
{
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    if (!selection || selection == &FarmData() || dynamic_cast<TFarm*>(selection))
        return;
    auto* list = dynamic_cast<TUndoList*>(selection->Parent());
    const int index = list ? list->IndexOf(selection) : -1;
    if (index < 0)
        return;
    DiscardTreeEditor();
    TFarmData& data = FarmData();
    const bool linked = dynamic_cast<TEnterprise*>(selection) || dynamic_cast<TMob*>(selection);
    UndoLog.Add(QStringLiteral("Delete ") + selection->Name());
    data.SaveSnapshot();
    FormRegistry().CloseFormsFor(selection);
    PanelRegistry().ClosePanelsFor(selection);
    list->DeleteItem(index);
    // The links to what went are let go in this step: the view shown next
    // opens a step of its own.
    if (linked)
        FHooks.ResolveAllTransfers(data);

    // The tree is put right here: only the node goes, and the node the tree
    // moves to is the selection.
    delete NodeOf(selection);
    if (!FTreeView1->currentItem() && FTreeView1->topLevelItemCount() > 0)
        FTreeView1->setCurrentItem(FTreeView1->topLevelItem(0));
    SelectObject(NodeObject(FTreeView1->currentItem()));
    FSuppressTreeLoad = true;
}

void TfrmRuveloMain::RenameClick()
{
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    if (!selection)
        return;
    // A mob is named month by month in the mob names dialog.
    if (auto* mob = dynamic_cast<TMob*>(selection)) {
        RenameMobClick(*mob);
        return;
    }
    if (QTreeWidgetItem* node = NodeOf(selection)) {
        FTreeView1->setCurrentItem(node);
        FTreeView1->editItem(node);
    }
}

void TfrmRuveloMain::LockClick()
{
    auto* plan = dynamic_cast<TPlan*>(FSelObject);
    if (!plan)
        return;
    plan->SetLocked(!plan->Locked());
    if (FFrameDisplay)
        FFrameDisplay->SetLocked(plan->Locked());
}

void TfrmRuveloMain::CopyToClick()
{
    TFarm* farm = FarmData().Current();
    auto* plan = dynamic_cast<TPlan*>(FSelObject);
    if (!farm || !plan || !plan->Farm())
        return;
    TFarm& owner = *plan->Farm();
    const bool toPlan = plan->IsActual();
    const QString question = toPlan ? QStringLiteral("Replace Plan with a copy of Actual?")
                                    : QStringLiteral("Replace Actual with a copy of Plan?");
    if (UserInterface().AskOkCancel(question, mkWarning) != mbOK)
        return;
    TidyUpView();
    // A step of its own, so that Undo takes back the copy and nothing else.
    UndoLog.Add(toPlan ? QStringLiteral("Copy to Plan") : QStringLiteral("Copy to Actual"));
    owner.SaveSnapshot();
    TPlanList& plans = owner.Plans();
    if (toPlan)
        plans.CopyActualToPlan();
    else
        plans.CopyPlanToActual();
    for (TPlan* scenario : {plans.Plan(), plans.Actual()})
        if (scenario)
            scenario->TouchAll();
    // The replaced scenario's blocks, enterprises and mobs are gone: no
    // view may keep one.
    CloseViewsOfVanishedObjects();
}

void TfrmRuveloMain::WrapClick()
{
    auto* mob = dynamic_cast<TMob*>(FSelObject);
    if (!mob)
        return;
    UndoLog.Add(QStringLiteral("Wrap"));
    mob->SaveSnapshot();
    // The mob opens as its last run ended: a run that is out of date (or
    // never made) would give it a state that is not its own.
    mob->MobPeriods().ForceRun(false);
    mob->Wrap();
}

void TfrmRuveloMain::MakeActiveClick()
{
    TFarmData& data = FarmData();
    TFarm* farm = data.Current();
    if (!farm)
        return;
    farm->Activate();
    RefreshTree();
    FHooks.ResolveAllTransfers(data);
}

void TfrmRuveloMain::NewScenarioClick()
{
    TfrmNewScenario dialog(this);
    dialog.exec();
    TFarm* base = dialog.GetBase();
    if (!dialog.OK() || !base)
        return;
    TidyUpView();
    TFarmData& data = FarmData();
    // A step of its own, named for it: joined to the step of the view shown,
    // Undo would name that view and take back its edits with the scenario.
    UndoLog.Add(QStringLiteral("New Scenario"));
    data.SaveSnapshot();
    TFarm* farm = data.Farms().AddItem();
    farm->Assign(*base);
    farm->SetScenarioName(dialog.GetName());
    // No file yet: the next Save asks for one.
    farm->SetFileName(QString());
    farm->SetFileNameWithPath(QString());
    farm->General().SetLastUsedFileName(QString());
    farm->SetSaved(false);
    farm->Plans().LockAll(false);
    base->Plans().LockAll(true);
    if (base->ScenarioName().isEmpty())
        base->SetScenarioName(QStringLiteral("Base"));
    data.SetCurrent(farm);
    for (int i = 0; i < data.Farms().Count(); ++i)
        data.Farms().Farms(i)->SetExpanded(data.Farms().Farms(i) == farm);
    // Linked before the new farm shows: showing its view opens that view's
    // step, which a change after it would ratify, leaving a step that undoes
    // nothing before the one that takes the scenario back.
    FHooks.ResolveAllTransfers(data);
    // The change the new farm raises rebuilds the tree once, with the new
    // farm selected and alone expanded.
    SelectObject(farm);
}

void TfrmRuveloMain::AddStandardFarmClick()
{
    TFarm* farm = FarmData().AddFarm();
    TFarmGenerator().FillStandardFarm(*farm);
}

void TfrmRuveloMain::AddStandardEnterpriseClick(int Kind)
{
    TFarm* farm = FarmData().Current();
    if (!farm || Kind < 0 || Kind >= static_cast<int>(StandardItems.size()))
        return;
    const TStandardItem& item = StandardItems.at(static_cast<std::size_t>(Kind));
    // A step of its own: Undo takes the enterprise back under its name.
    UndoLog.Add(QStringLiteral("Add ") + QLatin1String(item.Caption));
    farm->SaveSnapshot();
    TFarmGenerator().AddStandardEnterprise(*farm, Kind, item.Number);
}

void TfrmRuveloMain::ShowdayClick()
{
    // Checked first: the farms are closed only for a window that shows.
    if (!FHooks.Showday)
        RaiseNotAvailable(QStringLiteral("The show-day demonstration"));
    if (!FFiler->SaveChangesFirst(true, false))
        return;
    ClearViews();
    FarmData().CloseAll();
    FHooks.Showday(this);
}
