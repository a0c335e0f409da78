/*
 * Exercises the event that sends stock out of a mob and the arriving event it keeps in the
 * destination mob. Most tests put numbers and weights into the event's caches in place of a run,
 * then call UpdateDestEvent, which makes, refills or prices the arrival. That call clears the
 * shared flag ClusterStableT when the delivery has changed enough to need another pass, so a test
 * sets the flag to true before each update it judges. ResolveTransfersOut restores the link and
 * the caches after loading. The record tests compare written bytes with images built by hand and
 * read older layouts.
 */
#include "events/dispose/TransferOut.h"

#include "core/app/RuveloPersist.h"
#include "core/stream/Errors.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "events/tests/EventImages.h"
#include "events/tests/PlanTesting.h"
#include "finance/StockPriceClass.h"
#include "livestock/ClusterStability.h"

namespace {

// Ewes sending to Hoggets, both sheep mobs of the one enterprise.
class TransferOut : public PlanFarm
{
protected:
    // Both mobs are made before any transfer, so the default destination name has a mob to resolve
    // to.
    TransferOut()
    {
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"));
        Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"));
    }

    TTransferOut* AddTransfer(TDateTime Date, const QString& To = QStringLiteral("Hoggets"))
    {
        // The event is always added to Ewes. Passing QString() for the name gives a transfer off
        // the farm, as the first test confirms.
        auto* transfer = AddTo<TTransferOut>(*Ewes, Date);
        transfer->Dest().SetName(To);
        return transfer;
    }
    // What a run of Ewes would leave in the caches.
    static void Deliver(TTransferOut& Transfer, std::int32_t Adults, float Weight, std::int32_t Offspring = 0)
    {
        // Offspring get a fixed weight of 12 when there are any, the figure the wean-in test reads
        // back. The flag is set last and marks the caches as filled; a test that imitates a
        // freshly loaded file clears it again.
        Transfer.CacheMain().SetNumber(Adults);
        Transfer.CacheMain().SetWeight(Weight);
        Transfer.CacheOffspring().SetNumber(Offspring);
        Transfer.CacheOffspring().SetWeight(Offspring > 0 ? 12 : 0);
        Transfer.SetCacheInitialised(true);
    }

    TMob* Ewes = nullptr;
    TMob* Hoggets = nullptr;
};

TEST_F(TransferOut, OffTheFarmMakesNoArrivingEventAndMayBeDead)
{
    auto* transfer = AddTransfer(Day(2012, 9, 1), QString());
    EXPECT_TRUE(transfer->Dest().OffFarm());
    // With no mob to receive the animals there is nothing to create, so the result is null and the
    // update that follows must cope with that and leave Hoggets empty.
    EXPECT_EQ(transfer->FindOrCreateDestEvent(), nullptr);
    transfer->UpdateDestEvent();
    EXPECT_EQ(Hoggets->Events().Count(), 0);
    EXPECT_FALSE(transfer->DeadEvent()) << "the setting is on by default";

    // The event is dead only while three things hold together: the setting is off, the mob is
    // normally owned and the destination is off the farm. The steps break one condition at a time,
    // and ownership is put back before the destination changes so that the last result has a
    // single cause.
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), false);
    EXPECT_TRUE(transfer->DeadEvent());
    Ewes->SetOwnership(osGrazedOn);
    EXPECT_FALSE(transfer->DeadEvent()) << "only a normally owned mob";
    Ewes->SetOwnership(osNormal);
    transfer->Dest().SetName(QStringLiteral("Hoggets"));
    EXPECT_FALSE(transfer->DeadEvent()) << "to a mob of the farm";
}

