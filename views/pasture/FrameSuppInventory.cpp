/*
 * Puts a tree of the plan's shown supplements beside the account of the selected one, and lets
 * supplements be added and deleted. Refresh reads the plan and list again, rebuilds the New menu
 * and the tree, then has ShowSelection hand the selected supplement to a hosted TFrameSupp. Tree
 * rows and FDisplaySupps share the same order, so a row number indexes both. FSelSupp carries the
 * selection across a rebuild. The pointers can outlive the plan's data, so actions check the plan
 * and supplement before using them.
 */
#include "views/pasture/FrameSuppInventory.h"

#include "controls/FairReport.h"
#include "controls/fields/FirstField.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "pasture/FeedList.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameSupp.h"
#include "views/pasture/SuppPageTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString SuppsLayoutKey = QStringLiteral("Supps");
constexpr int SuppTreeWidth = 160;

} // namespace

TFrameSuppInventory::TFrameSuppInventory(QWidget* Parent)
    : TFrameReport(Parent), FSplitter1(new QSplitter(Qt::Horizontal, this)),
      FTreeView1(new QTreeWidget(FSplitter1)), FpnlPlot(new QWidget(FSplitter1)),
      FbtnNew(new QToolButton(this)), FmnuNewSupp(new QMenu(this)), FbtnDelete1(new QToolButton(this))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Inventory"));
    SetPageTitle(QStringLiteral("Supplement Inventory"));
    SetHelpPage(QStringLiteral("Inventory"));
    QToolBar* toolbar = Toolbar();
    FbtnNew->setObjectName(QStringLiteral("btnNew"));
    FbtnNew->setText(QStringLiteral("New Supplement"));
    FbtnNew->setAutoRaise(true);
    FbtnNew->setMenu(FmnuNewSupp);
    FbtnNew->setPopupMode(QToolButton::InstantPopup);
    FmnuNewSupp->setObjectName(QStringLiteral("mnuNewSupp"));
    toolbar->addWidget(FbtnNew)->setObjectName(QStringLiteral("btnNew"));
    FbtnDelete1->setObjectName(QStringLiteral("btnDelete1"));
    FbtnDelete1->setText(QStringLiteral("Delete Supplement"));
    FbtnDelete1->setAutoRaise(true);
    toolbar->addWidget(FbtnDelete1)->setObjectName(QStringLiteral("btnDelete1"));
    connect(FbtnDelete1, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteSupplement(); }); });

    // The tree and the hosted account take the report's place.
    FairReport()->hide();
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setRootIsDecorated(false);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* plotLayout = new QVBoxLayout(FpnlPlot);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    FSplitter1->addWidget(FTreeView1);
    FSplitter1->addWidget(FpnlPlot);
    FSplitter1->setStretchFactor(1, 1);
    PanelFrame()->layout()->addWidget(FSplitter1);
    // Also fires while the tree is being filled by code; FFilling makes TreeRowChanged ignore
    // those calls.
    connect(FTreeView1, &QTreeWidget::currentItemChanged, this,
            [this] { RunGuarded([this] { TreeRowChanged(); }); });
    // Saves the tree's size on every move of the splitter, under the key that Refresh loads it
    // from.
    connect(FSplitter1, &QSplitter::splitterMoved, this, [this] {
        RunGuarded([this] { RuveloPersist().SavePanel(SuppsLayoutKey, alLeft, FTreeView1->size()); });
    });
}

TFrameSuppInventory::~TFrameSuppInventory()
{
    DetachControls(*this);
    // The tree is a child widget and is destroyed only after this body, when the frame's own
    // members are gone. Its signals must no longer reach them.
    FTreeView1->disconnect(this);
    FFrameDisplay.reset();
    // NewSupplement marks what it adds, and the marks are cleared when the page goes. A closed
    // plan must not be touched, hence the test.
    if (PlanStillOpen(FPlan))
        FPlan->Supps().UnmarkAll();
}

