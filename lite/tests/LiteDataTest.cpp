/*
 * Tests TLiteData, which turns a plan into the rows and cells of the Lite grid and writes typed
 * cells back. SetPlan and Rebuild make one group for the pasture, each enterprise, the crops and
 * the supplements; the selected groups and the show flags then decide which rows exist. Rows are
 * numbered over what is shown, so the same number means another row once a flag changes. The tests
 * read through GetCell, write text through SetValue, and check the blocks, mobs and supplements
 * behind the cells.
 */
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/Errors.h"
#include "events/EventSet.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/CoverData.h"
#include "pasture/Supplement.h"
#include "pasture/land/Crop.h"

#include <QStringList>

#include <cmath>

namespace {

// Columns 0 to 2 hold the captions of group, object and row, and the months follow. Tests that use
// fixed row numbers rely on the flags that ShowAll sets.
class LiteData : public TLiteFarmTest
{
protected:
    // The cell of a shown row, as the view reads it.
    TLiteCell Cell(int Col, int Row)
    {
        // GetCell fills the cell it is handed, so each read starts from a fresh one and nothing is
        // left over from the cell read before.
        TLiteCell cell;
        Data.GetCell(Col, Row, cell);
        return cell;
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < Data.Count(); ++i)
            captions << Data.Groups(i)->Caption();
        return captions;
    }
    // The first shown row of the object of the row type.
    int RowOf(const TStoreObject* Object, TLiteRowType Type) const
    {
        // An object that is not shown has -1 as its first row, so the loop does not run and the
        // answer is -1, as it is for a row type the object does not show.
        for (int r = Data.GetFirstRowForThisObject(Object);
             r >= 0 && r <= Data.GetLastRowForThisObject(Object); ++r)
            if (Data.GetRowType(r) == Type)
                return r;
        return -1;
    }

    // Starts without a plan; each test sets one, directly or through ShowAll.
    TLiteData Data;
    // July 2014, the first display month, and its column.
    static constexpr int July = 201407;
    static constexpr int JulyCol = 3;
    // Three months after July: 3 + 3.
    static constexpr int OctoberCol = 6;
};

} // namespace

TEST_F(LiteData, GroupsFollowThePlanInOrderAndColour)
{
    Data.SetPlan(Plan);
    Data.Rebuild();
    EXPECT_EQ(Captions(), (QStringList{"Pasture", "Sheep", "Beef", "Crops", "Supplements"}));
    // In the order of the captions above: pasture, the two enterprises, crops, supplements.
    const TColor colours[] = {0xC0DCC0, 0x0084D8F5, 0x00C8C188, 0xF0FBFF, 0x98BCF8};
    for (int i = 0; i < Data.Count(); ++i) {
        EXPECT_EQ(Data.Groups(i)->Color(), colours[i]) << i;
        EXPECT_EQ(Data.Groups(i)->IsStock(), i == 1 || i == 2) << i;
        EXPECT_FALSE(Data.Groups(i)->Selected()) << "a new group is hidden";
    }
    // No group is selected yet, so there are no rows, and asking for one past the end gives null
    // and lrNone instead of failing.
    EXPECT_EQ(Data.RowCount(), 0);
    EXPECT_EQ(Data.GetObject(0), nullptr);
    EXPECT_EQ(Data.GetRowType(0), lrNone);

    // Nine enterprises: the ninth takes the first colour again.
    for (int i = 2; i < 9; ++i)
        Plan->Enterprises().AddItem()->SetName(QStringLiteral("Ent %1").arg(i));
    Data.Rebuild();
    // Two enterprises and seven new ones make nine. Behind the pasture at index 0 they take 1 to
    // 9, so the ninth is at 9 and shares its colour with index 1: there are eight colours in turn.
    ASSERT_EQ(Data.Groups(9)->Caption(), "Ent 8");
    EXPECT_EQ(Data.Groups(9)->Color(), Data.Groups(1)->Color());
    EXPECT_EQ(Data.Groups(8)->Color(), 0x0097CB06);

    // Without blocks there is no pasture group (nor crops: the crop went
    // with its block).
    Plan->Blocks().Clear();
    // The groups follow the plan only when rebuilt.
    Data.Rebuild();
    EXPECT_EQ(Data.Groups(0)->Caption(), "Sheep");
    EXPECT_FALSE(Captions().contains("Pasture"));
}

