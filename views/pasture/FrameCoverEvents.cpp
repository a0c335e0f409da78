/*
 * Shows a plan's cover measurements as a list beside an editor for the selected one. FSelEvent is
 * the state that ties them together: FillList rebuilds the list and settles which event is
 * selected, ShowEditor then creates, retargets or removes the editor, and UpdateButtons sets the
 * commands to match. Refresh, NewCover and DeleteEvent go through these in that order, because
 * each relies on the selection the one before it left. The events belong to the plan, so the
 * selection is looked up in the plan's list before it is used again after a change from outside.
 */
#include "views/pasture/FrameCoverEvents.h"

#include "controls/fields/FirstField.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/CoverData.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameCoverEvent.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr TColor CoverEventsListColor = 15793151;
constexpr int MinListWidth = 118;
const QString CoverEventsLayoutKey = QStringLiteral("CoverEvents");

TCoverEvent* EventOf(const TMenuPanelItem* Item)
{
    return Item ? static_cast<TCoverEvent*>(Item->Data()) : nullptr;
}

// A static inside the function, so it exists before its first use whatever the start-up order.
// While it holds no function, Today falls back on the system date.
TFrameCoverEvents::TToday& TodaySource()
{
    static TFrameCoverEvents::TToday source;
    return source;
}

// Events on the same day count as in order: days 3, 5, 5 pass and 5, 3 fails. An empty list or a
// single event passes too.
bool SortedByDate(const TCoverEventList& Events)
{
    for (int i = 1; i < Events.Count(); ++i)
        if (Events.Events(i - 1)->DateInt() > Events.Events(i)->DateInt())
            return false;
    return true;
}

} // namespace

TFrameCoverEvents::TFrameCoverEvents(QWidget* Parent)
    : TFrameDisplay(Parent), FSplitter1(new QSplitter(Qt::Horizontal, this)),
      FpnlLeft(new QWidget(FSplitter1)), FpnlRight(new QWidget(FSplitter1)),
      FbtnNew(new QToolButton(FpnlLeft)), FbtnDelete(new QToolButton(FpnlLeft)),
      FMenuPanel(new TMenuPanel(FpnlLeft)), FmnuList(new QMenu(this)), FmniNew(nullptr), FmniDelete(nullptr)
{
    SetEditable(true);
    // The list's own buttons are its commands.
    SetShowDock(false);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    FpnlLeft->setMinimumWidth(MinListWidth);
    auto* left = new QVBoxLayout(FpnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 2, 2, 2);
    FbtnNew->setObjectName(QStringLiteral("btnNew"));
    FbtnNew->setText(QStringLiteral("New Measurement"));
    FbtnNew->setToolTip(QStringLiteral("New Cover Measurement"));
    FbtnNew->setAutoRaise(true);
    FbtnDelete->setObjectName(QStringLiteral("btnDelete"));
    FbtnDelete->setToolTip(QStringLiteral("Delete Cover Measurement"));
    // The style's small picture alone: its icon reads every size it has
    // from its picture files, the largest 128 pixels, each time the view
    // is made.
    FbtnDelete->setIcon(QIcon(style()->standardPixmap(QStyle::SP_TrashIcon)));
    FbtnDelete->setAutoRaise(true);
    buttons->addWidget(FbtnNew);
    buttons->addStretch(1);
    buttons->addWidget(FbtnDelete);
    left->addLayout(buttons);
    left->addWidget(FMenuPanel, 1);
    FMenuPanel->setObjectName(QStringLiteral("MenuPanel1"));
    FMenuPanel->SetColor(CoverEventsListColor);
    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* right = new QVBoxLayout(FpnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    FSplitter1->addWidget(FpnlLeft);
    FSplitter1->addWidget(FpnlRight);
    // Only the editor's side has a stretch factor, so it takes the extra width when the view grows
    // while the list keeps its own.
    FSplitter1->setStretchFactor(1, 1);
    FrameLayout()->addWidget(FSplitter1, 1);

    FmniNew = FmnuList->addAction(QStringLiteral("New Measurement"));
    FmniDelete = FmnuList->addAction(QStringLiteral("Delete"));
    connect(FbtnNew, &QToolButton::clicked, this, [this] { RunGuarded([this] { NewCover(); }); });
    connect(FbtnDelete, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteEvent(); }); });
    connect(FmniNew, &QAction::triggered, this, [this] { RunGuarded([this] { NewCover(); }); });
    connect(FmniDelete, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteEvent(); }); });
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // surface's coordinates, while popup wants global ones.
    FMenuPanel->Surface()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FMenuPanel->Surface(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { FmnuList->popup(FMenuPanel->Surface()->mapToGlobal(At)); });
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });
}

TFrameCoverEvents::~TFrameCoverEvents()
{
    DetachControls(*this);
    // The editor is owned by this pointer but is also a Qt child of FpnlRight. Deleting it here
    // takes it off the parent's list of children, so it isn't deleted a second time with the
    // panel.
    FFrameDisplay.reset();
}

