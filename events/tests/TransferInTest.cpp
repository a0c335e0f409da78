/*
 * Exercises the event by which stock arrives in a mob: how its source text resolves to a farm,
 * enterprise and mob, how the animals are priced, and how the event is undone and streamed. The
 * resolving tests set a source name, then read back the targets and status it leads to, for one
 * farm and then for three open ones. The record tests build byte images field by field, compare
 * them with what the event writes, and read them into fresh events. An image's version number
 * decides which fields it holds, so the writing helpers and the reader must agree on the version
 * limits.
 */
#include "core/calendar/MonthCode.h"
#include "core/farm/FarmData.h"
#include "core/stream/Errors.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/tests/EventImages.h"
#include "events/tests/PlanTesting.h"

namespace {

using TransferIn = PlanFarm;

// The source is given no name here, which leaves it off the farm. The event then prices its own
// animals from the mob's price class at their live weight, and the total is that price times the
// base number: 10 animals give 10 times the price per head.
TEST_F(TransferIn, FromOffTheFarmItIsTheUsersAndPricedWithoutCharges)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* transfer = AddTo<TTransferIn>(*ewes, Day(2012, 9, 1));
    EXPECT_TRUE(transfer->Any()) << "with no animals too";
    transfer->SetBaseNumber(10);
    transfer->Adult().SetLiveWt(40);
    EXPECT_EQ(transfer->Caption(), "Transfer In 10");
    EXPECT_EQ(transfer->ShortCaption(), "Tfr In 10");
    EXPECT_EQ(transfer->Description(), "Transfer In");
    EXPECT_EQ(transfer->SortOrder(), 40);

    TRemoteMob& source = transfer->Source();
    EXPECT_TRUE(source.OffFarm());
    EXPECT_EQ(transfer->SourceAsString(), "Off-Farm");
    EXPECT_EQ(source.Status(), rsOffFarm);
    EXPECT_EQ(source.StatusAsString(), "");
    EXPECT_FALSE(source.Valued());
    EXPECT_TRUE(transfer->CanDelete());

    // The transport charge lets a price with charges differ from one without. The comparison with
    // the purchase further down depends on that difference.
    TStockPriceClass& store = ClassOf(*ewes, Day(2012, 9, 1), false);
    store.Charges().Transport().SetPurchase(7);
    // The month code 201209 is the event's month and 40 the live weight set above. The last
    // argument is the one that differs between the arrival (true) and the purchase (false). The
    // check for a value above zero keeps the comparisons from passing on two zeros.
    const float value = store.PricePerHead(201209, 40, true, true);
    ASSERT_GT(value, 0);
    EXPECT_FLOAT_EQ(transfer->BasePricePerHead(), value);
    EXPECT_FLOAT_EQ(transfer->Adult().PriceTotal(), 10 * value);

    auto* purchase = AddTo<TPurchase>(*ewes, Day(2012, 9, 1));
    purchase->SetBaseNumber(10);
    purchase->Adult().SetLiveWt(40);
    EXPECT_FLOAT_EQ(purchase->BasePricePerHead(), store.PricePerHead(201209, 40, true, false));
    EXPECT_NE(purchase->BasePricePerHead(), value) << "a purchase pays the charges";
    // With no animals the purchase has no price per head, although its weight of 40 is still set.
    purchase->SetBaseNumber(0);
    EXPECT_EQ(purchase->BasePricePerHead(), 0);

    // Once a source is named, the stored 55 is returned in place of the class's value for 40 kg,
    // although no mob called Hoggets exists here.
    source.SetName(QStringLiteral("Hoggets"));
    transfer->SetUpdatedPricePerHead(55);
    EXPECT_EQ(transfer->BasePricePerHead(), 55) << "the sending side's price";
}