TEST_F(LiteData, ShowFlagsChooseTheRowsOfLandAndMobsOnly)
{
    ShowAll(Data);
    // Land 7, three mobs 2 each, a crop and a supplement.
    EXPECT_EQ(Data.Groups(0)->RowCount(), 7);
    // The group has two mobs, each with a number and a weight row.
    EXPECT_EQ(Data.Groups(1)->RowCount(), 4);
    // 15 rows in all: land 0 to 6, Ewes 7 and 8, Lambs 9 and 10, Steers 11 and 12, the crop 13 and
    // the supplement 14. Row 15 is the first past the end.
    EXPECT_EQ(Data.RowCount(), 7 + 3 * 2 + 1 + 1);
    const TLiteRowType land[] = {lrArea, lrPGR, lrNetGrowth, lrNArea, lrNRate, lrNResp, lrCover};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(Data.GetRowType(r), land[r]) << r;
        EXPECT_EQ(Data.GetObject(r), Plan) << r;
    }
    EXPECT_EQ(Data.GetRowType(7), lrNumber);
    EXPECT_EQ(Data.GetRowType(8), lrWeight);
    EXPECT_EQ(Data.GetObject(8), Ewes);
    EXPECT_EQ(Data.GetFirstRowForThisObject(Lambs), 9);
    EXPECT_EQ(Data.GetLastRowForThisObject(Lambs), 10);
    EXPECT_EQ(Data.GetRowType(13), lrCrop);
    EXPECT_EQ(Data.GetRowType(14), lrSupp);
    EXPECT_EQ(Data.GetObject(14), Supp);
    EXPECT_EQ(Data.GetObject(15), nullptr);

    // The group's caption spans its rows; the mob's name its own.
    EXPECT_EQ(Cell(0, 7).Text(), "Sheep");
    EXPECT_EQ(Cell(0, 7).RowSpan(), 4);
    EXPECT_EQ(Cell(0, 7).Color(), Data.Groups(1)->Color());
    EXPECT_EQ(Cell(1, 9).Text(), Lambs->Name());
    EXPECT_EQ(Cell(1, 9).RowSpan(), 2);
    // Rows 7 to 10 are the sheep, so row 7 opens the group and row 10 closes it, whichever mob
    // they belong to.
    EXPECT_TRUE(Cell(5, 7).GroupFirst());
    EXPECT_TRUE(Cell(5, 10).GroupLast());
    EXPECT_FALSE(Cell(5, 8).GroupLast());

    // Walks over pointers to the setters and switches each flag off, which leaves the land and the
    // mobs without a row. Crops and supplements have no flag among these and stay.
    for (auto set : {&TLiteData::SetShowArea, &TLiteData::SetShowGrowth, &TLiteData::SetShowNitrogen,
                     &TLiteData::SetShowCover, &TLiteData::SetShowNumbers, &TLiteData::SetShowWeights})
        (Data.*set)(false);
    EXPECT_EQ(Data.Groups(0)->TotRowCount(), 0);
    EXPECT_EQ(Data.Groups(1)->TotRowCount(), 0);
    EXPECT_FALSE(Data.Groups(1)->AnyContent());
    EXPECT_EQ(Data.RowCount(), 2) << "a crop and a supplement";
    EXPECT_EQ(Data.NonEmptyCount(), 2);

    Data.SetShowGains(true);
    Data.SetShowIntake(true);
    // The mobs now begin at row 0 with two rows each: Ewes 0 and 1, Lambs 2 and 3, Steers 4 and 5.
    // That is why rows 4 and 5 below carry the cattle's captions.
    EXPECT_EQ(Data.GetRowType(0), lrGain);
    EXPECT_EQ(Data.GetRowType(1), lrIntake);
    EXPECT_TRUE(Cell(5, 0).FrameTop()) << "gains head the mob's rows";
    EXPECT_FALSE(Cell(5, 0).FrameBottom());
    EXPECT_EQ(Cell(2, 0).Text(), "Body Gain (g/d)");
    EXPECT_EQ(Cell(2, 4).Text(), "Body Gain (kg/d)") << "cattle";
    EXPECT_EQ(Cell(2, 5).Text(), "Intake (kgDM/hd/d)");
    // Intake is shown but not typed.
    EXPECT_FALSE(Cell(5, 5).CanEdit());
}