TEST_F(TransferOut, TheArrivingEventIsMadeFilledAndDeletedWithIt)
{
    auto* transfer = AddTransfer(Day(2012, 9, 1));
    transfer->Sell().SetNumber(10);
    transfer->SetQORID(QStringLiteral("Q17"));
    transfer->SetComment(QStringLiteral("to the hill"));
    // The caption does not count the 10 asked for on Sell, so it still reads 0.
    EXPECT_EQ(transfer->Caption(), "Transfer Out 0");
    Deliver(*transfer, 10, 40.5f, 12);
    // Set to true first, as a false left by earlier work would make the check after the update
    // meaningless.
    ClusterStableT = true;
    transfer->UpdateDestEvent();
    EXPECT_FALSE(ClusterStableT) << "a new arriving event differs";

    ASSERT_EQ(Hoggets->Events().Count(), 1);
    auto* arriving = dynamic_cast<TTransferIn*>(Hoggets->Events().Events(0));
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(dynamic_cast<TWeanIn*>(arriving), nullptr) << "adults arrive as a transfer in";
    EXPECT_EQ(transfer->Dest().Event().Target(), arriving);
    EXPECT_EQ(arriving->EventDate(), Day(2012, 9, 1));
    EXPECT_FALSE(arriving->Temporary());
    EXPECT_EQ(arriving->Source().Mob().Target(), Ewes);
    EXPECT_EQ(arriving->Source().Mob().Name(), "Ewes");
    // The arrival's source leaves out the parts that are the same on both sides: farm and
    // enterprise names stay empty and only the mob is named.
    EXPECT_EQ(arriving->Source().Farm().Name(), "") << "the same farm";
    EXPECT_EQ(arriving->Source().Enterprise().Name(), "") << "the same enterprise";
    EXPECT_EQ(arriving->SourceEvent(), transfer);
    EXPECT_EQ(arriving->Adult().Number(), 10);
    EXPECT_FLOAT_EQ(arriving->Adult().LiveWt(), 40.5f);
    EXPECT_EQ(arriving->Offspring().Number(), 12);
    EXPECT_FLOAT_EQ(arriving->Lact().Pct(), 120) << "12 offspring on 10 adults";
    // The identifier arrives with an asterisk put before it.
    EXPECT_EQ(arriving->QORID(), "*Q17");
    EXPECT_EQ(arriving->Comment(), "to the hill");
    // The sets are refreshed before the search, which goes the other way: from the arrival back to
    // the transfer that made it.
    Ewes->Events().RefreshSets();
    EXPECT_EQ(Ewes->Events().All().FindMatchingTransferOut(*arriving), transfer);

    // A second update with what was delivered is stable.
    ClusterStableT = true;
    // The caches are unchanged since the first update, so the same event is reused and no further
    // pass is asked for.
    transfer->UpdateDestEvent();
    EXPECT_TRUE(ClusterStableT);
    EXPECT_EQ(Hoggets->Events().Count(), 1) << "the same arriving event";
    transfer->SetQORID(QString());
    transfer->UpdateDestEvent();
    EXPECT_EQ(arriving->QORID(), "*Q17") << "an empty identifier leaves it";

    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    // Deleting the sending event removes the arrival from the other mob too. The undo has to
    // restore both, or one side would be left without its partner.
    Ewes->Events().DeleteEvent(transfer);
    EXPECT_EQ(Ewes->Events().Count(), 0);
    EXPECT_EQ(Hoggets->Events().Count(), 0) << "the arriving event goes with it";
    Farm.Undo(before);
    EXPECT_EQ(Ewes->Events().Count(), 1);
    EXPECT_EQ(Hoggets->Events().Count(), 1) << "and comes back with it";
}

