#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/acquire/Purchase.h"
#include "finance/DressingOut.h"
#include "livestock/Exclusions.h"
#include "livestock/mob/Sheep.h"
#include "shell/dialogs/Settings.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameDressingOut.h"
#include "views/stock/FrameEnterpriseProperties.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameMobProperties.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EventsTesting.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>

namespace {

// What a grid's handlers fill into a cell.
struct TCellInfo
{
    QString Text;
    double Value = 0;
    bool Shaded = false;
    bool Bold = false;
    TCellState State = csDisplay;
    TCellStyle Style = csText;
    int Decimals = 0;
    int ColSpan = 1;
    bool FrameLeft = false;
    bool FrameRight = false;
};

TCellInfo CellOf(TFairReport& Grid, TBandType Band, int Col, int Row)
{
    TReportCell cell(&Grid);
    cell.SetBandType(Band);
    cell.SetCol(Col);
    cell.SetRow(Row);
    if (TFairReportBand* band = BandWithCell(Grid, 0, Band, Row, Col))
        band->GetCell(cell);
    return {cell.Text(),
            cell.Text().toDouble(),
            cell.Shaded(),
            cell.Bold(),
            cell.State(),
            cell.Style(),
            cell.Decimals(),
            cell.ColSpan(),
            cell.FrameLeft().Visible(),
            cell.FrameRight().Visible()};
}

// What the user types into a cell, handed to the view as the grid does.
bool EditCell(TFairReport& Grid, int Col, int Row, const QString& Text)
{
    TReportCell edit(&Grid);
    edit.SetBandType(btData);
    edit.SetCol(Col);
    edit.SetRow(Row);
    edit.SetText(Text);
    return Grid.RaiseAfterEdit(Grid.Data(), edit);
}

// The properties of the shell's sample farm in the main window: its sheep
// enterprise, its ewes, its dressing-out tables.
class PropertiesInTheWindow : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        RegisterStockViews(Window->ViewMap());
        Farm = &AddSample();
        TPlan& plan = *Farm->Plans().Plans(0);
        Sheep = plan.Enterprises().Enterprises(0);
        Beef = plan.Enterprises().Enterprises(1);
        Ewes = Sheep->Mobs().Mobs(0);
        Clock.AdvanceSeconds(1);
    }
    template<class T> T* Open(TUndoObject* Object, const QString& Caption)
    {
        Show(Object);
        Choose(Caption);
        Clock.AdvanceSeconds(1);
        auto* view = dynamic_cast<T*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return view;
    }
    // A+ pressed up to the largest text, then A- down to the smallest, with
    // the view shown: Check after each press, told the button and the size.
    void PressEveryTextSize(const TFrameDisplay& View, const std::function<void(const QString&)>& Check) const
    {
        for (const char* button : {"btnLarger", "btnSmaller"}) {
            for (;;) {
                Window->RefreshControls();
                QAction* press = Window->Command(QLatin1String(button));
                if (!press->isEnabled())
                    break;
                press->trigger();
                QApplication::processEvents();
                ASSERT_EQ(Window->FrameDisplay(), &View);
                Check(QStringLiteral("%1 to text size %2")
                          .arg(QLatin1String(button))
                          .arg(RuveloPersist().ScreenText()));
            }
        }
    }
    void Undo() const
    {
        Window->RefreshControls();
        ASSERT_TRUE(Window->Command(QStringLiteral("btnUndo"))->isEnabled());
        Window->Command(QStringLiteral("btnUndo"))->trigger();
    }
    // An edit is the view's step, and one Undo takes it back.
    void ExpectOneUndo(TFrameDisplay* View, const char* Name, const std::function<void()>& Edit,
                       const std::function<bool()>& Done)
    {
        const QString step = QStringLiteral("Edit ") + View->Caption();
        Edit();
        Window->FarmDataChange();
        EXPECT_TRUE(Done()) << Name;
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), step) << Name;
        Undo();
        EXPECT_FALSE(Done()) << Name;
        Clock.AdvanceSeconds(1);
    }
    // The toolbar's warning while the toolbar shows it.
    static QString Warning(TFrameDisplay* View)
    {
        if (!View->Dock()->isVisibleTo(View))
            return {};
        for (QAction* action : View->Toolbar()->actions())
            if (action->objectName() == QStringLiteral("lblWarningX") && action->isVisible())
                return View->findChild<QLabel*>(QStringLiteral("lblWarningX"))->text();
        return {};
    }
    static void Choose(TListPanel* Field, const QString& Item)
    {
        Field->SetItemIndex(Field->Items().indexOf(Item));
        Field->NotifyChange();
        Field->Validate();
    }
    using TMainWindowTest::Choose;

    TManualClock Clock;
    TFarm* Farm = nullptr;
    TEnterprise* Sheep = nullptr;
    TEnterprise* Beef = nullptr;
    TMob* Ewes = nullptr;
};

