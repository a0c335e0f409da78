// What the user reads in the full edition's window: a view popped out into
// a window of its own reads as it did docked, a label beside a box reads
// greyed, and still readable, while the box is disabled, the farm's version
// text is of the page's size, and an area held to its limit shows, in its
// field and on the tree, the area the block holds.

#include "app/tests/window/SampleWindow.h"
#include "controls/ReportTypes.h"
#include "controls/fields/NumPanel.h"
#include "events/EventList.h"
#include "pasture/land/Block.h"
#include "shell/frames/ViewForms.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/main/ProgramGlobals.h"
#include "views/farm/FrameFarmProperties.h"
#include "views/pasture/FrameBlockProperties.h"
#include "views/stock/FrameAcquire.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/tests/EventsTesting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

namespace {

class WhatTheUserReads : public TSampleWindowTest
{
protected:
    void SetUp() override { Open(SampleFile()); }

    TFarm& Farm() const { return *FarmData().Farms().Farms(0); }
    TPlan& Plan() const { return *Farm().Plans().Plans(0); }

    // The tree's node of a model object.
    QTreeWidgetItem* NodeOf(const TUndoObject* Object) const
    {
        QTreeWidgetItem* node = Window->NodeOf(Object);
        EXPECT_NE(node, nullptr) << "no node shows the object";
        return node;
    }
    // The view of the caption for the object, chosen as the user does.
    template<class T> T* ShowView(const TUndoObject* Object, const QString& Caption)
    {
        Select(NodeOf(Object));
        Choose(Caption);
        SettleChanges();
        auto* view = dynamic_cast<T*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return view;
    }
    // Clicks into a number field and types over what it shows.
    static void TypeOver(TNumPanel* Field, const QString& Text)
    {
        ASSERT_TRUE(Field->Editable());
        QTest::mouseClick(Field->Editor(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Field->Editor());
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        TypeInto(Field->Editor(), Text);
    }
};

// The colour a widget's text is drawn in, as it is now enabled or not.
QColor TextColour(const QWidget& Widget)
{
    return Widget.palette().color(Widget.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText);
}

// The colour painted behind a widget: that of the nearest widget that fills
// its background.
QColor BackColour(const QWidget& Widget)
{
    for (const QWidget* widget = &Widget; widget; widget = widget->parentWidget())
        if (widget->autoFillBackground())
            return widget->palette().color(widget->backgroundRole());
    return Widget.palette().color(QPalette::Window);
}

// How each named label and button of a view writes its text: font, size,
// underline and colour.
QStringList Looks(const QWidget& View)
{
    QStringList looks;
    for (const QWidget* widget : View.findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() ||
            (!qobject_cast<const QLabel*>(widget) && !qobject_cast<const QAbstractButton*>(widget)))
            continue;
        const QFont font = widget->font();
        looks << QStringLiteral("%1: %2 %3 pt%4, %5")
                     .arg(widget->objectName(), font.family())
                     .arg(font.pointSizeF())
                     .arg(font.underline() ? QStringLiteral(" underlined") : QString(),
                          TextColour(*widget).name());
    }
    looks.sort();
    return looks;
}

} // namespace

// The pop-out picture of a view's header shows the view in a window of its
// own, which holds it in a panel of a look of its own; the view's texts are
// written as they were in the main window.
TEST_F(WhatTheUserReads, AViewPoppedOutReadsAsItDidDocked)
{
    auto* docked = ShowView<TFrameFarmProperties>(&Farm(), QStringLiteral("Properties"));
    ASSERT_NE(docked, nullptr);
    const QStringList looks = Looks(*docked);
    ASSERT_GT(looks.size(), 3);
    ASSERT_TRUE(docked->Popout()->isVisible());
    QTest::mouseClick(docked->Popout(), Qt::LeftButton);
    ASSERT_EQ(FormRegistry().Count(), 1);
    TViewForm* form = FormRegistry().Items(0);
    ASSERT_TRUE(WaitForExposed(form));
    auto* floating = dynamic_cast<TFrameFarmProperties*>(form->Frame());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Looks(*floating), looks);

    // And on: the window's view goes on with the farm.
    form->close();
    Choose(QStringLiteral("Target Cover"));
    SettleChanges();
    EXPECT_NE(Window->FrameDisplay(), nullptr);
}

