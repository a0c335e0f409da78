// The top level of a version-4 farm file: its header, then its sections in
// file order.

#include "core/farm/v4/Version4Farm.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/Version4Sections.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/Price.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"

namespace {

// The fixed sizes of the records after the stock records, and the least a
// stock record takes (its header).
constexpr qint64 StockHeaderBytes = 13 + 1 + 1 + 144 + 1;
constexpr qint64 PaddockBytes = 538;
constexpr qint64 Record21Bytes = 21;
constexpr qint64 Record61Bytes = 61;
constexpr qint64 PricesBytes = 659;
constexpr qint64 DressingOutBytes = 153;
constexpr qint64 FeedBytes = 67;

} // namespace

TVersion4Farm ReadVersion4Farm(TStream& Stream, TFarm& Farm, TPlan& Plan)
{
    TVersion4Stream in(Stream, ReadingFileVersion);
    TVersion4State state{in, Farm, Plan, false, 0, std::nullopt, std::nullopt};
    Plan.Clear();
    Farm.Pastures().LoadDefaults();

    TVersion4Farm result;
    in.Str12();
    result.Description = in.Str12().trimmed();
    const std::uint8_t dated = in.U8();
    if (in.Version() >= 4010)
        in.U8();
    in.U8();
    const int month = in.I16();
    state.Dated = dated != 0;
    result.LongTerm = !state.Dated;
    if (state.Dated) {
        if (month < 1 || month > 12)
            TStream::Damaged(QStringLiteral("its run starts in month %1").arg(month));
        result.StartMonth = month + 6 > 12 ? month - 6 : month + 6;
    }
    // The months shown are the run's.
    TCalendar& calendar = *Farm.OwnCalendar();
    calendar.Run().SetStart1Month(result.StartMonth);
    calendar.Display().SetStart1Code(calendar.Run().Start1Code());
    // A schedule keeps its months from the run's start when it is made.
    LoadDefaultSchedules(Farm);

    state.InitialCover = static_cast<float>(in.Real6());
    const int stockCount = in.U8();
    const int paddockCount = in.U8();
    const int count21 = in.U8();
    const int count61 = in.U8();
    in.Need(stockCount * StockHeaderBytes + paddockCount * PaddockBytes + count21 * Record21Bytes +
            count61 * Record61Bytes + PricesBytes + DressingOutBytes + 28 * FeedBytes + 2);

    Plan.Enterprises().Clear();
    for (int i = 0; i < stockCount; ++i)
        ReadVersion4Stock(state);
    OrderVersion4BeefMobs(Plan);
    RemoveVersion4EmptyMobs(Plan);

    Plan.Blocks().Clear();
    for (int i = 0; i < paddockCount; ++i)
        ReadVersion4Paddock(state);
    in.Skip(count21 * Record21Bytes + count61 * Record61Bytes);

    ReadVersion4Prices(state);
    ReadVersion4DressingOut(state);
    Farm.Feeds().Clear();
    TVersion4FeedTable feeds;
    ReadVersion4Feeds(state, feeds);
    ReadVersion4Supplements(state, feeds);
    ResolveVersion4Crops(state, feeds);
    return result;
}
