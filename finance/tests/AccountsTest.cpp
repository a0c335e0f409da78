/*
 * Tests the accounts of a plan: how items are found, when they show the model's figure or the
 * entered one, how capital and expenses are drawn from the months, and how accounts are stored,
 * undone and read from farm files. The first fixture works on one plan in memory, the second on
 * whole farms written and read through streams. Helpers fill an account with values that tell its
 * items apart and build a record by hand, so a shift by one item shows up as a wrong number.
 */
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "finance/AccountList.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/tests/FarmImages.h"
#include "pasture/tests/LandFarm.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Every item of an account, in the order of its record.
std::vector<TAccountItem*> ItemsOf(TAccount& Account)
{
    std::vector<TAccountItem*> items;
    // The groups give 7 + 25 + 8 + 8 = 48 items, so the six misc items below take indexes 48 to
    // 53.
    for (TAccountGroup* group : std::initializer_list<TAccountGroup*>{&Account.Income(), &Account.Expenses(),
                                                                      &Account.Open(), &Account.Close()})
        for (int i = 0; i < group->Count(); ++i)
            items.push_back(group->ByIndex(i));
    TAccountMisc& misc = Account.Misc();
    // The misc items are listed by hand because the record stores the two labour items ahead of
    // the total area.
    for (TAccountItem* item : {misc.OwnerLabour(), misc.StaffLabour(), misc.TotalArea(), misc.LeaseHoldArea(),
                               misc.NumPaddocks(), misc.WoolWt()})
        items.push_back(item);
    return items;
}

// An account with a different value in every item, every second one shown
// as entered.
void FillAccount(TAccount& Account)
{
    Account.SetStartMonth(201207);
    Account.SetDuration(12);
    const std::vector<TAccountItem*> items = ItemsOf(Account);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The value is the index plus a half, so the last item, the wool weight, gets 53.5, which
        // the round trip test looks for. Halves are exact in a float, so equality can be tested.
        items.at(i)->SetAccountValue(static_cast<float>(i) + 0.5f);
        items.at(i)->SetUseTavinell(i % 2 == 1);
    }
}

// The record of an account as the programs write it, from its figures.
QByteArray AccountRecord(std::int32_t Start, std::int32_t Duration, float First)
{
    TStream s;
    s.WriteInt32(Start);
    s.WriteInt32(Duration);
    // The sum follows the record's groups: income, expenses, opening, closing and misc, 54 items
    // in all. Item i holds First + i, which lets a test work out any item's value from its place.
    for (int i = 0; i < 7 + 25 + 8 + 8 + 6; ++i) {
        s.WriteSingle(First + static_cast<float>(i));
        // Only the first item, the sheep income, is switched to its entered value.
        s.WriteBoolean(i != 0);
    }
    // The record ends with eight more bytes, which a test seeking the misc items from the end has
    // to allow for.
    s.WriteInt32(0);
    s.WriteInt32(0);
    return s.Data();
}

// Each test gets a new fixture and so a farm of its own; nothing entered in one test reaches
// another.
class Accounts : public ::testing::Test
{
protected:
    TAccountList& List() { return F.Plan->Accounts(); }
    // The plan's money run, then months set by hand.
    TPlanFinancialData& Month(int Code)
    {
        // Code must be a month of the plan's run, because the period found is used without a
        // check.
        return F.Plan->FinancialPeriods().ByDate(MonthStartDate(Code))->Data();
    }

    TLandFarm F;
};

TEST_F(Accounts, TheAccountIsMadeOnceAndNamed)
{
    TAccount* account = List().TheAccount();
    EXPECT_EQ(List().Count(), 1);
    EXPECT_EQ(account->Name(), "Account");
    // A second call must find the existing account, or every reader of it would add one more.
    EXPECT_EQ(List().TheAccount(), account);
    EXPECT_EQ(List().AddItem()->Name(), "Account 2") << "the farm lists' naming rule";
    EXPECT_EQ(account->Parent(), &List());
}

