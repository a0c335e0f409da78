/*
 * Checks that a corporate link gets its farm and names through the real client from a fake
 * service, whose recorded operations show what was asked.
 */
#include "integration/CorpServiceClient.h"

#include "core/farm/CorpFarm.h"
#include "core/tests/PrintTo.h"
#include "integration/tests/CorpTesting.h"

#include <gtest/gtest.h>

namespace {

class CorpServiceClientTest : public CorpServiceFixture
{
protected:
    CorpServiceClientTest()
    {
        Fake.With([](TFakeData& Data) {
            Data.AllFarms = {{12, QStringLiteral("Hill Station")}, {14, QStringLiteral("Flat")}};
            Data.Models = {
                {57, 12, QStringLiteral("Base"), QStringLiteral("2013-03-05T14:07:00"), true, {}, {}},
                {58, 12, QStringLiteral("Dry"), QStringLiteral("2013-03-05T14:07:00"), false, {}, {}}};
        });
    }

    TCorpServiceClient Client;
    // Declared after Client, so it is destroyed first and the service before is put back while
    // Client still exists.
    TCorpServiceScope Installed{Client};
};

TEST_F(CorpServiceClientTest, TheLinkAsksForTheFarmOfANewModelOnce)
{
    TCorpFarm link;
    link.SetModelID(57);
    EXPECT_EQ(link.FarmID(), 12);
    EXPECT_EQ(link.FarmID(), 12);
    // One recorded request for two reads: the link keeps the first answer.
    EXPECT_EQ(Fake.Operations(), QStringList({"GetFarmFromModel"}));
    EXPECT_EQ(link.Caption(), "Hill Station | Base");
    EXPECT_EQ(link.PseudoFileName(), "57::Hill Station | Base");
}

TEST_F(CorpServiceClientTest, TheScopePutsBackTheServiceBefore)
{
    {
        TCorpServiceClient other;
        TCorpServiceScope inner(other);
        EXPECT_EQ(&CorpService(), &other);
    }
    EXPECT_EQ(&CorpService(), &Client);
}

TEST_F(CorpServiceClientTest, AFailureOfTheServiceReachesTheLinksCaller)
{
    // Only the list of farm names fails, so the fault surfaces when FarmName asks for it, not when
    // the ID is set.
    Fail(TFakeFailure::Fault, QStringLiteral("GetAllFarms"));
    TCorpFarm link;
    link.SetFarmID(12);
    EXPECT_TRUE(ErrorOf([&] { link.FarmName(); }).contains("The database is closed for maintenance"));
}

} // namespace
