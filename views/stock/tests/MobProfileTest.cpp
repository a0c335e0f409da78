/*
 * Opens the mob profile view on mobs of the fixture's farm and reads back what its report holds.
 * Table cells are read by band, row and column, and the plot's captions are read from the texts it
 * draws. A change to a mob's events is followed by a refresh of its event sets, and by a refresh
 * of the view once that is open.
 */
#include "events/dispose/Sale.h"
#include "shell/printing/PrintQueue.h"
#include "views/stock/FrameMobProfile.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <gtest/gtest.h>

namespace {

using ProfileCol = TFrameMobProfile::TColumn;

class MobProfile : public TMobViewTest
{
protected:
    static TMobCell Cell(TFrameMobProfile& View, TBandType Band, int Row, int Column)
    {
        return MobCell(*View.FairReport(), TFrameMobProfile::TableGroup, Band, Row, Column);
    }
    // Takes the first text drawn in each of three plot columns. A column that draws none gives an
    // empty string and keeps its place, so a comparison checks where a caption stands as well as
    // its wording.
    static QStringList Legend(TFrameMobProfile& View)
    {
        QStringList captions;
        for (int col = 0; col < 3; ++col) {
            const std::vector<TColoredText> texts =
                DrawnTexts(*View.FairReport(), TFrameMobProfile::PlotGroup, btTotal, 0, col, 120, 20);
            captions << (texts.empty() ? QString() : texts.front().Text);
        }
        return captions;
    }
};

TEST_F(MobProfile, AMixedAgeSheepMobShowsItsMonthsAndFleece)
{
    auto view = Open<TFrameMobProfile>(Ewes);
    EXPECT_EQ(view->FairReport()->Groups(TFrameMobProfile::TableGroup).Data().RowCount(), 12);
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colDate).Text, QStringLiteral("1 Jul"));
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colNumber).Text, QStringLiteral("500"));
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colAge).Text, QStringLiteral("MA"));
    EXPECT_EQ(Cell(*view, btTotal, 0, ProfileCol::colAge).Text, QStringLiteral("MA"));
    EXPECT_FALSE(Cell(*view, btData, 0, ProfileCol::colTotal).Text.isEmpty());
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colFleece).ColWidth, 1);
    // A width of 0 means a hidden column; it keeps its index, so the other column constants still
    // hold.
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colConceptus).ColWidth, 0);
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colCorpCode).ColWidth, 0);
    EXPECT_EQ(Cell(*view, btTotal, 0, ProfileCol::colDate).Text, QStringLiteral("Final"));
    EXPECT_EQ(Cell(*view, btTotal, 1, ProfileCol::colDate).Text, QStringLiteral("Average"));
    EXPECT_EQ(Cell(*view, btTotal, 1, ProfileCol::colNumber).Text, QStringLiteral("500"));
    EXPECT_EQ(Legend(*view), (QStringList{QStringLiteral("Body"), QStringLiteral("Fleece"), QString()}));
}

TEST_F(MobProfile, CattleHideTheFleece)
{
    auto view = Open<TFrameMobProfile>(Cows);
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colFleece).ColWidth, 0);
    EXPECT_EQ(Cell(*view, btColHeader, 1, ProfileCol::colFleece).ColWidth, 0);
    // Body stands second for cattle but first for sheep.
    EXPECT_EQ(Legend(*view), (QStringList{QString(), QStringLiteral("Body"), QString()}));
}

TEST_F(MobProfile, MonthsWithoutAnimalsAreBlankAndTheFinalRowTakesTheNextMonthsClasses)
{
    auto* sale = Wethers->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2013, 1, 10));
    sale->Sell().SetAmount(300);
    Wethers->Events().RefreshSets();
    Wethers->SetMixedAge(false);
    Wethers->SetStartAge(6);
    auto view = Open<TFrameMobProfile>(Wethers);
    EXPECT_EQ(Cell(*view, btData, 0, ProfileCol::colAge).Text, QStringLiteral("6"));
    // Row 0 is 1 July, so row 7 is February, the first month to open after the January sale of
    // 300.
    EXPECT_EQ(Cell(*view, btData, 7, ProfileCol::colNumber).Text, QString());
    for (int col : {ProfileCol::colBody, ProfileCol::colTotal, ProfileCol::colAge, ProfileCol::colNewClass,
                    ProfileCol::colValue})
        EXPECT_EQ(Cell(*view, btData, 7, col).Text, QString()) << col;

    // Without the sale the mob has animals to the end, so the final row has classes to show. The
    // twelve rows run from July 2012 to June 2013 and that row takes July 2013: age 6 + 12 = 18,
    // class label of 201307.
    Wethers->Events().DeleteEvent(sale);
    Wethers->Events().RefreshSets();
    view->Refresh();
    EXPECT_EQ(Cell(*view, btTotal, 0, ProfileCol::colAge).Text, QStringLiteral("18"));
    EXPECT_EQ(Cell(*view, btTotal, 0, ProfileCol::colPriceClass).Text, Wethers->AgeClassLabel(201307));
    EXPECT_EQ(Cell(*view, btTotal, 0, ProfileCol::colNewClass).Text, Wethers->FinalNewStockClass());
}

TEST_F(MobProfile, ExportsItsTable)
{
    auto view = Open<TFrameMobProfile>(Ewes);
    const QString csv = view->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("1 Jul"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Average"))) << csv.toStdString();
    EXPECT_FALSE(view->FairReport()->Groups(TFrameMobProfile::PlotGroup).IncludeWhenExporting());
    // The queue may already hold items, so only its growth is checked.
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    EXPECT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(UI.Messages().empty());
}

} // namespace