TEST_F(Accounts, ItemsByIndexAndTheDefaultOutside)
{
    TAccount& account = *List().TheAccount();
    // An index outside the group returns the pointer passed in, so comparing addresses tells the
    // fallback from a real item. Without a fallback the answer is nullptr.
    TAccountItem fallback;
    EXPECT_EQ(account.Income().Count(), 7);
    EXPECT_EQ(account.Expenses().Count(), 25);
    EXPECT_EQ(account.Open().Count(), 8);
    EXPECT_EQ(account.Misc().Count(), 6);
    // Index 24 is the last of the 25 expenses and 25 the first one outside.
    EXPECT_EQ(account.Expenses().ByIndex(24, &fallback), account.Expenses().Accountancy());
    EXPECT_EQ(account.Expenses().ByIndex(25, &fallback), &fallback);
    EXPECT_EQ(account.Expenses().ByIndex(-1, &fallback), &fallback);
    EXPECT_EQ(account.Income().ByIndex(6), account.Income().Other());
    EXPECT_EQ(account.Misc().ByIndex(6), nullptr);
    EXPECT_TRUE(account.Open().IsOpen());
    EXPECT_FALSE(account.Close().IsOpen());
}

TEST_F(Accounts, AnItemShowsTheModelUntilSwitchedToTheAccount)
{
    TAccount& account = *List().TheAccount();
    TAccountItem& sheep = *account.Income().Sheep();
    TAccountItem& other = *account.Income().Other();
    // Every edit of an account is a change of the plan, whose money then
    // runs again: the sheep sales are set after each.
    const auto sheepSold = [this] {
        Month(201207).Sheep().Store().SetValue(800);
        F.Plan->FinancialPeriods().RefreshSets();
    };
    EXPECT_TRUE(sheep.UseTavinell());
    // Entered values are kept while the item still shows the model: 500 is stored here, yet the
    // item shows 800 until the switch is turned, and then 500 without being entered again.
    sheep.SetAccountValue(500);
    other.SetAccountValue(40);
    sheepSold();
    EXPECT_EQ(sheep.Value(), 800);
    EXPECT_EQ(other.Value(), 0) << "the model gives no other income";
    sheep.SetUseTavinell(false);
    other.SetUseTavinell(false);
    sheepSold();
    EXPECT_EQ(sheep.Value(), 500);
    EXPECT_EQ(other.Value(), 40);
    sheep.SetUseTavinell(true);
    sheepSold();
    EXPECT_EQ(sheep.Value(), 800);

    // An item made on its own has no plan to ask, and must answer 0 rather than fail.
    TAccountItem loose;
    EXPECT_EQ(loose.TavinellValue(), 0) << "outside a plan";
}

TEST_F(Accounts, CapitalOpensWithTheFirstMonthAndClosesWithTheLast)
{
    TAccount& account = *List().TheAccount();
    // The twelve months run from 201207 to 201306; NextMonthCode carries the code over the year's
    // end, which adding 1 would not.
    for (int i = 0, code = 201207; i < 12; ++i, code = NextMonthCode(code)) {
        TPlanFinancialData& month = Month(code);
        // Start and end values differ by 5 in a month and by 10 between months, so taking the
        // wrong month or the wrong end gives a different figure.
        month.Sheep().CapValStart().SetValue(1000 + 10 * static_cast<float>(i));
        month.Sheep().CapValEnd().SetValue(1005 + 10 * static_cast<float>(i));
        month.Feed().Conservation().CapValStart().SetValue(static_cast<float>(i));
        month.Feed().BoughtFeed().CapValEnd().SetValue(2 * static_cast<float>(i));
        month.Feed().BoughtFeed().BuyCost().SetValue(3);
        month.Feed().FeedCrop().ProdCost1().SetValue(1);
        month.Feed().CashCrop().RegrassingCost().SetValue(2);
        month.Stock().Shearing().SetValue(4);
    }
    // The sets are refreshed after the last month is written and before any account item is read.
    F.Plan->FinancialPeriods().RefreshSets();
    EXPECT_EQ(account.Open().Sheep()->Value(), 1000);
    // The last month has i = 11, so sheep close at 1005 + 110 = 1115.
    EXPECT_EQ(account.Close().Sheep()->Value(), 1115);
    EXPECT_EQ(account.Open().Feed()->Value(), 0);
    // The closing feed is the bought feed of the last month, 2 * 11 = 22, not a sum over the year.
    EXPECT_EQ(account.Close().Feed()->Value(), 22);
    EXPECT_EQ(account.Open().Land()->Value(), 0);
    // Expenses do add up over the year: bought feed 12 * 3 = 36, cropping 12 * (1 + 2) = 36 from
    // feed and cash crops together, and shearing 12 * 4 = 48.
    EXPECT_EQ(account.Expenses().Feed()->Value(), 36);
    EXPECT_EQ(account.Expenses().Cropping()->Value(), 36);
    EXPECT_EQ(account.Expenses().Shearing()->Value(), 48);
    EXPECT_EQ(account.Expenses().Wages()->Value(), 0);
}

