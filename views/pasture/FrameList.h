#pragma once

#include "shell/frames/FrameReport.h"
#include "shell/frames/ViewRoles.h"

#include <QList>
#include <QPixmap>

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class TFarm;
class TMenuPanel;
class TMenuPanelItem;
class TStoreList;
class TStoreObject;
class TViewScroll;

// The base of the views that list one kind of a farm's named objects (feed
// types, pasture types, utilisation patterns) and edit the selected one. The
// first page shows the items as a menu list with New, Duplicate and Delete
// and, beside it, the editor of the selected item; a "Table" page shows the
// report grid for lists that want a table.
//
// A subclass says which list it shows (ItemList), which editor shows an
// item, what an item is called and which picture it bears; the base does the
// rest. The commands change the model only: the view shows their result at
// its next Refresh, which follows every change of the model.
//
// The selection is kept while its item stays in the list; when the item
// goes it falls back to FirstItemInUse. The editor exists exactly while an
// item is selected.
class TFrameList : public TFrameReport, public IListView
{
public:
    explicit TFrameList(QWidget* Parent = nullptr);
    ~TFrameList() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameList>(); }

    void Refresh() override;
    // The New button's least width follows the text size.
    void RefreshScale() override;
    // Commits what the editor holds.
    void TidyUp() override;
    // Drops the selection and frees the editor: the window calls it before
    // undoing a step that may take the selected item away.
    void NilSubObject() override;

    // The commands. New and Duplicate select the item they make; Delete
    // selects the item that moves into the deleted one's place (the new
    // last one after the last) and deletes nothing the item refuses.
    virtual void NewItem();
    virtual void DeleteItem();
    virtual void DuplicateItem();
    // Refills the menu list from the list shown.
    virtual void FillItemList();
    // The first item in use, else the first item; nullptr for none.
    virtual TStoreObject* FirstItemInUse();
    // The list shown; nullptr in the base.
    virtual TStoreList* ItemList();
    // Shows the selected item's editor, or frees it without a selection.
    virtual void ShowItemFrame();
    // Delete for an item that may go, Duplicate for any selected item.
    virtual void UpdateListButtons();
    // Stores the width of the menu list under the page name.
    void Splitter2Moved();

    TStoreObject* SubObject() const { return FSubObject; }
    TFrameDisplay* ItemFrame() const { return FFrame; }
    TMenuPanel* MenuPanel1() const { return FMenuPanel1; }
    QTabWidget* PageControl1() const { return FPageControl1; }
    QSplitter* Splitter2() const { return FSplitter2; }
    QWidget* ClientPanel() const { return FpnlClient; }
    // The item's editor scrolls in it where the view is too small.
    TViewScroll* EditorScroll() const { return FEditorScroll; }
    QToolButton* NewButton() const { return FbtnNew; }
    QToolButton* DeleteButton() const { return FbtnDelete; }
    QToolButton* DuplicateButton() const { return FbtnDuplicate; }
    // The list's pop-up menu: New (captioned as the button), Duplicate,
    // Delete and the hidden Rename.
    QMenu* ListMenu() const { return FmnuList; }
    QAction* NewMenuItem() const { return FitmNew; }
    QAction* DuplicateMenuItem() const { return FitmDuplicate; }
    QAction* DeleteMenuItem() const { return FitmDelete; }

protected:
    // The subclass's settings, made in its constructor.
    void SetSubFrameClass(TViewFrameClass Value) { FSubFrameClass = Value; }
    void SetSubCaption(const QString& Value) { FSubCaption = Value; }
    void SetHasTable(bool Value) { FHasTable = Value; }
    bool HasTable() const { return FHasTable; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetNewButtonWidth(int Value);
    void SetSubObject(TStoreObject* Value) { FSubObject = Value; }
    // Lists and shows the item New has just made the selection, and puts
    // the cursor in its editor's first field: keys typed straight after New
    // are the new item's, not lost on the button.
    void ShowNewItem();
    // The caption of the list page's tab.
    void SetMapCaption(const QString& Value);
    // An entry of the menu list for an item, selected when the item is the
    // selection and bold when it is in use; choosing it selects the item.
    TMenuPanelItem* AddItemEntry(TStoreObject* Item, int AImageIndex);

    TFarm* FFarm = nullptr;
    TStoreList* FList = nullptr;

private:
    void SelectEntry(TMenuPanelItem* Item);
    void ShowListMenu(const QPoint& Position);

    TStoreObject* FSubObject = nullptr;
    TFrameDisplay* FFrame = nullptr;
    TViewFrameClass FSubFrameClass;
    QString FSubCaption;
    bool FHasTable = false;
    int FImageIndex = 0;
    // The New button's least width at the default text size.
    int FNewButtonWidth = 0;
    QList<QPixmap> FImages;

    QToolButton* FbtnNew;
    QToolButton* FbtnDelete;
    QToolButton* FbtnDuplicate;
    QTabWidget* FPageControl1;
    QWidget* FTabSheetMap;
    QWidget* FTabSheetTable;
    QSplitter* FSplitter2;
    TMenuPanel* FMenuPanel1;
    QWidget* FpnlClient;
    TViewScroll* FEditorScroll;
    QMenu* FmnuList;
    QAction* FitmNew = nullptr;
    QAction* FitmDuplicate = nullptr;
    QAction* FitmDelete = nullptr;
};
