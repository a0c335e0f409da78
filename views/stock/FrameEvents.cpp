/*
 * Lists the events of the selected mob, runs the New and Delete commands on them and hosts the
 * editor of the chosen event. Refresh finds the mob, brings its event sets up to date, fills the
 * list and then shows the editor. FSelEvent ties these steps together: the list marks it, the
 * buttons judge it and its type picks the editor. Events can vanish under the view through an undo
 * or a deletion, so a pointer kept from earlier is looked up in the mob's event list before it is
 * read.
 */
#include "views/stock/FrameEvents.h"

#include "controls/fields/FirstField.h"
#include "controls/fields/UnreadTyping.h"
#include "controls/widgets/MenuPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Found.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth4.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "shell/events/EditorLook.h"
#include "shell/events/FrameEventProperties.h"
#include "views/stock/EventEditors.h"
#include "views/stock/EventImages.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// One item of the New menu. A row must stand at the position of its TNewEventItem value, because
// the menu's actions and RunNewItem use that value as the index into the table.
struct TNewItemRow
{
    const char* Name;
    const char* Caption;
    // The New button's caption when the item is the only one shown.
    const char* Hint;
    // A member function pointer, so one constant table serves every view; RunNewItem calls it on
    // its own instance.
    void (TFrameEvents::*Handler)();
    // The number under which FImageList1 gives the picture, not the row's position.
    int Image;
};

constexpr TNewItemRow NewItemRows[NewEventItemCount] = {
    {"itmNewSale", "Sale", "New Sale", &TFrameEvents::NewSale, 1},
    {"itmNewPurchase", "Purchase", "New Buy", &TFrameEvents::NewPurchase, 2},
    {"itmNewTransferOut", "Transfer Out", "New Tr.Out", &TFrameEvents::NewTransferOut, 11},
    {"itmNewTransferIn", "Transfer In", "New Tr.In", &TFrameEvents::NewTransferIn, 10},
    {"itmNewWeaning", "Weaning In", "New Wean", &TFrameEvents::NewWeaning, 7},
    {"itmNewDeath", "Death", "New Death", &TFrameEvents::NewDeath, 4},
    {"itmNewShearing", "Shearing", "New Shear", &TFrameEvents::NewShear, 6},
    {"itmNewVelveting", "Velveting", "New Velvet", &TFrameEvents::NewVelvet, 17},
    {"itmNewWeighing", "Weighing", "New Weigh", &TFrameEvents::NewWeight, 16},
    {"itmNewMgte", "Management", "New Event", &TFrameEvents::NewMgte, 18},
    {"itmNewAdjust", "Adjustment", "New Adjust", &TFrameEvents::NewAdjust, 3},
    {"itmNewLost", "Lost", "New Lost", &TFrameEvents::NewLost, 24},
    {"itmNewFound", "Found", "New Found", &TFrameEvents::NewFound, 23},
    {"itmNewBirth", "Birth", "New Birth", &TFrameEvents::NewBirth, 9},
};

// The least width of the list in pixels, applied to saved and dragged widths; KeepCaptionsWhole
// may ask for more.
constexpr int MinListWidth = 118;
// What the grid above the list keeps when the editor's room is taken from it.
constexpr int MinGridAboveList = 100;
// The gap left below the editor's card.
constexpr int EditorBottomMargin = 4;
// What the editor box shows around a field that takes the focus.
constexpr int EditorFocusMargin = 8;
// The key under which Splitter1Moved saves the list's width and Refresh loads it; with another key
// the widths already saved are not found.
const QString PanelKey = QStringLiteral("Events");

// The live-weight spread of animals bought at an age in whole months.
float PurchaseCV(int AgeMonths)
{
    if (AgeMonths < 8)
        return 0.15f;
    if (AgeMonths > 11)
        return 0.1f;
    // Falls by 0.01 a month between the two flat ends: 8 months gives 0.14 and 11 gives 0.11, so
    // the step to 0.1 at 12 is no larger than the others.
    return 0.15f - 0.01f * static_cast<float>(AgeMonths - 7);
}

// Draws the red cross in code, two round-ended strokes on a transparent picture of the toolbar's
// icon size, so no image file is needed.
QIcon EventsDeleteGlyph()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(190, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    return QIcon(picture);
}

} // namespace