TEST_F(Accounts, ATypedValueThatIsNoNumberIsRefusedAndKeepsTheValue)
{
    // The text is read by the default locale, so one with a decimal point is set for the test and
    // the C locale put back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    TAccountItem& item = *List().TheAccount()->Expenses().Rates();
    item.SetAccountValueText(QStringLiteral(" 12.5 "));
    EXPECT_EQ(item.AccountValue(), 12.5f);
    try {
        item.SetAccountValueText(QStringLiteral("12x"));
        // Reached only when the call does not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("\"12x\" is not a valid number"));
    }
    EXPECT_EQ(item.AccountValue(), 12.5f);
    QLocale::setDefault(QLocale::c());
}

TEST_F(Accounts, RecordsRoundTripByteForByte)
{
    // A filled account and an untouched one are stored, so both entered and default figures make
    // the trip.
    FillAccount(*List().AddItem());
    List().AddItem();
    TStream written;
    List().WriteStream(written);
    // The list is a count of 4 bytes followed by records of fixed size.
    EXPECT_EQ(written.Size(), 4 + 2 * TAccount::RecordBytes);

    TLandFarm other;
    TStream reading(written.Data());
    other.Plan->Accounts().ReadStream(reading);
    EXPECT_TRUE(reading.AtEnd());
    ASSERT_EQ(other.Plan->Accounts().Count(), 2);
    EXPECT_TRUE(other.Plan->Accounts().Accounts(0)->Name().isEmpty()) << "names are not stored";
    EXPECT_EQ(other.Plan->Accounts().Accounts(0)->Duration(), 12);
    EXPECT_EQ(other.Plan->Accounts().Accounts(0)->Misc().WoolWt()->AccountValue(), 53.5f);
    // Writing the read list again and comparing bytes covers the fields not checked one by one
    // above.
    TStream again;
    other.Plan->Accounts().WriteStream(again);
    EXPECT_EQ(again.Data(), written.Data());
}

TEST_F(Accounts, TheMiscItemsAreStoredLabourFirst)
{
    TAccount& account = *List().TheAccount();
    TAccountMisc& misc = account.Misc();
    misc.TotalArea()->SetAccountValue(1);
    misc.OwnerLabour()->SetAccountValue(2);
    TStream s;
    account.WriteStream(s);
    TStream check(s.Data());
    // Skips to the first misc item, counting back from the record's end: 8 closing bytes, and six
    // items of a 4-byte value and a 1-byte switch.
    check.Skip(TAccount::RecordBytes - 8 - 6 * 5);
    EXPECT_EQ(check.ReadSingle(), 2) << "owner labour first";
    // Passes the owner labour's switch, then the staff labour's value and switch, to stand at the
    // third item.
    check.ReadBoolean();
    check.ReadSingle();
    check.ReadBoolean();
    EXPECT_EQ(check.ReadSingle(), 1) << "then staff, then total area";
}

TEST_F(Accounts, CountsAreCheckedAgainstTheBytesLeft)
{
    // The first list promises two accounts but holds one record; the second has a count with all
    // bits set and nothing after it. Both must be refused, and the list must be left empty even
    // though the first record could be read.
    for (const QByteArray& damaged :
         {QByteArray::fromHex("02000000") + AccountRecord(1, 2, 3), QByteArray::fromHex("ffffffff")}) {
        TStream s(damaged);
        EXPECT_THROW(List().ReadStream(s), EFileFormatError);
        EXPECT_EQ(List().Count(), 0);
    }
}

TEST_F(Accounts, AnUndoBringsBackValuesSwitchesAndAccounts)
{
    // The clock is moved between every edit, snapshot and noted time, so that no two share a
    // moment and each time passed to Undo falls clearly between two snapshots.
    F.Clock.AdvanceSeconds(5);
    F.Farm.SaveSnapshot();
    F.Clock.AdvanceSeconds(5);
    const TDateTime empty = F.Clock.Value();
    F.Clock.AdvanceSeconds(5);
    TAccount& account = *List().TheAccount();
    account.Expenses().Rent()->SetAccountValue(10);
    F.Clock.AdvanceSeconds(5);
    F.Farm.SaveSnapshot();
    F.Clock.AdvanceSeconds(5);
    const TDateTime entered = F.Clock.Value();
    F.Clock.AdvanceSeconds(5);
    account.Expenses().Rent()->SetAccountValue(20);
    account.Expenses().Rent()->SetUseTavinell(false);
    account.SetStartMonth(201301);
    F.Clock.AdvanceSeconds(5);
    F.Farm.SaveSnapshot();

    // Going back to the second snapshot restores the value, the switch and the start month
    // together. The account is read here before the next Undo, which takes it out of the list.
    F.Farm.Undo(entered);
    EXPECT_EQ(account.Expenses().Rent()->AccountValue(), 10);
    EXPECT_TRUE(account.Expenses().Rent()->UseTavinell());
    EXPECT_EQ(account.StartMonth(), 0);
    F.Farm.Undo(empty);
    EXPECT_EQ(List().Count(), 0);
}

