/*
 * Lists the matings that apply to the selected mob in a tree and shows the chosen one in a page
 * beside it, with toolbar buttons to add and delete. Refresh drives the display: it takes the mob
 * from the selected object, lets go of entries that are gone, refills the tree, and has ShowPage
 * create, update or remove the page. The entries belong to the mob's mating list and can vanish
 * with an undo, so the bare pointers kept in FSelMating and in the tree items are looked up again
 * through LiveEntry. NewMating and DeleteMating change that list and then notify the host through
 * FOnChange.
 */
#include "views/stock/FrameMatings.h"

#include "controls/fields/FirstField.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingYear.h"
#include "livestock/Mob.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/events/EditorLook.h"
#include "shell/printing/PreviewPictures.h"
#include "views/stock/FrameMating.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// Room in the matings' tree beside a date: the item's own margins.
constexpr int LeastTreeMargin = 12;

} // namespace

// The page itself is not built here; ShowPage creates it once there is an entry to show. FpnlPlot
// starts without a parent and gets one when it is added to the page area's layout.
TFrameMatings::TFrameMatings(QWidget* Parent)
    : TFrameDisplay(Parent), FSplitter1(new QSplitter(this)), FTreeView1(new QTreeWidget(FSplitter1)),
      FpnlPlot(new QWidget), FbtnNew(new QToolButton(Toolbar())), FbtnDelete(new QToolButton(Toolbar()))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Matings"));
    SetPageTitle(QStringLiteral("Matings"));
    SetHelpPage(QStringLiteral("mating"));

    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderHidden(true);
    FTreeView1->setRootIsDecorated(false);
    FTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTreeView1->setMinimumWidth(20);
    FTreeView1->resize(130, FTreeView1->height());
    QPalette cream = FTreeView1->palette();
    cream.setColor(QPalette::Base, ColorToQColor(clCream));
    FTreeView1->setPalette(cream);
    FTreeView1->installEventFilter(this);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* plot = new QVBoxLayout(FpnlPlot);
    plot->setContentsMargins(0, 0, 0, 0);
    // The page's area stays while no mating is selected and its panel is
    // hidden, so that the tree keeps its width.
    auto* pageArea = new QWidget(FSplitter1);
    auto* page = new QVBoxLayout(pageArea);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(FpnlPlot);
    FSplitter1->addWidget(FTreeView1);
    FSplitter1->addWidget(pageArea);
    // Extra width goes to the page alone; the tree keeps its own until the splitter is dragged.
    FSplitter1->setStretchFactor(0, 0);
    FSplitter1->setStretchFactor(1, 1);
    FSplitter1->setSizes({130, 400});
    FrameLayout()->addWidget(FSplitter1, 1);

    FbtnNew->setObjectName(QStringLiteral("btnNew"));
    FbtnNew->setText(QStringLiteral("New Mating"));
    FbtnNew->setToolTip(QStringLiteral("New Mating"));
    FbtnNew->setAutoRaise(true);
    FbtnDelete->setObjectName(QStringLiteral("btnDelete"));
    FbtnDelete->setToolTip(QStringLiteral("Delete Mating"));
    FbtnDelete->setIcon(DeleteGlyph());
    FbtnDelete->setAutoRaise(true);
    // Inserting before the first existing action puts New, Delete and the separator ahead of the
    // toolbar's own buttons. On an empty toolbar the action is null and Qt appends them instead.
    QAction* first = Toolbar()->actions().value(0);
    Toolbar()->insertWidget(first, FbtnNew)->setObjectName(QStringLiteral("btnNew"));
    Toolbar()->insertWidget(first, FbtnDelete)->setObjectName(QStringLiteral("btnDelete"));
    Toolbar()->insertSeparator(first)->setObjectName(QStringLiteral("sepMatings"));
    connect(FbtnNew, &QToolButton::clicked, this, [this] { RunGuarded([this] { NewMating(); }); });
    connect(FbtnDelete, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteMating(); }); });
    connect(FTreeView1, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { TreeView1Click(); }); });
}