// Members are initialised in the order the class declares them, and several take an earlier one as
// their parent (FToolBarEvents needs FDockMiniToolBar, FSplitter1 needs FpnlBack). The
// declarations must keep a parent before its children.
TFrameEvents::TFrameEvents(QWidget* Parent)
    : TFrameDisplay(Parent), FImageList1(EventImages()), FDockMiniToolBar(new QWidget(this)),
      FToolBarEvents(new QToolBar(QStringLiteral("Events"), FDockMiniToolBar)),
      FbtnNew1(new QToolButton(FToolBarEvents)), FbtnDelete1(new QToolButton(FToolBarEvents)),
      FmnuNew(new QMenu(this)), FpnlBack(new QWidget(this)),
      FSplitter1(new QSplitter(Qt::Horizontal, FpnlBack)), FpnlLeft(new QWidget(FSplitter1)),
      FMenuPanel1(new TMenuPanel(FpnlLeft)), FpnlPlot(new QWidget(FSplitter1)),
      FsbxEditor(new QScrollArea(FpnlPlot))
{
    SetEditable(true);
    resize(DefaultWidth(), DefaultHeight());

    FDockMiniToolBar->setObjectName(QStringLiteral("DockMiniToolBar"));
    auto* dock = new QHBoxLayout(FDockMiniToolBar);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->addWidget(FToolBarEvents);
    FToolBarEvents->setObjectName(QStringLiteral("ToolBarEvents"));
    FToolBarEvents->setMovable(false);
    FToolBarEvents->setFloatable(false);
    FToolBarEvents->setIconSize(QSize(16, 16));
    FToolBarEvents->setContextMenuPolicy(Qt::PreventContextMenu);
    FbtnNew1->setObjectName(QStringLiteral("btnNew1"));
    FbtnNew1->setText(QStringLiteral("New"));
    FbtnNew1->setToolTip(QStringLiteral("New Event"));
    FbtnNew1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FbtnNew1->setAutoRaise(true);
    // The button runs an item itself only while UpdateNewButton has set FNewButtonItem, which it
    // does when a single kind of event is on offer. At -1 the popup menu does the work. The action
    // is asked again whether it is enabled, so the button does nothing its item would not.
    connect(FbtnNew1, &QToolButton::clicked, this, [this] {
        if (FNewButtonItem >= 0 && FNewItems[static_cast<std::size_t>(FNewButtonItem)]->isEnabled())
            RunGuarded([this] { RunNewItem(static_cast<TNewEventItem>(FNewButtonItem)); });
    });
    // The toolbar wraps the button in an action of its own, which gets the same name so that
    // either can be found by it.
    FToolBarEvents->addWidget(FbtnNew1)->setObjectName(QStringLiteral("btnNew1"));
    FbtnDelete1->setObjectName(QStringLiteral("btnDelete1"));
    FbtnDelete1->setToolTip(QStringLiteral("Delete Event"));
    FbtnDelete1->setIcon(EventsDeleteGlyph());
    FbtnDelete1->setAutoRaise(true);
    connect(FbtnDelete1, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteEvent(); }); });
    FToolBarEvents->addWidget(FbtnDelete1)->setObjectName(QStringLiteral("btnDelete1"));
    FDockMiniToolBar->hide();
    FrameLayout()->addWidget(FDockMiniToolBar);

    FmnuNew->setObjectName(QStringLiteral("mnuNew"));
    for (int i = 0; i < NewEventItemCount; ++i) {
        const TNewItemRow& row = NewItemRows[i];
        QAction* item = FmnuNew->addAction(QIcon(FImageList1.value(row.Image)), QLatin1String(row.Caption));
        item->setObjectName(QLatin1String(row.Name));
        // The index is captured by value, since the action fires long after the loop has ended.
        connect(item, &QAction::triggered, this,
                [this, i] { RunGuarded([this, i] { RunNewItem(static_cast<TNewEventItem>(i)); }); });
        FNewItems[static_cast<std::size_t>(i)] = item;
    }
    connect(FmnuNew, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { mnuNewPopup(); }); });
    // These two start hidden, and mnuNewPopup switches only shearing and velveting, so they stay
    // hidden until something else shows them.
    NewItem(niAdjust)->setVisible(false);
    NewItem(niBirth)->setVisible(false);

    FpnlBack->setObjectName(QStringLiteral("pnlBack"));
    auto* back = new QHBoxLayout(FpnlBack);
    back->setContentsMargins(0, 0, 0, 0);
    back->addWidget(FSplitter1);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FSplitter1->setHandleWidth(3);
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    FpnlLeft->setMinimumWidth(MinListWidth);
    auto* left = new QVBoxLayout(FpnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    FMenuPanel1->setObjectName(QStringLiteral("MenuPanel1"));
    FMenuPanel1->SetImages(&FImageList1);
    FMenuPanel1->SetColor(clCream);
    // A list made shorter may need its scroll bar beside the captions.
    FMenuPanel1->installEventFilter(this);
    left->addWidget(FMenuPanel1);
    FpnlPlot->setObjectName(QStringLiteral("pnlPlot"));
    auto* plot = new QVBoxLayout(FpnlPlot);
    plot->setContentsMargins(0, 0, 0, 0);
    // The editor fills the box while the box is as large as its card, and
    // scrolls when it is smaller; the box takes no place of its own in the
    // order of the focus.
    FsbxEditor->setObjectName(QStringLiteral("sbxEditor"));
    FsbxEditor->setFrameShape(QFrame::NoFrame);
    FsbxEditor->setWidgetResizable(true);
    FsbxEditor->setFocusPolicy(Qt::NoFocus);
    plot->addWidget(FsbxEditor);
    // The signal reports focus changes of the whole application, so ShowFocusedField has to pass
    // over widgets outside the editor.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        RunGuarded([this, Now] { ShowFocusedField(Now); });
    });
    // Adding the panes in this order makes the list pane 0 and the editor pane 1, the positions
    // that the stretch factors, Refresh and Splitter1Moved count on.
    FSplitter1->addWidget(FpnlLeft);
    FSplitter1->addWidget(FpnlPlot);
    // Width gained by the window goes to the editor; the list keeps its own.
    FSplitter1->setStretchFactor(0, 0);
    FSplitter1->setStretchFactor(1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });
    FrameLayout()->addWidget(FpnlBack, 1);
}