void TFrameCoverEvents::SetToday(TToday Today)
{
    TodaySource() = std::move(Today);
}

QDate TFrameCoverEvents::Today()
{
    return TodaySource() ? TodaySource()() : QDate::currentDate();
}

void TFrameCoverEvents::Refresh()
{
    TFrameDisplay::Refresh();
    FPlan = dynamic_cast<TPlan*>(SelObject());
    SetCaption(QStringLiteral("Cover Measurements"));
    setVisible(true);
    EnablePrintExport(false, false);
    // The saved width, or 160 when none is saved, but not below the list's minimum: a saved 90
    // becomes 118, which in a splitter 550 wide leaves 432 for the editor.
    const int width =
        std::max(MinListWidth, RuveloPersist().LoadPanel(CoverEventsLayoutKey, alLeft).value_or(160));
    FSplitter1->setSizes({width, std::max(100, FSplitter1->width() - width)});
    // Without a plan the early return below skips UpdateButtons, so the buttons have to be turned
    // off here. With a plan this is provisional, as UpdateButtons also looks at the lock and the
    // selection.
    FbtnNew->setEnabled(FPlan != nullptr);
    FbtnDelete->setEnabled(FPlan != nullptr);
    // An undo or the calculator may have removed the selected event. The pointer is only compared
    // with the list's entries, not followed, and is dropped before anything below reads it.
    if (FSelEvent && (!FPlan || FPlan->Cover().Events().IndexOf(FSelEvent) < 0))
        FSelEvent = nullptr;
    if (!FPlan) {
        FSelEvent = nullptr;
        FMenuPanel->Clear();
        ShowEditor();
        return;
    }
    FillList();
    ShowEditor();
    // ShowEditor may keep the same editor on the same event, whose values can have changed since,
    // so its fields are loaded again.
    if (FFrameDisplay)
        FFrameDisplay->Refresh();
    UpdateButtons();
}

void TFrameCoverEvents::TidyUp()
{
    TFrameDisplay::TidyUp();
    if (FFrameDisplay)
        FFrameDisplay->TidyUp();
}

void TFrameCoverEvents::UpdateButtons()
{
    const bool locked = Locked();
    FbtnDelete->setEnabled(FSelEvent && !locked);
    FbtnNew->setEnabled(FPlan && !locked);
    // The menu entries copy the buttons' state, which must therefore be set first.
    FmniNew->setEnabled(FbtnNew->isEnabled());
    FmniDelete->setEnabled(FbtnDelete->isEnabled());
}

void TFrameCoverEvents::FillList()
{
    FMenuPanel->Clear();
    TCoverEventList& events = FPlan->Cover().Events();
    // Sorted only when out of order, so an ordinary refresh leaves the plan's list alone.
    if (!SortedByDate(events)) {
        // The order is kept with the plan but changes no result.
        const TSuppressScope quiet(events);
        events.SortByDate();
    }
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthRange& display = calendar->Display();
    const int first = display.StartDateInt();
    const int last = display.EndDateInt();
    TMenuPanelItem* selected = nullptr;
    for (int i = 0; i < events.Count(); ++i) {
        TCoverEvent* event = events.Events(i);
        const int day = event->DateInt();
        // An event on the day just before the range is still listed. With a range of days 100 to
        // 130, days 99 and 130 are shown, 98 and 131 are not.
        if (day + 1 < first || day > last)
            continue;
        TMenuPanelItem* item = FMenuPanel->AddNormal(event->Caption(), CoverEventsListColor, 0);
        item->SetData(event);
        item->SetGrayed(!event->Enough());
        item->SetOnSelect([this](TMenuPanelItem* Item) { RunGuarded([this, Item] { SelectItem(Item); }); });
        if (event == FSelEvent) {
            item->SetSelected(true);
            selected = item;
        }
    }
    // The selected event may lie outside the display range or be gone. The first listed one then
    // takes over, and with an empty list the selection becomes null, which makes ShowEditor hide
    // the right side.
    if (!selected) {
        if (FMenuPanel->Any()) {
            FMenuPanel->Items(0)->SetSelected(true);
            FSelEvent = EventOf(FMenuPanel->Items(0));
        } else {
            FSelEvent = nullptr;
        }
    }
}

// Leaves the list as it is: this runs from an item's own callback, and FillList would clear that
// item away beneath it.
void TFrameCoverEvents::SelectItem(TMenuPanelItem* Item)
{
    FSelEvent = EventOf(Item);
    ShowEditor();
    if (FFrameDisplay)
        FFrameDisplay->Refresh();
    UpdateButtons();
}