TEST_F(TransferOut, AfterLoadingTheCachesComeFromTheArrivingEvent)
{
    auto* transfer = AddTransfer(Day(2012, 9, 1));
    Deliver(*transfer, 10, 40);
    transfer->UpdateDestEvent();
    auto* arriving = dynamic_cast<TTransferIn*>(transfer->Dest().Event().Target());
    ASSERT_NE(arriving, nullptr);
    // As a file of a layout without the offspring's cache leaves it.
    transfer->SetCacheInitialised(false);
    // The cache is emptied and marked as not filled, while the arrival still holds 10. Resolving
    // must copy from the arrival first; if it delivered the empty cache instead, the 10 would be
    // overwritten with 0.
    transfer->CacheMain().SetNumber(0);
    Ewes->ResolveTransfersOut();
    EXPECT_TRUE(transfer->CacheInitialised());
    EXPECT_EQ(transfer->CacheMain().Number(), 10);
    EXPECT_EQ(arriving->Adult().Number(), 10) << "refilled with what it held";

    // The user deletes the arriving event: the next update makes another.
    Hoggets->Events().DeleteEvent(arriving);
    EXPECT_EQ(Hoggets->Events().Count(), 0);
    // This time the caches are filled, so they are the source: the replacement arrival gets its 10
    // from them.
    Ewes->ResolveTransfersOut();
    ASSERT_EQ(Hoggets->Events().Count(), 1);
    EXPECT_EQ(static_cast<TTransferIn*>(Hoggets->Events().Events(0))->Adult().Number(), 10);
}

// The arriving adults are valued by the sending side's class at their
// weight. An arrival of none has no price: the weight it shows is what an
// earlier run left in it, and the stored price would follow the farm's
// history, not the farm.
TEST_F(TransferOut, TheArrivalIsPricedByItsAdultsAndNoneHaveNoPrice)
{
    auto* transfer = AddTransfer(Day(2012, 9, 1));
    Deliver(*transfer, 10, 40);
    transfer->UpdateDestEvent();
    auto* arriving = dynamic_cast<TTransferIn*>(transfer->Dest().Event().Target());
    ASSERT_NE(arriving, nullptr);
    const TStockPriceClass* priceClass = transfer->PriceClass();
    ASSERT_NE(priceClass, nullptr);
    // The expected value comes from the sending event's own price class for the same month and
    // weight. It must be above zero, or the later checks for a price of 0 would prove nothing.
    const float value = priceClass->PricePerHead(201209, 40, false, true);
    ASSERT_GT(value, 0);
    EXPECT_FLOAT_EQ(arriving->UpdatedPricePerHead(), value);

    Deliver(*transfer, 0, 0);
    // The leftover weight is tried at 0 and at 55 kg. With 55 the class could put a price on it,
    // so the number of animals, not the weight, must decide that there is none.
    for (const float left : {0.0f, 55.0f}) {
        arriving->Adult().SetDefaultLiveWt(left);
        transfer->UpdateDestEvent();
        EXPECT_EQ(arriving->UpdatedPricePerHead(), 0) << "linked, with " << left << " kg left by a run";
        // An old price is put back by hand and UpdatePrice called directly, because the price can
        // be worked out by this route without the update of the link.
        arriving->SetUpdatedPricePerHead(value);
        arriving->UpdatePrice();
        EXPECT_EQ(arriving->UpdatedPricePerHead(), 0) << "priced, with " << left << " kg left by a run";
    }
}

TEST_F(TransferOut, OffspringArriveAsAWeanIn)
{
    auto* transfer = AddTransfer(Day(2012, 12, 1));
    // The source kind decides the type of the arrival. With 0 adults and 30 offspring of 12 kg in
    // the caches, the offspring figures become the adult figures of a wean-in.
    transfer->SetSource(dpsOffspringAll);
    Deliver(*transfer, 0, 0, 30);
    transfer->UpdateDestEvent();
    auto* arriving = dynamic_cast<TWeanIn*>(Hoggets->Events().All().FindByType(etWeanIn));
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(arriving->Adult().Number(), 30) << "the offspring are the arriving adults";
    EXPECT_FLOAT_EQ(arriving->Adult().LiveWt(), 12);
    EXPECT_EQ(arriving->SaleSource(), dpsOffspringAll);
    EXPECT_EQ(transfer->Caption(), "Wean 0");
}