TEST_F(PropertiesInTheWindow, EachCaptionOpensItsView)
{
    EXPECT_NE(Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties")), nullptr);
    EXPECT_NE(Open<TFrameMobProperties>(Ewes, QStringLiteral("Properties")), nullptr);
    EXPECT_NE(Open<TFrameDressingOut>(Farm, QStringLiteral("Dressing Out")), nullptr);
}

// The category list of beef has its finishing bulls in fourth place; the
// explanation speaks of a sheep flock; category 0 warns until one is set.
TEST_F(PropertiesInTheWindow, TheEnterpriseCategoryIsListedByItsSpecies)
{
    Beef->SetCategory(6);
    auto* view = Open<TFrameEnterpriseProperties>(Beef, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CategoryField()->Text(), QStringLiteral("Finishing Bull"));
    EXPECT_EQ(view->SpeciesField()->Text(), QStringLiteral("Beef"));
    ExpectOneUndo(
        view, "category", [&] { Choose(view->CategoryField(), QStringLiteral("Stud")); },
        [&] { return Beef->Category() == 5; });
    ExpectOneUndo(
        view, "name",
        [&] {
            view->NameField()->Editor()->setText(QStringLiteral("Bulls"));
            view->NameField()->Validate();
        },
        [&] { return Beef->Name() == QStringLiteral("Bulls"); });
    const struct
    {
        int Item;
        int Category;
    } beef[] = {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 3}, {5, 4}, {6, 5}};
    for (const auto& c : beef) {
        EXPECT_EQ(TFrameEnterpriseProperties::CategoryOfItem(c.Item, true), c.Category);
        EXPECT_EQ(TFrameEnterpriseProperties::ItemOfCategory(c.Category, true), c.Item);
        EXPECT_EQ(TFrameEnterpriseProperties::CategoryOfItem(c.Item % 6, false), c.Item % 6);
    }
    EXPECT_FALSE(TFrameEnterpriseProperties::CategoryItems(false).contains(QStringLiteral("Finishing Bull")));

    Sheep->SetCategory(3);
    view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    EXPECT_EQ(view->TextLabel()->text(),
              QStringLiteral("A significant amount of animals are bought into a breeding flock and traded."));
    EXPECT_TRUE(Warning(view).isEmpty());
    Sheep->SetCategory(0);
    view->Refresh();
    EXPECT_TRUE(Warning(view).endsWith(QStringLiteral("WARNING: No enterprise category selected.")));
    Choose(view->CategoryField(), QStringLiteral("Breeding"));
    view->Refresh();
    EXPECT_TRUE(Warning(view).isEmpty());

    QStringList lines;
    view->GetCSV1(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Species,Sheep"), QStringLiteral("Mob Count,2")}));
}

// No length limits an enterprise's name, and the field shows the whole of
// it: the caret at the name's end stands within the box, as far from its
// start as the name is wide (the box did not scroll to reach it), and the
// card holds the whole field. The field is never narrower than the
// others; a name typed longer than the field scrolls within it.
TEST_F(PropertiesInTheWindow, TheNameFieldShowsTheWholeName)
{
    auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    TStringPanel& field = *view->NameField();
    QLineEdit& editor = *field.Editor();
    const auto caret = [&editor] { return editor.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
    for (const QString& name : {QStringLiteral("Sheep"), QStringLiteral("Breeding Ewes - Lambs Store"),
                                QStringLiteral("Breeding Cows - Breed Replacements"),
                                QStringLiteral("Dairy Grazers - Winter Cows")}) {
        Sheep->SetName(name);
        view->Refresh();
        QApplication::processEvents();
        ASSERT_EQ(field.Text(), name);
        editor.setCursorPosition(0);
        const int start = caret().center().x();
        editor.setCursorPosition(static_cast<int>(name.size()));
        const int end = caret().center().x();
        EXPECT_EQ(end - start, editor.fontMetrics().horizontalAdvance(name)) << name.toStdString();
        EXPECT_TRUE(editor.contentsRect().contains(caret()))
            << name.toStdString() << ": the name's end is cut";
        // Nor does the card cut the field.
        const QWidget& card = *view->PanelBack();
        const QRect onCard(field.mapTo(&card, QPoint(0, 0)), field.size());
        EXPECT_TRUE(card.rect().adjusted(1, 1, -1, -1).contains(onCard))
            << name.toStdString() << ": the field " << onCard.right() << " past the card's " << card.width();
        EXPECT_EQ(field.x(), 8);
        EXPECT_GE(field.FieldWidth(), view->SpeciesField()->FieldWidth()) << name.toStdString();
        EXPECT_EQ(field.x(), view->SpeciesField()->x()) << "the caption stays in line";
    }
    // Typed on past the field's end, the caret stays in sight.
    editor.setFocus();
    editor.end(false);
    QTest::keyClicks(&editor, QStringLiteral(" and Trading Steers Bought In"));
    editor.grab(); // the box scrolls as it paints
    EXPECT_TRUE(editor.contentsRect().contains(caret().center())) << "the typed end is out of sight";
    QTest::keyClick(&editor, Qt::Key_Escape);
}

// At every text size the page's fields and the line that explains the
// category lie whole on the card, whether the name is short (the name's
// field as wide as the others) or long (the card widened by it).
TEST_F(PropertiesInTheWindow, EveryFieldLiesOnTheCardAtEveryTextSize)
{
    const int shown = RuveloPersist().ScreenText();
    for (int size = TfrmSettings::SmallestScreenText; size <= TfrmSettings::LargestScreenText; ++size) {
        RuveloPersist().SetScreenText(size);
        for (const QString& name : {QStringLiteral("Sheep"), QStringLiteral("Dairy Grazers - Winter Cows")}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", " << name.toStdString());
            Sheep->SetName(name);
            auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
            ASSERT_NE(view, nullptr);
            view->Refresh();
            QApplication::processEvents();
            const QWidget& card = *view->PanelBack();
            for (const QWidget* field : std::initializer_list<const QWidget*>{
                     view->SpeciesField(), view->NameField(), view->CategoryField(), view->TextLabel()}) {
                const QRect onCard(field->mapTo(&card, QPoint(0, 0)), field->size());
                EXPECT_TRUE(card.rect().adjusted(1, 1, -1, -1).contains(onCard))
                    << field->objectName().toStdString() << " reaches " << onCard.right() << ", "
                    << onCard.bottom() << " on a card of " << card.width() << " x " << card.height();
            }
        }
    }
    RuveloPersist().SetScreenText(shown);
}

// Species, Name and Category stand apart, a strip of the card of three
// pixels at least between one box and the next, at every text size: A+
// and A- pressed with the page shown, and the page opened at the size.
// With two the name's box and the category's read as one.
TEST_F(PropertiesInTheWindow, TheFieldsStandApartAtEveryTextSize)
{
    const auto expectApart = [](TFrameEnterpriseProperties& View, const QString& When) {
        const QWidget* rows[] = {View.SpeciesField(), View.NameField(), View.CategoryField()};
        for (std::size_t i = 0; i + 1 < std::size(rows); ++i) {
            const int gap = rows[i + 1]->y() - (rows[i]->y() + rows[i]->height());
            EXPECT_GE(gap, 3) << When.toStdString() << ": between " << rows[i]->objectName().toStdString()
                              << " and " << rows[i + 1]->objectName().toStdString();
        }
    };
    const int shown = RuveloPersist().ScreenText();
    RuveloPersist().SetScreenText(TfrmSettings::SmallestScreenText);
    auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    expectApart(*view, QStringLiteral("opened at the smallest text"));
    PressEveryTextSize(*view, [&](const QString& When) { expectApart(*view, When); });
    for (int size = TfrmSettings::SmallestScreenText; size <= TfrmSettings::LargestScreenText; ++size) {
        RuveloPersist().SetScreenText(size);
        view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
        ASSERT_NE(view, nullptr);
        view->Refresh();
        QApplication::processEvents();
        expectApart(*view, QStringLiteral("opened at text size %1").arg(size));
    }
    RuveloPersist().SetScreenText(shown);
}

// The exclusions grid, shown, stands as high as its rows at every text
// size, A+ and A- pressed with the page open as when it opens at the size:
// rows of the size's height, every one of them in sight without a scroll
// bar of the grid's own, the grid whole on the card.
TEST_F(PropertiesInTheWindow, TheExclusionsGridFollowsTheTextSizeWithThePageOpen)
{
    const int shown = RuveloPersist().ScreenText();
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    const auto expectWhole = [](TFrameEnterpriseProperties& View, const QString& When) {
        SCOPED_TRACE(When.toStdString());
        TFairReport& grid = *View.Grid();
        ASSERT_TRUE(grid.isVisible());
        EXPECT_EQ(grid.Data().RowHeight(), RuveloPersist().ScreenRowHeight());
        EXPECT_EQ(grid.ColHeader().RowHeight(), RuveloPersist().ScreenRowHeight());
        for (QScrollBar* bar : grid.findChildren<QScrollBar*>()) {
            if (bar->orientation() == Qt::Vertical) {
                EXPECT_FALSE(bar->isVisible())
                    << "the grid scrolls " << bar->maximum() << " pixels in " << grid.height()
                    << ", where it needs " << grid.MinHeightWithoutScrolling();
            }
        }
        const QWidget& card = *View.PanelBack();
        const QRect onCard(grid.mapTo(&card, QPoint(0, 0)), grid.size());
        EXPECT_TRUE(card.rect().contains(onCard))
            << "the grid reaches " << onCard.bottom() << " on a card " << card.height() << " high";
    };
    RuveloPersist().SetScreenText(TfrmSettings::SmallestScreenText);
    auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    expectWhole(*view, QStringLiteral("opened at the smallest text"));
    PressEveryTextSize(*view, [&](const QString& When) { expectWhole(*view, When); });
    RuveloPersist().SetScreenText(shown);
}

// A warning on the toolbar that comes or goes moves no field from under
// the pointer: the category chosen from its list as the user chooses it
// takes the enterprise's warning away, and the click the user aimed at the
// name before lands on the name; a mob's warning of a grazing contract
// comes and goes with the card where it was.
TEST_F(PropertiesInTheWindow, AWarningComingOrGoingMovesNoField)
{
    Window->resize(1000, 800);
    ASSERT_TRUE(WaitForActive(Window.get()));
    Sheep->SetCategory(0);
    auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForSteadySize(*view));
    ASSERT_FALSE(Warning(view).isEmpty());
    QLineEdit& name = *view->NameField()->Editor();
    const QPoint aimed = name.mapTo(Window.get(), name.rect().center());
    QComboBox& categories = *view->CategoryField()->Editor();
    QTest::mouseClick(&categories, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return categories.view()->isVisible(); }, "the categories to drop down"));
    QTest::keyClick(categories.view(), Qt::Key_Down);
    QTest::keyClick(categories.view(), Qt::Key_Return);
    SettleChanges();
    // The list gone, the user is back in the window (the offscreen screen
    // leaves the list's window active).
    ASSERT_TRUE(WaitFor([&] { return !categories.view()->isVisible(); }, "the list to close"));
    Window->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return Window->isActiveWindow(); }, "the window to be active"));
    ASSERT_EQ(Sheep->Category(), 1) << "Breeding";
    ASSERT_EQ(Window->FrameDisplay(), view);
    ASSERT_TRUE(Warning(view).isEmpty());
    EXPECT_EQ(name.mapTo(Window.get(), name.rect().center()).y(), aimed.y());
    QWidget* under = Window->childAt(aimed);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(Window.get(), aimed));
    EXPECT_EQ(QApplication::focusWidget(), &name);

    Ewes->SetOwnership(osNormal);
    auto* mob = Open<TFrameMobProperties>(Ewes, QStringLiteral("Properties"));
    ASSERT_NE(mob, nullptr);
    ASSERT_TRUE(WaitForSteadySize(*mob));
    const auto card = [&] { return mob->PanelBack()->mapTo(Window.get(), QPoint(0, 0)); };
    const QPoint still = card();
    for (const TOwnership ownership : {osGrazedOn, osNormal}) {
        Ewes->SetOwnership(ownership);
        SettleChanges();
        ASSERT_EQ(mob->lblWarning()->isVisible(), ownership != osNormal) << "grazed without a contract";
        EXPECT_EQ(card().y(), still.y());
    }
}

