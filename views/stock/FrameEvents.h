#pragma once

#include "core/calendar/DateTime.h"
#include "core/undo/UndoList.h"
#include "shell/frames/FrameDisplay.h"

#include <QList>
#include <QPixmap>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class TEventSet;
class TMenuPanel;
class TMenuPanelItem;
class TMob;
class TMobEvent;

// The view that embeds an event list, for its own use of it.
enum TEventContext
{
    ecNone,
    ecNumbers,
    ecVantoro
};

// The items of the New menu, in menu order.
enum TNewEventItem
{
    niSale,
    niPurchase,
    niTransferOut,
    niTransferIn,
    niWeaning,
    niDeath,
    niShearing,
    niVelveting,
    niWeighing,
    niMgte,
    niAdjust,
    niLost,
    niFound,
    niBirth
};

inline constexpr int NewEventItemCount = niBirth + 1;

// A mob's dated events: the events of the displayed months (or of one
// month, MonthCode) listed on the left, the editor of the selected event
// on the right, and a small toolbar with New (one item per kind of event)
// and Delete.
//
// The view reads the mob's event list and writes only through the model's
// own operations: adding an event of a kind, dating it, deleting it. It
// does not refresh itself after an edit: the model's change notification
// brings the refresh, which lists the new state and keeps the selection
// (or takes the first event when the selected one is gone).
//
// The list's items and the editor hold events that an undo may free: the
// view compares them with the mob's list before it touches one, and an
// editor whose event is gone lets it go unseen.
//
// Descendants decide which events are listed (AcceptEvent) and may change
// the New menu (mnuNewPopup) and the filling of the list (FillEventList).
class TFrameEvents : public TFrameDisplay
{
public:
    using TChangeEvent = std::function<void(QObject* Sender)>;

    explicit TFrameEvents(QWidget* Parent = nullptr);
    ~TFrameEvents() override;

    int DefaultHeight() const override { return 360; }
    int DefaultWidth() const override { return 550; }
    void Refresh() override;
    // The view's own, then the editor's.
    void TidyUp() override;

    // The New menu's items shown and enabled for the shown object.
    virtual void mnuNewPopup();
    // Delete and New enabled by the selection and the lock.
    virtual void UpdateButtons();
    // Lists the events of the listed set that AcceptEvent takes, and
    // selects the selected event again (else the first).
    virtual void FillEventList();
    virtual bool AcceptEvent(TMobEvent* Event) = 0;

    // Makes, keeps or frees the editor of the selected event's kind and
    // gives it the event. Answers whether it refreshed the editor.
    bool ShowEventEditor();
    // The New button: a plain button for one item, else a drop-down.
    void UpdateNewButton();
    // The date of a new event: the 16th of the month shown, else today's
    // day of the month in the displayed month of today's calendar month.
    TDateTime GetDefaultEventDate() const;

    // The New menu's handlers: each adds an event of its kind on the
    // default date and selects it.
    void NewSale();
    void NewPurchase();
    void NewTransferOut();
    void NewTransferIn();
    void NewWeaning();
    void NewDeath();
    void NewShear();
    void NewVelvet();
    void NewWeight();
    void NewMgte();
    void NewAdjust();
    void NewLost();
    void NewFound();
    void NewBirth();
    // Adds a mating and selects its mating event.
    void NewMating();
    // Deletes the selected event (a mating event its mating), selects the
    // first event listed after it that is left (none after the last) and
    // shows it at once: keys typed straight after Delete never reach the
    // editor of the event deleted, nor wait for the change's refresh.
    void DeleteEvent();
    // The month before or after the one shown.
    void btnPrevClick();
    void btnNextClick();
    void ClearSelection();
    void MenuPanel1Select(TMenuPanelItem* Item);
    // Keeps the list at least 118 pixels wide and stores its width.
    void Splitter1Moved();
    // The list is never narrower than its captions need, beside their
    // pictures and the scroll bar where the list scrolls: the editor
    // beside it scrolls instead.
    void KeepCaptionsWhole();