TEST_F(TransferIn, TheSourceMobIsFoundByTheNameItBoreThen)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    // From January 2013 the mob is called Two-tooths; in October 2012, the transfer's first date,
    // it is still Ewes. The lookup goes by the name at the event date, so the same text can find
    // the mob or miss it.
    ewes->Names().SetByCode(201301, QStringLiteral("Two-tooths"));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    auto* transfer = AddTo<TTransferIn>(*hoggets, Day(2012, 10, 1));
    TRemoteMob& source = transfer->Source();
    source.SetName(QStringLiteral("Ewes"));
    EXPECT_EQ(transfer->SourceAsString(), "Ewes");
    EXPECT_EQ(source.Farm().Target(), &Farm);
    EXPECT_EQ(source.Enterprise().Target(), hoggets->Enterprise());
    EXPECT_EQ(source.Mob().Target(), ewes);
    EXPECT_EQ(source.Status(), rsNoEvent) << "no transfer out in the source mob";
    EXPECT_EQ(source.StatusAsString(), "Source Event not found");
    EXPECT_TRUE(transfer->CanDelete());
    EXPECT_FALSE(source.Valued()) << "within the enterprise";

    transfer->SetEventDate(Day(2013, 2, 1));
    // The date has moved but the source text has not been set again, so Touch comes before the
    // targets are read anew.
    source.Touch();
    EXPECT_EQ(source.Mob().Target(), nullptr) << "the mob bore another name by then";
    EXPECT_EQ(source.StatusAsString(), "Source Mob not found");
    source.SetName(QStringLiteral("Two-tooths"));
    EXPECT_EQ(source.Mob().Target(), ewes);

    const QString enterprise = ewes->Enterprise()->Name();
    // A name may carry the enterprise before a colon. The prefix is taken from the mob's own
    // enterprise, so the test does not depend on what the fixture calls it.
    source.SetName(enterprise + QStringLiteral(": Two-tooths"));
    EXPECT_EQ(source.Enterprise().Target(), ewes->Enterprise());
    EXPECT_EQ(source.Mob().Target(), ewes);
    EXPECT_EQ(source.SaleStatus(), rssNone) << "not found to the event";
    // The part before the colon is checked in its own right: an unknown enterprise gives its own
    // status, though a mob called Two-tooths exists.
    source.SetName(QStringLiteral("Beef: Two-tooths"));
    EXPECT_EQ(source.Status(), rsNoEnterprise);
}

// Three open farms: this one, a copy of it and Hill Farm, whose sheep
// enterprise holds Ewes.
class TransferInFarms : public ::testing::Test
{
protected:
    // Home and Copy share the name Home, so only which of them is active tells them apart. The
    // transfer sits in Home's Hoggets and is dated October 2012; its source is left for the test
    // to name.
    TransferInFarms()
    {
        Home = Farms.AddItem();
        MakePlanFarm(*Home, QStringLiteral("Home"));
        Copy = Farms.AddItem();
        MakePlanFarm(*Copy, QStringLiteral("Home"));
        TFarm* hill = Farms.AddItem();
        MakePlanFarm(*hill, QStringLiteral("Hill Farm"));
        Ewes = AddPlanMob(*hill, spSheep, QStringLiteral("Ewes"));
        Transfer = AddPlanMob(*Home, spSheep, QStringLiteral("Hoggets"))->Events().AddEvent<TTransferIn>();
        Transfer->SetEventDate(Day(2012, 10, 1));
    }

    // Members are destroyed in reverse order, so the farms go before the clock and the settings
    // that were there when they were built. The pointers below refer to objects reached through
    // the farm list and are not deleted here.
    TTempSettings Settings;
    TManualClock Clock;
    TOpenFarmList Farms{nullptr};
    TFarm* Home = nullptr;
    TFarm* Copy = nullptr;
    TMob* Ewes = nullptr;
    TTransferIn* Transfer = nullptr;
};