TFrameEvents::~TFrameEvents()
{
    // The focus leaves the widgets that go with the list: none of that is
    // the editor's any more.
    disconnect(FFocusConnection);
    // The editor goes first: nothing of it may run while the list goes.
    if (FFrameDisplay) {
        DropDeadEditorEvent();
        // The member is emptied before the delete, so code that runs during it finds no editor.
        delete std::exchange(FFrameDisplay, nullptr);
    }
}

bool TFrameEvents::ShowMiniToolBar() const
{
    return !FDockMiniToolBar->isHidden();
}

void TFrameEvents::SetShowMiniToolBar(bool Value)
{
    FDockMiniToolBar->setVisible(Value);
}

// True unless the store object has the code M, and so also true without a store object. The list
// then stays empty and the New commands add nothing.
bool TFrameEvents::HistoryOnly() const
{
    const TStoreObject* object = StoreObject();
    return !object || object->Code() != QLatin1Char('M');
}

// The set the list is filled from: that of the month when a month code is set, otherwise the
// Display set. It belongs to the mob's event list and is null only without a mob.
TEventSet* TFrameEvents::ListedSet() const
{
    if (!FMob)
        return nullptr;
    TEventList& events = FMob->Events();
    return MonthCode() != 0 ? &events.MonthsByCode(MonthCode()) : &events.Display();
}

// Looks the pointer up among the mob's events without reading through it, so the pointer of an
// event that is gone may be passed. Callers test this before they use FSelEvent or an item's data.
bool TFrameEvents::IsLive(const TMobEvent* Event) const
{
    return Event && FMob && FMob->Events().IndexOf(Event) >= 0;
}

// Makes the editor let go of an event that is no longer the mob's. The address alone is not
// enough, since a new event may be placed where a freed one was: the lookup then succeeds, but the
// ID differs from the one noted when the editor was given its event. Without a selected object the
// event counts as gone.
void TFrameEvents::DropDeadEditorEvent()
{
    if (!FFrameDisplay)
        return;
    TUndoObject* shown = FFrameDisplay->SelObject();
    if (!shown)
        return;
    // Compared as a pointer first: only an event of the list may be read.
    const bool live =
        SelObject() && FMob && FMob->Events().IndexOf(shown) >= 0 && shown->UniqueID() == FEditorEventID;
    if (live)
        return;
    if (auto* editor = dynamic_cast<TFrameEventProperties*>(FFrameDisplay))
        editor->ForgetEvent();
    else
        FFrameDisplay->ClearSelObject();
}

// Lets the editor finish through TidyUp and then frees it. As TidyUp may still use the event,
// ShowEventEditor runs DropDeadEditorEvent before it comes here. FFrameDisplay is already null
// during TidyUp, so a call back into this view cannot use or free the editor a second time.
void TFrameEvents::FreeEditor()
{
    if (!FFrameDisplay)
        return;
    TFrameDisplay* editor = std::exchange(FFrameDisplay, nullptr);
    editor->TidyUp();
    // The box forgets it before it is freed.
    FsbxEditor->takeWidget();
    delete editor;
}

