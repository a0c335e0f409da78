/*
 * Checks the death event: its captions and codes, the carcass weight it reports, the reproductive
 * losses it works out, and the bytes it saves and loads. The first tests add a TDeath to a test
 * farm, while the reproductive ones tie it to a mating whose compatibility mode chooses between a
 * loss percentage and a target number. BuildReproDeath turns those settings into the Sell and Keep
 * rules, so the loss and target are set before it is called. The record tests build the expected
 * bytes by hand, compare them with what the event writes, and read them back into a second event.
 */
#include "events/dispose/Death.h"

#include "core/stream/Errors.h"
#include "events/tests/EventImages.h"
#include "events/tests/MatingTesting.h"
#include "finance/DressingOut.h"

namespace {

using Death = EventFarm;

// The rule type is rtRandom even for a mob of one age, where a TLost would start by weight. The
// caption shows the number of one group, not the sum: with 4 offspring and no adults it says 4,
// and once 3 adults are set it says 3, not 7.
TEST_F(Death, CaptionsAndPlaceInTheDay)
{
    Mob.IsMixedAge = false;
    TDeath* death = Add<TDeath>(Day(2012, 9, 1));
    EXPECT_EQ(death->RuleType(), rtRandom) << "the dead are taken evenly";
    EXPECT_EQ(death->Description(), "Deaths");
    EXPECT_EQ(death->EventType(), etDeath);
    EXPECT_EQ(death->SortOrder(), 10);
    death->SetTemporary(true);
    EXPECT_EQ(death->SortOrder(), 45);

    death->Offspring().SetModelNum(4);
    EXPECT_EQ(death->Caption(), "Died 4");
    death->Adult().SetModelNum(3);
    EXPECT_EQ(death->Caption(), "Died 3");
    EXPECT_EQ(death->Died(saMain), 3);
    EXPECT_EQ(death->Died(saMinor), 4);

    // The code follows the reason: 0 while none has been set, 1 for animals killed for use.
    EXPECT_EQ(death->QORCode(), 0);
    death->SetReason(drKilledForUse);
    EXPECT_EQ(death->QORCode(), 1);
}

TEST_F(Death, CarcassWeightsForTheReport)
{
    Mob.MobSex = sxEwe;
    Mob.IsMixedAge = false;
    Mob.Age = 5;
    TDeath* death = Add<TDeath>(Day(2012, 9, 1));
    death->SetWeight(30);
    // The lamb table serves both checks. Only the flag passed to it changes, from false for the
    // mob's own animals to true for an offspring source, so the same live weight of 30 is
    // converted in two ways.
    TDressingOutItem& lambs = Farm.DressingOut().Lamb();
    EXPECT_FLOAT_EQ(death->ReportCarcassWt(), lambs.GetCarcassWt(30, false));
    death->SetSource(dpsOffspringAll);
    EXPECT_FLOAT_EQ(death->ReportCarcassWt(), lambs.GetCarcassWt(30, true))
        << "offspring die at weaning weights";
    // This event was never added to a mob, so there is no sex or age to go by and the weight is 0.
    TDeath outside;
    EXPECT_EQ(outside.ReportCarcassWt(), 0);
}

using ReproDeath = MatingFarm;

// The percentage applies to all born, not to those still alive: 80 living and 5 dead make 85, 10%
// of that is 8.5, taken as 9, and less the 5 dead that leaves 4 still to die.
TEST_F(ReproDeath, TheLossPercentageOfAllBorn)
{
    auto mating = MakeMating();
    mating->SetCompatibilityMode(false);
    auto* death = Mob->Events().AddEvent<TDeath>();
    death->SetRepro(true);
    death->SetMating(mating.get());
    death->SetReproLoss(10);
    death->SetReproDied(5);
    death->SetReproWeaned(0);
    death->SetReproTarget(-1);
    death->BuildReproDeath(80);
    EXPECT_EQ(death->Source(), dpsOffspringAll);
    EXPECT_EQ(death->Sell().Verb(), svNumber);
    EXPECT_EQ(death->Sell().Number(), 4) << "10% of 85 is 9, of which 5 died already";
    EXPECT_EQ(death->Keep().Verb(), svNone);
    EXPECT_EQ(death->Diagnostic(), "num 80 loss% 10.000 died 5 wean 0");
    EXPECT_EQ(death->ReproFound(), 0);

    // Now 10 living and 5 dead make 15, so the loss is at most 2. That is fewer than the 5 already
    // dead, and the number to sell stops at 0 instead of going negative.
    death->BuildReproDeath(10);
    EXPECT_EQ(death->Sell().Number(), 0) << "more died already than the loss: none more";
    EXPECT_EQ(death->Diagnostic(), "num 10 loss% 10.000 died 5 wean 0");
}

// With a target, the event sells all but the number to keep. If fewer animals exist than the
// target asks for, the shortfall is reported as found: 100 wanted with 95 there gives 5.
TEST_F(ReproDeath, InCompatibilityModeTheTargetIsMet)
{
    auto mating = MakeMating();
    mating->SetCompatibilityMode(true);
    auto* death = Mob->Events().AddEvent<TDeath>();
    death->SetMating(mating.get());
    death->SetReproTarget(100);
    death->SetReproWeaned(0);
    death->SetReproTailing(true);
    death->BuildReproDeath(95);
    EXPECT_EQ(death->Sell().Verb(), svAll);
    EXPECT_TRUE(death->Keep().Active());
    EXPECT_EQ(death->Keep().Verb(), svNumber);
    EXPECT_EQ(death->Keep().Number(), 100);
    EXPECT_EQ(death->ReproFound(), 0) << "no reproductive death";
    death->SetRepro(true);
    EXPECT_EQ(death->ReproFound(), 5);
    EXPECT_EQ(death->Caption(), "Found 5");
    EXPECT_EQ(death->Comment(), "5 Lambs \"found\" to meet tailing number.");

    // The comment is emptied first, so that finding it still empty after the next build shows that
    // a met target writes none.
    death->SetComment(QString());
    death->SetReproWeaned(10);
    death->SetReproTailing(false);
    death->BuildReproDeath(95);
    EXPECT_EQ(death->Keep().Number(), 90) << "those weaned before tailing count";
    EXPECT_EQ(death->ReproFound(), 0);
    EXPECT_EQ(death->Comment(), "");
    // The target less the 10 already weaned is 90, so 80 animals fall 10 short. The tailing flag
    // is now off, which changes the wording from tailing to weaning.
    death->BuildReproDeath(80);
    EXPECT_EQ(death->Comment(), "10 Lambs \"found\" to meet weaning number.");

    // No dams left to have borne them: nothing is found.
    death->SetComment(QString());
    death->BuildReproDeath(0, false);
    EXPECT_EQ(death->ReproFound(), 0);
    EXPECT_EQ(death->Keep().Number(), 90) << "the target is kept";
    EXPECT_EQ(death->Comment(), "");
}

using DeathRecord = EventFarm;

// MakeDisposal's values on a death killed for use.
TDeath* MakeDeath(TEventList& Events)
{
    auto* death = MakeDisposal<TDeath>(Events);
    death->SetReason(drKilledForUse);
    return death;
}

TEST_F(DeathRecord, WritesEachLayout)
{
    TDeath* death = MakeDeath(Events());
    // The reason is a single byte after the fields shared with other disposals. The cast on 6405
    // gives both pairs one type, which the braced list needs.
    for (const auto& [mode, version] :
         {std::pair{smCurrent, CurrentFileVersion}, std::pair{sm645, std::int16_t(6405)}}) {
        TStream expected;
        WriteBaseOf(expected, version);
        WriteDisposalFields(expected, version);
        expected.WriteByte(drKilledForUse);
        TStream image = Written(*death, mode);
        EXPECT_EQ(image.Data(), expected.Data()) << version;
        auto* read = Events().AddEvent<TDeath>();
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd());
        // Writing the event just read must give the same bytes, which catches a field that is read
        // but put in the wrong place.
        EXPECT_EQ(Written(*read, mode).Data(), expected.Data()) << version;
    }
    TStream expected;
    WriteBase(expected, bl6371);
    expected.WriteSingle(41);
    expected.WriteByte(rtBelowWt);
    WriteRule(expected, true, 0, 12, 0, svNumber, false);
    expected.WriteBoolean(false);
    expected.WriteInt32(9);
    EXPECT_EQ(Written(*death, sm6371).Data(), expected.Data()) << "no reason";
}