TEST_F(TransferOut, TransfersOfOneDayPairInOrder)
{
    auto* first = AddTransfer(Day(2012, 9, 1));
    auto* second = AddTransfer(Day(2012, 9, 1));
    auto* other = AddTransfer(Day(2012, 9, 1), QString());
    // The index is read after a refresh. It counts transfers of the same day to the same
    // destination: 0 and 1 for the two to Hoggets, and 0 again for the one off the farm.
    Ewes->Events().RefreshSets();
    EXPECT_EQ(first->SameDayIndex(), 0);
    EXPECT_EQ(second->SameDayIndex(), 1);
    EXPECT_EQ(other->SameDayIndex(), 0) << "another destination";
    // Different numbers, 10 and 20, show which arrival belongs to which transfer.
    Deliver(*first, 10, 40);
    Deliver(*second, 20, 42);
    first->UpdateDestEvent();
    second->UpdateDestEvent();
    Hoggets->Events().RefreshSets();
    ASSERT_EQ(Hoggets->Events().Count(), 2);
    auto* arrivingFirst = dynamic_cast<TTransferIn*>(first->Dest().Event().Target());
    auto* arrivingSecond = dynamic_cast<TTransferIn*>(second->Dest().Event().Target());
    ASSERT_NE(arrivingFirst, nullptr);
    ASSERT_NE(arrivingSecond, nullptr);
    EXPECT_NE(arrivingFirst, arrivingSecond);
    EXPECT_EQ(arrivingFirst->Adult().Number(), 10);
    EXPECT_EQ(arrivingSecond->Adult().Number(), 20);
    // Touch makes the links be looked up again. Date and mob alone fit both arrivals, so the place
    // within the day has to keep the pairs from crossing.
    first->Dest().Event().Touch();
    second->Dest().Event().Touch();
    EXPECT_EQ(first->Dest().Event().Target(), arrivingFirst) << "found again by their places";
    EXPECT_EQ(second->Dest().Event().Target(), arrivingSecond);
}

TEST_F(TransferOut, OnlyAWeightChangeAboveATenthOfAKiloAsksForAnotherPass)
{
    auto* transfer = AddTransfer(Day(2012, 9, 1));
    Deliver(*transfer, 10, 40);
    transfer->UpdateDestEvent();
    struct Case
    {
        float Weight;
        std::int32_t Number;
        bool Stable;
    };
    // The cases follow one another on the same arrival, which starts at 40 kg. A weight of 40.05
    // is within a tenth; 40.25 is more than a tenth from both 40 and 40.05. The third case keeps
    // 40.25 and goes from 10 animals to 11, so a changed number asks for another pass too.
    for (const Case& c : {Case{40.05f, 10, true}, Case{40.25f, 10, false}, Case{40.25f, 11, false}}) {
        Deliver(*transfer, c.Number, c.Weight);
        ClusterStableT = true;
        transfer->UpdateDestEvent();
        EXPECT_EQ(ClusterStableT, c.Stable) << c.Weight << " " << c.Number;
    }
}

TEST_F(TransferOut, AMarkedNameMeansLastYearsMob)
{
    Farm.OwnCalendar()->Run().SetCount(24);
    // A mixed-age mob remains the same mob from year to year. In October 2013 it is called
    // Two-tooths, but the marked name is matched against what it was called a year earlier,
    // Hoggets, and is then replaced by the present name.
    Hoggets->SetMixedAge(true);
    Hoggets->Names().SetByCode(201307, QStringLiteral("Two-tooths"));
    auto* transfer = AddTransfer(Day(2013, 10, 1), QStringLiteral("??Hoggets"));
    EXPECT_EQ(transfer->Dest().Mob().Target(), Hoggets);
    EXPECT_EQ(transfer->Dest().Mob().Name(), "Two-tooths") << "its name at the event";

    // A mob of one age: the mob made from it for the next year.
    TMob* young = AddMob(spSheep, QStringLiteral("Lambs"));
    young->SetMixedAge(false);
    TMob* next = AddMob(spSheep, QStringLiteral("Hoggets 2"));
    // This link is what leads from Lambs to Hoggets 2. For a mob of one age the marked name
    // resolves to the mob that extends it, not to the named mob itself.
    next->SetExtendTemplate(young);
    transfer->Dest().Mob().SetName(QStringLiteral("??Lambs"));
    EXPECT_EQ(transfer->Dest().Mob().Target(), next);
    transfer->Dest().Mob().SetName(QStringLiteral("??Nobody"));
    EXPECT_EQ(transfer->Dest().Mob().Target(), nullptr);
}