// The order matters: FMob comes first because IsLive and the check of the editor's event look in
// it, then the event sets, the list filled from them, and last the buttons and the editor, which
// go by the event the list settled on.
void TFrameEvents::Refresh()
{
    TFrameDisplay::Refresh();
    TUndoObject* object = SelObject();
    FMob = object ? object->Ancestor<TMob>() : nullptr;
    DropDeadEditorEvent();

    if (parentWidget())
        setVisible(true);
    EnablePrintExport(false, false);
    for (const char* name : {"btnPrint", "sepExport", "btnExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(!IsFloating());
    // The saved width is raised to the least width and the editor gets the rest, at least 1: in a
    // splitter 500 wide, a saved 90 gives 118 and 382.
    if (const std::optional<int> width = RuveloPersist().LoadPanel(PanelKey, alLeft)) {
        const int left = std::max(MinListWidth, *width);
        FSplitter1->setSizes({left, std::max(1, FSplitter1->width() - left)});
    }

    FbtnNew1->setEnabled(object != nullptr);
    FbtnDelete1->setEnabled(object != nullptr);
    // With FSelEvent cleared, ShowEventEditor takes its path for no event: it hides the pane and
    // frees the editor.
    if (!object) {
        FMenuPanel1->Clear();
        FSelEvent = nullptr;
        ShowEventEditor();
        return;
    }
    ReadEvents();
    FillEventList();
    KeepCaptionsWhole();
    UpdateButtons();
    UpdateNewButton();
    // False with an editor still there means that event and lock are the same as before. The
    // event's values may have changed all the same, so the editor is refreshed here.
    if (!ShowEventEditor() && FFrameDisplay)
        FFrameDisplay->Refresh();
}

void TFrameEvents::TidyUp()
{
    TFrameDisplay::TidyUp();
    if (!FFrameDisplay)
        return;
    // Without an object the mob and its events may be gone.
    DropDeadEditorEvent();
    FFrameDisplay->TidyUp();
}

void TFrameEvents::FillEventList()
{
    ListEvents(true);
}

// Rebuilds the list and settles FSelEvent. The event stays selected if it is listed again;
// otherwise the first item takes its place, or nothing does when FirstWhenNone is false, as after
// a deletion.
void TFrameEvents::ListEvents(bool FirstWhenNone)
{
    // While this is set MenuPanel1Select ignores selections, so marking an item here cannot open
    // an editor halfway through. The scope guard resets it even when an exception leaves the
    // method.
    FFilling = true;
    const auto filled = qScopeGuard([this] { FFilling = false; });
    FMenuPanel1->Clear();
    FMenuPanel1->SetOnSelect(
        [this](TMenuPanelItem* Item) { RunGuarded([this, Item] { MenuPanel1Select(Item); }); });
    TMenuPanelItem* selected = nullptr;
    if (!HistoryOnly()) {
        if (TEventSet* set = ListedSet()) {
            const bool longTerm = LongTerm();
            for (TMobEvent* event : *set) {
                // An event passed over here cannot remain selected: FSelEvent moves to the first
                // item or becomes null, even though the event is still in the mob.
                const int code = EventTypeCode(event->EventType());
                if (code == etBirth3 || (code == etTail && longTerm) || !AcceptEvent(event))
                    continue;
                const TColor color = event->CRS().Any() ? clImportedEvent : clCream;
                TMenuPanelItem* item =
                    FMenuPanel1->AddNormal(event->DatedShortCaption(), color, EventImageIndex(*event));
                item->SetData(event);
                if (event->IsNull())
                    item->SetStrikeOut(true);
                if (event == FSelEvent)
                    selected = item;
            }
        }
    }
    if (!selected && FirstWhenNone && FMenuPanel1->Any())
        selected = FMenuPanel1->Items(0);
    if (selected) {
        selected->SetSelected(true);
        FSelEvent = static_cast<TMobEvent*>(selected->Data());
    } else {
        FSelEvent = nullptr;
    }
}

void TFrameEvents::UpdateButtons()
{
    // IsLive stands before CanDelete so that an event that is gone is never read.
    FbtnDelete1->setEnabled(FSelEvent && IsLive(FSelEvent) && FSelEvent->CanDelete() && !Locked());
    FbtnNew1->setEnabled(!Locked());
}

// Shapes the New button by the number of visible menu items: none disables it, one turns the
// button into that item, several give it the menu. Refresh calls this after UpdateButtons, because
// it may disable what that has enabled.
void TFrameEvents::UpdateNewButton()
{
    mnuNewPopup();
    int visible = 0;
    int only = -1;
    for (int i = 0; i < NewEventItemCount; ++i) {
        if (FNewItems[static_cast<std::size_t>(i)]->isVisible()) {
            ++visible;
            // Holds the last visible index, which is the item wanted when the count ends at 1.
            only = i;
        }
    }
    const TRuveloPersist& persist = RuveloPersist();
    if (visible == 0) {
        FbtnNew1->setEnabled(false);
        return;
    }
    if (visible == 1) {
        const TNewItemRow& row = NewItemRows[only];
        // Without a menu a press ends in the clicked signal, whose handler runs FNewButtonItem.
        FbtnNew1->setMenu(nullptr);
        FbtnNew1->setPopupMode(QToolButton::DelayedPopup);
        FbtnNew1->setText(QLatin1String(row.Hint));
        FbtnNew1->setIcon(QIcon(FImageList1.value(row.Image)));
        // The hint names the one kind of event; it shows whole.
        FbtnNew1->setFixedWidth(std::max(persist.ButtonWidth(80), FbtnNew1->sizeHint().width()));
        FNewButtonItem = only;
        // The button is the item: what the menu would not offer, it does not.
        if (!FNewItems[static_cast<std::size_t>(only)]->isEnabled())
            FbtnNew1->setEnabled(false);
        return;
    }
    // In this mode a press opens the menu at once. FNewButtonItem goes back to -1 so that the
    // clicked handler has no item left to run.
    FbtnNew1->setMenu(FmnuNew);
    FbtnNew1->setPopupMode(QToolButton::InstantPopup);
    FbtnNew1->setText(QStringLiteral("New"));
    FbtnNew1->setFixedWidth(persist.ButtonWidth(50));
    FbtnNew1->setIcon(QIcon());
    FNewButtonItem = -1;
    // A locked view adds nothing, whatever its menu offers.
    FbtnNew1->setEnabled(SelObject() && !Locked());
}

// Offers shearing for sheep and velveting for stags. UpdateNewButton calls it too, since it counts
// the visible items and needs them settled before the menu is ever opened. When the selected
// object is no mob, the items stay as they were.
void TFrameEvents::mnuNewPopup()
{
    auto* mob = dynamic_cast<TMob*>(SelObject());
    if (!mob)
        return;
    NewItem(niShearing)->setVisible(mob->Species() == spSheep);
    NewItem(niVelveting)->setVisible(mob->Sex() == sxStag);
}

// The common path of menu and button: the handler adds and selects an event, which is then shown.
// A handler that adds nothing leaves FSelEvent alone, and the focus is not moved.
void TFrameEvents::RunNewItem(TNewEventItem Item)
{
    if (Item < 0 || Item >= NewEventItemCount)
        return;
    // Serves only for comparing addresses afterwards and is not read through.
    const TMobEvent* before = FSelEvent;
    void (TFrameEvents::*handler)() = NewItemRows[static_cast<std::size_t>(Item)].Handler;
    (this->*handler)();
    ShowSelectedEvent();
    // The user goes on in the new event's first field, not on the New
    // button, where what they type would go nowhere.
    if (FSelEvent != before && FFrameDisplay && FFrameDisplay->SelObject() == FSelEvent)
        FocusFirstField(*FFrameDisplay);
}

// Runs the mob's periods and then brings the event sets up to date, so it has to come before the
// list is filled.
void TFrameEvents::ReadEvents()
{
    if (HistoryOnly() || !FMob)
        return;
    FMob->MobPeriods().ForceRun(false);
    TEventList& events = FMob->Events();
    // Sets that are not stale are still sorted, as an event whose date was edited may stand out of
    // order. ListedSet cannot be null here, because FMob was checked above.
    if (events.SetsStale())
        events.RefreshSets();
    else
        ListedSet()->SortByDate();
}

// Rebuilds the list around FSelEvent. If that event is gone nothing happens, so a command that
// left no live selection does not change what is shown.
void TFrameEvents::ShowSelectedEvent()
{
    if (!FMob || HistoryOnly() || !IsLive(FSelEvent))
        return;
    ShowEvents(true);
}

// Selects by UniqueID, so a caller need not hold a pointer that may go stale. True means the event
// was found in the mob; if the list passes over its kind, the first item is shown instead.
bool TFrameEvents::ChooseEvent(std::int32_t ID)
{
    if (!FMob || HistoryOnly())
        return false;
    TEventList& events = FMob->Events();
    for (int i = 0; i < events.Count(); ++i)
        if (TMobEvent* event = events.Events(i); event->UniqueID() == ID && IsLive(event)) {
            FSelEvent = event;
            ShowSelectedEvent();
            return true;
        }
    return false;
}

// Reads, lists and shows the events without the rest of Refresh: the mob, the saved width and the
// shape of the New button stay as they are.
void TFrameEvents::ShowEvents(bool FirstWhenNone)
{
    ReadEvents();
    if (FirstWhenNone)
        FillEventList();
    else
        ListEvents(false);
    KeepCaptionsWhole();
    UpdateButtons();
    if (!ShowEventEditor() && FFrameDisplay)
        FFrameDisplay->Refresh();
}

// The receiver may refresh this view, so the New commands call this after the new event has its
// defaults.
void TFrameEvents::RaiseChange()
{
    if (FOnChange)
        FOnChange(this);
}

// Picks the date of a new event. With a month code it is the middle of that month. Without one it
// is today's day in the first displayed month that has today's month number, or the start of the
// displayed range when there is none. Without a calendar it is today.
TDateTime TFrameEvents::GetDefaultEventDate() const
{
    const QDate today = DateOf(Now());
    TCalendar* calendar = Cal();
    if (!calendar)
        return DateTimeFromDate(today);
    const TMonthRange& display = calendar->Display();
    if (MonthCode() > 0) {
        if (TMonth* month = display.MonthByCode(MonthCode()))
            return month->MidDate();
        // For a month outside the displayed range. The code is the year times 100 plus the month:
        // 202407 splits into 2024 and 7, which gives 16 July 2024.
        return EncodeDate(MonthCode() / 100, MonthCode() % 100, 16);
    }
    const TMonthList& months = display.Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth* month = months.Months(i);
        // The year is not compared, so the date falls in the displayed range even when that lies
        // in other years. On 29 February, a displayed February of 28 days gives its start + 28 -
        // 1, the 28th.
        if (month->Month() == today.month())
            // A day the month does not have is its last.
            return month->StartDate() + std::min(today.day(), month->Days()) - 1;
    }
    return display.StartDate();
}

// Adds an event to the mob, dates it and selects it. The date is set before the sets are
// refreshed, since the sets go by month. Returns null without a mob or for a history-only view,
// and callers must then leave everything as it is.
TMobEvent* TFrameEvents::AddNewEvent(TUndoClass AClass)
{
    if (!FMob || HistoryOnly())
        return nullptr;
    TEventList& events = FMob->Events();
    TMobEvent* event = events.AddEvent(AClass);
    event->SetEventDate(GetDefaultEventDate());
    events.RefreshSets();
    FSelEvent = event;
    return event;
}

// Starts an acquisition with the live and fleece weights the mob has at the beginning of the
// period that holds the event's date. The date must therefore be set already, as AddNewEvent does.
// Without such a period, or for an event that is no TAcquire, nothing is changed.
void TFrameEvents::AcquireWeights(TMobEvent* Event, bool Weaning)
{
    auto* acquire = dynamic_cast<TAcquire*>(Event);
    if (!acquire)
        return;
    TMobPeriod* period = FMob->MobPeriods().ByDate(acquire->EventDate());
    if (!period)
        return;
    TAcquireAge& adults = acquire->Adult();
    adults.SetLiveWt(period->StartLiveWt());
    adults.SetWoolWt(period->StartFleeceWt());
    // Weaned animals take 0.15 at any age; others go by the mob's age in whole months, so 9 months
    // gives 0.15 - 0.02 = 0.13.
    adults.SetLiveCV(Weaning ? 0.15f : PurchaseCV(Nearest(period->AgeMonths(ppStart))));
}

// The New commands built on AddNewEvent share this shape: the event is added and selected, its
// defaults are set, and the change is raised last. When nothing was added, nothing is raised.
void TFrameEvents::NewSale()
{
    if (AddNewEvent(ClassOf<TSale>()))
        RaiseChange();
}

void TFrameEvents::NewPurchase()
{
    if (TMobEvent* event = AddNewEvent(ClassOf<TPurchase>())) {
        AcquireWeights(event, false);
        RaiseChange();
    }
}

void TFrameEvents::NewTransferOut()
{
    // AddNewEvent was given this very class, so the static cast holds; a null result passes
    // through it and fails the test.
    if (auto* transfer = static_cast<TTransferOut*>(AddNewEvent(ClassOf<TTransferOut>()))) {
        if (FMob->Ownership() == osGrazedOff)
            transfer->Sell().SetVerb(svAll);
        RaiseChange();
    }
}

void TFrameEvents::NewTransferIn()
{
    if (TMobEvent* event = AddNewEvent(ClassOf<TTransferIn>())) {
        AcquireWeights(event, false);
        RaiseChange();
    }
}

void TFrameEvents::NewWeaning()
{
    if (TMobEvent* event = AddNewEvent(ClassOf<TWeanIn>())) {
        AcquireWeights(event, true);
        RaiseChange();
    }
}

void TFrameEvents::NewDeath()
{
    if (AddNewEvent(ClassOf<TDeath>()))
        RaiseChange();
}

void TFrameEvents::NewShear()
{
    if (AddNewEvent(ClassOf<TShear>()))
        RaiseChange();
}

void TFrameEvents::NewVelvet()
{
    if (AddNewEvent(ClassOf<TVelvet>()))
        RaiseChange();
}

void TFrameEvents::NewWeight()
{
    if (AddNewEvent(ClassOf<TWeight>()))
        RaiseChange();
}

void TFrameEvents::NewMgte()
{
    if (AddNewEvent(ClassOf<TMgteEvent>()))
        RaiseChange();
}

void TFrameEvents::NewAdjust()
{
    if (AddNewEvent(ClassOf<TAdjust>()))
        RaiseChange();
}

void TFrameEvents::NewLost()
{
    if (AddNewEvent(ClassOf<TLost>()))
        RaiseChange();
}

void TFrameEvents::NewFound()
{
    if (AddNewEvent(ClassOf<TFound>()))
        RaiseChange();
}

void TFrameEvents::NewBirth()
{
    if (AddNewEvent(ClassOf<TBirth4>()))
        RaiseChange();
}

// Adds a mating, not an event: the mating goes into the mob's list, UpdateSystemEvents brings the
// events in line with it, and its TMate event is then looked up and selected. Deer are refused. If
// no such event is found the selection stays as it was. RaiseChange is not called here.
void TFrameEvents::NewMating()
{
    if (!FMob || HistoryOnly() || FMob->Species() == spDeer)
        return;
    TMating* mating = FMob->Matings().AddMating();
    if (!mating)
        return;
    TEventList& events = FMob->Events();
    events.UpdateSystemEvents();
    for (int i = 0; i < events.Count(); ++i) {
        auto* mate = dynamic_cast<TMate*>(events.Events(i));
        if (mate && mate->Mating() == mating && !mate->IsNull()) {
            FSelEvent = mate;
            break;
        }
    }
}

// Deletes the selected event and selects the next listed one that is left. An event of type etMate
// is deleted by way of its mating, and the method then ends without RaiseChange. With no live
// event selected it only raises the change.
void TFrameEvents::DeleteEvent()
{
    if (FSelEvent && IsLive(FSelEvent)) {
        // The events listed after the selected one: the first of them that
        // the deletion leaves is selected (a mating's own go with it).
        std::vector<TMobEvent*> after;
        // Set after the test above it, so the selected event itself is not gathered. With A, B, C
        // and D listed and B selected, C and D are kept: if C goes along with B, D is selected
        // next.
        bool listedAfter = false;
        for (int i = 0; i < FMenuPanel1->Count(); ++i) {
            auto* listed = static_cast<TMobEvent*>(FMenuPanel1->Items(i)->Data());
            if (listedAfter)
                after.push_back(listed);
            listedAfter = listedAfter || listed == FSelEvent;
        }
        TEventList& events = FMob->Events();
        const bool mate = EventTypeCode(FSelEvent->EventType()) == etMate;
        if (mate) {
            TMating* mating = static_cast<TMatingEvent*>(FSelEvent)->Mating();
            TMatingList& matings = FMob->Matings();
            const int index = matings.IndexOf(mating);
            if (index < 0)
                return;
            matings.DeleteItem(index);
            events.UpdateSystemEvents();
        } else {
            events.DeleteEvent(FSelEvent);
            events.RefreshSets();
        }
        // Some of the gathered pointers may now belong to freed events, so they are only looked
        // up, not read.
        const auto left =
            std::find_if(after.begin(), after.end(), [this](TMobEvent* Event) { return IsLive(Event); });
        FSelEvent = left == after.end() ? nullptr : *left;
        // Passing false keeps the selection empty when no later event is left, instead of jumping
        // to the top of the list.
        ShowEvents(false);
        if (mate)
            return;
    }
    RaiseChange();
}

// Moves to the previous month only from a month the calendar displays. Without a calendar or such
// a month the code stays, but the change is raised in either case. btnNextClick works the same
// way.
void TFrameEvents::btnPrevClick()
{
    TCalendar* calendar = Cal();
    if (const TMonth* month = calendar ? calendar->Display().MonthByCode(MonthCode()) : nullptr)
        SetMonthCode(month->PrevCode());
    RaiseChange();
}

void TFrameEvents::btnNextClick()
{
    TCalendar* calendar = Cal();
    if (const TMonth* month = calendar ? calendar->Display().MonthByCode(MonthCode()) : nullptr)
        SetMonthCode(month->NextCode());
    RaiseChange();
}

// Drops only the pointer; the list and the editor keep what they show until they are next rebuilt.
void TFrameEvents::ClearSelection()
{
    FSelEvent = nullptr;
}

void TFrameEvents::MenuPanel1Select(TMenuPanelItem* Item)
{
    if (FFilling || !Item)
        return;
    auto* event = static_cast<TMobEvent*>(Item->Data());
    // A list not refreshed since an undo may name an event that is gone.
    if (!IsLive(event))
        return;
    FSelEvent = event;
    UpdateButtons();
    ShowEventEditor();
}

// Brings the editor in line with FSelEvent: it is freed when there is no event, replaced when the
// event needs another class, and reused otherwise. Returns true when the editor got another event
// or lock. False covers both no editor and an unchanged one, which callers tell apart by
// FFrameDisplay.
bool TFrameEvents::ShowEventEditor()
{
    // Comes first because the steps below may run the editor's TidyUp, which must not reach an
    // event that is gone.
    DropDeadEditorEvent();
    if (!FSelEvent || !IsLive(FSelEvent)) {
        // The focus is moved before the pane is hidden, since hiding it would make Qt pass the
        // focus on.
        KeepFocusFromGoingEditor();
        FpnlPlot->hide();
        FreeEditor();
        return false;
    }
    FpnlPlot->show();
    const TViewFrameClass editorClass = EventEditorClass(EventTypeCode(FSelEvent->EventType()));
    // The editor of exactly that class: a descendant's editor does not do.
    if (FFrameDisplay && !(editorClass && FFrameDisplay->FrameClass().Create == editorClass.Create)) {
        KeepFocusFromGoingEditor();
        FreeEditor();
    }
    if (!FFrameDisplay && editorClass) {
        TViewFrame* frame = editorClass.Create(FsbxEditor);
        // Only a TFrameDisplay can be given an event and a lock; a frame of another kind is
        // deleted at once.
        FFrameDisplay = dynamic_cast<TFrameDisplay*>(frame);
        if (!FFrameDisplay) {
            delete frame;
            return false;
        }
        // The scroll area owns the editor from here on, which is why FreeEditor takes it out
        // before deleting it.
        FsbxEditor->setWidget(FFrameDisplay);
        // When the card changes its size, eventFilter renews the editor's minimum size.
        if (auto* card = dynamic_cast<TFrameEventProperties*>(FFrameDisplay))
            card->PanelBack()->installEventFilter(this);
        // An editor belongs to its list: it is not copied into a window of
        // its own.
        FFrameDisplay->SetShowPopout(false);
        FFrameDisplay->SetMiniature(true);
        FFrameDisplay->show();
    }
    if (!FFrameDisplay)
        return false;
    // Has to be read before SetSelObject below, after which the two would be equal.
    const bool newEvent = FFrameDisplay->SelObject() != FSelEvent;
    // What is typed but not yet left belongs to the event shown so far:
    // read into it, or else dropped, never carried to the next.
    if (newEvent && FFrameDisplay->SelObject())
        FFrameDisplay->TidyUp();
    if (newEvent)
        ForgetUnreadTyping(*FFrameDisplay);
    // Noted together with the event, as DropDeadEditorEvent compares both address and ID.
    FEditorEventID = FSelEvent->UniqueID();
    FFrameDisplay->SetSelObject(FSelEvent);
    const TPlan* plan = GetPlanOf(SelObject());
    const bool locked = Locked() || (plan && plan->Locked());
    const bool newLock = FFrameDisplay->Locked() != locked;
    FFrameDisplay->SetLocked(locked);
    FFrameDisplay->setMinimumSize(EditorExtent());
    // After the view around has shown and laid out the list.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { GrowToEditor(); }); }, Qt::QueuedConnection);
    return newEvent || newLock;
}

void TFrameEvents::KeepFocusFromGoingEditor()
{
    const QWidget* focus = window() ? window()->focusWidget() : nullptr;
    if (!focus || !FpnlPlot->isAncestorOf(focus))
        return;
    // Left to Qt, the focus would go on to the next widget of the window
    // that takes it (the objects tree), and the keys typed next with it:
    // the list is where the user chose the event, and characters typed
    // there change nothing.
    if (QWidget* list = FMenuPanel1->Surface(); list->isVisible())
        list->setFocus(Qt::OtherFocusReason);
}

// Watches the list for a change of size, which can change the width its captions need, and the
// editor's card, whose size sets the editor's minimum. It only observes: the event still goes to
// the base class.
bool TFrameEvents::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Resize && Watched == FMenuPanel1)
        RunGuarded([this] { KeepCaptionsWhole(); });
    if (Event->type() == QEvent::Resize && FFrameDisplay) {
        auto* card = dynamic_cast<TFrameEventProperties*>(FFrameDisplay);
        if (card && Watched == card->PanelBack())
            FFrameDisplay->setMinimumSize(EditorExtent());
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

// The room the editor needs, down to its lowest direct child. isVisibleTo also counts children
// that will show once the editor does, so this works before it is on screen. As bottom() is the
// last row inside a child, 1 is added: a child at 30 and 200 high has bottom 229, which gives 230,
// and 234 with the margin. There must be an editor.
QSize TFrameEvents::EditorExtent() const
{
    int bottom = 0;
    for (const QWidget* child : FFrameDisplay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(FFrameDisplay))
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    return {FFrameDisplay->DefaultWidth(), bottom + EditorBottomMargin};
}

// Gives the editor its full height by taking room from the pane above the list. It runs from the
// event queue, by which time the editor may be gone or the view hidden, so both are checked.
void TFrameEvents::GrowToEditor()
{
    if (!FFrameDisplay || !isVisible())
        return;
    // The card may have changed its size since the editor was given the
    // event.
    const QSize extent = EditorExtent();
    FFrameDisplay->setMinimumSize(extent);
    const int shortfall = extent.height() - FsbxEditor->height();
    if (shortfall <= 0)
        return;
    // A view that holds the list below its grid, in a vertical splitter,
    // gives the list the room from the grid, as far as the grid can spare.
    QWidget* pane = this;
    QSplitter* splitter = nullptr;
    // Climbs to the nearest splitter. At the end pane is the splitter's direct child that holds
    // this view, which is what indexOf needs.
    for (QWidget* parent = parentWidget(); parent && !splitter; parent = parent->parentWidget()) {
        splitter = qobject_cast<QSplitter*>(parent);
        if (!splitter)
            pane = parent;
    }
    if (!splitter || splitter->orientation() != Qt::Vertical)
        return;
    // Another splitter starts without a drag on record. The connection to a former splitter
    // remains, so the handler checks which one it speaks for.
    if (splitter != FOuterSplitter) {
        FOuterSplitter = splitter;
        FOuterDragged = false;
        // Only the user's drag moves a splitter's handle with this signal.
        connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] {
            if (splitter == FOuterSplitter)
                FOuterDragged = true;
        });
    }
    // Once the user has dragged the handle, their division of the room stands.
    if (FOuterDragged)
        return;
    const int index = splitter->indexOf(pane);
    QList<int> sizes = splitter->sizes();
    // At index 0 there is no pane above to take room from.
    if (index < 1 || index >= sizes.size())
        return;
    // The smallest of three limits: what is missing, what the grid can spare and what the pane may
    // still grow. With 80 missing, a grid of 160 and a pane free to grow by 300, it is 160 - 100 =
    // 60; the box scrolls for the rest.
    const int grow =
        std::min({shortfall, sizes[index - 1] - MinGridAboveList, pane->maximumHeight() - sizes[index]});
    if (grow <= 0)
        return;
    sizes[index - 1] -= grow;
    sizes[index] += grow;
    splitter->setSizes(sizes);
}

