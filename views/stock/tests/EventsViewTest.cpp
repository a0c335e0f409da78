#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateText.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/events/FrameSale.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameAcquire.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EventsTesting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(StockViews, TheProgramFindsTheEventsViewOfAMob)
{
    TViewMap map;
    EXPECT_FALSE(map.ClassOf(QStringLiteral("Events"), QLatin1Char('M')));
    RegisterStockViews(map);
    const TViewFrameClass events = map.ClassOf(QStringLiteral("Events"), QLatin1Char('M'));
    ASSERT_TRUE(events);
    std::unique_ptr<TViewFrame> view(events.Create(nullptr));
    EXPECT_NE(dynamic_cast<TFrameAllEventsDisplay*>(view.get()), nullptr);
    EXPECT_TRUE(events.IsInstance(view.get()));
}

// The events view in the main window, as the program shows it.
class EventsView : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        RegisterStockViews(Window->ViewMap());
        TFarm& farm = AddSample();
        Ewes = farm.Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(0);
        Sale = Ewes->Events().AddEvent<TSale>();
        Sale->SetEventDate(EncodeDate(2014, 11, 10));
        Ewes->Events().RefreshSets();
        // The view's step comes a second after the farm was made, and the
        // test's edits a second after that: an undo takes back only those.
        Clock.AdvanceSeconds(1);
        Show(Ewes);
        Choose(QStringLiteral("Events"));
        Clock.AdvanceSeconds(1);
    }
    TFrameAllEventsDisplay* View() const
    {
        return dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    }
    // The model's change reaches the window, as its timer brings it.
    void Changed() const { Window->FarmDataChange(); }
    // The view shown again, its step opened after what the test has made,
    // and the window active, for the keys.
    void ShowEventsAfresh()
    {
        Ewes->Events().RefreshSets();
        Changed();
        Clock.AdvanceSeconds(1);
        Show(Ewes);
        Choose(QStringLiteral("Events"));
        Clock.AdvanceSeconds(1);
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
    }
    // A key to the widget that has the focus, as the keyboard sends it.
    static void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, Which, Modifiers);
    }
    // Types Text one key at a time into the widget that has the focus as
    // each key comes.
    static void TypeKeys(const QString& Text)
    {
        for (const QChar c : Text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "before " << c.toLatin1();
            QTest::keyClick(focus, c.toLatin1());
        }
    }
    // The first field of an editor that takes typing.
    static QLineEdit* FirstField(QWidget& Editor)
    {
        for (QLineEdit* edit : Editor.findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                return edit;
        return nullptr;
    }
    QByteArray EnterpriseBytes() const
    {
        TStream stream;
        Ewes->Enterprise()->WriteStream(stream);
        return stream.Data();
    }
    void Undo() const
    {
        Window->RefreshControls();
        ASSERT_TRUE(Window->Command(QStringLiteral("btnUndo"))->isEnabled());
        Window->Command(QStringLiteral("btnUndo"))->trigger();
    }

    TManualClock Clock;
    TMob* Ewes = nullptr;
    TSale* Sale = nullptr;
};

TEST_F(EventsView, DeletingAnEventIsUndoneAsTheViewsStep)
{
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Caption(), QStringLiteral("Events for ") + Ewes->Caption());
    Click(ItemOf(*View()->MenuPanel1(), Sale));
    ASSERT_NE(dynamic_cast<TFrameSale*>(View()->Editor()), nullptr);
    View()->btnDelete1()->click();
    Changed();
    EXPECT_EQ(Ewes->Events().IndexOf(Sale), -1);
    EXPECT_EQ(ItemOf(*View()->MenuPanel1(), Sale), nullptr);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Events for ") + Ewes->Caption());

    Undo();
    EXPECT_GE(Ewes->Events().IndexOf(Sale), 0);
    EXPECT_NE(ItemOf(*View()->MenuPanel1(), Sale), nullptr);
}

// Deleting a mate event deletes its mating; one Undo brings back both, the
// farm as it was.
TEST_F(EventsView, OneUndoBringsBackADeletedMateEventWithItsMating)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(EncodeDate(2014, 4, 1));
    Ewes->Events().UpdateSystemEvents();
    Changed();
    // The view's step begins after the mating was made.
    Clock.AdvanceSeconds(1);
    Show(Ewes);
    Choose(QStringLiteral("Events"));
    Clock.AdvanceSeconds(1);
    const auto bytes = [this] {
        TStream stream;
        Ewes->Enterprise()->WriteStream(stream);
        return stream.Data();
    };
    const QByteArray before = bytes();
    TMobEvent* mate = nullptr;
    for (TMobEvent* event : Ewes->Events().Display())
        if (event->EventType() == etMate && static_cast<TMatingEvent*>(event)->Mating() == mating)
            mate = event;
    ASSERT_NE(mate, nullptr);
    Click(ItemOf(*View()->MenuPanel1(), mate));
    View()->btnDelete1()->click();
    Changed();
    EXPECT_EQ(Ewes->Matings().IndexOf(mating), -1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Events for ") + Ewes->Caption());

    Undo();
    Changed();
    EXPECT_EQ(Ewes->Matings().IndexOf(mating), 0);
    EXPECT_EQ(bytes(), before);
    const auto mates = [this, mating] {
        int found = 0;
        for (TMobEvent* event : Ewes->Events().Display())
            found += event->EventType() == etMate && static_cast<TMatingEvent*>(event)->Mating() == mating;
        return found;
    };
    EXPECT_EQ(mates(), 1) << "its mate event is listed again";
}