TEST_F(LiteData, SelectionSurvivesRebuildByCaption)
{
    Data.SetPlan(Plan);
    Data.Rebuild();
    Data.Groups(1)->SetSelected(true);
    Data.Groups(3)->SetSelected(true);
    Data.Groups(3)->SetSuppress(true);
    // A suppressed group still counts as selected; it only gives no rows.
    EXPECT_EQ(Data.SelCount(), 2);
    EXPECT_TRUE(Data.AnyStock());
    // Two sheep mobs with number and weight each, which are shown without any flag being set here.
    EXPECT_EQ(Data.RowCount(), 4) << "the suppressed crops are not shown";
    Data.Rebuild();
    EXPECT_TRUE(Data.Groups(1)->Selected());
    EXPECT_TRUE(Data.Groups(3)->Suppress());
    EXPECT_FALSE(Data.Groups(0)->Selected());
    EXPECT_EQ(Data.GetObject(0), Ewes);

    // Rebuild finds a group's earlier state by its caption, so the renamed enterprise comes back
    // as a new, hidden group. No stock group is selected then.
    Sheep->SetName(QStringLiteral("Flock"));
    Data.Rebuild();
    EXPECT_FALSE(Data.Groups(1)->Selected()) << "matched by caption";
    EXPECT_FALSE(Data.AnyStock());
    Data.Groups(2)->SetSelected(true);
    Data.HideAll();
    EXPECT_EQ(Data.SelCount(), 0);
}

TEST_F(LiteData, ObjectsFindTheirGroup)
{
    // Rebuild is not called on this one: asking for an object's group has to build the groups by
    // itself.
    TLiteData empty;
    empty.SetPlan(Plan);
    TBlock* block = Plan->Blocks().Blocks(1);
    EXPECT_EQ(empty.GetGroupForThisObject(nullptr), nullptr);
    // A block has no group of its own name; it belongs to the pasture.
    TLiteGroup* pasture = empty.GetGroupForThisObject(block);
    ASSERT_EQ(empty.Count(), 5) << "the first question builds the groups";
    EXPECT_EQ(pasture, empty.Groups(0));
    EXPECT_EQ(pasture->Caption(), "Pasture");
    EXPECT_EQ(empty.GetGroupForThisObject(Plan->Blocks().Crops(0))->Caption(), "Crops");
    EXPECT_EQ(empty.GetGroupForThisObject(Steers)->Caption(), "Beef");
    EXPECT_EQ(empty.GetGroupForThisObject(Supp)->Caption(), "Supplements");
    // The farm stands above the groups and belongs to none of them.
    EXPECT_EQ(empty.GetGroupForThisObject(Farm), nullptr);
    // The groups exist but none is selected, so the mob has a group and yet no row.
    EXPECT_EQ(empty.GetFirstRowForThisObject(Steers), -1) << "not shown";
}

