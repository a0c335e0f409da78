#pragma once

#include "shell/frames/FrameDisplay.h"

#include <QDate>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSplitter;
class QToolButton;
class TCoverEvent;
class TCoverEventList;
class TMenuPanel;
class TMenuPanelItem;
class TMonthRange;
class TPlan;

// The kind of object a list of events is shown for.
enum TEventContext
{
    ecNone,
    ecPlan
};

// The cover measurements of a plan, by date, that touch the display range,
// with the editor of the selected one beside the list. New and Delete add
// their own undo steps; OnChange follows each.
class TFrameCoverEvents : public TFrameDisplay
{
public:
    using TChangeEvent = std::function<void(QObject* Sender)>;

    explicit TFrameCoverEvents(QWidget* Parent = nullptr);
    ~TFrameCoverEvents() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCoverEvents>(); }

    int DefaultHeight() const override { return 360; }
    int DefaultWidth() const override { return 550; }

    void Refresh() override;
    void TidyUp() override;
    void ClearSelection() { FSelEvent = nullptr; }
    virtual void UpdateButtons();

    // Adds a measurement dated by NewEventDay and selects it.
    void NewCover();
    // Deletes the selected measurement; the one now at its place is
    // selected, else the last.
    void DeleteEvent();
    void Splitter1Moved();

    // The day a new measurement takes. Without a month (MonthCode 0 or
    // less): today's day of the month in the display month of today's
    // calendar month, the month's last day when it is shorter; else the
    // last day of that month, or its first when the last is taken. From
    // there on the first day without an event.
    static int NewEventDay(const TCoverEventList& Events, const TMonthRange& Display, int MonthCode,
                           const QDate& Today);

    TCoverEvent* SelEvent() const { return FSelEvent; }
    TFrameDisplay* Editor() const { return FFrameDisplay.get(); }
    TMenuPanel* List() const { return FMenuPanel; }
    QToolButton* NewButton() const { return FbtnNew; }
    QToolButton* DeleteButton() const { return FbtnDelete; }
    QAction* NewMenuItem() const { return FmniNew; }
    QAction* DeleteMenuItem() const { return FmniDelete; }
    TEventContext Context() const { return FContext; }
    void SetContext(TEventContext Value) { FContext = Value; }
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }

    // Today, for the date of new measurements; tests fix it.
    using TToday = std::function<QDate()>;
    static void SetToday(TToday Today);

private:
    void FillList();
    void ShowEditor();
    void SelectItem(TMenuPanelItem* Item);
    void Changed();
    static QDate Today();

    TPlan* FPlan = nullptr;
    TCoverEvent* FSelEvent = nullptr;
    std::unique_ptr<TFrameDisplay> FFrameDisplay;
    TChangeEvent FOnChange;
    TEventContext FContext = ecNone;
    QSplitter* FSplitter1;
    QWidget* FpnlLeft;
    QWidget* FpnlRight;
    QToolButton* FbtnNew;
    QToolButton* FbtnDelete;
    TMenuPanel* FMenuPanel;
    QMenu* FmnuList;
    QAction* FmniNew;
    QAction* FmniDelete;
};