void TFrameEvents::ShowFocusedField(QWidget* Field)
{
    QWidget* editor = FsbxEditor->widget();
    if (!Field || !editor || !editor->isAncestorOf(Field))
        return;
    // The whole field, not only a memo's text cursor as ensureWidgetVisible
    // would; a field taller than the box shows its top.
    const QRect r(Field->mapTo(editor, QPoint(0, 0)), Field->size());
    // The margins count from the centre, so half the field's size plus 8 takes in all of it: a
    // field 60 high asks for 38 above and below.
    FsbxEditor->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + EditorFocusMargin,
                              r.height() / 2 + EditorFocusMargin);
}

// Sets the minimum anew each time, so it also falls again when the captions get shorter.
void TFrameEvents::KeepCaptionsWhole()
{
    FpnlLeft->setMinimumWidth(std::max(MinListWidth, FMenuPanel1->CaptionsWidth()));
}

void TFrameEvents::Splitter1Moved()
{
    QList<int> sizes = FSplitter1->sizes();
    if (sizes.size() == 2 && sizes[0] < MinListWidth) {
        // The difference is negative, so the editor gives up what the list gains and the sum
        // stays: 100 and 400 become 118 and 382.
        sizes[1] += sizes[0] - MinListWidth;
        sizes[0] = MinListWidth;
        FSplitter1->setSizes(sizes);
    }
    RuveloPersist().SavePanel(PanelKey, alLeft, FpnlLeft->size());
}
