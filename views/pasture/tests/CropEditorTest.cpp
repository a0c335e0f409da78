#include "PastureViewTesting.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Paddock.h"
#include "shell/frames/FrameCropProperties2.h"
#include "views/pasture/FrameCropMap.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The crop map of the sample farm's 40 ha block with the editor of its
// crop "Crop" of kale, sown 1 March 2015 for 30 days.
class CropEditorTest : public TPastureViewTest
{
protected:
    CropEditorTest()
    {
        Block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        Crop = Block->Crops().Crops(0);
        Crop->SetDate1(EncodeDate(2015, 3, 1));
        Crop->SetDate2(EncodeDate(2015, 3, 30));
        Crop->SetArea(10);
        Crop->SetFeed(Feed("Kale"));
        ForgetSteps();
    }

    TFeed* Feed(const QString& Name) const { return Farm->Feeds().FindByName(Name); }

    TFrameCropProperties2& EditorOf(TFrameCropMap& Map)
    {
        Map.SetSelCrop(Crop);
        EXPECT_NE(Map.Editor(), nullptr);
        return *Map.Editor();
    }

    static void ChooseFeed(TFrameCropProperties2& Editor, const QString& Name)
    {
        Editor.cbxFeedType()->SetItemIndex(Editor.cbxFeedType()->Items().indexOf(Name));
        Editor.cbxFeedTypeValidate();
    }

    TBlock* Block = nullptr;
    TCrop* Crop = nullptr;
};

TEST_F(CropEditorTest, AFeedNamesTheCropUnlessItsNameHoldsTheFeed)
{
    auto map = Open<TFrameCropMap>(Block);
    TFrameCropProperties2& editor = EditorOf(*map);
    ChooseFeed(editor, QStringLiteral("Barley Grain"));
    EXPECT_EQ(Crop->Feed(), Feed("Barley Grain"));
    EXPECT_EQ(Crop->Name(), QStringLiteral("Barley Grain"));

    // Taken by another crop: the next number.
    Crop->SetName(QStringLiteral("Crop"));
    Crop->SetFeed(Feed("Kale"));
    Block->Crops().AddCrop(Feed("Barley Grain"));
    editor.Refresh();
    ChooseFeed(editor, QStringLiteral("Barley Grain"));
    EXPECT_EQ(Crop->Name(), QStringLiteral("Barley Grain 2"));

    Crop->SetName(QStringLiteral("Barley Grain silage"));
    Crop->SetFeed(Feed("Kale"));
    editor.Refresh();
    ChooseFeed(editor, QStringLiteral("Barley Grain"));
    EXPECT_EQ(Crop->Name(), QStringLiteral("Barley Grain silage"));
    // Bought feeds are not grown.
    EXPECT_FALSE(editor.cbxFeedType()->Items().isEmpty());
    for (const QString& name : editor.cbxFeedType()->Items())
        EXPECT_NE(Feed(name)->FeedClass(), fcBuyOnly) << name.toStdString();
}

TEST_F(CropEditorTest, DaysAndDatesKeepTheCropInOrderAndInTheRun)
{
    auto map = Open<TFrameCropMap>(Block);
    TFrameCropProperties2& editor = EditorOf(*map);
    TypeIntoField(editor.edtDays()->Editor(), QStringLiteral("20"));
    EXPECT_EQ(Crop->Date2(), EncodeDate(2015, 3, 20));
    TypeIntoField(editor.edtDays()->Editor(), QStringLiteral("300"));
    EXPECT_EQ(Crop->Date2(), EncodeDate(2015, 6, 30));
    EXPECT_EQ(editor.edtDays()->AsInteger(), Crop->Days());

    // Date In past Date Out pushes it a month on, and back.
    Crop->SetDate2(EncodeDate(2015, 3, 30));
    editor.Refresh();
    editor.edtDate1()->SetDate(EncodeDate(2015, 4, 10));
    editor.edtDate1Change();
    EXPECT_EQ(Crop->Date2(), EncodeDate(2015, 5, 10));
    editor.edtDate2()->SetDate(EncodeDate(2015, 4, 1));
    editor.edtDate2Change();
    EXPECT_EQ(Crop->Date1(), EncodeDate(2015, 3, 1));
    EXPECT_EQ(editor.edtDays()->AsInteger(), 32);
    // The calendar offers from six months before the run to its end.
    EXPECT_EQ(editor.edtDate1()->Min(), EncodeDate(2014, 1, 1));
    EXPECT_EQ(editor.edtDate1()->Max(), EncodeDate(2015, 6, 30));
}

