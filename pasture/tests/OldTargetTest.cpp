#include "core/farm/RuveloHeader.h"
#include "core/farm/Target.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/CoverData.h"
#include "pasture/tests/LandFarm.h"

#include <gtest/gtest.h>

#include <array>

// Files older than 6123 keep no target cover: the reader makes it from the
// Plan's blocks, the covers measured at the ends of months where there are
// any, else the pasture model's.

namespace {

constexpr std::int16_t Version = 6122;
constexpr float Rate = 30;
constexpr float StartCover = 1700;
// The end-of-month covers of such a file, January to December.
constexpr std::array<float, 12> EndCovers{0, 0, 0, 0, 0, 0, 0, 1900, 0, 0, 0, 2300};

// A 6122 farm file: a run from July 2023, the default pasture types, and a
// Plan of one 100 ha block of the second type growing 30 kg DM a day from
// 1700, with its measured end covers.
QByteArray OldFile()
{
    TFarm source;
    source.Pastures().LoadDefaults();
    TStream s;
    s.WriteInt16(Version);
    TRuveloHeader().WriteStream(s);

    // General settings.
    s.WriteString(QString());
    s.WriteInt32(7);
    s.WriteInt32(2023);
    s.WriteString(QString());
    s.WriteString(QStringLiteral("Old"));
    s.WriteInt32(0);       // price index
    s.WriteBoolean(false); // long-term
    s.WriteBoolean(true);  // automatic run
    s.WriteByte(0);
    for (int i = 0; i < 13; ++i)
        s.WriteSingle(300); // range above
    for (int i = 0; i < 13; ++i)
        s.WriteSingle(250); // range below
    s.WriteInt32(0);        // current month

    // The farm's lists, pasture types without identifiers.
    s.WriteInt32(source.Pastures().Count());
    for (int i = 0; i < source.Pastures().Count(); ++i) {
        TStream pasture;
        source.Pastures().Pasture(i)->WriteStream(pasture);
        s.WriteBytes(pasture.Data().mid(4));
    }
    s.WriteInt32(0); // schedules
    s.WriteInt32(0); // feeds
    s.WriteInt32(0); // default feed
    s.WriteString(QString());
    for (int i = 0; i < 18; ++i)
        s.WriteSingle(50); // dressing out per cents
    for (int i = 0; i < 36; ++i)
        s.WriteInt32(30); // and their weights

    // The Plan.
    s.WriteInt32(1);
    s.WriteString(QStringLiteral("Plan"));
    s.WriteBoolean(true); // unlocked
    s.WriteBoolean(false);
    s.WriteBoolean(true);
    s.WriteBoolean(false);
    s.WriteInt32(-1); // schedule
    s.WriteInt32(1);  // blocks
    s.WriteString(QStringLiteral("Flats"));
    for (int month = 0; month < 12; ++month)
        s.WriteSingle(Rate);
    s.WriteInt32(1);       // pasture type
    s.WriteBoolean(false); // control priority
    s.WriteInt32(0);       // crops
    s.WriteInt32(0);       // nitrogen
    s.WriteInt32(0);       // constraints
    TPaddockList paddocks;
    paddocks.SetArea(100);
    paddocks.SetInitialCover(StartCover);
    paddocks.WriteStream(s);
    for (const float cover : EndCovers)
        s.WriteSingle(cover);
    s.WriteInt32(0); // enterprises
    s.WriteInt32(0); // supplements
    return s.Data();
}

TEST(OldTarget, TargetsComeFromMeasuredEndCoversElseTheModel)
{
    TTempSettings pro(rvxPro);
    TFarm farm;
    TStream stream(OldFile());
    farm.ReadStream(stream);
    ASSERT_TRUE(stream.AtEnd()) << "every byte read";
    ASSERT_EQ(farm.Cal()->Run().Start1Code(), 202307);
    TPlan* plan = farm.Plans().Plan();
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Blocks().Count(), 1);
    EXPECT_EQ(plan->Cover().Events().Count(), 0) << "the measurements were targets";

    const TTarget& target = farm.Target();
    EXPECT_EQ(target.TargetCover(202306), StartCover) << "the month before the run: the initial cover";
    EXPECT_EQ(target.RangeAbove(202306), 300);
    EXPECT_EQ(target.TargetCover(202308), 1900);
    EXPECT_EQ(target.TargetCover(202312), 2300);
    EXPECT_EQ(target.RangeBelow(202312), 250);

    // The same plan, its end covers measured, modelled today.
    TLandFarm twin(202307, 12);
    TBlock* block = twin.AddBlock(100, Rate);
    block->Paddocks().SetInitialCover(StartCover);
    for (const auto& [day, cover] : {std::pair{TLandFarm::Day(2023, 8, 31), 1900.0f},
                                     std::pair{TLandFarm::Day(2023, 12, 31), 2300.0f}}) {
        TCoverEvent* event = twin.Plan->Cover().Events().FindOrCreateOn(DayNumber(day));
        event->SetAverageOnly(true);
        event->SetCover(cover);
    }
    for (const int code : {202307, 202310, 202311, 202403, 202406}) {
        SCOPED_TRACE(code);
        const float modelled = twin.Plan->Blocks().DisplayEndCover(code, 0);
        EXPECT_GT(modelled, 0);
        EXPECT_NEAR(target.TargetCover(code), modelled, 0.01f);
    }
}

} // namespace