// A year column per farm year of the display, a check box per exclusion,
// and the grid only while the setting shows it.
TEST_F(PropertiesInTheWindow, EnterpriseExclusionsAreFarmYears)
{
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()}) {
        range->SetStart1Code(201207);
        range->SetCount(18);
    }
    auto* view = Open<TFrameEnterpriseProperties>(Sheep, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->Grid();
    EXPECT_EQ(view->Years(), (std::vector<int>{2013, 2014}));
    EXPECT_EQ(CellOf(grid, btColHeader, 0, 0).Text, QStringLiteral("Exclude"));
    EXPECT_EQ(CellOf(grid, btColHeader, 1, 0).Text, QStringLiteral("2012-13"));
    EXPECT_EQ(CellOf(grid, btColHeader, 2, 0).Text, QStringLiteral("2013-14"));
    EXPECT_EQ(CellOf(grid, btData, 0, 2).Text, QStringLiteral("Weaning"));
    EXPECT_EQ(CellOf(grid, btData, 0, 4).ColSpan, 3);
    const TCellInfo box = CellOf(grid, btData, 2, 2);
    EXPECT_EQ(box.Style, csCheckBox);
    EXPECT_EQ(box.State, csEditable);

    ExpectOneUndo(
        view, "weaning 2013-14",
        [&] {
            TReportCell edit(&grid);
            edit.SetBandType(btData);
            edit.SetCol(2);
            edit.SetRow(2);
            edit.SetAsBoolean(true);
            grid.RaiseAfterEdit(grid.Data(), edit);
        },
        [&] {
            return Sheep->Exclusions().Exclusion(TExclusionType::etWean, 2014) &&
                   !Sheep->Exclusions().Exclusion(TExclusionType::etBirth, 2014) &&
                   !Sheep->Exclusions().Exclusion(TExclusionType::etWean, 2013);
        });
    EXPECT_TRUE(grid.isVisible());
    const int tall = view->PanelBack()->height();
    const int gridHeight = grid.height();

    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), false);
    view->Refresh();
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(view->PanelBack()->height(), tall - gridHeight);
    EXPECT_EQ(view->PanelBack()->height(), 150) << "at text size 8";

    // A locked view edits nothing.
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    view->SetLocked(true);
    EXPECT_TRUE(view->CategoryField()->ReadOnly());
    EXPECT_TRUE(view->NameField()->ReadOnly());
    EXPECT_EQ(CellOf(grid, btData, 1, 0).State, csDisplay);
}