TEST_F(TransferInFarms, AnotherFarmIsFoundOnlyFromTheActiveCopy)
{
    TRemoteMob& source = Transfer->Source();
    // The full form is the farm in brackets, then enterprise, colon and mob. The mob is found, but
    // it holds no transfer out to match, so the status stops at the missing event.
    source.SetName(QStringLiteral("[Hill Farm] ") + Ewes->Enterprise()->Name() + QStringLiteral(": Ewes"));
    ASSERT_TRUE(Home->Active());
    EXPECT_EQ(source.Mob().Target(), Ewes);
    EXPECT_EQ(source.Status(), rsNoEvent);
    EXPECT_EQ(source.SaleStatus(), rssNone);
    EXPECT_TRUE(source.Orphan1());

    // Activating the copy makes Home inactive. Its reference to Hill Farm then has no target even
    // though that farm is still open, and the status says inactive rather than farm not loaded.
    Copy->Activate();
    source.Touch();
    EXPECT_EQ(source.Farm().Target(), nullptr);
    EXPECT_EQ(source.Status(), rsInactive);
    EXPECT_EQ(source.StatusAsString(), "Not resolved (inactive)");
    EXPECT_EQ(source.SaleStatus(), rssExternal);
    EXPECT_TRUE(Transfer->CanDelete());

    // Home must be active again first, or the status would still be the inactive one and hide the
    // missing farm.
    Home->Activate();
    source.SetName(QStringLiteral("[Far Away] Sheep: Ewes"));
    EXPECT_EQ(source.Status(), rsNoFarm);
    EXPECT_EQ(source.StatusAsString(), "Source Farm not loaded");
    EXPECT_TRUE(source.Valued()) << "a sale to a farm that is not open";
    EXPECT_TRUE(Transfer->CanDelete());
}

TEST_F(TransferIn, APurchaseBecomesATransferIn)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* purchase = AddTo<TPurchase>(*ewes, Day(2012, 9, 1));
    purchase->SetComment(QStringLiteral("from the sale yards"));
    purchase->SetBaseNumber(12);
    purchase->Adult().SetLiveWt(44);
    // A total is entered, not a price per head, so the copy has to carry the form of the price as
    // well as the amount of 1200.
    purchase->Adult().SetActualPriceTotal(1200);
    purchase->Offspring().SetWoolWt(0.5f);
    purchase->Lact().SetPct(80);
    // Made with a date of 0, so the September date checked below can only come from the copy.
    auto* transfer = AddTo<TTransferIn>(*ewes, 0);
    transfer->CopyFromPurchase(*purchase);
    EXPECT_EQ(transfer->EventDate(), Day(2012, 9, 1));
    EXPECT_EQ(transfer->Comment(), "from the sale yards");
    EXPECT_EQ(transfer->BaseNumber(), 12);
    EXPECT_EQ(transfer->Adult().EnteredLiveWt(), 44);
    EXPECT_EQ(transfer->Adult().UserField(), pufPriceTotal);
    EXPECT_EQ(transfer->Adult().ActualPriceTotal(), 1200);
    EXPECT_EQ(transfer->Offspring().WoolWt(), 0.5f);
    EXPECT_TRUE(transfer->Lact().Exists());
    EXPECT_FLOAT_EQ(transfer->Lact().Pct(), 80);
    // The purchase had a lactation percentage set but nothing for pregnancy; the copy must not
    // bring a pregnancy part into being.
    EXPECT_FALSE(transfer->Preg().Exists());
}

TEST_F(TransferIn, TheSourceIsUndone)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* transfer = AddTo<TTransferIn>(*ewes, Day(2012, 9, 1));
    transfer->Source().SetName(QStringLiteral("Hoggets"));
    // The clock steps on a second before the time is noted and again after the snapshot, so the
    // edits below fall later than the moment the undo returns to.
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    transfer->Source().SetName(QStringLiteral("[Hill Farm] Sheep: Ewes"));
    transfer->SetUpdatedPricePerHead(55);
    transfer->SetSaleSource(dpsDry);
    Farm.Undo(before);
    EXPECT_EQ(transfer->SourceAsString(), "Hoggets");
    // Price and sale source were not set before the snapshot, so undo takes them back to their
    // defaults of 0 and dpsAll, while the source returns to the name it had.
    EXPECT_EQ(transfer->UpdatedPricePerHead(), 0);
    EXPECT_EQ(transfer->SaleSource(), dpsAll);
}

using TransferInRecord = EventFarm;