TFrameMatings::~TFrameMatings()
{
    // The tree is destroyed later, with the other child widgets, when this class's eventFilter is
    // no longer there to receive its events.
    FTreeView1->removeEventFilter(this);
    // The page goes first: nothing of it may run while the tree goes.
    delete std::exchange(FFrameDisplay, nullptr);
}

// Moving with the arrow keys gives no itemClicked signal, so the page is switched here. The
// release is used because the tree has moved its current item by then, on the press. The event is
// still passed on.
bool TFrameMatings::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FTreeView1 && Event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            RunGuarded([this] { TreeView1Click(); });
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

// True also means that FMob is not null; Refresh and UpdateButtons rely on this before they use
// the mob.
bool TFrameMatings::FemaleMob() const
{
    return FMob && FMob->MobClass().Sex()->IsFemale();
}

// Object is only compared by address and never dereferenced, so the pointer of an entry that has
// been freed may be passed in. The result comes from the mob's present list, or is null when
// nothing there matches.
TMatingYear* TFrameMatings::LiveEntry(const void* Object) const
{
    if (!Object || !FMob)
        return nullptr;
    for (const auto& entry : FMob->Matings().Apparent()) {
        // The page holds its entry as an undo object: both addresses count.
        if (entry.get() == Object || static_cast<const TUndoObject*>(entry.get()) == Object)
            return entry.get();
    }
    return nullptr;
}

// Turns the number stored by FillTree back into an address and has LiveEntry check it, so an item
// whose entry has gone gives null.
TMatingYear* TFrameMatings::EntryOf(const QTreeWidgetItem* Item) const
{
    if (!Item)
        return nullptr;
    return LiveEntry(reinterpret_cast<const void*>(Item->data(0, Qt::UserRole).value<quintptr>()));
}

