// A text a field refuses leaves the user in that field: the message that
// quotes it is answered, and the next keys go into the field that refused,
// over what it held before, selected; wherever Tab was taking them, nothing
// else takes them.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/Sale.h"
#include "livestock/Mob.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Nitrogen.h"
#include "shell/dialogs/NewScenario.h"
#include "shell/dialogs/Scale.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/tests/DialogTesting.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/tests/EventsTesting.h"

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class RefusedFields : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        File = FarmFolder() + QStringLiteral("/standard-farm.rvx");
        ASSERT_TRUE(QFile::copy(SampleFile(), File));
        Open(File);
    }

    // Shows the view of the caption for the node, as a click on the node
    // and on the caption do.
    TFrameDisplay* ShowView(QTreeWidgetItem* Node, const QString& Caption)
    {
        Select(Node);
        if (!ViewList().contains(Caption))
            return nullptr;
        Choose(Caption);
        SettleChanges();
        return Window->FrameDisplay();
    }

    // The fields of the view a user can type into: the number fields' boxes
    // and the date fields, each with the text that it refuses and what the
    // message that says why begins with.
    struct TField
    {
        // A refresh after an edit may make an editor afresh.
        QPointer<QLineEdit> Edit;
        QString Name;
        QString Refused;
        QString Message;
    };
    static std::vector<TField> FieldsOf(QWidget& View)
    {
        std::vector<TField> fields;
        for (QWidget* widget : View.findChildren<QWidget*>()) {
            if (auto* number = dynamic_cast<TNumPanel*>(widget)) {
                QLineEdit* edit = number->Editor();
                // A number shown in exponent form is no text a user types
                // back.
                if (number->Editable() && edit->isVisible() && edit->isEnabled() &&
                    !number->Text().contains(QLatin1Char('E')))
                    fields.push_back({edit, number->Caption() + QLatin1Char(' ') + number->objectName(),
                                      QStringLiteral("1-2"),
                                      QStringLiteral("\"1-2\" is not a valid number")});
            } else if (auto* date = dynamic_cast<TTavlDateEdit*>(widget)) {
                if (date->isVisible() && date->isEnabled() && !date->isReadOnly() && !date->text().isEmpty())
                    fields.push_back({date, date->objectName(), QStringLiteral("31/02/2013"),
                                      QStringLiteral("'31/02/2013' is not a valid date")});
            }
        }
        return fields;
    }

    // Types the refused text into the field as a user does, leaves it with
    // Tab and answers the message with OK; then the field has the focus
    // again, with what it held before selected, and typing that again goes
    // into it, key by key.
    void Refuse(const TField& Field)
    {
        QLineEdit* edit = Field.Edit;
        if (!edit)
            return;
        const QString before = edit->text();
        const QByteArray bytes = Bytes();
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        TypeInto(edit, Field.Refused);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(edit->text(), Field.Refused);
        QString shown;
        {
            TModalAnswer<QMessageBox> user("the refusal's message", [&shown](QMessageBox& Box) {
                shown = Box.text();
                QTest::mouseClick(Box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            Press(Qt::Key_Tab);
        }
        EXPECT_TRUE(shown.startsWith(Field.Message)) << shown.toStdString();
        // The user comes back to the window.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        ASSERT_TRUE(WaitFor([edit] { return QApplication::focusWidget() == edit; },
                            "the field that refused to have the focus"));
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(edit->selectedText(), before) << "selected, to be typed over";
        SettleChanges();
        EXPECT_EQ(Bytes(), bytes) << "a refused text changes nothing";

        TypeInto(edit, before);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(edit->text(), before);
        Press(Qt::Key_Tab);
        SettleChanges();
        EXPECT_NE(QApplication::focusWidget(), edit) << "and the user goes on";
    }

    QString File;
};

} // namespace