TEST_F(LiteData, LandCellsShowTheModelAndLockMeasuredMonths)
{
    ShowAll(Data);
    EXPECT_EQ(Cell(1, 0).Text(), "Pasture Area (ha)");
    // A row with a single caption spreads it over columns 1 and 2. The nitrogen rows instead share
    // one caption in column 1, three rows high, and name themselves in column 2.
    EXPECT_EQ(Cell(1, 0).ColSpan(), 2);
    EXPECT_EQ(Cell(1, 3).Text(), "Nitrogen");
    EXPECT_EQ(Cell(1, 3).RowSpan(), 3);
    EXPECT_EQ(Cell(2, 5).Text(), "Response (kgDM/kgN)");
    EXPECT_FALSE(Cell(JulyCol, 1).FrameBottom());
    EXPECT_FALSE(Cell(JulyCol, 2).FrameTop());
    EXPECT_FALSE(Cell(JulyCol, 4).FrameTop());
    EXPECT_FALSE(Cell(JulyCol, 4).FrameBottom());
    EXPECT_FALSE(Cell(JulyCol, 0).CanEdit()) << "area";
    EXPECT_FALSE(Cell(JulyCol, 2).CanEdit()) << "net growth";
    EXPECT_EQ(Cell(JulyCol, 3).Text(), "") << "no nitrogen reads blank";

    const int code = Data.MonthCode(OctoberCol);
    ASSERT_EQ(code, 201410);
    // The expected text comes from the model's own figure, to one decimal.
    EXPECT_EQ(Cell(OctoberCol, 1).Text(),
              QString::number(double(Plan->Blocks().PGRModified(code, 0)), 'f', 1));
    EXPECT_TRUE(Cell(OctoberCol, 1).CanEdit());
    TLiteCell cover = Cell(OctoberCol, 6);
    EXPECT_FALSE(cover.Bold());
    EXPECT_TRUE(cover.Ellipsis());
    EXPECT_TRUE(cover.CanEdit());

    // Typing a cover makes a measurement at the end of the month. It shows in bold and locks the
    // month's growth, which was open to typing a few lines above.
    Data.SetValue(OctoberCol, 6, QStringLiteral("2100"));
    EXPECT_TRUE(Plan->Cover().Events().EventOn(int(SubPeriodEndDate(code, 0))));
    cover = Cell(OctoberCol, 6);
    EXPECT_TRUE(cover.Bold());
    EXPECT_EQ(cover.Text(), "2100");
    EXPECT_FALSE(Cell(OctoberCol, 1).CanEdit()) << "a measured month's growth is the model's";

    // No cover (0 or an emptied cell) takes the measurement away; a cover
    // below none is refused and the measurement stays.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("")}) {
        // A measurement is put in on each pass, so that there is one to take away.
        Data.SetValue(OctoberCol, 6, QStringLiteral("2100"));
        Data.SetValue(OctoberCol, 6, text);
        EXPECT_FALSE(Plan->Cover().Events().AnyByEndMonth(code, 0)) << text.toStdString();
        EXPECT_TRUE(Cell(OctoberCol, 1).CanEdit()) << text.toStdString();
        EXPECT_FALSE(Cell(OctoberCol, 6).Bold());
    }
    Data.SetValue(OctoberCol, 6, QStringLiteral("2100"));
    // The refusal must come before anything is removed: the 2100 is still there afterwards.
    EXPECT_THROW(Data.SetValue(OctoberCol, 6, QStringLiteral("-40")), EConvertError);
    EXPECT_TRUE(Plan->Cover().Events().AnyByEndMonth(code, 0));
}

TEST_F(LiteData, TypedLandValuesReachTheBlocks)
{
    ShowAll(Data);
    TBlockList& blocks = Plan->Blocks();
    // Growth of 10 and 30 stands 1 to 3. The typed 40 is a mean over the blocks' areas, so both
    // are scaled by one factor; with equal areas, the mean of 20 would double and give 20 and 60.
    blocks.Blocks(0)->SetPGRBase(July, 0, 10);
    blocks.Blocks(1)->SetPGRBase(July, 0, 30);
    Data.SetValue(JulyCol, 1, QStringLiteral("40"));
    EXPECT_NEAR(blocks.PGRBase(July, 0), 40, 1e-3) << "the area-weighted mean is the value typed";
    EXPECT_NEAR(blocks.Blocks(1)->GetPGRBase(July, 0) / blocks.Blocks(0)->GetPGRBase(July, 0), 3, 1e-3)
        << "in proportion";

    // Area and rate go in before the response, so that the month has an application for the
    // response to belong to.
    Data.SetValue(JulyCol, 3, QStringLiteral("100"));
    EXPECT_NEAR(blocks.MonthlyNArea(July), 100, 0.5);
    Data.SetValue(JulyCol, 4, QStringLiteral("30"));
    EXPECT_NEAR(blocks.MonthlyNRate(July), 30, 1e-3);
    // The response is held to 0 to 35: a number past them is stored at the
    // nearer, except that an application keeps a response above nothing, so
    // one held to 0 leaves it as it was; a text that is no number is refused
    // with its message, and the response stays.
    struct
    {
        const char* Typed;
        float Stored;
    } const responses[] = {{"12", 12}, {"80", 35}, {"-5", 35}, {"0.5", 0.5f}, {"0", 0.5f}, {"1e30", 35}};
    // The values are typed one after another into the same month, so the order counts: -5 leaves
    // the 35 from the row before, and 0 leaves the 0.5.
    for (const auto& response : responses) {
        Data.SetValue(JulyCol, 5, QString::fromLatin1(response.Typed));
        EXPECT_NEAR(blocks.MonthlyNResp(July), response.Stored, 1e-3) << response.Typed;
    }
    // Sets a value unlike those above, so that a refused text which changed it would show.
    Data.SetValue(JulyCol, 5, QStringLiteral("12"));
    // The second looks like a number but is too large to be held, and is refused like letters are.
    // 1e30 above can be held and is cut to 35.
    for (const char* typed : {"abc", "1e999"}) {
        EXPECT_THROW(Data.SetValue(JulyCol, 5, QString::fromLatin1(typed)), EConvertError) << typed;
        EXPECT_NEAR(blocks.MonthlyNResp(July), 12, 1e-3) << typed;
    }
}