    TEventContext Context() const { return FContext; }
    void SetContext(TEventContext Value) { FContext = Value; }
    int SelCol() const { return FSelCol; }
    void SetSelCol(int Value) { FSelCol = Value; }
    // Raised after New, Delete and a change of month.
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }
    bool ShowMiniToolBar() const;
    void SetShowMiniToolBar(bool Value);
    // The shown object is no mob: nothing is listed.
    bool HistoryOnly() const;

    TMob* Mob() const { return FMob; }
    TMobEvent* SelEvent() const { return FSelEvent; }
    // The mob's event of the unique ID chosen and its editor shown, as a
    // click on it in the list shows them; false, nothing changed, when the
    // mob has no such event.
    bool ChooseEvent(std::int32_t ID);
    // The editor of the selected event; nullptr when none.
    TFrameDisplay* Editor() const { return FFrameDisplay; }
    // The set the list shows: the month's when MonthCode is set, else the
    // displayed months'; nullptr without a mob.
    TEventSet* ListedSet() const;

    TMenuPanel* MenuPanel1() const { return FMenuPanel1; }
    QWidget* pnlLeft() const { return FpnlLeft; }
    QWidget* pnlPlot() const { return FpnlPlot; }
    // The box in pnlPlot that holds the editor and scrolls it when it
    // cannot show whole.
    QScrollArea* sbxEditor() const { return FsbxEditor; }
    QSplitter* Splitter1() const { return FSplitter1; }
    QWidget* DockMiniToolBar() const { return FDockMiniToolBar; }
    QToolButton* btnNew1() const { return FbtnNew1; }
    QToolButton* btnDelete1() const { return FbtnDelete1; }
    QMenu* mnuNew() const { return FmnuNew; }
    QAction* NewItem(TNewEventItem Item) const { return FNewItems[Item]; }
    const QList<QPixmap>& ImageList1() const { return FImageList1; }

protected:
    // The event is one of the mob's, neither deleted nor freed; only then
    // is it touched.
    bool IsLive(const TMobEvent* Event) const;
    // Runs a New item's handler (the menu's item or the button's), shows
    // the new event's editor at once and puts the cursor in its first
    // field: keys typed straight after New are the new event's, not the
    // editor's shown before the change's refresh, nor lost on the button.
    void RunNewItem(TNewEventItem Item);
    // Lists the events again and shows the selected one's editor.
    void ShowSelectedEvent();
    // For a descendant's own FillEventList: the selected event, and the
    // mark that keeps the list's selecting from acting while it fills.
    void SetSelEvent(TMobEvent* Event) { FSelEvent = Event; }
    void SetFilling(bool Value) { FFilling = Value; }
    // Adds an event of the class on the default date and selects it.
    TMobEvent* AddNewEvent(TUndoClass AClass);
    void RaiseChange();
    // The editor's card may grow after it is shown (a larger text): the box
    // follows it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Runs the mob as far as the list needs and brings its sets up to date.
    void ReadEvents();
    // Lists the events, the selected one selected again; without it, the
    // first when FirstWhenNone, else none.
    void ListEvents(bool FirstWhenNone);
    // Lists the events again and shows the selected one's editor at once;
    // with no event selected, the first when FirstWhenNone (as a refresh
    // lists them), else none (as a deletion of the last leaves them).
    void ShowEvents(bool FirstWhenNone);
    // The editor, or its panel, is about to go: a field of it that has the
    // focus gives it to the list.
    void KeepFocusFromGoingEditor();
    // An editor whose event is gone lets go of it unseen.
    void DropDeadEditorEvent();
    void FreeEditor();
    // The room the editor's card takes, with the gap below it: the least
    // size of the editor in its box, which scrolls it when the box is
    // smaller.
    QSize EditorExtent() const;
    // Makes room for the whole of the editor's card in the splitter of the
    // view around, where it has one; once the user has dragged that
    // splitter, the height chosen stays and the editor scrolls in it.
    void GrowToEditor();
    // Brings the field that takes the focus into the editor box's view.
    void ShowFocusedField(QWidget* Field);
    void AcquireWeights(TMobEvent* Event, bool Weaning);

    TEventContext FContext = ecNone;
    TFrameDisplay* FFrameDisplay = nullptr;
    // The stored identifier of the editor's event, which tells a freed
    // event from a new one made where it lay.
    std::int32_t FEditorEventID = 0;
    int FSelCol = 0;
    TChangeEvent FOnChange;
    TMobEvent* FSelEvent = nullptr;
    TMob* FMob = nullptr;
    bool FFilling = false;
    // The New button's own handler when it stands for one item.
    int FNewButtonItem = -1;
    // The splitter of the view around that GrowToEditor watches, and
    // whether the user has dragged it: a height the user chose is kept.
    QSplitter* FOuterSplitter = nullptr;
    bool FOuterDragged = false;
    // Brings a field of the editor into view as it takes the focus; ended
    // before the widgets go.
    QMetaObject::Connection FFocusConnection;

    QList<QPixmap> FImageList1;
    QWidget* FDockMiniToolBar;
    QToolBar* FToolBarEvents;
    QToolButton* FbtnNew1;
    QToolButton* FbtnDelete1;
    QMenu* FmnuNew;
    std::array<QAction*, NewEventItemCount> FNewItems{};
    QWidget* FpnlBack;
    QSplitter* FSplitter1;
    QWidget* FpnlLeft;
    TMenuPanel* FMenuPanel1;
    QWidget* FpnlPlot;
    QScrollArea* FsbxEditor;
};