// The pregnancy and lactation boxes of a mob's Initial State have their
// captions beside them: each caption reads greyed while its box is
// disabled, as the box's own text would.
TEST_F(WhatTheUserReads, TheInitialStatesBoxesAndTheirCaptionsReadAlike)
{
    TMob* ewes = SampleBreedingEwes(FarmData());
    ASSERT_NE(ewes, nullptr);
    auto* events = ShowView<TFrameAllEventsDisplay>(ewes, QStringLiteral("Events"));
    ASSERT_NE(events, nullptr);
    TMobEvent* initial = nullptr;
    for (TMobEvent* event : ewes->Events().Display())
        if (!initial && event->EventType() == etMonthInitial && event->CanEdit())
            initial = event;
    ASSERT_NE(initial, nullptr);
    TMenuPanelItem* item = ItemOf(*events->MenuPanel1(), initial);
    ASSERT_NE(item, nullptr) << "the Initial State is listed";
    Click(item);
    SettleChanges();
    auto* editor = dynamic_cast<TFrameAcquire*>(events->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Caption().startsWith(QStringLiteral("Initial State")))
        << editor->Caption().toStdString();

    int disabled = 0;
    const std::pair<QCheckBox*, QLabel*> pairs[] = {{editor->cbxPreg(), editor->lblPreg()},
                                                    {editor->cbxLact(), editor->lblLact()}};
    for (const auto& [box, caption] : pairs) {
        SCOPED_TRACE(caption->text().toStdString());
        ASSERT_TRUE(box->isVisible());
        ASSERT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->isEnabled(), box->isEnabled());
        if (box->isEnabled()) {
            EXPECT_EQ(TextColour(*caption), TextColour(*box));
        } else {
            // Greyed as a field's greyed caption is, and still readable on
            // the editor's card.
            EXPECT_EQ(TextColour(*caption), ColorToQColor(clGrayText));
            EXPECT_GE(std::abs(TextColour(*caption).lightness() - BackColour(*caption).lightness()), 48)
                << TextColour(*caption).name().toStdString() << " on "
                << BackColour(*caption).name().toStdString();
        }
        disabled += box->isEnabled() ? 0 : 1;
    }
    EXPECT_GT(disabled, 0) << "the sample's ewes open neither pregnant nor lactating";
}

// The farm's version text, at the foot of its Properties, reads at the
// size of the page's other texts.
TEST_F(WhatTheUserReads, TheFarmsVersionTextReadsAtThePagesTextSize)
{
    auto* page = ShowView<TFrameFarmProperties>(&Farm(), QStringLiteral("Properties"));
    ASSERT_NE(page, nullptr);
    const auto* savedBy = page->findChild<QLabel*>(QStringLiteral("lblSavedBy"));
    const auto* box = page->findChild<QCheckBox*>(QStringLiteral("cbxIncludeInReports"));
    ASSERT_TRUE(savedBy && box);
    ASSERT_FALSE(savedBy->text().isEmpty());
    EXPECT_TRUE(savedBy->isVisible());
    EXPECT_EQ(QFontInfo(savedBy->font()).pixelSize(), QFontInfo(box->font()).pixelSize());
    EXPECT_GE(savedBy->height(), QFontMetrics(savedBy->font()).height()) << "shown whole";
}