// An undo that frees the event the view and its editor show: the first
// event is selected, and nothing typed reaches the freed event.
TEST_F(EventsView, AnUndoThatFreesTheSelectedEventSelectsTheFirst)
{
    View()->NewSale();
    Changed();
    auto* added = dynamic_cast<TSale*>(View()->SelEvent());
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, Sale);
    auto* editor = dynamic_cast<TFrameSale*>(View()->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Event(), added);
    editor->edtComment()->setPlainText(QStringLiteral("typed, not yet left"));

    Undo();
    const TMenuPanel& list = *View()->MenuPanel1();
    ASSERT_GT(list.Count(), 0);
    EXPECT_EQ(View()->SelEvent(), list.Items(0)->Data());
    EXPECT_TRUE(list.Items(0)->Selected());
    ASSERT_NE(dynamic_cast<TFrameInitial*>(View()->Editor()), nullptr) << "the opening's own editor";
    EXPECT_EQ(View()->Editor()->SelObject(), list.Items(0)->Data());
    EXPECT_EQ(Sale->Comment(), QString());
}

// Half a date typed into a purchase's editor, the refresh that an earlier
// change brings, the rest typed and the field left: the purchase holds the
// date typed; so too half a number, a refresh, and the rest.
TEST_F(EventsView, WhatIsBeingTypedIntoAnEditorOutlastsARefresh)
{
    auto* purchase = Ewes->Events().AddEvent<TPurchase>();
    purchase->SetEventDate(EncodeDate(2014, 11, 3));
    purchase->Adult().SetNumber(40);
    Ewes->Events().RefreshSets();
    Changed();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    Click(ItemOf(*View()->MenuPanel1(), purchase));
    auto* editor = dynamic_cast<TFrameAcquire*>(View()->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Event(), purchase);

    TTavlDateEdit* date = editor->edtDate();
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("22 Nov"));
    Changed();
    EXPECT_EQ(date->text(), QStringLiteral("22 Nov"));
    QTest::keyClicks(date, QStringLiteral(" 2014"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(purchase->EventDate(), EncodeDate(2014, 11, 22));
    Changed();
    EXPECT_EQ(date->text(), QStringLiteral("22 Nov 14"));

    QLineEdit* number = editor->edtNumber()->Editor();
    QTest::mouseClick(number, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), number);
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(number, QStringLiteral("1"));
    Changed();
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    QTest::keyClicks(number, QStringLiteral("25"));
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(purchase->Adult().Number(), 125);
    Changed();
    EXPECT_EQ(number->text(), QStringLiteral("125"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// New chosen while a purchase's date is being typed: the date typed is that
// purchase's, and the editor shows the new purchase at once, its own date
// in the field, before the change's refresh.
TEST_F(EventsView, ADateBeingTypedWhenNewIsChosenIsTheEventsItWasTypedFor)
{
    auto* purchase = Ewes->Events().AddEvent<TPurchase>();
    purchase->SetEventDate(EncodeDate(2014, 11, 3));
    Ewes->Events().RefreshSets();
    Changed();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    Click(ItemOf(*View()->MenuPanel1(), purchase));
    auto* editor = dynamic_cast<TFrameAcquire*>(View()->Editor());
    ASSERT_NE(editor, nullptr);
    TTavlDateEdit* date = editor->edtDate();
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("22 Nov 2014"));

    View()->NewItem(niPurchase)->trigger();
    auto* added = dynamic_cast<TPurchase*>(View()->SelEvent());
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, purchase);
    EXPECT_EQ(purchase->EventDate(), EncodeDate(2014, 11, 22)) << "the date typed is the purchase's";
    ASSERT_EQ(View()->Editor(), editor) << "a purchase's editor shows the new purchase";
    EXPECT_EQ(editor->Event(), added) << "at once";
    EXPECT_EQ(date->text(), FormatDateTime(QStringLiteral("dd mmm yy"), added->EventDate()));
    Changed();
    EXPECT_EQ(editor->Event(), added);
    EXPECT_EQ(purchase->EventDate(), EncodeDate(2014, 11, 22));
    EXPECT_NE(added->EventDate(), EncodeDate(2014, 11, 22)) << "nothing typed reaches the new purchase";
}

// Two purchases listed one after the other, a date half typed into the
// first, Delete clicked and the typing going on: the next purchase's
// details are there the moment Delete is clicked, its own date in the
// field, so the keys typed are the next purchase's; the deleted one keeps
// its date, and an Undo brings it back as it was. So too without automatic
// calculation, whose change refreshes no view.
TEST_F(EventsView, KeysTypedStraightAfterDeleteAreTheNextEventsNeverTheDeletedOnes)
{
    const auto shown = [](TDateTime Date) { return FormatDateTime(QStringLiteral("dd mmm yy"), Date); };
    for (const int month : {11, 12}) {
        const bool autoCalc = month == 11;
        SCOPED_TRACE(autoCalc ? "automatic calculation" : "no automatic calculation");
        const TDateTime firstDate = EncodeDate(2014, month, 3);
        const TDateTime nextDate = EncodeDate(2014, month, 5);
        const TDateTime typed = EncodeDate(2014, month, 28);
        auto* first = Ewes->Events().AddEvent<TPurchase>();
        first->SetEventDate(firstDate);
        auto* next = Ewes->Events().AddEvent<TPurchase>();
        next->SetEventDate(nextDate);
        RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
        ShowEventsAfresh();
        RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), autoCalc);
        ASSERT_NE(ItemOf(*View()->MenuPanel1(), first), nullptr);
        Click(ItemOf(*View()->MenuPanel1(), first));
        auto* editor = dynamic_cast<TFrameAcquire*>(View()->Editor());
        ASSERT_NE(editor, nullptr);
        TTavlDateEdit* date = editor->edtDate();
        QTest::mouseClick(date, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), date);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(QStringLiteral("22 "));

        QTest::mouseClick(View()->btnDelete1(), Qt::LeftButton);
        ASSERT_EQ(Ewes->Events().IndexOf(first), -1);
        EXPECT_EQ(ItemOf(*View()->MenuPanel1(), first), nullptr) << "the list no longer lists it";
        ASSERT_EQ(View()->SelEvent(), next);
        ASSERT_EQ(View()->Editor(), editor) << "a purchase's editor shows the next purchase";
        EXPECT_EQ(editor->Event(), next) << "at once";
        EXPECT_EQ(date->text(), shown(nextDate));
        ASSERT_EQ(QApplication::focusWidget(), date);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(FormatDateTime(QStringLiteral("dd mmm yyyy"), typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(next->EventDate(), typed);
        EXPECT_EQ(first->EventDate(), firstDate) << "nothing typed reaches the deleted purchase";
        Changed();
        EXPECT_EQ(View()->SelEvent(), next);
        EXPECT_EQ(editor->Event(), next);
        EXPECT_EQ(date->text(), shown(typed));

        // Ctrl+Z in the number, which holds what the farm holds, is the
        // window's Undo: the deletion and the date typed since go back.
        ASSERT_EQ(QApplication::focusWidget(), editor->edtNumber()->Editor());
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_GE(Ewes->Events().IndexOf(first), 0);
        EXPECT_EQ(first->EventDate(), firstDate);
        EXPECT_EQ(next->EventDate(), nextDate);
        EXPECT_EQ(editor->Event(), next) << "the undo leaves the editor on the event it shows";
        Click(ItemOf(*View()->MenuPanel1(), first));
        ASSERT_EQ(View()->Editor(), editor);
        EXPECT_EQ(editor->Event(), first);
        EXPECT_EQ(date->text(), shown(firstDate));
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// The details of the event deleted go the moment Delete is clicked when the
// event left after it is of another kind: its own details show, and a field
// of the details that had the focus gives it to the list, not to the next
// widget of the window (the objects tree, whose keys would choose another
// object). A sale, and a mating's mate event, whose scan, birth and weaning
// go with it.
TEST_F(EventsView, DeleteShowsTheDetailsOfTheEventLeftAfterItAndTheListKeepsTheKeys)
{
    const auto mateOfANewMating = [this]() -> TMobEvent* {
        TMating* mating = Ewes->Matings().AddMating();
        mating->SetMateDate(EncodeDate(2014, 4, 1));
        Ewes->Events().UpdateSystemEvents();
        for (TMobEvent* event : Ewes->Events().Display())
            if (event->EventType() == etMate && static_cast<TMatingEvent*>(event)->Mating() == mating)
                return event;
        return nullptr;
    };
    const std::vector<std::pair<const char*, std::function<TMobEvent*()>>> cases = {
        {"a sale", [this] { return Sale; }},
        {"a mating's mate event", mateOfANewMating},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TMobEvent* deleted = make();
        ASSERT_NE(deleted, nullptr);
        ShowEventsAfresh();
        const TMenuPanel& list = *View()->MenuPanel1();
        std::vector<TMobEvent*> after;
        for (int i = ItemOf(list, deleted)->Index() + 1; i < list.Count(); ++i)
            after.push_back(static_cast<TMobEvent*>(list.Items(i)->Data()));
        Click(ItemOf(list, deleted));
        TFrameDisplay* editor = View()->Editor();
        ASSERT_NE(editor, nullptr);
        QLineEdit* field = FirstField(*editor);
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), field);

        QTest::mouseClick(View()->btnDelete1(), Qt::LeftButton);
        ASSERT_EQ(Ewes->Events().IndexOf(deleted), -1);
        const auto left = std::find_if(after.begin(), after.end(), [this](TMobEvent* Event) {
            return Ewes->Events().IndexOf(Event) >= 0;
        });
        ASSERT_NE(left, after.end());
        EXPECT_EQ(View()->SelEvent(), *left) << "the event left after it";
        ASSERT_NE(View()->Editor(), nullptr);
        EXPECT_NE(View()->Editor(), editor) << "the details of another kind";
        EXPECT_EQ(View()->Editor()->SelObject(), *left) << "at once";
        EXPECT_EQ(ItemOf(list, deleted), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), list.Surface());
        const QByteArray before = EnterpriseBytes();
        TypeKeys(QStringLiteral("h2"));
        Changed();
        EXPECT_EQ(QApplication::focusWidget(), list.Surface());
        EXPECT_EQ(Window->SelObject(), Ewes) << "the keys chose no other object";
        EXPECT_EQ(Window->FrameDisplay(), View());
        EXPECT_EQ(View()->SelEvent(), *left);
        EXPECT_EQ(EnterpriseBytes(), before) << "the keys changed nothing";

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_GE(Ewes->Events().IndexOf(deleted), 0) << "Undo brings it back";
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// New, a click in the new purchase's date and Ctrl+Z: the undo takes the
// purchase away and its details with it at once, the first event's showing
// instead; the focus stays in the list, and keys typed next change nothing.
TEST_F(EventsView, AnUndoThatTakesTheEditorsEventAwayLeavesTheKeysToTheList)
{
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    const int count = Ewes->Events().Count();
    View()->NewItem(niPurchase)->trigger();
    auto* added = dynamic_cast<TPurchase*>(View()->SelEvent());
    ASSERT_NE(added, nullptr);
    auto* editor = dynamic_cast<TFrameAcquire*>(View()->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Event(), added);
    Changed();
    QTest::mouseClick(editor->edtDate(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->edtDate());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ewes->Events().Count(), count) << "the purchase is gone";
    const TMenuPanel& list = *View()->MenuPanel1();
    ASSERT_GT(list.Count(), 0);
    EXPECT_EQ(View()->SelEvent(), list.Items(0)->Data());
    ASSERT_NE(View()->Editor(), nullptr);
    EXPECT_EQ(View()->Editor()->SelObject(), list.Items(0)->Data()) << "the first event's details";
    EXPECT_EQ(QApplication::focusWidget(), list.Surface());
    const QByteArray before = EnterpriseBytes();
    TypeKeys(QStringLiteral("h2"));
    Changed();
    EXPECT_EQ(Window->SelObject(), Ewes) << "the keys chose no other object";
    EXPECT_EQ(Window->FrameDisplay(), View());
    EXPECT_EQ(EnterpriseBytes(), before) << "the keys changed nothing";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

class EventsPicture : public TMainWindowTest
{};

// The picture of the README: the sample farm's breeding ewes with their
// events, a sale selected.
TEST_F(EventsPicture, TheSampleFarmsBreedingEwesWithASaleSelected)
{
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterStockViews(Window->ViewMap());
    TMob* ewes = SampleBreedingEwes(FarmData());
    ASSERT_NE(ewes, nullptr);
    Window->resize(1100, 640);
    Show(ewes);
    Choose(QStringLiteral("Events"));
    auto* view = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    TSale* sale = nullptr;
    for (TMobEvent* event : ewes->Events().Display())
        if (!sale && event->EventType() == etSale)
            sale = static_cast<TSale*>(event);
    ASSERT_NE(sale, nullptr);
    Click(ItemOf(*view->MenuPanel1(), sale));
    auto* editor = dynamic_cast<TFrameSale*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Event(), sale);
    EXPECT_EQ(editor->edtSold()->Value(), static_cast<float>(sale->Adult().ModelNum()));
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("events"));
    EXPECT_EQ(picture.size(), QSize(1100, 640));
}

} // namespace