TEST_F(LiteData, MobCellsAndTheirWrites)
{
    ShowAll(Data);
    Data.SetShowGains(true);
    const int number = RowOf(Ewes, lrNumber);
    const int weight = RowOf(Ewes, lrWeight);
    const int gain = RowOf(Ewes, lrGain);
    // Stops here if the gain row is missing, as a row of -1 would spoil every check below.
    ASSERT_GE(gain, 0);
    EXPECT_EQ(Cell(2, number).Text(), "Number");
    EXPECT_EQ(Cell(2, weight).Text(), "Live Weight (kg)");
    EXPECT_EQ(Cell(2, gain).Text(), "Body Gain (g/d)");
    EXPECT_EQ(Cell(2, RowOf(Steers, lrGain)).Text(), "Body Gain (kg/d)");
    EXPECT_FALSE(Cell(JulyCol, number).FrameBottom());
    EXPECT_FALSE(Cell(JulyCol, weight).FrameTop());
    EXPECT_EQ(Cell(JulyCol, number).Text(), QString::number(Ewes->MonthlyEndNumber(July)));

    // 50 g a day is stored in kilograms and shown in grams. 250 is more
    // than the ewes can eat for: stored as typed, the cell shows the gain
    // the run held them to, which their weights come from.
    Data.SetValue(JulyCol, gain, QStringLiteral("50"));
    EXPECT_FLOAT_EQ(Ewes->Bwg(July), 0.05f);
    EXPECT_EQ(Cell(JulyCol, gain).Text(), "50");
    Data.SetValue(JulyCol, gain, QStringLiteral("250"));
    EXPECT_FLOAT_EQ(Ewes->Bwg(July), 0.25f);
    // The cell is compared with the model's gain in grams and must lie well under the 250 typed,
    // while Bwg above keeps the 250.
    const QString held = Cell(JulyCol, gain).Text();
    EXPECT_EQ(held, QString::number(std::lround(Ewes->ModelBwg(July) * 1000)));
    EXPECT_LT(held.toInt(), 240);
    // Cattle gains are typed and shown in kilograms, so 0.8 is stored unchanged, where the ewes'
    // figure is divided by 1000.
    Data.SetValue(JulyCol, RowOf(Steers, lrGain), QStringLiteral("0.8"));
    EXPECT_FLOAT_EQ(Steers->Bwg(July), 0.8f);
    EXPECT_EQ(Cell(JulyCol, RowOf(Steers, lrGain)).Text(), "0.8");

    // The closing number: typed and emptied; below none, or more than a
    // mob holds, it is refused and stays.
    struct
    {
        const char* Typed;
        int Closing;
    } const numbers[] = {{"350", 350}, {"", 0}, {"420", 420}};
    // An emptied cell means no animals, so the middle row closes at 0, and the next typed number
    // brings the mob back.
    for (const auto& typed : numbers) {
        Data.SetValue(JulyCol, number, QString::fromLatin1(typed.Typed));
        EXPECT_EQ(Ewes->MonthlyEndNumber(July), typed.Closing) << typed.Typed;
    }
    for (const char* typed : {"-20", "900000000"}) {
        // Both texts are numbers, so it is their size that is refused. The 420 from the last row
        // above must stand after each.
        EXPECT_THROW(Data.SetValue(JulyCol, number, QLatin1String(typed)), EConvertError) << typed;
        EXPECT_EQ(Ewes->MonthlyEndNumber(July), 420) << typed;
    }
    Data.SetValue(JulyCol, number, QStringLiteral("0"));
    EXPECT_EQ(Ewes->MonthlyEndNumber(July), 0);
    // No animals at the month's end: no weight to show or type.
    const TLiteCell empty = Cell(JulyCol, weight);
    EXPECT_EQ(empty.Text(), "");
    EXPECT_FALSE(empty.CanEdit());
    // The mob closes July at 0 but had animals during it, so July's gain can still be typed.
    // August begins with none, so its gain is blank and locked.
    EXPECT_TRUE(Cell(JulyCol, gain).CanEdit()) << "animals until the month's end";
    EXPECT_FALSE(Cell(JulyCol + 1, gain).CanEdit()) << "none in August";
    EXPECT_EQ(Cell(JulyCol + 1, gain).Text(), "");
}