void TFrameSuppInventory::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    // The hosted account has a toolbar of its own, so this page's print and export buttons are
    // hidden after the call above.
    for (const char* name : {"btnPrint", "sepPrint", "btnExport", "sepExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(false);
    const int width = RuveloPersist().LoadPanel(SuppsLayoutKey, alLeft).value_or(SuppTreeWidth);
    // The account asks for at least 100 pixels: in a splitter 200 wide with a saved tree width of
    // 160, the sizes asked for are 160 and 100, not 160 and 40.
    FSplitter1->setSizes({width, std::max(100, FSplitter1->width() - width)});
    Header()->hide();
    const TShownSupps shown = ReadShownSupps(SelObject());
    FPlan = shown.Plan;
    FDisplaySupps = shown.Display;
    const bool locked = Locked() || (FPlan && FPlan->Locked());
    // Must come before the button is enabled, which depends on whether the menu has entries.
    RebuildNewMenu();
    FbtnNew->setEnabled(FPlan && !locked && !FmnuNewSupp->isEmpty());
    // Settles FSelSupp against the new list, so it has to run before ShowSelection uses it.
    RebuildTree();
    ShowSelection();
}

void TFrameSuppInventory::RebuildNewMenu()
{
    FmnuNewSupp->clear();
    TFarm* farm = FPlan ? FPlan->Ancestor<TFarm>() : nullptr;
    if (!farm)
        return;
    TFeedList& feeds = farm->Feeds();
    // The captured number is the feed's place in the farm's list, not in the menu. With three
    // feeds and the second in use, the menu's second entry passes 2.
    for (int i = 0; i < feeds.Count(); ++i) {
        TFeed* feed = feeds.Feeds(i);
        if (FPlan->Supps().DisplayInUse(feed))
            continue;
        QAction* item = FmnuNewSupp->addAction(feed->Name());
        connect(item, &QAction::triggered, this, [this, i] { RunGuarded([this, i] { NewSupplement(i); }); });
    }
}

QStringList TFrameSuppInventory::NewItems() const
{
    QStringList items;
    for (const QAction* action : FmnuNewSupp->actions())
        items << action->text();
    return items;
}

void TFrameSuppInventory::NewSupplement(int FeedIndex)
{
    TFarm* farm = PlanStillOpen(FPlan) ? FPlan->Ancestor<TFarm>() : nullptr;
    // The index is checked again because the feed list may have changed since the menu was built.
    // The farm test comes first, as it also shows that FPlan can be used.
    if (!farm || Locked() || FPlan->Locked() || FeedIndex < 0 || FeedIndex >= farm->Feeds().Count())
        return;
    // A feed may already have a supplement that isn't on display; that one is then taken instead
    // of a second being made.
    TSupplement* supp = FPlan->Supps().FindOrCreateByFeed(farm->Feeds().Feeds(FeedIndex));
    supp->SetMarked(true);
    // Set before Refresh so that RebuildTree finds this supplement's node and selects it.
    FSelSupp = supp;
    Refresh();
    // The cursor in the new supplement's account: keys typed straight
    // after New are its figures, not lost on the button.
    if (FFrameDisplay && FSelSupp == supp && FFrameDisplay->Supp() == supp)
        FocusFirstField(*FFrameDisplay);
}

void TFrameSuppInventory::DeleteSupplement()
{
    // The button's state counts as a condition too: ShowSelection disables it for a supplement
    // with produced stock, and that rule isn't tested again here.
    if (!PlanStillOpen(FPlan) || !FSelSupp || Locked() || FPlan->Locked() || !FbtnDelete1->isEnabled())
        return;
    // Looks the supplement up by its pointer, so one that has already left the plan ends the
    // deletion here.
    const int index = FPlan->Supps().IndexOf(FSelSupp);
    if (index < 0)
        return;
    // The open edit is finished, the account dropped and the selection cleared before the
    // deletion, since the frame and FSelSupp both point to the supplement about to go.
    if (FFrameDisplay)
        FFrameDisplay->TidyUp();
    FFrameDisplay.reset();
    FSelSupp = nullptr;
    FPlan->Supps().DeleteItem(index);
    Refresh();
}

void TFrameSuppInventory::RebuildTree()
{
    // Clearing and filling change the current item, and without this flag each change would come
    // back through SelectRow.
    FFilling = true;
    FTreeView1->clear();
    QTreeWidgetItem* selected = nullptr;
    for (TSupplement* supp : FDisplaySupps) {
        auto* node = new QTreeWidgetItem(FTreeView1, {supp->Feed()->Name()});
        if (supp == FSelSupp)
            selected = node;
    }
    // When the former selection is gone, as after a deletion, the first row takes its place.
    if (!selected && FTreeView1->topLevelItemCount() > 0)
        selected = FTreeView1->topLevelItem(0);
    FTreeView1->setCurrentItem(selected);
    const int row = selected ? FTreeView1->indexOfTopLevelItem(selected) : -1;
    // Taken from the row, so the selection is a member of the new list, or null when the list is
    // empty.
    FSelSupp = row >= 0 ? FDisplaySupps[static_cast<std::size_t>(row)] : nullptr;
    FFilling = false;
}

void TFrameSuppInventory::TreeRowChanged()
{
    if (FFilling)
        return;
    SelectRow(FTreeView1->currentItem() ? FTreeView1->indexOfTopLevelItem(FTreeView1->currentItem()) : -1);
}

void TFrameSuppInventory::SelectRow(int Row)
{
    // Covers the -1 that TreeRowChanged passes when the tree has no current item.
    if (Row < 0 || Row >= static_cast<int>(FDisplaySupps.size()))
        return;
    TSupplement* supp = FDisplaySupps[static_cast<std::size_t>(Row)];
    // An undo may have taken the supplement away before the window's
    // refresh came: the list is read again first.
    if (!PlanStillOpen(FPlan) || FPlan->Supps().IndexOf(supp) < 0) {
        Refresh();
        return;
    }
    FSelSupp = supp;
    // A call that didn't come from the tree has to move its cursor as well. The flag stops that
    // move from selecting the row a second time.
    if (FTreeView1->currentItem() != FTreeView1->topLevelItem(Row)) {
        FFilling = true;
        FTreeView1->setCurrentItem(FTreeView1->topLevelItem(Row));
        FFilling = false;
    }
    ShowSelection();
}

void TFrameSuppInventory::ShowSelection()
{
    if (!FSelSupp) {
        FpnlPlot->hide();
        // An edit in progress is finished while its frame still exists.
        if (FFrameDisplay)
            FFrameDisplay->TidyUp();
        FFrameDisplay.reset();
        FbtnDelete1->setEnabled(false);
        return;
    }
    FpnlPlot->show();
    if (!FFrameDisplay) {
        // Created on first need and kept for later selections. The panel is its Qt parent, but the
        // pointer owns it: deleting it takes it out of the panel's children, so it is freed once.
        FFrameDisplay = std::make_unique<TFrameSupp>(FpnlPlot);
        FFrameDisplay->setObjectName(QStringLiteral("FrameSupp"));
        FpnlPlot->layout()->addWidget(FFrameDisplay.get());
    }
    const bool locked = Locked() || (FPlan && FPlan->Locked());
    // Set before the page is shown, because the account reads its lock when it enables Clear and
    // its cells.
    FFrameDisplay->SetLocked(locked);
    ShowSuppPage(*FFrameDisplay, FSelSupp);
    // Produced stock comes from crops: only the crops can take it away.
    FbtnDelete1->setEnabled(!locked && FSelSupp->Periods().All()->Produced() == 0);
}

void TFrameSuppInventory::TidyUp()
{
    if (FFrameDisplay)
        FFrameDisplay->TidyUp();
}

void TFrameSuppInventory::GetCSV1(QStringList& ACSV)
{
    // Export and printing are passed to the account; with nothing selected there is none, and
    // nothing is added.
    if (FFrameDisplay)
        FFrameDisplay->GetCSV1(ACSV);
}

void TFrameSuppInventory::AddToPrintQueue(bool ANewItem)
{
    if (FFrameDisplay)
        FFrameDisplay->AddToPrintQueue(ANewItem);
}