TEST_F(CropEditorTest, ConservedCropsAreNotRegrassedAndBlankCostsFallBack)
{
    Crop->SetRegrassing(true);
    auto map = Open<TFrameCropMap>(Block);
    TFrameCropProperties2& editor = EditorOf(*map);
    EXPECT_TRUE(editor.edtFollowedBy()->isVisibleTo(&editor));
    ChooseFeed(editor, QStringLiteral("Pasture Silage"));
    EXPECT_FALSE(editor.edtFollowedBy()->isVisibleTo(&editor));
    EXPECT_FALSE(Crop->Regrassing());

    TypeIntoField(editor.edtActualCrop()->Editor(), QStringLiteral("1234"));
    EXPECT_FALSE(Crop->ProductionCostActual().Missing());
    EXPECT_FLOAT_EQ(Crop->ProductionCostBest(), 1234);
    TypeIntoField(editor.edtActualCrop()->Editor(), QString());
    EXPECT_TRUE(Crop->ProductionCostActual().Missing());
    EXPECT_FLOAT_EQ(Crop->ProductionCostBest(), Crop->ProductionCostModel());
    EXPECT_EQ(editor.edtTotalCost()->Value(),
              static_cast<float>(std::lround(Crop->ProductionCostModel() + Crop->RegrassingCostBest())));
}

// A locked plan's crop stays as it is: the days (which move the harvest),
// the actual costs and the name are read only with the other figures.
TEST_F(CropEditorTest, ALockedPlanLeavesNothingOpen)
{
    Farm->Plans().Plans(0)->SetLocked(true);
    auto map = Open<TFrameCropMap>(Block);
    map->SetLocked(true);
    TFrameCropProperties2& editor = EditorOf(*map);
    EXPECT_TRUE(editor.edtArea()->ReadOnly());
    EXPECT_TRUE(editor.edtDate1()->ReadOnly());
    EXPECT_TRUE(editor.cbxFeedType()->ReadOnly());
    EXPECT_TRUE(editor.edtDays()->ReadOnly());
    EXPECT_TRUE(editor.edtActualCrop()->ReadOnly());
    EXPECT_TRUE(editor.edtActualRegrass()->ReadOnly());
    EXPECT_TRUE(editor.edtName()->ReadOnly());
    EXPECT_TRUE(editor.edtComment()->isReadOnly());
    TypeIntoField(editor.edtArea()->Editor(), QStringLiteral("5"));
    EXPECT_EQ(Crop->Area(), 10);
    TypeIntoField(editor.edtDays()->Editor(), QStringLiteral("9"));
    EXPECT_EQ(Crop->Date2(), EncodeDate(2015, 3, 30));
    TypeIntoField(editor.edtActualCrop()->Editor(), QStringLiteral("1234"));
    EXPECT_TRUE(Crop->ProductionCostActual().Missing());
    const QString name = Crop->Name();
    TypeIntoField(editor.edtName()->Editor(), QStringLiteral("Late kale"));
    EXPECT_EQ(Crop->Name(), name);
    // What reached the handlers all the same is refused there too.
    editor.edtNameValidate();
    editor.edtDaysValidate();
    editor.edtActualCropValidate();
    editor.edtActualRegrassValidate();
    EXPECT_EQ(Crop->Date2(), EncodeDate(2015, 3, 30));
    EXPECT_TRUE(Crop->ProductionCostActual().Missing());
    EXPECT_TRUE(Crop->RegrassingCostActual().Missing());
    EXPECT_EQ(Crop->Name(), name);

    // A comment typed just before the selection changes is kept.
    Farm->Plans().Plans(0)->SetLocked(false);
    map->SetLocked(false);
    map->Refresh();
    TFrameCropProperties2& open = EditorOf(*map);
    open.edtComment()->setPlainText(QStringLiteral("Sown late"));
    map->TidyUp();
    EXPECT_EQ(Crop->Comment(), QStringLiteral("Sown late"));
}

