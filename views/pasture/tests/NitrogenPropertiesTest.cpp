#include "PastureViewTesting.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/land/Paddock.h"
#include "views/pasture/FrameNitrogenProperties.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// An application of the sample farm's 40 ha block: 10 ha from 15 ha down.
class NitrogenPropertiesTest : public TPastureViewTest
{
protected:
    NitrogenPropertiesTest()
    {
        Block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        Nitrogen = Block->Nitrogen().AddItem();
        Nitrogen->SetMapPos1(15);
        Nitrogen->SetArea(10);
        ForgetSteps();
    }

    TBlock* Block = nullptr;
    TNitrogen* Nitrogen = nullptr;
};

TEST_F(NitrogenPropertiesTest, OutOfRangeEntriesLeaveTheApplicationAsItWasAndSaySo)
{
    auto editor = Open<TFrameNitrogenProperties>(Nitrogen, 500, 400);
    EXPECT_FLOAT_EQ(editor->edtRate()->Value(), 40);
    // A rate of 100 or more leaves the rate as it was, and the user is told.
    TypeIntoField(editor->edtRate()->Editor(), QStringLiteral("120"));
    EXPECT_FLOAT_EQ(Nitrogen->Rate(), 40);
    EXPECT_FLOAT_EQ(editor->edtRate()->Value(), 40);
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"120\" is out of range (at most 99.9)")));
    TypeIntoField(editor->edtRate()->Editor(), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(Nitrogen->Rate(), 0);
    EXPECT_EQ(editor->edtRate()->FieldFont().Color, clRed);

    struct Case
    {
        const char* Typed;
        int Days;
    };
    // An application lasts one day to 199: 0 and 200 leave it as it was.
    const Case cases[] = {{"198", 198}, {"0", 198}, {"200", 198}, {"199", 199}, {"1", 1}};
    for (const Case& c : cases) {
        TypeIntoField(editor->edtDuration()->Editor(), QLatin1String(c.Typed));
        EXPECT_EQ(Nitrogen->Days(), c.Days) << c.Typed;
        EXPECT_EQ(editor->edtDuration()->AsInteger(), c.Days) << c.Typed;
    }
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"200\" is out of range (at most 199)")));

    // More than the block: the block's area, moved up to fit.
    TypeIntoField(editor->edtArea()->Editor(), QStringLiteral("55"));
    EXPECT_FLOAT_EQ(Nitrogen->Area(), 40);
    EXPECT_FLOAT_EQ(Nitrogen->MapPos1(), 0);
    EXPECT_FLOAT_EQ(editor->edtAmount()->Value(), 0);

    TypeIntoField(editor->edtActualCost()->Editor(), QStringLiteral("300"));
    EXPECT_FLOAT_EQ(Nitrogen->BestCost(), 300);
    TypeIntoField(editor->edtActualCost()->Editor(), QString());
    EXPECT_TRUE(Nitrogen->ActualCost().Missing());
    EXPECT_FLOAT_EQ(Nitrogen->BestCost(), Nitrogen->ModelCost());
}

// A pane narrower than the card cuts its right-hand side, never its
// captions; a wide one centres it.
TEST_F(NitrogenPropertiesTest, TheCardKeepsItsCaptionsInSightInANarrowPane)
{
    for (const int width : {250, 900}) {
        SCOPED_TRACE(width);
        auto editor = Open<TFrameNitrogenProperties>(Nitrogen, width, 400);
        const QWidget* card = editor->PanelBack();
        ASSERT_GT(card->width(), 250);
        const int left = card->mapTo(editor.get(), QPoint(0, 0)).x();
        if (card->width() > width)
            EXPECT_EQ(left, 0);
        else
            EXPECT_NEAR(left, width - card->width() - left, 1);
        EXPECT_GE(editor->edtRate()->mapTo(editor.get(), QPoint(0, 0)).x(), 0);
    }
}

TEST_F(NitrogenPropertiesTest, TheDateGoesBackSixMonthsBeforeTheRunAndLocksPaleYellow)
{
    auto editor = Open<TFrameNitrogenProperties>(Nitrogen, 500, 400);
    EXPECT_EQ(editor->edtDate()->Min(), EncodeDate(2014, 1, 1));
    EXPECT_EQ(editor->edtDate()->Max(), EncodeDate(2015, 6, 30));
    editor->edtDate()->SetDate(EncodeDate(2014, 10, 1));
    editor->edtDateValidate();
    EXPECT_EQ(Nitrogen->Date1(), EncodeDate(2014, 10, 1));

    editor->SetLocked(true);
    editor->Refresh();
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_EQ(editor->edtDate()->palette().color(QPalette::Base), ColorToQColor(14745599));
    EXPECT_TRUE(editor->edtRate()->ReadOnly());
    // A locked scenario keeps its names as the tree keeps them.
    const QString name = Nitrogen->Name();
    EXPECT_TRUE(editor->edtName()->ReadOnly());
    TypeIntoField(editor->edtName()->Editor(), QStringLiteral("Spring urea"));
    editor->edtNameValidate();
    EXPECT_EQ(Nitrogen->Name(), name);
    TypeIntoField(editor->edtRate()->Editor(), QStringLiteral("50"));
    EXPECT_FLOAT_EQ(Nitrogen->Rate(), 40);
    // The actual cost is a figure of the locked plan too.
    EXPECT_TRUE(editor->edtActualCost()->ReadOnly());
    TypeIntoField(editor->edtActualCost()->Editor(), QStringLiteral("500"));
    editor->edtActualCostValidate();
    EXPECT_TRUE(Nitrogen->ActualCost().Missing());
}

// A comment being typed when the refresh that an earlier change brings
// comes stays as typed, and is the application's once left; one not being
// typed shows what the application holds.
TEST_F(NitrogenPropertiesTest, ACommentBeingTypedOutlastsARefresh)
{
    auto editor = Open<TFrameNitrogenProperties>(Nitrogen, 500, 400);
    ASSERT_TRUE(WaitForActive(editor.get()));
    QPlainTextEdit* comment = editor->edtComment();
    comment->setFocus();
    ASSERT_TRUE(comment->hasFocus());
    QTest::keyClicks(comment, QStringLiteral("Spring"));
    editor->Refresh();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Spring"));
    QTest::keyClicks(comment, QStringLiteral(" urea"));
    editor->edtRate()->SetFocus();
    EXPECT_EQ(Nitrogen->Comment(), QStringLiteral("Spring urea"));

    Nitrogen->SetComment(QStringLiteral("Autumn"));
    editor->Refresh();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Autumn"));
}

} // namespace