// Every kind of mob field writes into the view's step, which one Undo
// takes back.
TEST_F(PropertiesInTheWindow, EachMobEditIsTheViewsStep)
{
    Ewes->SetMixedAge(false);
    Ewes->SetStartAge(20);
    auto* view = Open<TFrameMobProperties>(Ewes, QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Caption(), QStringLiteral("Properties for ") + Ewes->Caption());
    const auto type = [](TNumPanel* Field, const QString& Text) {
        Field->Editor()->setText(Text);
        Field->Validate();
    };
    ExpectOneUndo(
        view, "start age", [&] { type(view->edtStartAge(), QStringLiteral("25")); },
        [&] { return Ewes->StartAge() == 25; });
    ExpectOneUndo(
        view, "spinner",
        [&] {
            QTest::mouseClick(view->SpinDown(), Qt::LeftButton);
            view->TimerEditBirthMonthTimer();
        },
        [&] { return Ewes->StartAge() == 21; });
    ExpectOneUndo(
        view, "dam breed", [&] { Choose(view->edtDamBreed(), QStringLiteral("Perendale")); },
        [&] { return Ewes->MobClass().DamBreed()->Breed() == brPerendale; });
    ExpectOneUndo(
        view, "wool", [&] { Choose(view->edtWoolType(), QStringLiteral("Superfine")); },
        [&] { return static_cast<TSheep*>(Ewes)->WoolType() == wtSuperFine; });
    ExpectOneUndo(
        view, "ownership", [&] { Choose(view->edtOwnership(), QStringLiteral("Grazing Off-Farm")); },
        [&] { return Ewes->Ownership() == osGrazedOff; });
    ExpectOneUndo(
        view, "mixed age", [&] { QTest::mouseClick(view->edtMixedAge(), Qt::LeftButton); },
        [&] { return Ewes->MixedAge(); });
    ExpectOneUndo(
        view, "health", [&] { QTest::mouseClick(view->edtExcludeHealth(), Qt::LeftButton); },
        [&] { return Ewes->ExcludeHealth(); });
    ExpectOneUndo(
        view, "mature weight", [&] { type(view->edtAdjustMatureWt(), QStringLiteral("110")); },
        [&] { return Ewes->AdjustMatureWt() > 1.09f; });
    ExpectOneUndo(
        view, "opening number", [&] { type(view->FrameInitial()->edtNumber(), QStringLiteral("500")); },
        [&] { return Ewes->Events().Initial().Adult().Number() == 500; });

    QStringList lines;
    view->GetCSV1(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Species,Sheep"),
                                  QStringLiteral("Breed,") + Ewes->MobClass().DamBreed()->Name(),
                                  QStringLiteral("Sex,") + Ewes->MobClass().Sex()->Name(),
                                  QStringLiteral("Start Age,20"), QStringLiteral("Ownership,Normal")}));
}