// Every property page of the sample's nodes, once for each kind of page,
// and the editor of each kind of event of a mob: each number field refuses
// a text that is no number, each date field a date that does not exist,
// and the user goes on in the field that refused it.
TEST_F(RefusedFields, EveryPageTakesTheUserBackIntoTheFieldThatRefused)
{
    TShellUserInterface shell;
    std::set<std::string> pages;
    int reached = 0;
    int dates = 0;
    const auto refuseEach = [&](TFrameDisplay& View, const std::string& Page) {
        for (const TField& field : FieldsOf(View)) {
            SCOPED_TRACE(Page + " " + field.Name.toStdString());
            Refuse(field);
            ASSERT_FALSE(HasFatalFailure());
            ++reached;
            dates += dynamic_cast<TTavlDateEdit*>(field.Edit.data()) ? 1 : 0;
            // The page is the same one still.
            ASSERT_EQ(Window->FrameDisplay(), &View);
        }
    };

    // One node of each kind, by its object: the tree is built again after
    // every change.
    std::vector<TUndoObject*> objects;
    std::set<std::string> kinds;
    for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it)
        if (TUndoObject* object = Window->NodeObject(*it);
            object && kinds.insert(typeid(*object).name()).second)
            objects.push_back(object);
    for (TUndoObject* object : objects) {
        TFrameDisplay* view = ShowView(Window->NodeOf(object), QStringLiteral("Properties"));
        ASSERT_FALSE(HasFatalFailure());
        if (!view || !pages.insert(typeid(*view).name()).second)
            continue;
        refuseEach(*view, typeid(*view).name());
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GE(pages.size(), 5u);

    QTreeWidgetItem* mob = Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes"));
    auto* ewes = dynamic_cast<TMob*>(Window->NodeObject(mob));
    ASSERT_NE(ewes, nullptr);
    auto* events = dynamic_cast<TFrameAllEventsDisplay*>(ShowView(mob, QStringLiteral("Events")));
    ASSERT_NE(events, nullptr);
    std::set<int> types;
    for (int i = 0; i < ewes->Events().Count(); ++i) {
        TMobEvent* event = ewes->Events().Events(i);
        TMenuPanelItem* item = ItemOf(*events->MenuPanel1(), event);
        if (!item || !types.insert(event->EventType()).second)
            continue;
        Click(item);
        SettleChanges();
        ASSERT_NE(events->Editor(), nullptr);
        refuseEach(*events, "the editor of " + event->Caption().toStdString());
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GE(types.size(), 5u);
    EXPECT_GE(reached, 20);
    EXPECT_GE(dates, 3);
}

// The farm's start year refuses a year its run cannot start in with a
// message of its own: the field shows the year kept, and the user is back
// in it.
TEST_F(RefusedFields, AStartYearTheRunCannotHaveLeavesTheUserInTheField)
{
    TShellUserInterface shell;
    TFrameDisplay* view = ShowView(Window->NodeOf(FarmData().Farms().Farms(0)), QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    TNumPanel* year = nullptr;
    for (QWidget* widget : view->findChildren<QWidget*>(QStringLiteral("edtStartYear")))
        year = year ? year : dynamic_cast<TNumPanel*>(widget);
    ASSERT_NE(year, nullptr);
    ASSERT_TRUE(year->Editable());
    Refuse({year->Editor(), QStringLiteral("edtStartYear"), QStringLiteral("1850"),
            QStringLiteral("1850 is not a start year: the run lies within the years ")});
}

// After New Scenario the base farm is locked: its mob's opening, on the
// mob's Properties, is read only, as the page's other fields are. A click
// in such a box gives it the keys: Ctrl+A selects its text (and adds no
// farm), Ctrl+C copies it, and a number typed there is told that the
// scenario is locked and how to unlock it, and changes nothing.
TEST_F(RefusedFields, ALockedScenarioSaysSoWhereTheUserTypes)
{
    ASSERT_TRUE(NewScenario(QStringLiteral("dry")));
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    TFarm* base = FarmData().Farms().Farms(0);
    ASSERT_TRUE(base->Plans().Plans(0)->Locked());
    TMob* ewes = nullptr;
    TPlan& plan = *base->Plans().Plans(0);
    for (int e = 0; e < plan.Enterprises().Count() && !ewes; ++e)
        for (int m = 0; m < plan.Enterprises().Enterprises(e)->Mobs().Count() && !ewes; ++m)
            if (TMob* mob = plan.Enterprises().Enterprises(e)->Mobs().Mobs(m);
                mob->Name() == QLatin1String("Ewes"))
                ewes = mob;
    ASSERT_NE(ewes, nullptr);
    const QByteArray bytes = Bytes();
    // The new scenario's Properties show; a click on the base's mob shows
    // the mob's, as the view list has it.
    ASSERT_EQ(Window->SelObject(), FarmData().Farms().Farms(1));
    ASSERT_EQ(ViewList().value(0), QStringLiteral("Properties"));
    Select(Window->NodeOf(ewes));
    ASSERT_FALSE(HasFatalFailure());
    TFrameDisplay* view = Window->FrameDisplay();
    ASSERT_NE(view, nullptr);
    // (The editors are widgets of no meta-object of their own.)
    TFrameInitial* initial = nullptr;
    for (QWidget* widget : view->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<TFrameInitial*>(widget))
            initial = found;
    ASSERT_NE(initial, nullptr);
    for (TNumPanel* field : {initial->edtNumber(), initial->edtLiveWt(), initial->edtWoolWt()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(field->ReadOnly());
        EXPECT_FALSE(field->Editor()->isVisible()) << "no box to type into";
    }
    // A click in the number's box, Ctrl+A and Ctrl+C, as a user copies a
    // figure; keys typed there change nothing.
    TNumPanel* number = initial->edtNumber();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier,
                      QPoint(number->FieldCenterX(), number->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), number) << "the box takes the focus";
    const std::size_t asked = Dialogs.Asked.size();
    Press(Qt::Key_A, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(Dialogs.Asked.size(), asked) << "no file is asked for";
    EXPECT_EQ(FarmData().Farms().Count(), 2);
    ASSERT_EQ(QApplication::focusWidget(), number);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1000"));
    // A number typed there is told that the scenario is locked, and how to
    // unlock it.
    UI.Entries.clear();
    TypeInto(number, QStringLiteral("1100"));
    Press(Qt::Key_Return);
    SettleChanges();
    ASSERT_FALSE(Messages().isEmpty());
    for (const QString& message : Messages())
        EXPECT_EQ(message,
                  QStringLiteral("This scenario is locked, so its figures cannot be changed. To change "
                                 "them, right-click the scenario in the tree (the one with the lock) "
                                 "and choose Unlock."));
    EXPECT_EQ(Bytes(), bytes) << "the locked farm is as it was";
    EXPECT_EQ(number->Text(), QStringLiteral("1000"));
}
// A sale's date refused, then a date the field takes and Tab: Ctrl+Z where
// the user is then (the comment, untouched) is the window's Undo, which
// takes the date back as Edit, Undo does (the box had taken the key for an
// undo of its own, and nothing happened). The user goes on: another date
// typed there is taken.
TEST_F(RefusedFields, CtrlZAfterARefusedDateTakesBackTheDateTaken)
{
    TShellUserInterface shell;
    QTreeWidgetItem* node = Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes"));
    auto* ewes = dynamic_cast<TMob*>(Window->NodeObject(node));
    ASSERT_NE(ewes, nullptr);
    auto* events = dynamic_cast<TFrameAllEventsDisplay*>(ShowView(node, QStringLiteral("Events")));
    ASSERT_NE(events, nullptr);
    TSale* sale = nullptr;
    for (int i = 0; i < ewes->Events().Count() && !sale; ++i)
        sale = dynamic_cast<TSale*>(ewes->Events().Events(i));
    ASSERT_NE(sale, nullptr);
    const TDateTime before = sale->EventDate();
    ASSERT_NE(before, EncodeDate(2012, 12, 25));
    const auto dateField = [&events]() -> TTavlDateEdit* {
        if (!events->Editor())
            return nullptr;
        for (auto* field : events->Editor()->findChildren<TTavlDateEdit*>())
            if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
                return field;
        return nullptr;
    };
    const auto select = [&] {
        TMenuPanelItem* item = ItemOf(*events->MenuPanel1(), sale);
        ASSERT_NE(item, nullptr);
        Click(item);
        SettleChanges();
        ASSERT_NE(dateField(), nullptr);
    };
    // Types into the date field as a user does, over what it holds, and
    // leaves it with Tab.
    const auto typeDate = [&](const QString& Text) {
        TTavlDateEdit* field = dateField();
        ASSERT_NE(field, nullptr);
        if (QApplication::focusWidget() != field) {
            QTest::mouseClick(field, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), field);
            Press(Qt::Key_Home);
            Press(Qt::Key_End, Qt::ShiftModifier);
        }
        TypeInto(field, Text);
        ASSERT_FALSE(HasFatalFailure());
        Press(Qt::Key_Tab);
        SettleChanges();
    };
    select();
    ASSERT_FALSE(HasFatalFailure());
    {
        TModalAnswer<QMessageBox> user("the refusal's message", [](QMessageBox& Box) {
            QTest::mouseClick(Box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        typeDate(QStringLiteral("31 Feb 13"));
        ASSERT_FALSE(HasFatalFailure());
    }
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    ASSERT_TRUE(WaitFor([&dateField] { return QApplication::focusWidget() == dateField(); },
                        "the date field that refused to have the focus"));
    EXPECT_EQ(sale->EventDate(), before);

    typeDate(QStringLiteral("25 Dec 12"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sale->EventDate(), EncodeDate(2012, 12, 25));
    ASSERT_TRUE(Command("itmUndo")->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(sale->EventDate(), before) << "the date taken is taken back";
    if (dateField()) {
        EXPECT_EQ(dateField()->Date(), before);
    }

    // The user goes on in the sale.
    if (!dateField() || !dateField()->isVisible())
        select();
    ASSERT_FALSE(HasFatalFailure());
    typeDate(QStringLiteral("24 Dec 12"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sale->EventDate(), EncodeDate(2012, 12, 24));
}
// A figure typed past what its field takes, where the limit is no figure
// the user could have meant, is refused with the message that quotes it as
// typed, and the farm keeps what it held: a nitrogen application's rate,
// response and duration (a rate of 150 is not one of 99), the farm's start
// year (quoted as typed, not as a float rounds it), and a day a sale cannot
// be on (not moved to the run's first day unsaid).
TEST_F(RefusedFields, AFigurePastItsLimitIsRefusedAndQuotedAsTyped)
{
    TShellUserInterface shell;
    TPlan& plan = *FarmData().Farms().Farms(0)->Plans().Plans(0);
    // A new application on the first block, from its Nitrogen view.
    TBlock* block = plan.Blocks().Blocks(0);
    auto* map = dynamic_cast<TFrameNitrogen*>(ShowView(Window->NodeOf(block), QStringLiteral("Nitrogen")));
    ASSERT_NE(map, nullptr);
    QTest::mouseClick(map->NewButton(), Qt::LeftButton);
    SettleChanges();
    ASSERT_EQ(block->Nitrogen().VisibleCount(), 1);
    const auto showFarm = [this] {
        ShowView(Window->NodeOf(FarmData().Farms().Farms(0)), QStringLiteral("Properties"));
    };
    const auto showSale = [this] {
        QTreeWidgetItem* mob = Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes"));
        auto* ewes = dynamic_cast<TMob*>(Window->NodeObject(mob));
        ASSERT_NE(ewes, nullptr);
        auto* events = dynamic_cast<TFrameAllEventsDisplay*>(ShowView(mob, QStringLiteral("Events")));
        ASSERT_NE(events, nullptr);
        for (int i = 0; i < ewes->Events().Count(); ++i)
            if (TMobEvent* event = ewes->Events().Events(i); dynamic_cast<TSale*>(event)) {
                Click(ItemOf(*events->MenuPanel1(), event));
                SettleChanges();
                return;
            }
        FAIL() << "the ewes have no sale";
    };
    // The field's box in the view shown.
    const auto box = [this](const QString& Name) -> QLineEdit* {
        for (QWidget* widget : Window->FrameDisplay()->findChildren<QWidget*>(Name)) {
            if (auto* number = dynamic_cast<TNumPanel*>(widget); number && number->Editable())
                return number->Editor();
            if (auto* date = dynamic_cast<TTavlDateEdit*>(widget); date && date->isVisible())
                return date;
        }
        return nullptr;
    };
    struct TCase
    {
        std::function<void()> Show;
        const char* Field;
        const char* Typed;
        const char* Message;
    };
    const TCase cases[] = {
        {[] {}, "edtRate", "150", "\"150\" is out of range (at most 99.9)"},
        {[] {}, "edtResponse", "100", "\"100\" is out of range (at most 99.9)"},
        {[] {}, "edtDuration", "200", "\"200\" is out of range (at most 199)"},
        {[] {}, "edtDuration", "0", "\"0\" is out of range (at least 1)"},
        {showFarm, "edtStartYear", "99999999999", "99999999999 is not a start year: "},
        {showSale, "edtDate", "1 Jan 1800", "'1 Jan 1800' is out of range (at least 01 Jul 12)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        c.Show();
        ASSERT_FALSE(HasFatalFailure());
        QLineEdit* edit = box(QLatin1String(c.Field));
        ASSERT_NE(edit, nullptr) << c.Field;
        Refuse({edit, QLatin1String(c.Field), QLatin1String(c.Typed), QLatin1String(c.Message)});
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_FLOAT_EQ(block->Nitrogen().Nitrogen(0)->Rate(), 40) << "the application keeps its rate";
}

// A scaling by a percentage below nothing, a slip of the minus key that
// would take every animal away, is refused with the message that quotes
// it: the dialog stays open on it, and the enterprise keeps its animals.
TEST_F(RefusedFields, AScalingBelowNothingIsRefusedAndTheAnimalsStay)
{
    TShellUserInterface shell;
    Select(Node(QStringLiteral("Breeding Ewes - Lambs Store")));
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray bytes = Bytes();
    QString shown;
    bool stayedOpen = false;
    TWhenShown<TfrmScale> user([&](TfrmScale& Dialog) {
        ASSERT_TRUE(WaitForActive(&Dialog));
        // The percentage's box has the focus as the dialog opens.
        QLineEdit* edit = Dialog.edtScale()->Editor();
        Dialog.edtScale()->SetFocus();
        ASSERT_TRUE(WaitFor([edit] { return QApplication::focusWidget() == edit; },
                            "the percentage's box to have the focus"))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
        Press(Qt::Key_End);
        Press(Qt::Key_Home, Qt::ShiftModifier);
        TypeInto(edit, QStringLiteral("-5"));
        ASSERT_FALSE(HasFatalFailure());
        TModalAnswer<QMessageBox> answer("the refusal's message", [&shown](QMessageBox& Box) {
            shown = Box.text();
            QTest::mouseClick(Box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        Press(Qt::Key_Return);
        SettleChanges();
        stayedOpen = Dialog.isVisible();
        QTest::mouseClick(Dialog.btnCancel(), Qt::LeftButton);
    });
    Run("itmScale");
    SettleChanges();
    ASSERT_TRUE(user.Shown());
    EXPECT_EQ(shown, QStringLiteral("\"-5\" is out of range (at least 0)"));
    EXPECT_TRUE(stayedOpen) << "the dialog stays on the percentage refused";
    EXPECT_EQ(Bytes(), bytes) << "the enterprise keeps its animals";
}
