/*
 * Builds and runs a two-page view in which a menu list of a farm's items stands beside an editor
 * for the selected one. The state all methods share is FSubObject, the selection. Refresh settles
 * it first against the list from ItemList, then refills the menu, sets the commands' enabled state
 * and lets ShowItemFrame create, retarget or free the editor. New, Duplicate and Delete each save
 * a farm snapshot before changing the list and leave FSubObject on the item to show next. FFarm
 * and FList are set in Refresh, so until it has run the commands do nothing.
 */
#include "views/pasture/FrameList.h"

#include "controls/FairReport.h"
#include "controls/fields/FirstField.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/undo/StoreList.h"
#include "core/undo/UndoLog.h"
#include "shell/frames/ViewScroll.h"
#include "shell/main/Guard.h"
#include "views/pasture/PastureImages.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list's colour: cream.
constexpr TColor ListColor = 15793151;
// The menu list's width before one was stored.
constexpr int DefaultListWidth = 180;
// The least the menu list keeps beside a wide editor, so that its names
// stay in sight.
constexpr int LeastListWidth = 118;

} // namespace

// Members are initialised in the order the class declares them, and several are parents of later
// ones: the splitter needs its page, and the menu panel and client panel need the splitter. Keep
// that order when adding a widget. The two pages start without a parent and get one when addTab
// takes them in.
TFrameList::TFrameList(QWidget* Parent)
    : TFrameReport(Parent), FImages(PastureViewImages()),
      FbtnNew(ViewToolButton(Toolbar(), "btnNew", QStringLiteral("New Item"), NewItemGlyph())),
      FbtnDelete(ViewToolButton(Toolbar(), "btnDelete", QStringLiteral("Delete Item"), DeleteItemGlyph())),
      FbtnDuplicate(
          ViewToolButton(Toolbar(), "btnDuplicate", QStringLiteral("Duplicate Item"), DuplicateItemGlyph())),
      FPageControl1(new QTabWidget(this)), FTabSheetMap(new QWidget), FTabSheetTable(new QWidget),
      FSplitter2(new QSplitter(Qt::Horizontal, FTabSheetMap)), FMenuPanel1(new TMenuPanel(FSplitter2)),
      FpnlClient(new QWidget(FSplitter2)), FEditorScroll(new TViewScroll(FpnlClient)),
      FmnuList(new QMenu(this))
{
    FbtnNew->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The commands go in front of the display tools, each with its separator.
    PutCommandsFirst(*Toolbar(), {FbtnNew, FbtnDelete, FbtnDuplicate});
    for (const char* hidden : {"btnPrint", "btnExport", "sepExport"})
        ToolbarAction(hidden)->setVisible(false);

    // The grid goes onto the Table page; the list page comes first.
    FrameLayout()->removeWidget(PanelFrame());
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FPageControl1->setDocumentMode(true);
    FTabSheetMap->setObjectName(QStringLiteral("TabSheetMap"));
    FTabSheetTable->setObjectName(QStringLiteral("TabSheetTable"));
    // The list page's tab has no text until SetMapCaption writes to index 0, so this page must
    // stay the first one added.
    FPageControl1->addTab(FTabSheetMap, QString());
    FPageControl1->addTab(FTabSheetTable, QStringLiteral("Table"));
    auto* tableLayout = new QVBoxLayout(FTabSheetTable);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(PanelFrame());
    FrameLayout()->addWidget(FPageControl1, 1);

    auto* mapLayout = new QVBoxLayout(FTabSheetMap);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(FSplitter2);
    FSplitter2->setObjectName(QStringLiteral("Splitter2"));
    FSplitter2->setChildrenCollapsible(false);
    // Both panels already have the splitter as parent. Adding them again fixes their order, list
    // on the left and editor on the right, which the stretch factors and the sizes set in Refresh
    // rely on.
    FSplitter2->addWidget(FMenuPanel1);
    FSplitter2->addWidget(FpnlClient);
    // Extra width goes to the editor when the view grows; the list keeps its own.
    FSplitter2->setStretchFactor(0, 0);
    FSplitter2->setStretchFactor(1, 1);
    FMenuPanel1->setObjectName(QStringLiteral("MenuPanel1"));
    FMenuPanel1->SetColor(ListColor);
    FMenuPanel1->SetImages(&FImages);
    FpnlClient->setObjectName(QStringLiteral("pnlClient"));
    auto* clientLayout = new QVBoxLayout(FpnlClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    // An editor wider or taller than its room scrolls, and leaves the list
    // its width.
    FEditorScroll->setObjectName(QStringLiteral("EditorScroll"));
    clientLayout->addWidget(FEditorScroll);
    FMenuPanel1->setMinimumWidth(LeastListWidth);
    // The signal comes from a moved handle, not from setSizes, so restoring the width in Refresh
    // does not write it back to the store.
    connect(FSplitter2, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter2Moved(); }); });

    // Every command runs the virtual operation, so a subclass's own is what
    // runs.
    FitmNew = FmnuList->addAction(QStringLiteral("New"));
    FmnuList->addSeparator();
    FitmDuplicate = FmnuList->addAction(QStringLiteral("Duplicate"));
    FitmDelete = FmnuList->addAction(QStringLiteral("Delete"));
    FmnuList->addAction(QStringLiteral("Rename"))->setVisible(false);
    const auto wire = [this](QToolButton* Button, QAction* Item, void (TFrameList::*Command)()) {
        const auto run = [this, Command] { RunGuarded([this, Command] { (this->*Command)(); }); };
        connect(Button, &QToolButton::clicked, this, run);
        connect(Item, &QAction::triggered, this, run);
    };
    wire(FbtnNew, FitmNew, &TFrameList::NewItem);
    wire(FbtnDuplicate, FitmDuplicate, &TFrameList::DuplicateItem);
    wire(FbtnDelete, FitmDelete, &TFrameList::DeleteItem);
    FMenuPanel1->Surface()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FMenuPanel1->Surface(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Position) { ShowListMenu(Position); });

    FairReport()->SetPaging(rpNone);
    SetEditable(true);
    FpnlClient->hide();
}

