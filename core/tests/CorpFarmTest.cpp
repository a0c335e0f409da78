/*
 * Checks the link from a farm to a corporate database: its identifiers, the names fetched for
 * them, its stream record and its undo. A fake service registers itself as the current one,
 * answers from maps filled by the test and counts the calls. That count shows when the link asks
 * the database and when it relies on what it already holds. Setting a model clears the farm, so
 * tests that want both known set the farm last.
 */
#include "core/farm/CorpFarm.h"

#include "LocaleScope.h"
#include "PrintTo.h"
#include "TestObjects.h"
#include "core/farm/CorpService.h"
#include "core/stream/FileVersion.h"

#include <gtest/gtest.h>

namespace {

// A corporate database of fixed farms and models that counts the questions.
class TFakeCorpService : public ICorpService
{
public:
    // There is one current service, so the destructor takes it away again and leaves no pointer to
    // a destroyed object.
    TFakeCorpService() { SetCorpService(this); }
    ~TFakeCorpService() override { SetCorpService(nullptr); }

    std::map<int, int> FarmOfModels;
    std::vector<TCorpFarmRecord> FarmList;
    std::map<int, std::vector<TCorpModelRecord>> Models;
    int Questions = 0;

    int FarmOfModel(int ModelId) override
    {
        ++Questions;
        // An unknown model gives 0, the same answer as a model stored with farm 0.
        return FarmOfModels.count(ModelId) ? FarmOfModels[ModelId] : 0;
    }
    std::vector<TCorpFarmRecord> Farms() override
    {
        ++Questions;
        return FarmList;
    }
    std::vector<TCorpModelRecord> ModelsOfFarm(int FarmId) override
    {
        ++Questions;
        return Models[FarmId];
    }
};

class CorpFarm : public ::testing::Test
{
protected:
    // Declared before Link, so the service is registered before the link is built and stays until
    // the link is gone.
    TFakeCorpService Service;
    TCorpFarm Link;
};

TEST_F(CorpFarm, NewLinkIsEmpty)
{
    EXPECT_EQ(Link.FarmID(), 0);
    EXPECT_EQ(Link.ModelID(), 0);
    EXPECT_EQ(Link.LastUpdated(), 0);
    EXPECT_FALSE(Link.Canonical());
    EXPECT_EQ(Link.LastUpdatedAsString(), "");
    EXPECT_EQ(Link.LastUpdatedCode(), 0);
    EXPECT_EQ(Service.Questions, 0) << "no model to look a farm up from";
}

TEST_F(CorpFarm, FarmIsLookedUpFromTheModelOnce)
{
    Service.FarmOfModels[57] = 12;
    Service.FarmOfModels[58] = 0;
    Link.SetFarmID(3);
    // This drops farm 3, so the next FarmID has to ask and gets 12. The second call uses the kept
    // answer.
    Link.SetModelID(57);
    EXPECT_EQ(Link.FarmID(), 12);
    EXPECT_EQ(Link.FarmID(), 12);
    EXPECT_EQ(Service.Questions, 1);

    Link.SetModelID(58);
    // 0 also means that the farm is not known yet, so it cannot be kept as an answer: two calls
    // ask twice, and the total goes from 1 to 3.
    EXPECT_EQ(Link.FarmID(), 0);
    EXPECT_EQ(Link.FarmID(), 0);
    EXPECT_EQ(Service.Questions, 3) << "a model of farm 0 is asked about again";
}

TEST_F(CorpFarm, NamesFromTheService)
{
    Service.FarmList = {{12, "Other"}, {12, "Hill Station"}, {13, "Flat"}};
    Service.Models[12] = {{57, "Base"}, {58, "Dry year"}};
    Link.SetFarmID(12);
    Link.SetModelID(57);
    // Set again because the model set above cleared it.
    Link.SetFarmID(12);
    EXPECT_EQ(Link.FarmName(), "Hill Station") << "the last farm listed";
    EXPECT_EQ(Link.ModelName(), "Base");
    EXPECT_EQ(Link.Caption(), "Hill Station | Base");
    EXPECT_EQ(Link.PseudoFileName(), "57::Hill Station | Base");

    Link.SetModelID(99);
    Link.SetFarmID(13);
    EXPECT_EQ(Link.ModelName(), "");
}

TEST_F(CorpFarm, WithoutAServiceNothingIsLinked)
{
    SetCorpService(nullptr);
    TCorpFarm link;
    link.SetModelID(57);
    EXPECT_EQ(link.FarmID(), 0);
    EXPECT_EQ(link.Caption(), " | ");
    // Failed EXPECT checks do not end the test, so the fixture's service is put back in either
    // case.
    SetCorpService(&Service);
}

TEST_F(CorpFarm, LastUpdate)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    // The fraction of the day is 14 hours and 7 minutes. The code below is year times 100 plus
    // month: 2013 and 3 give 201303.
    Link.SetLastUpdated(EncodeDate(2013, 3, 5) + 14.0 / 24 + 7.0 / 1440);
    EXPECT_EQ(Link.LastUpdatedAsString(), "05 Mar 13 14:07");
    EXPECT_EQ(Link.LastUpdatedCode(), 201303);
}

TEST_F(CorpFarm, RecordWithoutCanonical)
{
    Link.SetModelID(57);
    Link.SetFarmID(12);
    Link.SetLastUpdated(2);
    Link.SetCanonical(true);
    // Farm and model are four bytes each, lowest byte first, then the update as an eight-byte
    // double, where 2.0 has only its last byte set. Canonical has no byte, so it reads back as
    // false.
    const std::vector<int> expected{12, 0, 0, 0, 57, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40};
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Link.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << mode;
    }
    TStream stream;
    Link.WriteStream(stream);
    TCorpFarm read;
    read.ReadStream(stream);
    EXPECT_EQ(read.FarmID(), 12);
    EXPECT_EQ(read.ModelID(), 57);
    EXPECT_EQ(read.LastUpdated(), 2);
    EXPECT_FALSE(read.Canonical());
    EXPECT_EQ(Service.Questions, 0);
}

TEST_F(CorpFarm, UndoOfAModelRestoresTheFarmClearedWithIt)
{
    TManualClock clock;
    Link.SetFarmID(12);
    Link.SetModelID(57);
    Link.SetFarmID(12);
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    // Taken at the very moment that is undone to, so a snapshot of that same time must still
    // count.
    Link.SaveSnapshot();
    clock.AdvanceSeconds(1);
    Link.SetModelID(60);
    Link.SetCanonical(true);
    Link.SetLastUpdated(9);
    Link.Undo(moment);
    EXPECT_EQ(Link.ModelID(), 57);
    EXPECT_EQ(Link.FarmID(), 12);
    EXPECT_FALSE(Link.Canonical());
    EXPECT_EQ(Link.LastUpdated(), 0);
    // The farm came back from the snapshot; looking it up from model 57 would have raised the
    // count.
    EXPECT_EQ(Service.Questions, 0);

    Link.Clear();
    EXPECT_EQ(Link.FarmID(), 0);
    EXPECT_EQ(Link.ModelID(), 0);
}

} // namespace
