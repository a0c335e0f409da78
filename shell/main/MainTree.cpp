// The main window's farm tree: building it from the model, the mouse and
// keys, dragging to reorder or merge, renaming in place and the pop-up
// menus.

#include "core/app/FlagScope.h"
#include "core/app/RuveloPersist.h"
#include "core/app/TextRoutines.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/EntMerge.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ViewList.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The tree's pictures of a mob: by ownership, then species (sheep, beef,
// deer); a dairy mob keeps the default picture.
constexpr int MobImages[3][3] = {{5, 6, 7}, {18, 19, 20}, {8, 9, 10}};

// Returns an index into the tree's image list. Dairy shares the beef picture, and the return after
// the switch serves a value outside the listed species.
int EnterpriseImage(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return 2;
    case spBeef:
    case spDairy:
        return 3;
    case spDeer:
        return 4;
    }
    return 3;
}

// Ownership picks the row and species the column, so ownership 1 with species 2 gives picture 20.
// The result -1 makes BuildTree leave the icon unset.
int MobImage(const TMob& Mob)
{
    // The bounds test relies on the order of the species values: sheep, beef and deer must come
    // first to match the three columns, and dairy after them.
    const int species = static_cast<int>(Mob.Species());
    const int ownership = static_cast<int>(Mob.Ownership());
    if (species > spDeer || ownership >= OwnershipCount)
        return -1;
    return MobImages[ownership][species];
}

// The plans the tree shows: with the setting "HidePlan", only the Actual
// of a farm that has more than one.
bool PlanShown(const TFarm& Farm, const TPlan& Plan, bool HidePlan)
{
    return !HidePlan || Farm.Plans().Count() <= 1 || Plan.IsActual();
}

// Kinds whose nodes can be dragged.
bool Draggable(QChar Kind)
{
    return QStringLiteral("MKEB").contains(Kind);
}

// Builds the tree with its updates and signals held.
class TTreeUpdate
{
public:
    // blockSignals returns the earlier state, which is kept so that signals already blocked by a
    // caller stay blocked afterwards.
    explicit TTreeUpdate(QTreeWidget& Tree) : FTree(Tree), FSignals(Tree.blockSignals(true))
    {
        FTree.setUpdatesEnabled(false);
    }
    // Runs on an exception as well, so a failed build does not leave the tree frozen or silent.
    ~TTreeUpdate()
    {
        FTree.blockSignals(FSignals);
        FTree.setUpdatesEnabled(true);
    }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

private:
    QTreeWidget& FTree;
    bool FSignals;
};

} // namespace

// Collects the addresses of the objects now in the model, so that a pointer held by a node can be
// checked without reading what it points to. Plans and mobs that the tree leaves out are included:
// being in the set means the object exists, not that it has a node. The whole model is walked on
// each call.
std::unordered_set<const TUndoObject*> TreeObjects()
{
    std::unordered_set<const TUndoObject*> objects;
    TFarmData& data = FarmData();
    objects.insert(&data);
    for (int f = 0; f < data.Farms().Count(); ++f) {
        TFarm* farm = data.Farms().Farms(f);
        objects.insert(farm);
        for (int p = 0; p < farm->Plans().Count(); ++p) {
            TPlan* plan = farm->Plans().Plans(p);
            objects.insert(plan);
            for (int b = 0; b < plan->Blocks().Count(); ++b)
                objects.insert(plan->Blocks().Blocks(b));
            for (int e = 0; e < plan->Enterprises().Count(); ++e) {
                TEnterprise* enterprise = plan->Enterprises().Enterprises(e);
                objects.insert(enterprise);
                for (int m = 0; m < enterprise->Mobs().Count(); ++m)
                    objects.insert(enterprise->Mobs().Mobs(m));
            }
        }
    }
    return objects;
}