TEST_F(LiteData, ATextThatIsNoNumberWritesNothing)
{
    ShowAll(Data);
    const int number = RowOf(Ewes, lrNumber);
    const std::int32_t before = Ewes->MonthlyEndNumber(July);
    // A measurement is needed beforehand to show that the refused text did not remove or change
    // it.
    Plan->Cover().Events().SetCoverByEndMonth(July, 0, 1800);
    // The mob's number, the cover (row 6) and the nitrogen area (row 3), each written along its
    // own path.
    for (const int row : {number, 6, 3}) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked too. Reaching
        // the line after SetValue is itself a failure.
        try {
            Data.SetValue(JulyCol, row, QStringLiteral("12 kg"));
            ADD_FAILURE() << row;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "\"12 kg\" is not a valid number");
        }
    }
    EXPECT_EQ(Ewes->MonthlyEndNumber(July), before);
    EXPECT_FLOAT_EQ(Plan->Cover().Events().CoverByEndMonth(July, 0), 1800);
    EXPECT_EQ(Plan->Blocks().MonthlyNArea(July), 0);
}

TEST_F(LiteData, CropsAndSupplements)
{
    ShowAll(Data);
    // The crop and the supplement are the last two rows, so they are counted from the end and do
    // not depend on how many land and mob rows come before.
    const int crop = Data.RowCount() - 2;
    const int supp = crop + 1;
    EXPECT_EQ(Cell(1, crop).Text(), Plan->Blocks().Crops(0)->Name());
    EXPECT_EQ(Cell(1, crop).ColSpan(), 2);
    // The month cells of a crop are painted by the view and cannot be typed in.
    EXPECT_TRUE(Cell(JulyCol, crop).OwnerDraw());
    EXPECT_FALSE(Cell(JulyCol, crop).CanEdit());
    EXPECT_EQ(Cell(1, supp).Text(), Supp->Name());
    struct
    {
        const char* Typed;
        const char* Shown;
    } const amounts[] = {{"12.5", "13"}, {"7.25", "7.3"}, {"", ""}};
    // An amount of 12.5 is shown as the whole number 13, and 7.25 with one decimal as 7.3. An
    // emptied cell reads blank, not 0.
    for (const auto& amount : amounts) {
        Data.SetValue(JulyCol, supp, QString::fromLatin1(amount.Typed));
        EXPECT_EQ(Cell(JulyCol, supp).Text(), QString::fromLatin1(amount.Shown)) << amount.Typed;
        EXPECT_TRUE(Cell(JulyCol, supp).CanEdit());
    }
    EXPECT_THROW(Data.SetValue(JulyCol, supp, QStringLiteral("-3")), EConvertError) << "no amount below none";
    // The last amount typed was the empty one, so a blank cell shows that the refused -3 was not
    // stored.
    EXPECT_EQ(Cell(JulyCol, supp).Text(), QString());
}