// The editor is freed here, while this object's members still exist, and not left to Qt's later
// destruction of child widgets.
TFrameList::~TFrameList()
{
    DetachControls(*this);
    delete FFrame;
    FFrame = nullptr;
}

void TFrameList::SetNewButtonWidth(int Value)
{
    // The unscaled value is kept, so that RefreshScale can work out the width from it again
    // without scaling an already scaled figure.
    FNewButtonWidth = Value;
    FbtnNew->setMinimumWidth(RuveloPersist().ButtonWidth(Value));
}

void TFrameList::RefreshScale()
{
    TFrameReport::RefreshScale();
    // A least width is no fixed width, which the frame's scaling leaves as
    // it is: measured afresh at the size shown, as a view opened at that
    // size measures it.
    if (FNewButtonWidth > 0)
        FbtnNew->setMinimumWidth(RuveloPersist().ButtonWidth(FNewButtonWidth));
}

void TFrameList::SetMapCaption(const QString& Value)
{
    FPageControl1->setTabText(0, Value);
}

void TFrameList::ShowListMenu(const QPoint& Position)
{
    FmnuList->popup(FMenuPanel1->Surface()->mapToGlobal(Position));
}

void TFrameList::Refresh()
{
    TFrameReport::Refresh();
    TUndoObject* shown = SelObject();
    FFarm = shown ? shown->Ancestor<TFarm>() : nullptr;
    // Set before the selection is checked, because both the IndexOf test and FirstItemInUse read
    // FList.
    FList = ItemList();
    // Without a list there is nothing to keep; an item that left the list
    // may be gone altogether, so it is only compared, never read.
    if (!FList || FList->IndexOf(FSubObject) < 0)
        FSubObject = nullptr;
    if (!FSubObject)
        FSubObject = FirstItemInUse();
    EnablePrintExport(false, false);

    FbtnNew->setText(QStringLiteral("New ") + FSubCaption);
    // An image index outside the picture list, below 0 or at its size or more, gives the plain
    // new-item glyph instead.
    FbtnNew->setIcon(FImageIndex >= 0 && FImageIndex < FImages.size() ? QIcon(FImages.at(FImageIndex))
                                                                      : NewItemGlyph());
    FitmNew->setText(FbtnNew->text());
    FitmNew->setIcon(FbtnNew->icon());

    // A stored width below 118 is raised to 118, and without a stored one 180 is taken.
    const int width =
        std::max(LeastListWidth, RuveloPersist().LoadPanel(PageName(), alLeft).value_or(DefaultListWidth));
    // The editor's share never falls below 100. With a list width of 180, a splitter 600 wide
    // gives 180 and 420; one only 200 wide counts as 280 and gives 180 and 100.
    const int total = std::max(FSplitter2->width(), width + 100);
    FSplitter2->setSizes({width, total - width});

    FPageControl1->tabBar()->setVisible(FHasTable);
    // With the tab bar hidden the user could not leave the Table page, so the view goes back to
    // the list page.
    if (!FHasTable)
        FPageControl1->setCurrentIndex(0);
    const bool tools = FHasTable && !IsFloating();
    for (const char* name : {"btnPrint", "btnExport", "sepExport"})
        ToolbarAction(name)->setVisible(tools);

    FairReport()->Invalidate();
    FillItemList();
    UpdateListButtons();
    ShowItemFrame();
    // Tested only now, since ShowItemFrame may just have created or freed the editor.
    if (FFrame)
        FFrame->Refresh();
}