// The node holds a bare address and does not own the object. A node can outlive its object, so
// where that may have happened look the result up in TreeObjects before reading it, as TreeEdited
// does.
TUndoObject* TfrmRuveloMain::NodeObject(const QTreeWidgetItem* Node)
{
    return Node ? reinterpret_cast<TUndoObject*>(Node->data(0, trObject).value<quintptr>()) : nullptr;
}

// Walks the tree from the top and compares addresses without reading the object. Objects that have
// no node, such as a mob left out of the display range, give nullptr.
QTreeWidgetItem* TfrmRuveloMain::NodeOf(const TUndoObject* Object) const
{
    if (!Object)
        return nullptr;
    for (QTreeWidgetItemIterator it(FTreeView1); *it; ++it) {
        if (NodeObject(*it) == Object)
            return *it;
    }
    return nullptr;
}

// Rebuilds the whole tree from the model and puts the selection back on its node. It may instead
// put the rebuild off while a name is being typed, so a caller can't count on new nodes being
// there on return.
void TfrmRuveloMain::RefreshTree()
{
    TFarmData& data = FarmData();
    // Clearing the tree would close a name being typed. While its object is
    // there the name stays open and the rebuild waits for the typing to end
    // (a new object's name opens for typing while the changes that made it
    // may still be arriving); a name whose object the change freed is
    // dropped.
    if (FTreeDelegate->Editor()) {
        const QTreeWidgetItem* node = FTreeView1->itemFromIndex(FTreeDelegate->EditorIndex());
        // The node's object may already be freed, so its address is looked up and nothing is read
        // through it.
        if (TreeObjects().contains(NodeObject(node))) {
            FTreeRebuildPending = true;
            // The name is already open for typing, so the later rebuild must not open it a second
            // time.
            FNewObject = false;
            return;
        }
        FTreeDelegate->DiscardEditor();
    }
    FTreeRebuildPending = false;
    // BuildTree fills this in when it makes the node of FSelObject. Still null afterwards, it
    // means that the selected object has no node.
    QTreeWidgetItem* selected = nullptr;
    {
        // The inner block ends the hold on signals and updates before editItem below, so the name
        // editor opens in a tree that is working normally again.
        TTreeUpdate update(*FTreeView1);
        // Tells TreeExpanded that nodes are being opened by the program, so the model's flags are
        // not written back during the build.
        FBuildingTree = true;
        FTreeViewIntact = true;
        FTreeView1->clear();
        FpnlPlot->show();
        QHash<const TFarm*, QTreeWidgetItem*> farmNodes;
        if (data.Any())
            BuildTree(selected, farmNodes);
        if (!FSelObject) {
            SelectObject(data.Current());
            selected = farmNodes.value(data.Current());
        }
        if (!selected) {
            // The selection went (closed, undone) or never showed here:
            // the current farm takes its place, and with no farm left
            // nothing is selected.
            ForgetSelection();
            SelectObject(data.Current());
            selected = farmNodes.value(data.Current());
        }
        // With no farm open, selected is null here and the tree is left without a current item.
        FTreeView1->setCurrentItem(selected);
        if (selected)
            FTreeView1->scrollToItem(selected);
        FBuildingTree = false;
    }
    if (FNewObject && selected)
        FTreeView1->editItem(selected);
    FNewObject = false;
}