TEST_F(TransferOut, ASaleOfOlderFilesBecomesATransfer)
{
    auto* sale = AddTo<TSale>(*Ewes, Day(2012, 9, 1));
    sale->Sell().SetNumber(12);
    sale->SetRuleType(rtBelowWt);
    sale->Adult().SetActualLiveWt(41);
    sale->SetComment(QStringLiteral("old"));
    // Made with a date of 0, so the date checked below has to come from the sale.
    auto* transfer = AddTo<TTransferOut>(*Ewes, 0);
    transfer->CopyFromSale(*sale);
    EXPECT_EQ(transfer->EventDate(), Day(2012, 9, 1));
    EXPECT_EQ(transfer->Sell().Number(), 12);
    EXPECT_EQ(transfer->RuleType(), rtBelowWt);
    EXPECT_EQ(transfer->Adult().ActualLiveWt(), 41);
    EXPECT_EQ(transfer->Comment(), "old");
}

using TransferOutRecord = EventFarm;

TEST_F(TransferOutRecord, WritesEachLayoutByteForByte)
{
    auto* transfer = Add<TTransferOut>(Day(2012, 9, 1));
    transfer->SetUniqueID(99);
    transfer->Sell().SetNumber(12);
    transfer->Dest().SetName(QStringLiteral("Hoggets"));
    transfer->CacheMain().SetNumber(12);
    transfer->CacheMain().SetWeight(40);
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TStream written = Written(*transfer, mode);
        // The disposal's own record, as that mode writes it.
        TStream expected;
        {
            // The save mode applies within this block only, so that the base record and the
            // destination are written in the layout being tested.
            TSaveModeScope scope(mode);
            // The qualified call bypasses virtual dispatch. A plain call would write the whole
            // transfer, and the fields added by hand below would then appear twice.
            static_cast<TDisposeEvent*>(transfer)->TDisposeEvent::WriteStream(expected);
            transfer->Dest().WriteStream(expected);
        }
        expected.WriteBoolean(false);
        expected.WriteSingle(0);
        expected.WriteInt32(0);
        expected.WriteByte(pufPricePerHead);
        expected.WriteSingle(40);
        expected.WriteInt32(12);
        expected.WriteSingle(0);
        expected.WriteSingle(0);
        // The 6371 layout has two more singles at this point and lacks the closing boolean of the
        // later ones, so it comes out seven bytes longer from here on.
        if (mode == sm6371) {
            expected.WriteSingle(0);
            expected.WriteSingle(0);
        }
        expected.WriteInt32(0);
        if (mode != sm6371)
            expected.WriteBoolean(false);
        EXPECT_EQ(written.Data(), expected.Data()) << mode;

        // The reader picks its fields by version, so each mode needs the version whose layout it
        // writes.
        const std::int16_t version = mode == smCurrent ? CurrentFileVersion : mode == sm645 ? 6405 : 6371;
        auto* read = Add<TTransferOut>(0);
        TStream image = Written(*transfer, mode);
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd()) << mode;
        EXPECT_EQ(read->Dest().Mob().Name(), "Hoggets");
        EXPECT_EQ(read->CacheMain().Number(), 12);
        // The test never marks the caches as filled before writing; reading a layout that contains
        // them does so.
        EXPECT_TRUE(read->CacheInitialised());
        EXPECT_FALSE(read->Pre6311());
        EXPECT_FALSE(read->ResolveByID());
        EXPECT_EQ(read->Sell().Number(), 12);
    }
}