void TFrameMatings::Refresh()
{
    TFrameDisplay::Refresh();
    // The mob must be set before the LiveEntry calls below, which search its matings.
    FMob = dynamic_cast<TMob*>(SelObject());
    show();
    EnablePrintExport(false, false);
    for (const char* name : {"btnPrint", "sepExport", "btnExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(!IsFloating());
    if (FMob)
        FMob->Periods().ForceRun(false);
    // An entry (or the page's) that an undo took away is let go unseen.
    FSelMating = LiveEntry(FSelMating);
    // The page's object may be the mob itself or one of its entries. Anything else is gone or
    // belongs to another mob, so the page drops it without writing what was typed.
    if (FFrameDisplay && FFrameDisplay->SelObject() && FFrameDisplay->SelObject() != FMob &&
        !LiveEntry(FFrameDisplay->SelObject()))
        FFrameDisplay->ForgetMating();
    if (FemaleMob()) {
        FTreeView1->show();
        FillTree();
    } else {
        // Hiding the tree is also what tells ShowPage that there is no entry to show, so the page
        // goes as well.
        FTreeView1->hide();
        FTreeView1->clear();
        FSelMating = nullptr;
    }
    ShowPage();
    UpdateButtons();
}

void TFrameMatings::FillTree()
{
    // Clearing and filling change the current item; blocked signals and updates keep that from
    // being noticed or painted half done.
    const QSignalBlocker blocker(FTreeView1);
    FTreeView1->setUpdatesEnabled(false);
    FTreeView1->clear();
    QTreeWidgetItem* selected = nullptr;
    // Reading a mating's dates may ask for the apparent matings again: the
    // walk goes over a copy of the entries.
    std::vector<TMatingYear*> entries;
    for (const auto& owned : FMob->Matings().Apparent())
        entries.push_back(owned.get());
    for (TMatingYear* entry : entries) {
        TMating* mating = entry->Mating();
        // Another year of the run is not this display's; a mating outside
        // the run is listed.
        if (!mating || (!mating->InDisplayRange() && mating->InRunRange()))
            continue;
        QString text =
            QStringLiteral("Mated ") + FormatDateTime(QStringLiteral("mmm yy"), mating->MateDate());
        if (TMob* owner = mating->Ancestor<TMob>(); owner && owner != FMob)
            text += QStringLiteral(" as ") + owner->Name();
        auto* item = new QTreeWidgetItem(FTreeView1, QStringList{text});
        // The entry's address is kept as a plain number, to be read back through EntryOf.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
        if (entry->YearsBack() >= 1)
            item->setForeground(0, ColorToQColor(clGrayText));
        if (entry == FSelMating)
            selected = item;
    }
    // When the earlier selection is no longer listed, the first mating is taken; an empty tree
    // gives null, and with it no selection.
    if (!selected)
        selected = FTreeView1->topLevelItem(0);
    // However the splitter is dragged or the window pressed, a mating's
    // date stays in sight at the tree's text size; the view scrolls
    // instead.
    const int frame = 2 * FTreeView1->frameWidth();
    FTreeView1->setMinimumWidth(FTreeView1->fontMetrics().horizontalAdvance(QStringLiteral("Mated Sept 00")) +
                                frame + LeastTreeMargin);
    FTreeView1->setCurrentItem(selected);
    FSelMating = selected ? EntryOf(selected) : nullptr;
    FTreeView1->setUpdatesEnabled(true);
}

void TFrameMatings::ShowPage()
{
    // isVisibleTo asks whether the tree itself was hidden, even while the window is not yet on
    // screen; isVisible would answer false then and the page would be lost.
    QTreeWidgetItem* item = FTreeView1->isVisibleTo(this) ? FTreeView1->currentItem() : nullptr;
    TMatingYear* entry = EntryOf(item);
    if (!entry) {
        FpnlPlot->hide();
        if (FFrameDisplay) {
            // A typed figure is written before the page goes, but only while it has a mating;
            // after ForgetMating there is nothing to write into.
            if (FFrameDisplay->Mating())
                FFrameDisplay->TidyUp();
            // The pointer is cleared before the deletion starts, so code reached while the page is
            // being destroyed finds no page.
            delete std::exchange(FFrameDisplay, nullptr);
        }
        return;
    }
    FpnlPlot->show();
    FSelMating = entry;
    if (!FFrameDisplay) {
        FFrameDisplay = new TFrameMating(FpnlPlot);
        FpnlPlot->layout()->addWidget(FFrameDisplay);
        // Help asked for inside the page opens through this display's own help button: its help
        // page is swapped for the call and put back afterwards.
        FFrameDisplay->SetOnHelp([this](QObject*, const QString& Page) {
            const QString own = HelpPage();
            SetHelpPage(Page);
            btnHelpClick();
            SetHelpPage(own);
        });
    }
    const TPlan* plan = GetPlanOf(FMob);
    // The lock and the years back are set before the page is refreshed or given its object, so
    // that it fills with the right state.
    FFrameDisplay->SetLocked(plan && plan->Locked());
    FFrameDisplay->SetYearsBack(entry->YearsBack());
    // The page is reused from one mating to the next. An entry already shown is only refreshed, to
    // pick up changed figures.
    if (FFrameDisplay->SelObject() == entry)
        FFrameDisplay->Refresh();
    else
        FFrameDisplay->SetSelObject(entry);
}

void TFrameMatings::TreeView1Click()
{
    FSelMating = EntryOf(FTreeView1->currentItem());
    UpdateButtons();
    ShowPage();
}

void TFrameMatings::UpdateButtons()
{
    if (!FemaleMob()) {
        FbtnNew->setEnabled(false);
        FbtnDelete->setEnabled(false);
        EnablePrintExport(false, false);
        return;
    }
    // Only an entry at zero years back can be deleted; those that FillTree greys, one or more
    // years back, cannot.
    FbtnDelete->setEnabled(FSelMating && !Locked() && FSelMating->YearsBack() == 0);
    TCalendar* calendar = Cal();
    bool canNew = !Locked() && calendar && FMob->CanBeMated(calendar->Display().EndDate());
    // On a long-term farm, a mob that is not mixed-age and opens as osAged gets no second mating:
    // a count of 0 leaves New enabled, a count of 1 disables it.
    TFarm* farm = FindFarm(FMob);
    if (farm && farm->General().LongTerm() && !FMob->MixedAge() && FMob->OpenState() == osAged &&
        FMob->Matings().Count() > 0)
        canNew = false;
    FbtnNew->setEnabled(canNew);
}

void TFrameMatings::NewMating()
{
    if (!FMob)
        return;
    TMatingList& matings = FMob->Matings();
    TMating* mating = matings.AddMating();
    if (!mating)
        return;
    TCalendar* calendar = Cal();
    const TSpecies species = FMob->Species();
    const bool cattle = species == spBeef || species == spDairy;
    // Beef and dairy start from month 11 and the other species from month 4, looked up in the
    // displayed range. Without a calendar the date given by AddMating stands. A mob that cannot be
    // mated so early gets its earliest date instead.
    TDateTime date = calendar ? calendar->Display().FirstByCalMonth(cattle ? 11 : 4) : mating->MateDate();
    if (FMob->EarliestMateDate() > date)
        date = FMob->EarliestMateDate();
    mating->SetMateDate(date);
    // A mixed-age mob's first mating comes with the years before it.
    if (matings.Count() == 1 && FMob->MixedAge()) {
        // The count is 1 only when the list was empty before this call. A November mating of a
        // beef mob is joined by those of the two Novembers before, making three; other species get
        // one more, making two.
        TMating* before = matings.AddMating();
        before->SetMateDate(IncMonth(date, -12));
        if (species == spBeef) {
            TMating* oldest = matings.AddMating();
            oldest->SetMateDate(IncMonth(date, -24));
            oldest->SetNewPastMating(true);
        }
    }
    // The new mating is selected through its entry at zero years back, not through one that shows
    // it in an earlier year. If no entry matches, the old selection stays.
    for (const auto& entry : matings.Apparent())
        if (entry->StoredMating() == mating && entry->YearsBack() == 0)
            FSelMating = entry.get();
    // Listed and shown at once, the cursor in its page's first field: keys
    // typed straight after New are the new mating's, not lost on the
    // button.
    Refresh();
    // Refresh may have fallen back to another mating when the new one is not listed, so the cursor
    // moves only if the page really shows the new one.
    if (FFrameDisplay && FSelMating && FFrameDisplay->SelObject() == FSelMating)
        FocusFirstField(*FFrameDisplay);
    if (FOnChange)
        FOnChange(this);
}

void TFrameMatings::DeleteMating()
{
    TMatingYear* entry = LiveEntry(FSelMating);
    if (!entry || !FMob)
        return;
    QTreeWidgetItem* item = FTreeView1->currentItem();
    const int index = item ? FTreeView1->indexOfTopLevelItem(item) : -1;
    // The neighbour is noted while the tree still matches the list. Deleting item 1 of three
    // selects item 2; deleting the last finds no item and leaves no selection.
    TMatingYear* next = EntryOf(index >= 0 ? FTreeView1->topLevelItem(index + 1) : nullptr);
    TMatingList& matings = FMob->Matings();
    // The position is read before the deletion, since entry may not be used after it. A mating
    // that is not in this mob's list gives a negative position and is left alone.
    const int position = matings.IndexOf(entry->StoredMating());
    // The page lets go first: its mating goes.
    if (FFrameDisplay)
        FFrameDisplay->ForgetMating();
    if (position >= 0)
        matings.DeleteItem(position);
    // The deletion can change the apparent matings, so the neighbour is checked again before it is
    // kept. Unlike NewMating, this method does not refill the tree; the next Refresh does.
    FSelMating = LiveEntry(next);
    if (FOnChange)
        FOnChange(this);
}

void TFrameMatings::TidyUp()
{
    TFrameDisplay::TidyUp();
    // After ForgetMating the page exists without a mating and has nothing to write.
    if (FFrameDisplay && FFrameDisplay->Mating())
        FFrameDisplay->TidyUp();
}