// The transfer-in fields of files from 6386 on.
void WriteTransferFields(TStream& S, const QString& Source, float Price, bool SaleSource)
{
    // The order is the layout: source text, price as a single, a zero integer, then the sale
    // source byte. Callers pass false for that byte when they build layouts 6371 and 6377, which
    // end at the integer.
    S.WriteString(Source);
    S.WriteSingle(Price);
    S.WriteInt32(0);
    if (SaleSource)
        S.WriteByte(dpsLact);
}

TEST_F(TransferInRecord, WritesEachLayout)
{
    auto* transfer = Add<TTransferIn>(Day(2012, 9, 1));
    transfer->SetUniqueID(99);
    transfer->SetBaseNumber(30);
    transfer->Adult().SetLiveWt(20);
    const QString source = QStringLiteral("[Hill Farm] Sheep: Ewes");
    transfer->Source().SetName(source);
    transfer->SetUpdatedPricePerHead(55);
    transfer->SetSaleSource(dpsLact);

    struct Case
    {
        TSaveMode Mode;
        std::int16_t Version;
        TBaseLayout Base;
    };
    // The mode chooses what is written and the version how it is read, so they must be paired. The
    // 6371 layout has no sale source byte: dpsLact is lost there and reads back as dpsAll.
    for (const Case& c : {Case{smCurrent, CurrentFileVersion, blCurrent}, Case{sm645, 6405, bl6390},
                          Case{sm6371, 6371, bl6371}}) {
        TStream expected;
        WriteBase(expected, c.Base);
        WriteAcquireFields(expected, c.Version, 30, 20, psStore);
        WriteTransferFields(expected, source, 55, c.Mode != sm6371);
        TStream image = Written(*transfer, c.Mode);
        EXPECT_EQ(image.Data(), expected.Data()) << c.Version;

        auto* read = Events().AddEvent<TTransferIn>();
        ReadAs(*read, image, c.Version);
        // Reaching the end exactly shows that the reader took as many bytes as the layout holds;
        // one field too few would leave some over.
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        EXPECT_EQ(read->BaseNumber(), 30) << c.Version;
        EXPECT_EQ(read->SourceAsString(), source) << c.Version;
        EXPECT_EQ(read->UpdatedPricePerHead(), 55) << c.Version;
        EXPECT_EQ(read->SaleSource(), c.Mode == sm6371 ? dpsAll : dpsLact) << c.Version;
        EXPECT_FALSE(read->CouldBeDodgy());
    }

    auto* weaned = Add<TWeanIn>(Day(2012, 9, 1));
    weaned->SetUniqueID(99);
    weaned->SetBaseNumber(30);
    weaned->Adult().SetLiveWt(20);
    // The source is set although this layout has no room for it in a wean-in: the expected image
    // stops after the acquisition fields.
    weaned->Source().SetName(source);
    TStream expected;
    WriteBase(expected, bl6371);
    WriteAcquireFields(expected, 6371, 30, 20, psStore);
    EXPECT_EQ(Written(*weaned, sm6371).Data(), expected.Data()) << "the acquisition alone";
    EXPECT_EQ(weaned->Caption(), "Wean 30");
    EXPECT_EQ(weaned->ShortCaption(), "Wean 30");
    EXPECT_EQ(weaned->SortOrder(), 25);
    EXPECT_EQ(weaned->Description(), "Wean In");
}