// The transfer fields of a file of Version after the disposal record.
TStream OlderTransfer(int Version)
{
    TStream image;
    WriteBaseOf(image, Version);
    WriteDisposalFields(image, Version);
    const int v = Version;
    // Fields are written in the order the reader takes them, and the strict limits leave out both
    // ends: these three integers exist from 6303 to 6308 only.
    if (v > 6302 && v < 6309) {
        image.WriteInt32(1);
        image.WriteInt32(55);
        image.WriteInt32(3);
    }
    if (v > 6302)
        image.WriteString(QStringLiteral("Hoggets"));
    if (v > 6300) {
        // Until 6355 the internal price stands alone; from 6356 a boolean comes before it.
        if (v < 6356) {
            image.WriteSingle(66);
        } else {
            image.WriteBoolean(true);
            image.WriteSingle(66);
        }
    }
    if (v > 6299 && v < 6303)
        image.WriteInt32(2);
    if (v < 6303)
        image.WriteInt32(4);
    if (v > 6127)
        image.WriteInt32(7);
    if (v > 6308)
        image.WriteByte(pufPriceTotal);
    // The caches start at 6310 and the closing integer at 6311. A 6310 image therefore ends with
    // weight, number and two singles, and a 6356 image has four bytes more.
    if (v > 6309) {
        image.WriteSingle(40);
        image.WriteInt32(12);
        image.WriteSingle(0);
        image.WriteSingle(0);
    }
    if (v > 6310)
        image.WriteInt32(0);
    return image;
}

TEST_F(TransferOutRecord, ReadsTheOlderLayouts)
{
    // The versions fall between the limits used by OlderTransfer, so that a field present in one
    // image is missing from another.
    for (const int v : {6200, 6301, 6305, 6308, 6310, 6356}) {
        TStream image = OlderTransfer(v);
        auto* read = Add<TTransferOut>(0);
        ReadAs(*read, image, static_cast<std::int16_t>(v));
        EXPECT_TRUE(image.AtEnd()) << v;
        EXPECT_EQ(read->Sell().Number(), 12) << v;
        EXPECT_EQ(read->Target(), 7) << v;
        // Of the versions tried, only 6305 resolves by ID; 6308 has the same integers before its
        // name but does not.
        EXPECT_EQ(read->ResolveByID(), v >= 6303 && v <= 6306) << v;
        EXPECT_EQ(read->Pre6311(), v < 6311) << v;
        EXPECT_EQ(read->CacheInitialised(), v > 6309) << v;
        // Before 6309 the form of the price is not stored, and the event keeps the price per head.
        EXPECT_EQ(read->UserField(), v > 6308 ? pufPriceTotal : pufPricePerHead) << v;
        EXPECT_EQ(read->Dest().Mob().Name(), v > 6302 ? "Hoggets" : "") << v;
        EXPECT_EQ(read->Adult().UserField(), read->UserField())
            << v << ": the internal price moves to the adults";
        // The price of 66 is in the images from 6301 on, so only 6200 leaves the adults without
        // one.
        EXPECT_EQ(read->Adult().HasActualPrice(), v > 6300) << v;
    }
}

TEST_F(TransferOutRecord, AnUnknownPriceFormIsDamage)
{
    TStream image = OlderTransfer(6356);
    QByteArray bytes = image.Data();
    // The form of the price is followed by 20 bytes in this layout: weight, number, two singles
    // and the closing integer, at four bytes apiece. It is therefore the 21st byte from the end.
    // The count is one past the last valid form.
    bytes[bytes.size() - 21] = static_cast<char>(PriceUserFieldCount);
    TStream damaged(bytes);
    auto* read = Add<TTransferOut>(0);
    EXPECT_THROW(ReadAs(*read, damaged, 6356), EFileFormatError);
}

} // namespace
