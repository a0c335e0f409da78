// What the user does to blocks, mobs, crops and supplements directly in the
// Lite view's objects tree: its pop-up menus, renaming in place and moving
// an object within its list.

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteObjectEdits.h"
#include "lite/LiteTasks.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Hands the objects tree's mouse presses, moves and releases to the view.
class TLiteObjectsTreeMouse : public QObject
{
public:
    TLiteObjectsTreeMouse(TFrameRuveloLite* View, QObject* Parent) : QObject(Parent), FView(View) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            bool reaches = true;
            RunGuarded([this, mouse, &reaches] { reaches = FView->TreeViewObjectsMouseDown(mouse); });
            // A right click selects and opens the menu itself.
            return !reaches || mouse->button() == Qt::RightButton;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            RunGuarded([this, mouse] { FView->TreeViewObjectsMouseMove(mouse); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            RunGuarded([this, mouse] { FView->TreeViewObjectsMouseUp(mouse); });
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TFrameRuveloLite* FView;
};

// The store code of an object; none for none.
QChar ObjectCode(const TStoreObject* Object)
{
    return Object ? Object->Code() : QChar();
}

} // namespace

void TFrameRuveloLite::SetUpObjectsTree()
{
    const auto menu = [this](const char* Name, bool Rename) {
        auto* popup = new QMenu(this);
        popup->setObjectName(QLatin1String(Name));
        const auto item = [this, popup](const QString& Caption, const char* ItemName,
                                        void (TFrameRuveloLite::*Handler)(), int Icon) {
            QAction* action = popup->addAction(Caption);
            action->setObjectName(QLatin1String(ItemName));
            if (Icon >= 0 && Icon < FImages.size())
                action->setIcon(QIcon(FImages.at(Icon)));
            if (Handler)
                connect(action, &QAction::triggered, this,
                        [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
            return action;
        };
        item(QStringLiteral("Duplicate"), "itmDuplicate", nullptr, -1)->setVisible(false);
        item(QStringLiteral("Edit"), "itmEdit", &TFrameRuveloLite::EditObject, 7);
        item(QStringLiteral("Delete"), "itmDelete", &TFrameRuveloLite::DeleteObject, 8);
        item(QStringLiteral("Rename"), "itmRename", &TFrameRuveloLite::RenameObject, -1)->setVisible(Rename);
        item(QStringLiteral("Scale..."), "itmScale", nullptr, -1)->setVisible(false);
        return popup;
    };
    FmnuBlock = menu("mnuBlock", true);
    FmnuMob = menu("mnuMob", true);
    FmnuCrop = menu("mnuCrop", true);
    // A supplement bears its feed's name.
    FmnuSupp = menu("mnuSupp", false);
    FTreeViewObjects->viewport()->installEventFilter(new TLiteObjectsTreeMouse(this, this));
    connect(FTreeViewObjects, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item && Item == FRenameItem)
            RunGuarded([this, Item] { TreeViewObjectsEdited(Item); });
    });
}

QMenu* TFrameRuveloLite::ObjectMenu(QChar Code) const
{
    switch (Code.toLatin1()) {
    case 'B':
        return FmnuBlock;
    case 'C':
        return FmnuCrop;
    case 'M':
        return FmnuMob;
    case 'U':
        return FmnuSupp;
    default:
        return nullptr;
    }
}

bool TFrameRuveloLite::TreeViewObjectsMouseDown(QMouseEvent* Event)
{
    FDragTracking = false;
    if (FarmData().None())
        return true;
    const QPoint at = Event->position().toPoint();
    QTreeWidgetItem* item = FTreeViewObjects->itemAt(at);
    TStoreObject* object = NodeObject(item);
    if (!object)
        return true;
    // Another object takes the place of the wizard shown.
    if (object != FSubObject && !MayDropUnfinishedWizard(nullptr)) {
        FillObjects();
        ArrangePanels();
        return false;
    }
    FTreeViewObjects->setCurrentItem(item);
    SetSubObject(object);
    if (Event->button() == Qt::RightButton) {
        FillTasks();
        FillScreens();
        ArrangePanels();
        if (QMenu* menu = ObjectMenu(ObjectCode(object))) {
            // Each item changes the scenario: greyed while it is locked, as
            // the window's Object menu is.
            for (QAction* item : menu->actions())
                if (!item->isSeparator())
                    item->setEnabled(!Locked());
            FOpenedMenu = menu;
            menu->popup(FTreeViewObjects->viewport()->mapToGlobal(at));
        }
        return true;
    }
    if (Event->button() == Qt::LeftButton) {
        FDragTracking = true;
        FDragStarted = false;
        FDragStart = at;
        FDragObject = object;
    }
    return true;
}

void TFrameRuveloLite::TreeViewObjectsMouseMove(QMouseEvent* Event)
{
    if (!FDragTracking || FDragStarted)
        return;
    const QPoint at = Event->position().toPoint();
    if (std::abs(at.x() - FDragStart.x()) > 5 || std::abs(at.y() - FDragStart.y()) > 5) {
        FDragStarted = true;
        FTreeViewObjects->viewport()->setCursor(Qt::DragMoveCursor);
    }
}

void TFrameRuveloLite::TreeViewObjectsMouseUp(QMouseEvent* Event)
{
    const bool dropped = FDragTracking && FDragStarted;
    FDragTracking = false;
    if (dropped)
        TreeViewObjectsDragDrop(FTreeViewObjects->itemAt(Event->position().toPoint()));
    TreeViewObjectsEndDrag();
}

void TFrameRuveloLite::TreeViewObjectsDragDrop(QTreeWidgetItem* Target)
{
    TStoreObject* target = NodeObject(Target);
    // Only onto another object of the same list.
    if (!FFarm || FarmData().None() || !CanMoveLiteObject(FDragObject, target))
        return;
    // On a locked scenario the drop is refused, as the window's tree refuses
    // it; the tree shows the object chosen again, not the one the mouse
    // passed over.
    if (RefusedAsLocked()) {
        FillObjects();
        ArrangePanels();
        return;
    }
    TStoreObject* dragged = FDragObject;
    UndoLog.Add(QStringLiteral("Move ") + dragged->Name());
    FarmData().SaveSnapshot();
    MoveLiteObject(dragged, target);
    SetSubObject(dragged);
    // The dragged object stays the chosen one: its row highlighted and its
    // tasks open.
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
}

void TFrameRuveloLite::TreeViewObjectsEndDrag()
{
    FDragStarted = false;
    FDragObject = nullptr;
    FTreeViewObjects->viewport()->unsetCursor();
}

void TFrameRuveloLite::RenameObject()
{
    QTreeWidgetItem* item = FTreeViewObjects->currentItem();
    // The menu greys it on a locked scenario; a menu opened before the lock
    // still reaches it.
    if (!item || RefusedAsLocked() || !TreeViewObjectsEditing(item))
        return;
    // A change of flags is a change of the item, which is no new name.
    FTreeViewObjects->blockSignals(true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    FTreeViewObjects->blockSignals(false);
    FRenameItem = item;
    FTreeViewObjects->editItem(item);
}

bool TFrameRuveloLite::TreeViewObjectsEditing(QTreeWidgetItem* Item)
{
    if (FarmData().None() || !CanRenameLiteObject(NodeObject(Item)))
        return false;
    UndoLog.Add(QStringLiteral("Rename ") + Item->text(0));
    FarmData().SaveSnapshot();
    return true;
}

void TFrameRuveloLite::TreeViewObjectsEdited(QTreeWidgetItem* Item)
{
    FRenameItem = nullptr;
    TStoreObject* object = NodeObject(Item);
    if (!object || !CanRenameLiteObject(object) || !FFarm)
        return;
    const int first = FFarm->Cal()->Run().Start1Code();
    // A name refused is said, and the node shows the name kept.
    if (const QString refused = WhyLiteRenameRefused(object, Item->text(0), first); !refused.isEmpty())
        UserInterface().ShowMessageBox(refused, mkWarning);
    const QString shown = RenameLiteObject(object, Item->text(0), first);
    // The node shows the name as the object now reads it.
    FTreeViewObjects->blockSignals(true);
    Item->setFlags(Item->flags() & ~Qt::ItemIsEditable);
    Item->setText(0, shown);
    FTreeViewObjects->blockSignals(false);
}

void TFrameRuveloLite::DeleteObject()
{
    TStoreObject* object = NodeObject(FTreeViewObjects->currentItem());
    if (!object || !FFarm || RefusedAsLocked() || !MayDropUnfinishedWizard(nullptr))
        return;
    FFrameHome->SetHidden(true);
    const QString caption = QStringLiteral("Delete ") + LiteObjectName(object);
    if (const QString stays = WhyLiteObjectStays(object); !stays.isEmpty())
        UserInterface().ShowMessage(stays);
    else if (UserInterface().AskOkCancel(caption + QStringLiteral(". Are you sure?"), mkConfirmation) ==
             mbOK) {
        UndoLog.Add(caption);
        FFarm->SaveSnapshot();
        DeleteLiteObject(object);
    }
    SetSubObject(nullptr);
    FillObjects();
    FillTasks();
    FillScreens();
    ArrangePanels();
    FFrameHome->SetHidden(false);
}

void TFrameRuveloLite::EditObject()
{
    TStoreObject* object = NodeObject(FTreeViewObjects->currentItem());
    if (!object || !FFarm || RefusedAsLocked())
        return;
    // The edit wizard of the object's kind, as the edit task opens it.
    TLiteCategory category = lcFarms;
    switch (ObjectCode(object).toLatin1()) {
    case 'B':
        category = lcBlocks;
        break;
    case 'C':
        category = lcCrops;
        break;
    case 'M':
        category = lcMobs;
        break;
    case 'U':
        category = lcSupps;
        break;
    default:
        return;
    }
    const TViewFrameClass wizard = LiteEditWizardClass(category);
    if (!wizard || !MayDropUnfinishedWizard(nullptr))
        return;
    const QString task = QStringLiteral("Edit ") + LiteObjectName(object);
    UndoLog.Add(task);
    FFarm->SaveSnapshot();
    SetSubObject(object);
    OpenHostedFrame(wizard, true, true, task);
}