void TFrameList::TidyUp()
{
    TFrameReport::TidyUp();
    FairReport()->FinishEditing();
    if (FFrame)
        FFrame->TidyUp();
}

void TFrameList::NilSubObject()
{
    // With the selection gone, ShowItemFrame takes its freeing path, which runs the editor's
    // TidyUp. The item must therefore still exist when this is called.
    FSubObject = nullptr;
    ShowItemFrame();
}

TStoreList* TFrameList::ItemList()
{
    return nullptr;
}

TStoreObject* TFrameList::FirstItemInUse()
{
    // Any is checked first because the fallback below reads item 0, which an empty list does not
    // have.
    if (!FList || !FList->Any())
        return nullptr;
    for (int i = 0; i < FList->Count(); ++i)
        if (TStoreObject* item = FList->StoreItems(i); item->IsInUse())
            return item;
    return FList->StoreItems(0);
}

TMenuPanelItem* TFrameList::AddItemEntry(TStoreObject* Item, int AImageIndex)
{
    TMenuPanelItem* entry = FMenuPanel1->AddNormal(Item->Name(), ListColor, AImageIndex);
    // The entry holds a plain pointer to the item, which SelectEntry reads back when the entry is
    // chosen.
    entry->SetData(Item);
    entry->SetBold(Item->IsInUse());
    // Selected before it has a handler: filling the list selects nothing anew.
    if (Item == FSubObject)
        entry->SetSelected(true);
    entry->SetOnSelect(
        [this](TMenuPanelItem* Selected) { RunGuarded([this, Selected] { SelectEntry(Selected); }); });
    return entry;
}

void TFrameList::SelectEntry(TMenuPanelItem* Item)
{
    // The cast is unchecked and relies on the entry's data having been set from a TStoreObject, as
    // AddItemEntry does.
    FSubObject = static_cast<TStoreObject*>(Item->Data());
    ShowItemFrame();
    UpdateListButtons();
}

void TFrameList::FillItemList()
{
    // Cleared before the list is tested, so that a view without a list shows no entries from an
    // earlier one.
    FMenuPanel1->Clear();
    if (!FList)
        return;
    for (int i = 0; i < FList->Count(); ++i)
        AddItemEntry(FList->StoreItems(i), FImageIndex);
}