// Makes the nodes level by level: farms, their plans, then blocks and enterprises, and mobs under
// each enterprise. Selected is changed just when the node of FSelObject is made, and FarmNodes
// lets RefreshTree find the current farm's node as a fallback.
void TfrmRuveloMain::BuildTree(QTreeWidgetItem*& Selected, QHash<const TFarm*, QTreeWidgetItem*>& FarmNodes)
{
    TFarmData& data = FarmData();
    const bool hidePlan = RuveloPersist().AsBool(QStringLiteral("HidePlan"));
    const QFontMetrics metrics(FTreeView1->font());
    const QBrush grey(QColor::fromRgb(TreeGreyColor));
    std::unordered_set<const TUndoObject*> found;
    // Every node goes through here, so that its object, kind, edit flag and icon are set alike and
    // its object is entered in found. A null Parent puts the node at the top level.
    const auto node = [&](QTreeWidgetItem* Parent, TStoreObject* Object, const QString& Caption, int Image,
                          bool Grey) {
        auto* item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(FTreeView1);
        item->setText(0, Caption);
        item->setData(0, trObject, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
        item->setData(0, trKind, static_cast<int>(Object->Code().unicode()));
        // All nodes are editable as far as the tree knows; TreeEditing refuses the ones that may
        // not be renamed.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (Image >= 0 && Image < FImageListTree.size())
            item->setIcon(0, QIcon(FImageListTree.at(Image)));
        if (Grey)
            item->setForeground(0, grey);
        if (Object == FSelObject)
            Selected = item;
        found.insert(Object);
        return item;
    };

    QTreeWidgetItem* root = nullptr;
    // With a single farm there is no root, and the null pointer passed on below makes that farm a
    // top-level node.
    if (data.Farms().Count() > 1)
        root = node(nullptr, &data, QStringLiteral("All Farms"), 11, false);
    for (int f = 0; f < data.Farms().Count(); ++f) {
        TFarm* farm = data.Farms().Farms(f);
        QTreeWidgetItem* farmNode =
            node(root, farm, farm->NamePlusScenario(), farm->Active() ? 12 : 13, false);
        farmNode->setData(0, trNote, farm->FileName());
        FarmNodes.insert(farm, farmNode);
        for (int p = 0; p < farm->Plans().Count(); ++p) {
            TPlan* plan = farm->Plans().Plans(p);
            if (!PlanShown(*farm, *plan, hidePlan))
                continue;
            // One lock decides the look of the plan and everything below it: grey text throughout,
            // and other pictures for the plan and its blocks.
            const bool locked = plan->Locked();
            QTreeWidgetItem* planNode = node(farmNode, plan, plan->Name(), locked ? 16 : 15, locked);
            // The areas of the plan's blocks line up in one column.
            int widestName = 0;
            int widestArea = 0;
            TBlockList& blocks = plan->Blocks();
            for (int b = 0; b < blocks.Count(); ++b) {
                widestName = std::max(widestName, metrics.horizontalAdvance(blocks.Blocks(b)->Name()));
                widestArea =
                    std::max(widestArea, metrics.horizontalAdvance(blocks.Blocks(b)->AreaAsString()));
            }
            for (int b = 0; b < blocks.Count(); ++b) {
                TBlock* block = blocks.Blocks(b);
                const QString area = block->AreaAsString();
                QTreeWidgetItem* blockNode = node(planNode, block, block->Name(), locked ? 1 : 0, locked);
                blockNode->setData(0, trNote, QLatin1Char('(') + area + QLatin1Char(')'));
                // Right-aligns the areas. With a widest name of 80 pixels, a widest area of 40 and
                // this area 30 wide, it starts at 80 + 5 + 40 - 30 = 95 and ends at 125, where the
                // widest area ends too.
                blockNode->setData(0, trNoteLeft,
                                   widestName + 5 + widestArea - metrics.horizontalAdvance(area));
                blockNode->setExpanded(block->Expanded());
            }
            TEnterpriseList& enterprises = plan->Enterprises();
            for (int e = 0; e < enterprises.Count(); ++e) {
                TEnterprise* enterprise = enterprises.Enterprises(e);
                QTreeWidgetItem* enterpriseNode = node(planNode, enterprise, enterprise->Name(),
                                                       EnterpriseImage(enterprise->Species()), locked);
                // The mobs listed for the display range: a mob that neither
                // holds animals nor trades in it is left out.
                for (TMob* mob : enterprise->Mobs().VisibleMobs())
                    node(enterpriseNode, mob, mob->Name(), MobImage(*mob), locked);
                enterpriseNode->setExpanded(enterprise->Expanded());
            }
            planNode->setExpanded(plan->Expanded());
        }
        farmNode->setExpanded(farm->Expanded());
    }
    if (root)
        root->setExpanded(data.Expanded());
    // The pointer is compared and not read, as its object may be gone. It is dropped also when the
    // object exists but has no node now, for instance in a plan hidden by the setting.
    if (FCtrlObject && !found.contains(FCtrlObject))
        FCtrlObject = nullptr;
}

// Compares each enterprise's nodes with the mobs it would list now and rebuilds on the first
// difference, which spares a rebuild when nothing changed. The cast reads each node's object, so
// the tree's objects must still exist when this is called.
void TfrmRuveloMain::RefreshTreeIfMobsShownChanged()
{
    for (QTreeWidgetItemIterator it(FTreeView1); *it; ++it) {
        const auto* enterprise = dynamic_cast<const TEnterprise*>(NodeObject(*it));
        if (!enterprise)
            continue;
        const std::vector<TMob*> mobs = enterprise->Mobs().VisibleMobs();
        // Equal counts come first, which keeps the index into mobs within range. The same mobs in
        // another order also count as a change.
        bool same = (*it)->childCount() == static_cast<int>(mobs.size());
        for (int m = 0; same && m < (*it)->childCount(); ++m)
            same = NodeObject((*it)->child(m)) == mobs[static_cast<std::size_t>(m)];
        if (!same) {
            // The rebuild deletes the nodes the iterator is standing on, so the loop must not go
            // on after it.
            RefreshTree();
            return;
        }
    }
}

// Keeps the opened or closed state in the model, where the next BuildTree reads it back. Mobs have
// no nodes below them and are not handled.
void TfrmRuveloMain::TreeExpanded(QTreeWidgetItem* Node, bool Expanded)
{
    if (FBuildingTree)
        return;
    TUndoObject* object = NodeObject(Node);
    if (auto* data = dynamic_cast<TFarmData*>(object))
        data->SetExpanded(Expanded);
    else if (auto* farm = dynamic_cast<TFarm*>(object))
        farm->SetExpanded(Expanded);
    else if (auto* plan = dynamic_cast<TPlan*>(object))
        plan->SetExpanded(Expanded);
    else if (auto* block = dynamic_cast<TBlock*>(object))
        block->SetExpanded(Expanded);
    else if (auto* enterprise = dynamic_cast<TEnterprise*>(object))
        enterprise->SetExpanded(Expanded);
}

// Relies on FCtrlClicked as left by the last TreeMouseDown. A Ctrl click marks the node's object
// in FCtrlObject and leaves the selection where it was.
void TfrmRuveloMain::TreeClick()
{
    QTreeWidgetItem* node = FTreeView1->currentItem();
    if (!node)
        return;
    if (FCtrlClicked) {
        FCtrlObject = dynamic_cast<TStoreObject*>(NodeObject(node));
        RefreshMenuPanel();
        RefreshControls();
    } else {
        SelectObject(NodeObject(node));
    }
}

// Selects under the pointer, makes the selection's farm current, then opens the pop-up menu or
// readies a drag. It returns true when the press has been dealt with here; a left press returns
// false, so that the tree still handles it.
bool TfrmRuveloMain::TreeMouseDown(const QPoint& Pos, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    TFarmData& data = FarmData();
    if (data.None())
        return false;
    FCtrlClicked = Modifiers.testFlag(Qt::ControlModifier);
    QTreeWidgetItem* node = FTreeView1->itemAt(Pos);
    // Off the nodes, itemAt gives null and so does NodeObject, so the cast is harmless and the
    // test below ends the press.
    auto* object = dynamic_cast<TStoreObject*>(NodeObject(node));
    if (!node || !object)
        return false;
    // A press on a node's expand button only opens or closes the node, as
    // the tree itself has it: the node is not chosen.
    if (Button == Qt::LeftButton && node->childCount() > 0) {
        // The button occupies the one indentation step left of the node. With a left edge of 40
        // and an indentation of 20, x from 20 to 39 is the button, while 19 and 40 are not.
        const int left = FTreeView1->visualItemRect(node).left();
        if (Pos.x() < left && Pos.x() >= left - FTreeView1->indentation())
            return false;
    }
    // The tree selects a node under the left button itself as it takes the
    // press, once it has seen whether the node was selected before: only
    // a click on the selected node opens its name for editing.
    if (Button != Qt::LeftButton)
        FTreeView1->setCurrentItem(node);
    if (FCtrlClicked) {
        FCtrlObject = object;
    } else if (Button == Qt::LeftButton) {
        // Marks, for the length of this call, that the tree is about to move its current item
        // itself.
        const TFlagScope pressing(FTreeSelects);
        SelectObject(object);
    } else {
        SelectObject(object);
    }
    // After a Ctrl press FSelObject is still the earlier selection, so the current farm follows
    // that and not the node pressed. Selecting All Farms leaves the current farm as it is.
    if (FSelObject && FSelObject != &data)
        if (TFarm* farm = FindFarm(FSelObject))
            data.SetCurrent(farm);
    if (Button == Qt::RightButton) {
        if (QMenu* menu = TreePopupMenu())
            menu->popup(FTreeView1->viewport()->mapToGlobal(Pos));
        return true;
    }
    // This just arms the drag. It becomes a real one in TreeMouseMove, so an ordinary click passes
    // through here without moving anything.
    if (Button == Qt::LeftButton && Draggable(object->Code())) {
        FDragStart = Pos;
        FDragNode = node;
        FDragObject = object;
        FDragStarted = true;
    }
    return false;
}

// Returns true while a drag is armed or running. Without one the move is left to the tree.
bool TfrmRuveloMain::TreeMouseMove(const QPoint& Pos)
{
    if (FDragStarted) {
        // A press that wobbles by up to 5 pixels on both axes is still a click; 6 pixels on either
        // axis starts the drag.
        if (std::abs(Pos.x() - FDragStart.x()) <= 5 && std::abs(Pos.y() - FDragStart.y()) <= 5)
            return true;
        FDragStarted = false;
        FDragging = true;
    }
    if (!FDragging)
        return false;
    // Worked out on each move for the sake of the cursor. TreeMouseUp works it out again at the
    // point of release.
    FDropObject = DropTarget(Pos);
    FDropNode = FDropObject ? FTreeView1->itemAt(Pos) : nullptr;
    FTreeView1->viewport()->setCursor(FDropObject ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    return true;
}

// Accepts another object with the same parent as the dragged one and gives nullptr for anything
// else. Reorder uses that parent as the list to move within, so a mob can't be dropped into
// another enterprise.
TStoreObject* TfrmRuveloMain::DropTarget(const QPoint& Pos) const
{
    auto* object = dynamic_cast<TStoreObject*>(NodeObject(FTreeView1->itemAt(Pos)));
    if (!object || !FDragObject || object == FDragObject || object->Parent() != FDragObject->Parent())
        return nullptr;
    return object;
}

bool TfrmRuveloMain::TreeMouseUp(const QPoint& Pos)
{
    // Cleared before the test, so that releasing an ordinary click disarms the drag and later
    // moves do not start one.
    FDragStarted = false;
    if (!FDragging)
        return false;
    FDragging = false;
    FTreeView1->viewport()->unsetCursor();
    FDropObject = DropTarget(Pos);
    if (FDropObject) {
        try {
            TreeDragDrop(FTreeView1->viewport()->mapToGlobal(Pos));
        } catch (...) {
            // The drag's pointers must go even when the drop fails, or the next mouse move would
            // still be treated as part of it.
            EndDrag();
            throw;
        }
    }
    EndDrag();
    return true;
}

// The nodes and objects held here may be deleted by the merge or the next rebuild, so none are
// kept past the drop.
void TfrmRuveloMain::EndDrag()
{
    FDragNode = nullptr;
    FDropNode = nullptr;
    FDragObject = nullptr;
    FDropObject = nullptr;
    FDragStarted = false;
    FDragging = false;
}

// Two enterprises bring up a dialog that offers to merge or rearrange them. Other kinds are
// reordered at once.
void TfrmRuveloMain::TreeDragDrop(const QPoint& GlobalPos)
{
    TFarmData& data = FarmData();
    // The lock is tested before the undo step is opened, so a refused drop adds no step.
    if (data.None() || !FDragObject || !FDropObject || RefusedAsLocked(FDragObject))
        return;
    // The step and its snapshot come before the dialog and the changes, so a merge with its
    // deletion and relinked transfers is undone as one.
    UndoLog.Add(QStringLiteral("Move ") + FDragObject->Name());
    data.SaveSnapshot();
    auto* dragged = dynamic_cast<TEnterprise*>(FDragObject);
    auto* dropped = dynamic_cast<TEnterprise*>(FDropObject);
    if (!dragged || !dropped) {
        Reorder();
        return;
    }
    TfrmEntMerge dialog(this);
    dialog.SetDragEnt(dragged);
    dialog.SetDropEnt(dropped);
    dialog.move(GlobalPos);
    dialog.ShowModal();
    switch (dialog.Action()) {
    case emaMerge: {
        // The enterprise dropped on is the one that stays; the dragged one is taken out of its
        // list next.
        FHooks.MergeEnterprises(*dropped, *dragged);
        // The place is looked up after the merge, which may have changed the list, and nothing is
        // deleted if the enterprise is no longer in it.
        auto* list = dynamic_cast<TUndoList*>(dragged->Parent());
        if (list && list->IndexOf(dragged) >= 0)
            list->DeleteItem(list->IndexOf(dragged));
        // Linked in the merge's step, before the view shown opens its own.
        FHooks.ResolveAllTransfers(data);
        // Pressing the dragged enterprise normally selected it, so the selection moves to the one
        // that remains.
        SelectObject(dropped);
        break;
    }
    case emaRearrange:
        Reorder();
        break;
    case emaCancel:
        break;
    }
}

void TfrmRuveloMain::Reorder()
{
    auto* list = dynamic_cast<TUndoList*>(FDragObject->Parent());
    if (!list)
        return;
    // With A, B, C, D in places 0 to 3, dropping A on C calls Reposition(0, 3) and gives B, C, A,
    // D. Dropping D on B calls Reposition(3, 1) and gives A, D, B, C. The target place is counted
    // with the dragged object still in the list.
    const int from = list->IndexOf(FDragObject);
    const int to = list->IndexOf(FDropObject);
    if (from < 0 || to < 0)
        return;
    // The dragged object takes the drop object's place: moving down, it
    // goes in after it.
    list->Reposition(from, from < to ? to + 1 : to);
    SelectObject(FDragObject);
    // The nodes still stand in the old order. RefreshTree sets the flag again once it has rebuilt
    // them.
    FTreeViewIntact = false;
    FSuppressTreeLoad = false;
}

// Decides whether a name may be opened for typing and, if so, opens the undo step that the later
// TreeEdited writes into.
bool TfrmRuveloMain::TreeEditing(const QTreeWidgetItem* Node)
{
    TFarmData& data = FarmData();
    auto* object = dynamic_cast<TStoreObject*>(NodeObject(Node));
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    if (data.None() || !object || !selection || !selection->CanRename())
        return false;
    // Mobs and farms are refused here even when CanRename allows a rename.
    const QChar kind = selection->Code();
    if (kind == QLatin1Char('M') || kind == QLatin1Char('F'))
        return false;
    if (LockedScenarioOf(object))
        return false;
    // Comes after all the refusals, so a name that can't be edited leaves no step behind. The
    // snapshot is taken now because the new name is set when typing ends.
    UndoLog.Add(QStringLiteral("Rename ") + Node->text(0));
    data.SaveSnapshot();
    return true;
}

void TfrmRuveloMain::TreeEdited(QTreeWidgetItem* Node, const QString& Text)
{
    // The node's object is looked for among the model's before it is read:
    // a node outlives the object of a farm just closed.
    TUndoObject* shown = NodeObject(Node);
    if (!shown || !TreeObjects().contains(shown))
        return;
    auto* object = dynamic_cast<TStoreObject*>(shown);
    if (!object)
        return;
    // A name is taken as it reads; a blank one is no name, and the object
    // keeps its own.
    if (const QString name = TypedName(Text); !name.isEmpty())
        object->SetName(name);
    // The node takes the object's name and not the typed text. After an entry of nothing but
    // blanks it shows the old name again.
    Node->setText(0, object->Name());
}

void TfrmRuveloMain::DiscardTreeEditor()
{
    FTreeDelegate->DiscardEditor();
}

// BuildTree reads the setting, so it is switched before the rebuild. If that hides the selected
// plan or something in it, RefreshTree falls back to the current farm.
void TfrmRuveloMain::HidePlanClick()
{
    RuveloPersist().Toggle(QStringLiteral("HidePlan"));
    RefreshTree();
}

// Chooses the menu by the kind of the selection and sets its commands to match. nullptr means that
// no menu opens.
QMenu* TfrmRuveloMain::TreePopupMenu()
{
    TFarmData& data = FarmData();
    auto* selection = dynamic_cast<TStoreObject*>(FSelObject);
    if (data.None() || !selection)
        return nullptr;
    TPlan* plan = GetPlanOf(selection);
    // Objects inside a locked plan get no menu. The plan itself still does, since its menu holds
    // the command that unlocks it.
    if (plan && plan != selection && plan->Locked())
        return nullptr;
    RefreshLockedCommands();
    switch (selection->Code().unicode()) {
    case 'A':
        return Menu(QStringLiteral("mnuAllFarms"));
    case 'B':
    case 'M':
        return Menu(QStringLiteral("mnuGeneric"));
    case 'E': {
        const auto* enterprise = static_cast<TEnterprise*>(selection);
        // The picture table has columns for sheep, beef and deer, so dairy borrows the beef
        // column; its own value would lie outside the row.
        const int species = enterprise->Species() == spDairy ? spBeef : enterprise->Species();
        Command(QStringLiteral("itmNewMob1"))->setIcon(QIcon(FImageListTree.value(MobImages[0][species])));
        // A species without stock classes would open the submenu empty.
        SetCommandEnabled("itmNewMob1", NewMobOffered());
        return Menu(QStringLiteral("mnuEnterprise"));
    }
    case 'F': {
        // TreeMouseDown has already made the selected farm the current one, so this is the farm
        // whose menu is opening.
        TFarm* current = data.Current();
        const bool inactive = current && !current->Active();
        SetCommandVisible("itmMakeActive", inactive);
        SetCommandVisible("sepMakeActive", inactive);
        return Menu(QStringLiteral("mnuFarm"));
    }
    case 'P': {
        TFarm* farm = plan->Farm();
        // (The plan's lock greys the commands that change it.)
        SetCommandEnabled("itmNewBlock1", true);
        SetCommandEnabled("itmNewEnterprise1", true);
        const bool both = farm && farm->Plans().IsRuvelo();
        SetCommandVisible("itmSaveTVN", both);
        SetCommandEnabled("itmSaveTVN", !plan->Locked());
        SetCommandVisible("itmCopyTo", both);
        if (both) {
            const bool actual = plan->IsActual();
            // The copy goes to the counterpart: from the Actual to the Plan, and from the Plan to
            // the Actual. Where that one does not exist the command is shown greyed.
            TPlan* other = actual ? farm->Plans().Plan() : farm->Plans().Actual();
            SetCommandCaption("itmCopyTo", actual ? QStringLiteral("Copy to Plan...")
                                                  : QStringLiteral("Copy to Actual..."));
            SetCommandEnabled("itmCopyTo", other != nullptr);
        }
        SetCommandCaption("itmLock", plan->Locked() ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
        return Menu(QStringLiteral("mnuPlan"));
    }
    default:
        return nullptr;
    }
}