TEST_F(TransferInRecord, ReadsEveryOlderLayout)
{
    struct Case
    {
        std::int16_t Version;
        QString MobName;      // kept by the acquisition, 6303 to 6308
        QString StoredSource; // the reference, from 6309
        bool Price;           // the sending side's price, from 6311
        QString Source;       // as read
        bool Dodgy;
    };
    // In these rows an off-farm source is doubtful up to 6311 and no longer at 6312, while a named
    // source is not doubtful at either side of that limit.
    const Case cases[] = {
        {6200, {}, {}, false, QStringLiteral("Off-Farm"), true},
        {6305, QStringLiteral("Ewes"), {}, false, QStringLiteral("Ewes"), false},
        {6307, {}, {}, false, QStringLiteral("Off-Farm"), true},
        {6309, {}, QStringLiteral("Sheep: Ewes"), false, QStringLiteral("Sheep: Ewes"), false},
        {6311, {}, QStringLiteral("Off-Farm"), true, QStringLiteral("Off-Farm"), true},
        {6312, {}, QStringLiteral("Off-Farm"), true, QStringLiteral("Off-Farm"), false},
        {6386,
         {},
         QStringLiteral("[Hill Farm] Sheep: Ewes"),
         true,
         QStringLiteral("[Hill Farm] Sheep: Ewes"),
         false},
    };
    for (const Case& c : cases) {
        const int v = c.Version;
        TStream image;
        WriteBaseOf(image, v);
        WriteAcquireFields(image, v, 30, 20, psTransfer, c.MobName);
        // The limits add up by version. A 6305 image gets the target 7 and the farm ID 8; a 6307
        // image also gets the internal price and its scope; from 6309 the source text replaces all
        // of them.
        if (v > 6127 && v < 6309)
            image.WriteInt32(7); // the target
        if (v > 6302 && v < 6309)
            image.WriteInt32(8); // the source farm's ID
        if (v > 6305 && v < 6309) {
            image.WriteSingle(60); // an internal price
            image.WriteByte(1);    // its scope
        }
        if (v >= 6309)
            image.WriteString(c.StoredSource);
        if (c.Price) {
            image.WriteSingle(55);
            image.WriteInt32(0);
        }
        if (v > 6385)
            image.WriteByte(dpsLact);
        auto* read = Events().AddEvent<TTransferIn>();
        ReadAs(*read, image, c.Version);
        EXPECT_TRUE(image.AtEnd()) << v;
        EXPECT_EQ(read->BaseNumber(), 30) << v;
        EXPECT_EQ(read->Adult().EnteredLiveWt(), 20) << v;
        EXPECT_EQ(read->SourceAsString(), c.Source) << v;
        EXPECT_EQ(read->CouldBeDodgy(), c.Dodgy) << v;
        // The 60 written as an internal price for 6307 must not turn up here: only the 55 of
        // layouts from 6311 is the sending side's price.
        EXPECT_EQ(read->UpdatedPricePerHead(), c.Price ? 55 : 0) << v;
        EXPECT_EQ(read->SaleSource(), v > 6385 ? dpsLact : dpsAll) << v;
    }
}

TEST_F(TransferInRecord, AWeanInBefore6377IsFromOffTheFarm)
{
    for (const std::int16_t version : {std::int16_t(6376), std::int16_t(6377)}) {
        TStream image;
        WriteBase(image, bl6305);
        WriteAcquireFields(image, version, 30, 20, psTransfer);
        if (version == 6377)
            WriteTransferFields(image, QStringLiteral("Ewes"), 55, false);
        auto* read = Events().AddEvent<TWeanIn>();
        // The name is set before reading so that a 6376 image, which holds no source, has
        // something to clear. If the reader merely skipped the field, Somewhere would remain and
        // the source would not be off the farm.
        read->Source().SetName(QStringLiteral("Somewhere"));
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd()) << version;
        EXPECT_EQ(read->BaseNumber(), 30);
        EXPECT_EQ(read->Source().OffFarm(), version == 6376) << version;
        EXPECT_FALSE(read->CouldBeDodgy());
        EXPECT_EQ(read->UpdatedPricePerHead(), version == 6376 ? 0 : 55);
    }
}

TEST_F(TransferInRecord, AnUnknownSourceKindIsDamage)
{
    auto* transfer = Add<TTransferIn>(Day(2012, 9, 1));
    QByteArray bytes = Written(*transfer).Data();
    // The sale source is the last byte of the current layout. Kinds count from 0, so the count
    // itself is the first value that is no kind, and the reader must refuse it rather than store
    // it.
    bytes[bytes.size() - 1] = static_cast<char>(SaleSourceCount);
    TStream image(bytes);
    EXPECT_THROW(ReadAs(*Events().AddEvent<TTransferIn>(), image, CurrentFileVersion), EFileFormatError);
}

} // namespace