// An area typed past what an area can be is held to its limit: the field
// shows the number held as a typed number shows, and the block, whose
// paddocks share it out, holds no more than that area, which the field and
// the tree show.
TEST_F(WhatTheUserReads, AnAreaHeldToItsLimitShowsTheAreaTheBlockHolds)
{
    TBlock* block = Plan().Blocks().Blocks(0);
    ASSERT_GT(block->Paddocks().Count(), 1);
    const QString before = block->AreaAsString();
    auto* page = ShowView<TFrameBlockProperties>(block, QStringLiteral("Properties"));
    ASSERT_NE(page, nullptr);
    auto* area = page->findChild<TNumPanel*>(QStringLiteral("edtArea"));
    ASSERT_NE(area, nullptr);
    // A hundred hectares shared out among the paddocks, then an area no
    // field keeps: the shares of its limit add up past it.
    TypeOver(area, QStringLiteral("100"));
    Press(Qt::Key_Return);
    SettleChanges();
    TypeOver(area, QStringLiteral("2147483647"));
    Press(Qt::Key_Return);
    EXPECT_EQ(area->Text(), QStringLiteral("10000000.0"));
    SettleChanges();
    EXPECT_EQ(block->Area(), 1e7f);
    EXPECT_EQ(area->Text(), QStringLiteral("10000000.0")) << "the area the block holds";
    EXPECT_EQ(NodeOf(block)->data(0, trNote).toString(), QStringLiteral("(10000000 ha)"));

    // And on: Undo gives the area back, and another is typed.
    Run("itmUndo");
    SettleChanges();
    EXPECT_EQ(NodeOf(block)->data(0, trNote).toString(), QLatin1Char('(') + before + QLatin1Char(')'));
    page = dynamic_cast<TFrameBlockProperties*>(Window->FrameDisplay());
    ASSERT_NE(page, nullptr);
    area = page->findChild<TNumPanel*>(QStringLiteral("edtArea"));
    TypeOver(area, QStringLiteral("250"));
    Press(Qt::Key_Return);
    SettleChanges();
    EXPECT_EQ(area->Text(), QStringLiteral("250.0"));
    EXPECT_EQ(NodeOf(block)->data(0, trNote).toString(), QStringLiteral("(250 ha)"));
}

// A new block of a short-term farm, from Object, New, Block, has no
// make-up of its own until the pasture model gives it the first month's:
// its Properties show its green, dead and stem empty, not a share of -1 %
// and 101 % of stem. A share typed shows, with the stem it leaves.
TEST_F(WhatTheUserReads, ANewBlockShowsNoMakeUpItHasNotGot)
{
    // A short-term farm, whose blocks start from a make-up of their own.
    Run("btnShortTerm");
    SettleChanges();
    ASSERT_FALSE(Farm().LongTerm());
    Select(NodeOf(Plan().Blocks().Blocks(0)));
    ASSERT_FALSE(HasFatalFailure());
    const int count = Plan().Blocks().Count();
    emit Window->Menu(QStringLiteral("mnuObject"))->aboutToShow();
    Run("itmNewBlock");
    SettleChanges();
    ASSERT_EQ(Plan().Blocks().Count(), count + 1);
    TBlock* block = Plan().Blocks().Blocks(count);
    ASSERT_LT(block->InitialPctGreen(), 0) << "its make-up not set yet";
    auto* page = ShowView<TFrameBlockProperties>(block, QStringLiteral("Properties"));
    ASSERT_NE(page, nullptr);
    for (TNumPanel* field : {page->edtStartGreen(), page->edtStartDead(), page->edtStartStem()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->Text(), QString());
    }

    // The user gives it 80 % green.
    TypeOver(page->edtStartGreen(), QStringLiteral("80"));
    Press(Qt::Key_Return);
    SettleChanges();
    page = dynamic_cast<TFrameBlockProperties*>(Window->FrameDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(block->InitialPctGreen(), 80);
    EXPECT_EQ(page->edtStartGreen()->Text(), QStringLiteral("80.0"));
    EXPECT_EQ(page->edtStartDead()->Text(), QStringLiteral("0.0"));
    EXPECT_EQ(page->edtStartStem()->Text(), QStringLiteral("20.0"));
}