// Farm files

class AccountFiles : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TRecordingUserInterface Ui;
};

TEST_F(AccountFiles, AccountsReadFromAFarmInEverySaveModeAreWrittenAsBefore)
{
    // Accounts are compared by their written bytes, which takes in all stored figures and switches
    // at once.
    const auto bytesOf = [](TAccountList& List) {
        TStream s;
        List.WriteStream(s);
        return s.Data();
    };
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TFarm farm;
        MakeNewFarm(farm, true);
        // The Plan gets two filled accounts and the Actual one untouched, so mixing up the
        // scenarios would show in the counts.
        FillAccount(*farm.Plans().Plan()->Accounts().AddItem());
        FillAccount(*farm.Plans().Plan()->Accounts().AddItem());
        farm.Plans().Actual()->Accounts().AddItem();
        TStream written;
        {
            // The inner braces end the scope object's life before the file is read, so the mode is
            // set for the writing alone.
            TSaveModeScope scope(mode);
            farm.WriteStream(written);
        }
        TFarm read;
        TStream reading(written.Data());
        read.ReadStream(reading);
        EXPECT_TRUE(reading.AtEnd());
        for (int i = 0; i < 2; ++i) {
            TAccountList& before = farm.Plans().Plans(i)->Accounts();
            TAccountList& after = read.Plans().Plans(i)->Accounts();
            EXPECT_EQ(after.Count(), before.Count());
            EXPECT_EQ(bytesOf(after), bytesOf(before));
        }
        // Once read, a farm (whose schedules then show its months) is
        // written the same way every time.
        TStream second;
        {
            TSaveModeScope scope(mode);
            read.WriteStream(second);
        }
        TFarm again;
        TStream readingAgain(second.Data());
        again.ReadStream(readingAgain);
        TStream third;
        {
            TSaveModeScope scope(mode);
            again.WriteStream(third);
        }
        // The second and third files are compared, not the first, since the first reading may
        // itself change what is written.
        EXPECT_EQ(third.Data(), second.Data());
    }
}

TEST_F(AccountFiles, Files6306OnHoldAccountsOlderOnesNone)
{
    TFarmImage image;
    image.Version = 6306;
    image.Plans[0].Accounts = 1;
    // Item i of this record is 100 + i, so wages at index 7 hold 107, owner labour at 48 holds 148
    // and total area at 50 holds 150.
    image.Plans[0].AccountRecords = AccountRecord(201107, 12, 100);
    TFarm farm;
    TStream s(image.Build().Data());
    farm.ReadStream(s);
    // Reaching the end shows that the accounts took exactly their own bytes; one too few or too
    // many would upset what follows them.
    EXPECT_TRUE(s.AtEnd());
    TAccountList& accounts = farm.Plans().Plans(0)->Accounts();
    ASSERT_EQ(accounts.Count(), 1);
    TAccount& account = *accounts.Accounts(0);
    EXPECT_EQ(account.StartMonth(), 201107);
    EXPECT_EQ(account.Duration(), 12);
    EXPECT_EQ(account.Income().Sheep()->AccountValue(), 100);
    EXPECT_FALSE(account.Income().Sheep()->UseTavinell());
    EXPECT_EQ(account.Expenses().Wages()->AccountValue(), 107);
    EXPECT_EQ(account.Misc().OwnerLabour()->AccountValue(), 148);
    EXPECT_EQ(account.Misc().TotalArea()->AccountValue(), 150);

    // Files before 6306 carry no edition code: they are read as Pro files.
    TTempSettings pro(rvxPro);
    // Nothing else in the image changes. An empty list with the stream read to its end shows that
    // the older layout neither holds accounts nor has them looked for.
    image.Version = 6305;
    TFarm older;
    TStream o(image.Build().Data());
    older.ReadStream(o);
    EXPECT_TRUE(o.AtEnd());
    EXPECT_EQ(older.Plans().Plans(0)->Accounts().Count(), 0);
}

} // namespace