// A comment being typed when the refresh that an earlier change brings
// comes stays as typed, and is the crop's once left; one not being typed
// shows what the crop holds.
TEST_F(CropEditorTest, ACommentBeingTypedOutlastsARefresh)
{
    auto editor = Open<TFrameCropProperties2>(Crop, 500, 400);
    ASSERT_TRUE(WaitForActive(editor.get()));
    QPlainTextEdit* comment = editor->edtComment();
    comment->setFocus();
    ASSERT_TRUE(comment->hasFocus());
    QTest::keyClicks(comment, QStringLiteral("Sown"));
    editor->Refresh();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Sown"));
    QTest::keyClicks(comment, QStringLiteral(" late"));
    editor->edtArea()->SetFocus();
    EXPECT_EQ(Crop->Comment(), QStringLiteral("Sown late"));

    Crop->SetComment(QStringLiteral("Grazed twice"));
    editor->Refresh();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Grazed twice"));
}

// However narrow the view, at the usual text size and one step larger, with
// the help pane shut (the wide view) or open (the narrow one), every field
// of the editor lies on its card whole, and what the view cannot show at
// once is reached by scrolling: the right-hand column with the yield's long
// unit and the "Override" caption is never cut off.
TEST_F(CropEditorTest, EveryFieldIsOnTheCardAndANarrowViewScrollsToIt)
{
    for (const int size : {8, 9}) {
        RuveloPersist().SetScreenText(size);
        for (const int width : {1000, 560}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", width " << width);
            auto map = Open<TFrameCropMap>(Block, width, 650);
            map->RefreshScale();
            TFrameCropProperties2& editor = EditorOf(*map);
            map->Refresh();
            QApplication::processEvents();
            auto* scroll = map->findChild<QScrollArea*>(QStringLiteral("EditorScroll"));
            ASSERT_NE(scroll, nullptr);
            ASSERT_EQ(scroll->widget(), &editor);
            const QRect card(editor.PanelBack()->mapTo(&editor, QPoint(0, 0)), editor.PanelBack()->size());
            EXPECT_TRUE(editor.rect().contains(card)) << "the card is cut";
            for (QWidget* field : editor.PanelFront()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!field->isVisibleTo(&editor))
                    continue;
                const QRect at(field->mapTo(&editor, QPoint(0, 0)), field->size());
                EXPECT_TRUE(card.contains(at)) << field->objectName().toStdString();
            }
            EXPECT_GE(editor.lblOverride()->width(),
                      editor.lblOverride()->fontMetrics().horizontalAdvance(editor.lblOverride()->text()));
            const bool narrower = scroll->viewport()->width() < editor.width();
            EXPECT_EQ(scroll->horizontalScrollBar()->isVisibleTo(scroll), narrower);
            if (width == 560) {
                EXPECT_TRUE(narrower) << "the narrow view shows a scroll bar";
            }
        }
    }
    RuveloPersist().SetScreenText(8);
}

// The editor lies in the crop view's own panel: its header offers no
// pop-out, and nothing it shows pops out into a window of its own.
TEST_F(CropEditorTest, TheEditorsHeaderHasNoPopOut)
{
    auto map = Open<TFrameCropMap>(Block, 1000, 650);
    TFrameCropProperties2& editor = EditorOf(*map);
    map->Refresh();
    QApplication::processEvents();
    EXPECT_FALSE(editor.ShowPopout());
    EXPECT_TRUE(editor.Miniature());
}

} // namespace