void TFrameList::ShowItemFrame()
{
    if (FSubObject) {
        FpnlClient->show();
        // One editor serves all items: it is created for the first selection and afterwards only
        // given another object.
        if (!FFrame) {
            TViewFrame* frame = FSubFrameClass ? FSubFrameClass.Create(FEditorScroll) : nullptr;
            FFrame = dynamic_cast<TFrameDisplay*>(frame);
            if (!FFrame) {
                // The class made no frame, or one that is not a TFrameDisplay. FFrame stays null,
                // so the next call tries again.
                delete frame;
                return;
            }
            FEditorScroll->SetView(FFrame);
            FFrame->show();
        }
        FFrame->SetLocked(false);
        FFrame->SetSelObject(FSubObject);
        return;
    }
    FpnlClient->hide();
    if (FFrame) {
        TFrameDisplay* frame = FFrame;
        // Cleared before TidyUp, so that a call back into this view while the editor commits its
        // edits finds no editor and cannot free it a second time.
        FFrame = nullptr;
        frame->TidyUp();
        delete frame;
    }
}

void TFrameList::UpdateListButtons()
{
    FbtnDelete->setEnabled(FSubObject && FSubObject->CanDelete());
    FbtnDuplicate->setEnabled(FSubObject != nullptr);
    // The menu items copy the buttons' state, so the rule for each command is written once.
    FitmDelete->setEnabled(FbtnDelete->isEnabled());
    FitmDuplicate->setEnabled(FbtnDuplicate->isEnabled());
}

void TFrameList::NewItem()
{
    // FarmChangeRefused stands last, so it is asked only when there is a list and a farm to
    // change.
    if (!FList || !FFarm || FarmChangeRefused())
        return;
    UndoLog.Add(QStringLiteral("New ") + FSubCaption);
    // Saved before AddItem, so the snapshot holds the farm without the new item.
    FFarm->SaveSnapshot();
    // Named before it is added: the list's own name for a new item must not
    // take the number.
    const QString name = FList->UniqueName(FSubCaption + QLatin1Char(' '));
    auto* item = dynamic_cast<TStoreObject*>(FList->AddItem());
    if (!item)
        return;
    item->SetName(name);
    // ShowNewItem works on the selection, so it must be set first.
    FSubObject = item;
    ShowNewItem();
}

void TFrameList::ShowNewItem()
{
    FillItemList();
    UpdateListButtons();
    ShowItemFrame();
    // The focus moves only when an editor exists and really shows the new item.
    if (FFrame && FSubObject && FFrame->SelObject() == FSubObject)
        FocusFirstField(*FFrame);
}

void TFrameList::DuplicateItem()
{
    if (!FList || !FFarm || !FSubObject || FarmChangeRefused())
        return;
    FFarm->SaveSnapshot();
    UndoLog.Add(QStringLiteral("Duplicate ") + FSubObject->Name());
    auto* copy = dynamic_cast<TStoreObject*>(FList->AddItem());
    if (!copy)
        return;
    copy->Assign(*FSubObject);
    // Renamed after Assign, because the unique name is built from the name the copy has by then.
    copy->SetName(FList->UniqueName(copy->Name()));
    FSubObject = copy;
}

void TFrameList::DeleteItem()
{
    if (!FList || !FFarm || !FSubObject)
        return;
    // The disabled command is not the only guard: an item in use, or one
    // built in, is never deleted.
    if (!FSubObject->CanDelete())
        return;
    // Found before the deletion, because the same index then picks the item to select.
    const int index = FList->IndexOf(FSubObject);
    if (index < 0 || FarmChangeRefused())
        return;
    FFarm->SaveSnapshot();
    UndoLog.Add(QStringLiteral("Delete ") + FSubObject->Name());
    FList->DeleteItem(index);
    const int count = FList->Count();
    // Of three items, deleting index 0 leaves two and selects the new index 0. Deleting index 2
    // gives min(2, 1), so the new last item is selected. An emptied list leaves no selection.
    FSubObject = count == 0 ? nullptr : FList->StoreItems(std::min(index, count - 1));
}

void TFrameList::Splitter2Moved()
{
    // Stored under the same page name and side that Refresh loads from.
    RuveloPersist().SavePanel(PageName(), alLeft, FMenuPanel1->size());
}