// The grid of dressing-out percentages: three blocks of the layout shown,
// range labels beside them, the lamb's weaning edited, values outside the
// table's range refused, and text that is no number reported.
TEST_F(PropertiesInTheWindow, DressingOutIsEditedInTheGrid)
{
    auto* view = Open<TFrameDressingOut>(Farm, QStringLiteral("Dressing Out"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.Data().RowCount(), 22) << "never the dairy tables";
    EXPECT_EQ(grid.Data().ColCount(), 5);
    TDressingOut& tables = Farm->DressingOut();

    EXPECT_EQ(CellOf(grid, btData, 0, 0).Text, QStringLiteral("Live Weight"));
    EXPECT_TRUE(CellOf(grid, btData, 0, 0).Bold);
    EXPECT_EQ(CellOf(grid, btData, 0, 1).Text, QStringLiteral("Weaning"));
    EXPECT_EQ(CellOf(grid, btData, 0, 2).Text, tables.Lamb().RangeLabel(1));
    EXPECT_EQ(CellOf(grid, btData, 0, 9).Text, tables.Heifer().RangeLabel(1));
    EXPECT_EQ(CellOf(grid, btData, 0, 21).Text, tables.Hind().RangeLabel(6));
    EXPECT_EQ(CellOf(grid, btData, 4, 8).Text, tables.Steer().Caption());
    EXPECT_EQ(CellOf(grid, btData, 2, 15).Text, tables.Stag().Caption());

    const TCellInfo lambWeaning = CellOf(grid, btData, 1, 1);
    EXPECT_EQ(lambWeaning.State, csEditable);
    EXPECT_EQ(lambWeaning.Decimals, 1);
    const TCellInfo sheepWeaning = CellOf(grid, btData, 2, 1);
    EXPECT_TRUE(sheepWeaning.Shaded);
    EXPECT_EQ(sheepWeaning.State, csSelectable);
    const TCellInfo empty = CellOf(grid, btData, 3, 3);
    EXPECT_TRUE(empty.Shaded);
    EXPECT_EQ(empty.State, csDisplay);
    EXPECT_TRUE(empty.FrameLeft) << "column 3 parts the blocks";
    EXPECT_FALSE(empty.FrameRight);

    ExpectOneUndo(
        view, "cow range 2", [&] { EditCell(grid, 2, 10, QStringLiteral("52.5")); },
        [&] { return tables.Cow().Pct(2) == 52.5f; });
    ExpectOneUndo(
        view, "lamb weaning", [&] { EditCell(grid, 1, 1, QStringLiteral("41.5")); },
        [&] { return tables.Lamb().Weaning() == 41.5f; });

    const float weaning = tables.Lamb().Weaning();
    EditCell(grid, 1, 1, QStringLiteral("120"));
    EXPECT_EQ(tables.Lamb().Weaning(), weaning) << "nor the weaning share";
    const float stored = tables.Sheep().Pct(3);
    EditCell(grid, 2, 4, QStringLiteral("120"));
    EXPECT_EQ(tables.Sheep().Pct(3), stored);
    EXPECT_EQ(CellOf(grid, btData, 2, 4).Value, stored);
    UI.Entries.clear();
    EditCell(grid, 2, 4, QStringLiteral("abc"));
    EXPECT_EQ(tables.Sheep().Pct(3), stored);
    ASSERT_FALSE(UI.Messages().empty());
    EXPECT_TRUE(UI.Messages().back().contains(QStringLiteral("\"abc\"")))
        << UI.Messages().back().toStdString();

    QStringList lines;
    view->GetCSV1(lines);
    ASSERT_GE(lines.size(), 22);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Live Weight,Lamb,Sheep"))) << lines[0].toStdString();
    const int items = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), items + 1);
    EXPECT_EQ(PrintInfo().Items().Items(items)->Count(), 1);
}

} // namespace

namespace {

class PropertiesPicture : public TMainWindowTest
{};

// The picture of the README: the sample farm's breeding ewes' properties
// with their opening stock.
TEST_F(PropertiesPicture, TheSampleFarmsBreedingEwesWithTheirOpeningStock)
{
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterStockViews(Window->ViewMap());
    TMob* ewes = SampleBreedingEwes(FarmData());
    ASSERT_NE(ewes, nullptr);
    Window->resize(1100, 640);
    Show(ewes);
    Choose(QStringLiteral("Properties"));
    auto* view = dynamic_cast<TFrameMobProperties*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FrameInitial()->Acquire(), &ewes->Events().Initial());
    EXPECT_EQ(view->FrameInitial()->edtNumber()->AsInteger(), ewes->Events().Initial().Adult().Number());
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("mob-properties"));
    EXPECT_EQ(picture.size(), QSize(1100, 640));
}

} // namespace