// These records hold the base and one count. A negative count, such as -3, is read as 0 to sell.
TEST_F(DeathRecord, FilesUpTo6317HoldTheCountAlone)
{
    for (const std::int32_t dead : {7, -3}) {
        TStream image;
        WriteBase(image, bl6305);
        image.WriteInt32(dead);
        auto* read = Events().AddEvent<TDeath>();
        // Values the old record lacks are set beforehand, to show that reading puts them back to
        // random and 0 instead of leaving what the event held.
        read->SetRuleType(rtBelowWt);
        read->Sell().SetPercent(40);
        ReadAs(*read, image, 6317);
        EXPECT_TRUE(image.AtEnd());
        EXPECT_EQ(read->Sell().Verb(), svNumber);
        EXPECT_EQ(read->Sell().Number(), std::max(dead, 0));
        EXPECT_EQ(read->Sell().Percent(), 0);
        EXPECT_EQ(read->RuleType(), rtRandom);
        EXPECT_EQ(read->Source(), dpsAll);
        EXPECT_EQ(read->Adult().ActualLiveWt(), 0);
    }
}

TEST_F(DeathRecord, RuleTypesOfOlderBuildsAreRandom)
{
    struct Case
    {
        int Version;
        bool Loading;
        const char* SavedBy;
        TSaleRuleType Read;
        TSaleSource Source;
    };
    const Case cases[] = {
        {6360, false, "6.4.0.1", rtRandom, dpsAdult},   {6370, true, "6.3.61.8", rtRandom, dpsAdult},
        {6370, true, "6.3.61.9", rtBelowWt, dpsAdult},  {6370, true, "6.3.7", rtBelowWt, dpsAdult},
        {6370, false, "6.3.61.8", rtBelowWt, dpsAdult}, {6380, true, "6.3.80.1", rtBelowWt, dpsLact},
    };
    for (const Case& c : cases) {
        Farm.SetSavedBy(QString::fromLatin1(c.SavedBy));
        Farm.SetLoading(c.Loading);
        TStream image;
        WriteBaseOf(image, c.Version);
        WriteDisposalFields(image, c.Version);
        // Layouts up to 6373 have no reason byte. Writing one would leave the stream short of its
        // end after reading.
        if (c.Version > 6373)
            image.WriteByte(drKilledForUse);
        auto* read = Events().AddEvent<TDeath>();
        ReadAs(*read, image, static_cast<std::int16_t>(c.Version));
        Farm.SetLoading(false);
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        EXPECT_EQ(read->RuleType(), c.Read) << c.Version << " " << c.SavedBy;
        EXPECT_EQ(read->Source(), c.Source) << c.Version << ": the sell-dry ones of the older layouts";
        EXPECT_EQ(read->Reason(), c.Version > 6373 ? drKilledForUse : drUnspecified);
    }
}

TEST_F(DeathRecord, AnUnknownReasonIsDamage)
{
    TDeath* death = MakeDeath(Events());
    QByteArray bytes = Written(*death).Data();
    // The reason is the last byte of the record, and the count of reasons is the first value past
    // the valid ones.
    bytes[bytes.size() - 1] = static_cast<char>(DeathReasonCount);
    TStream image(bytes);
    EXPECT_THROW(ReadAs(*Events().AddEvent<TDeath>(), image, CurrentFileVersion), EFileFormatError);
}

} // namespace