void TFrameCoverEvents::ShowEditor()
{
    // With nothing selected the editor is tidied up before it is destroyed, and a later selection
    // builds a new one.
    if (!FSelEvent) {
        FpnlRight->setVisible(false);
        if (FFrameDisplay) {
            FFrameDisplay->TidyUp();
            FFrameDisplay.reset();
        }
        return;
    }
    FpnlRight->setVisible(true);
    // The cast also gives null when there is no editor yet, so one test covers both the first use
    // and an editor of another class. Otherwise the existing editor is reused for the next event.
    if (!dynamic_cast<TFrameCoverEvent*>(FFrameDisplay.get())) {
        if (FFrameDisplay) {
            FFrameDisplay->TidyUp();
            FFrameDisplay.reset();
        }
        auto editor = std::make_unique<TFrameCoverEvent>(FpnlRight);
        editor->SetMiniature(true);
        FpnlRight->layout()->addWidget(editor.get());
        editor->show();
        FFrameDisplay = std::move(editor);
    }
    // A lock on either this view or the plan locks the editor. It is set before the event is
    // handed over, so that the editor already knows it when it loads the fields.
    FFrameDisplay->SetLocked(Locked() || (FPlan && FPlan->Locked()));
    FFrameDisplay->SetSelObject(FSelEvent);
}

int TFrameCoverEvents::NewEventDay(const TCoverEventList& Events, const TMonthRange& Display, int MonthCode,
                                   const QDate& Today)
{
    int day = 0;
    if (MonthCode <= 0) {
        const TMonthList& months = Display.Months();
        const TMonth* month = months.Count() > 0 ? months.Months(0) : nullptr;
        // Only the month number is matched; the year comes from the display range. If today is 15
        // August 2024 and the range runs from July 2023 to June 2024, the result is 15 August
        // 2023. When no month matches, the first one of the range is used.
        for (int i = 0; i < months.Count(); ++i)
            if (months.Months(i)->Month() == Today.month()) {
                month = months.Months(i);
                break;
            }
        // With no display months there is nothing to match, so today's own date is returned.
        if (!month)
            return DayNumber(DateTimeFromDate(Today));
        // A day the month lacks (29 February of a short year) is its last.
        const int dayOfMonth = std::min(Today.day(), DaysInMonth(month->Year(), month->Month()));
        day = DayNumber(EncodeDate(month->Year(), month->Month(), dayOfMonth));
    } else {
        // A temporary month, used only to turn the code into its first and last day.
        TMonth month(nullptr, nullptr);
        month.SetCode(MonthCode);
        day = month.EndDateInt();
        if (Events.EventOn(day))
            day = month.StartDateInt();
    }
    // Walks forward past taken days and may leave the month. In a month of 30 days with the 30th
    // and the 1st taken, the search starts at the 1st and gives the 2nd; with all 30 taken it
    // gives the first free day after the month.
    while (Events.EventOn(day))
        ++day;
    return day;
}

void TFrameCoverEvents::NewCover()
{
    if (!FPlan || Locked())
        return;
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    TCoverEventList& events = FPlan->Cover().Events();
    const int day = NewEventDay(events, calendar->Display(), MonthCode(), Today());
    UndoLog.Add(QStringLiteral("Add Cover Event"));
    // The whole plan is saved, not an event, because it is the list that changes, and it is saved
    // before the item is added so that undo takes the item away again.
    FPlan->SaveSnapshot();
    TCoverEvent* event = events.AddItem();
    event->SetEventDate(day);
    // Makes the average editable at once, since the editor keeps that field read-only for events
    // with covers by paddock.
    event->SetAverageOnly(true);
    FSelEvent = event;
    // Listed and shown at once, the cursor in its first field: keys typed
    // straight after New are the new measurement's, not lost on the button.
    FillList();
    ShowEditor();
    UpdateButtons();
    // If the free day found lies outside the display range, FillList has moved the selection to
    // another event. The cursor must not then go to that one's fields.
    if (FFrameDisplay && FFrameDisplay->SelObject() == event)
        FocusFirstField(*FFrameDisplay);
    Changed();
}

void TFrameCoverEvents::DeleteEvent()
{
    if (FPlan && FSelEvent && !Locked()) {
        TCoverEventList& events = FPlan->Cover().Events();
        const int at = events.IndexOf(FSelEvent);
        if (at >= 0) {
            UndoLog.Add(QStringLiteral("Delete Cover Event"));
            FPlan->SaveSnapshot();
            events.DeleteItem(at);
            // The deleted event's pointer has to be replaced before FillList and ShowEditor use
            // it. Of three events, deleting index 1 selects the former third, now at index 1;
            // deleting index 2 selects index 1; deleting the only one selects nothing.
            if (at < events.Count())
                FSelEvent = events.Events(at);
            else
                FSelEvent = events.Any() ? events.Events(events.Count() - 1) : nullptr;
            FillList();
            ShowEditor();
            UpdateButtons();
        }
    }
    Changed();
}

void TFrameCoverEvents::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TFrameCoverEvents::Splitter1Moved()
{
    // Saved under the same key and side that Refresh loads, so the width chosen by dragging
    // returns at the next refresh.
    RuveloPersist().SavePanel(CoverEventsLayoutKey, alLeft, FpnlLeft->size());
}
