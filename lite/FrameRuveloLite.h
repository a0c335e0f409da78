#pragma once

#include "lite/LiteTasks.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewRoles.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TClickSector;
class TClickWheel;
class TFarm;
class TFrameRuveloLiteGrid;
class TPlan;
class TStoreObject;
class TTavinellFiler;

// The Lite view: the whole window of the Lite edition. At the left it
// lists the categories (Farm, Blocks, Mobs, Crops, Supplements), the
// objects of the chosen category, the tasks that can be done in it and the
// screens that can be shown; at the right a line of quick help over the
// home grid, or in its place one wizard or one screen.
//
// A task opens its undo step, captioned with the task's text, and takes the
// farm's snapshot before it shows a wizard, so one Undo takes back all the
// wizard did. The SelObject is the farm shown; the main window wires the
// help and file events.
//
// A node whose text begins with "$" is disabled: it shows without the "$"
// and no command matches it. A node "#" is a separator line.
class TFrameRuveloLite : public TFrameDisplay, public ILiteView
{
public:
    explicit TFrameRuveloLite(QWidget* Parent = nullptr);
    ~TFrameRuveloLite() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameRuveloLite>(); }

    // A farm that is not open (or no farm object at all) shows the current
    // farm; another farm forgets the sub-object.
    void SetSelObject(TUndoObject* Value) override;
    // The page of the screen or wizard shown in place of the home grid (a
    // wizard's is the index), else the home grid's while it shows; the
    // index without a farm.
    QString HelpPage() const override;
    // Its working scenario is locked: every edit it offers (a task, the
    // objects tree's menu, a drag, a rename) is refused or greyed.
    bool Locked() const override;
    void Refresh() override;
    void TidyUp() override {}
    // The home grid's graph goes: its object may be one the undo (or the
    // save) frees.
    void BeforeUndo() override;
    // The sub-object stays only while it is still one of the farm's, and a
    // wizard open over an object that went closes.
    void AfterUndo() override;
    QString UnfinishedWizard(const TFarm* Closing) const override;
    // Every click that would drop or replace the wizard shown asks this
    // first, as the file commands do.
    bool MayDropUnfinishedWizard(const TFarm* Closing) override;
    void SetOnUnfinishedChange(std::function<void()> Handler) override
    {
        FOnUnfinishedChange = std::move(Handler);
    }

    TFarm* ShownFarm() const { return FFarm; }
    TPlan* Plan() const { return FPlan; }
    // The current block, mob, crop or supplement.
    TStoreObject* SubObject() const { return FSubObject; }
    void SetSubObject(TStoreObject* Value);
    TLiteCategory SelCategory() const { return FSelCategory; }
    // The wizard or screen shown in place of the home grid; none when the
    // home grid shows.
    TFrameDisplay* HostedFrame() const { return FFrameDisplay.get(); }
    bool HostedFrameVisible() const;
    TFrameRuveloLiteGrid* Home() const { return FFrameHome; }
    TClickWheel* ClickWheel() const { return FClickWheel; }

    void FillCategories();
    void FillObjects();
    void FillTasks();
    void FillScreens();
    void ArrangePanels();
    void UpdateQuickHelp();

    void TreeViewCategoriesClick();
    void TreeViewTasksClick();
    void TreeViewScreensClick();
    void TreeViewObjectsClick();
    void WheelSelChange(TClickSector* Sender);
    // A hosted frame closed (its close box, Cancel or finishing), or "Home".
    void SubFrameClosed();
    // A wizard at its fixed size: centred across, a third of the way down.
    void PlaceSubFrame();
    void GridSubObjectChanged(TStoreObject* Sender);

    // Whether the open farms may be replaced: asks to save each that has
    // unsaved changes; false when the user cancelled.
    bool AskSaveFirst();
    void FileOpen();
    void FileSave();
    void FileClose();

    // The file commands' asking and saving: the main window's when the view
    // is in it, else one of the view's own.
    TTavinellFiler& Filer();

    QTreeWidget* TreeViewCategories() const { return FTreeViewCategories; }
    QTreeWidget* TreeViewObjects() const { return FTreeViewObjects; }
    QTreeWidget* TreeViewTasks() const { return FTreeViewTasks; }
    QTreeWidget* TreeViewScreens() const { return FTreeViewScreens; }
    QLabel* pnlCategoryCaption() const { return FpnlCategoryCaption; }
    QLabel* pnlObjectCaption() const { return FpnlObjectCaption; }
    QLabel* pnlTaskCaption() const { return FpnlTaskCaption; }
    QLabel* pnlScreenCaption() const { return FpnlScreenCaption; }
    QWidget* pnlLeft() const { return FpnlLeft; }
    QWidget* pnlCategories() const { return FpnlCategories; }
    QWidget* pnlObjects() const { return FpnlObjects; }
    QWidget* pnlBottomLeft() const { return FpnlBottomLeft; }
    QWidget* pnlTasks() const { return FpnlTasks; }
    QWidget* pnlScreens() const { return FpnlScreens; }
    QWidget* pnlQuickHelp() const { return FpnlQuickHelp; }
    QLabel* lblQuickHelp() const { return FlblQuickHelp; }
    QWidget* pnlClient() const { return FpnlClient; }

    // The texts of a tree's nodes, in order.
    static QStringList NodeTexts(const QTreeWidget* Tree);

    // Editing in the objects tree (FrameRuveloLiteTree.cpp): a right click
    // opens the menu of the object's kind, a left drag moves the object to
    // another place in its own list, "Rename" names it in place.
    // False when the press must not reach the tree: it would have dropped
    // a wizard the user chose to keep.
    bool TreeViewObjectsMouseDown(QMouseEvent* Event);
    void TreeViewObjectsMouseMove(QMouseEvent* Event);
    void TreeViewObjectsMouseUp(QMouseEvent* Event);
    void EditObject();
    void DeleteObject();
    void RenameObject();
    // The pop-up menu of a kind of object ('B', 'C', 'M', 'U'); nullptr for
    // another. The menu opened last.
    QMenu* ObjectMenu(QChar Code) const;
    QMenu* OpenedMenu() const { return FOpenedMenu; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FrameResize();
    // The hosted frame is freed (a wizard's pending edit with it).
    void FreeHostedFrame();
    // Makes a frame of the class in the client area, in place of the home
    // grid, for the farm (and the sub-object, for an edit wizard). A wizard
    // is named by the task that opened it.
    void OpenHostedFrame(const TViewFrameClass& Class, bool PassSubObject, bool Wizard,
                         const QString& Task = QString());
    // The task tree's Save and the window's Save follow a wizard that comes
    // to hold, or ceases to hold, what the user entered.
    void NoteUnfinished();
    void RelayHelp(QObject* Sender, const QString& Page);
    // Tells OnHelpPageChange when HelpPage is not the page last told.
    void NoteHelpPage();
    QTreeWidgetItem* AddNode(QTreeWidget* Tree, const QString& Text, int Icon,
                             TStoreObject* Object = nullptr);
    static TStoreObject* NodeObject(const QTreeWidgetItem* Item);
    int TreeHeight(const QTreeWidget* Tree, const QWidget* Header) const;
    // Whether the object is still among the plan's blocks, mobs, crops or
    // supplements.
    bool IsPlanObject(const TUndoObject* Object) const;
    // Also among the plan's enterprises or the farm's feeds.
    bool IsFarmObject(const TUndoObject* Object) const;
    // Lets go of what an undo, a save's purge or a delete took from the
    // farm (found by pointer only): the current object, and a wizard that
    // holds an object that went, which closes writing nothing.
    void LetGoOfVanished();
    void DeleteSubObject();
    void SetUpObjectsTree();
    // Whether the node may be renamed in place; opens the step when so.
    bool TreeViewObjectsEditing(QTreeWidgetItem* Item);
    void TreeViewObjectsEdited(QTreeWidgetItem* Item);
    void TreeViewObjectsDragDrop(QTreeWidgetItem* Target);
    void TreeViewObjectsEndDrag();
    // Before a new farm takes the place of the open farms: each that came
    // to have changes to save since "Start a New Farm" asked is asked about
    // now, and then whatever shows the farms lets go of them. False when
    // the user cancelled or a save did not complete.
    bool LetFarmsGo();

    TFarm* FFarm = nullptr;
    TPlan* FPlan = nullptr;
    std::unique_ptr<TFrameDisplay> FFrameDisplay;
    bool FHostedIsAddWizard = false;
    // The task of the wizard shown.
    QString FHostedTask;
    // The farms left with changes to save as "Start a New Farm" asked,
    // each by its address and its identifier (an address alone may come
    // to hold another farm).
    std::vector<std::pair<const TFarm*, std::int32_t>> FLeftUnsaved;
    std::function<void()> FOnUnfinishedChange;
    TFrameRuveloLiteGrid* FFrameHome;
    TStoreObject* FSubObject = nullptr;
    TLiteCategory FSelCategory = lcFarms;
    int FNodeHeight = 20;
    TClickWheel* FClickWheel;
    bool FShowclickWheel = false;
    TClickSector* FsecFarms;
    TClickSector* FsecBlocks;
    TClickSector* FsecMobs;
    TClickSector* FsecCrops;
    TClickSector* FsecSupps;
    std::unique_ptr<TTavinellFiler> FOwnFiler;
    QList<QPixmap> FImages;
    bool FFilling = false;
    QString FToldHelpPage;

    QWidget* FpnlLeft;
    QWidget* FpnlCategories;
    QWidget* FpnlCategoryHdr;
    QLabel* FpnlCategoryCaption;
    QTreeWidget* FTreeViewCategories;
    QWidget* FpnlObjects;
    QWidget* FpnlObjectHdr;
    QLabel* FpnlObjectCaption;
    QTreeWidget* FTreeViewObjects;
    QWidget* FpnlBottomLeft;
    QWidget* FpnlTasks;
    QWidget* FpnlTaskHdr;
    QLabel* FpnlTaskCaption;
    QTreeWidget* FTreeViewTasks;
    QWidget* FpnlScreens;
    QWidget* FpnlScreenHdr;
    QLabel* FpnlScreenCaption;
    QTreeWidget* FTreeViewScreens;
    QWidget* FpnlBack;
    QWidget* FpnlQuickHelp;
    QLabel* FlblQuickHelp;
    QWidget* FpnlClient;

    // The objects tree's menus and its drag and rename state.
    QMenu* FmnuBlock = nullptr;
    QMenu* FmnuMob = nullptr;
    QMenu* FmnuCrop = nullptr;
    QMenu* FmnuSupp = nullptr;
    QMenu* FOpenedMenu = nullptr;
    bool FDragTracking = false;
    bool FDragStarted = false;
    QPoint FDragStart;
    TStoreObject* FDragObject = nullptr;
    QTreeWidgetItem* FRenameItem = nullptr;
};
