// The prices and dressing-out records of a version-4 farm file: the farm's
// local prices, the works and store prices of its first price schedule
// (turned into the schedule's stock prices), and its dressing-out table.

#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/v4/Version4Sections.h"
#include "core/prices/LocalPrices.h"
#include "core/prices/PriceByAge.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/DressingOut.h"
#include "finance/OldSchedules.h"
#include "finance/Price.h"
#include "finance/StockPrices.h"

#include <array>
#include <vector>

namespace {

// Numbered from 1 as the old program numbers its price fields; entry 0 is
// used only by the lists that start at 0.
template<std::size_t Size> using TPriceFields = std::array<int, Size + 1>;

template<std::size_t Size> TPriceFields<Size> ReadFields(TVersion4Stream& In, int First)
{
    TPriceFields<Size> fields{};
    for (std::size_t i = 0; i < Size; ++i)
        fields[i + static_cast<std::size_t>(First)] = In.I16();
    return fields;
}

// The seasonal factor of price column j (1 to 6) from twelve July-based
// monthly percentages.
float Seasonal(const TPriceFields<12>& Percent, int Column)
{
    int m = Column + 3;
    if (m > 6)
        m -= 6;
    return (Percent[static_cast<std::size_t>(2 * m - 1)] + Percent[static_cast<std::size_t>(2 * m)]) / 200.0f;
}

// Sets every column of a band from one price in cents and a seasonal table.
void SetBand(TOldSchedule& Schedule, int Band, float Cents, const TPriceFields<12>& Percent, float Divisor)
{
    for (int j = 1; j <= TOldSchedule::Columns; ++j)
        Schedule.SetPrice(Band, j, Cents * Seasonal(Percent, j) / Divisor);
}

// The typical live weight of each store class 0 to 29; 0 for the beef
// pair that no class takes.
constexpr std::array<int, 31> StoreWeights{15,  30, 40,  15,  30,  40,  15,  30,  40,  100, 200,
                                           300, 0,  400, 100, 200, 300, 400, 100, 200, 300, 400,
                                           30,  60, 90,  120, 30,  60,  90,  120, 120};

} // namespace

void ReadVersion4Prices(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    const auto L = ReadFields<14>(in, 0);
    const auto SL = ReadFields<12>(in, 1);
    const auto C = ReadFields<27>(in, 1);
    const auto SC = ReadFields<12>(in, 1);
    const auto D = ReadFields<24>(in, 1);
    in.Skip(6);
    const auto SD = ReadFields<12>(in, 1);
    const auto V = ReadFields<6>(in, 0);
    in.Skip(16 + 2);
    // The sheep, beef and deer store pairs, 31 in all: (a, b) each.
    std::array<std::pair<int, int>, 31> store{};
    for (auto& pair : store) {
        pair.first = in.I16();
        pair.second = in.I16();
    }
    in.Skip(124);
    std::array<int, 3> wool{};
    for (int& price : wool) {
        price = in.I16();
        in.I16();
    }
    const auto SH = ReadFields<6>(in, 0);
    const int velvetting = in.I16();
    const int nitrogen = in.I16();
    in.Skip(22);
    std::array<double, 3> health{};
    for (double& cost : health)
        cost = in.Real6();
    in.Skip(24 + 81);

    TPrice& schedule = *State.Farm.Schedules().Prices(0);
    TOldStorePrices& storePrices = schedule.OldStorePrices();
    int storeClass = 0;
    for (std::size_t pair = 0; pair < store.size(); ++pair) {
        const int weight = StoreWeights[pair];
        if (weight == 0)
            continue;
        for (int column = 1; column <= 3; ++column) {
            storePrices.SetDollars(storeClass, column + 3, static_cast<float>(store[pair].first) / weight);
            storePrices.SetDollars(storeClass, column, static_cast<float>(store[pair].second) / weight);
        }
        ++storeClass;
    }

    TLocalPrices& local = State.Farm.Prices();
    for (int stockClass = 0; stockClass <= 29; ++stockClass)
        local.SetAnHealth(stockClass, static_cast<float>(health[stockClass <= 8    ? 0
                                                                : stockClass <= 20 ? 1
                                                                                   : 2]));
    local.ShearCost().SetLamb((SH[0] + SH[3]) / 200.0f);
    local.ShearCost().SetHogget((SH[1] + SH[4]) / 200.0f);
    local.ShearCost().SetAdult((SH[2] + SH[5]) / 200.0f);
    for (int age = 1; age <= 3; ++age)
        local.SetWoolPrice(1, age, wool[static_cast<std::size_t>(age - 1)] / 100.0f);
    local.SetVelvetCost(velvetting / 100.0f);
    local.SetVelvetPrice(1, static_cast<float>(V[4]));
    local.SetVelvetPrice(2, (V[2] + V[3]) / 2.0f);
    local.SetVelvetPrice(3, (V[0] + V[1]) / 2.0f);
    local.SetNPrice(nitrogen / 100.0f);

    TOldSchedules& works = schedule.OldSchedules();
    works.Cow().SetRange(9);
    works.Bull().SetRange(9);
    for (std::size_t n = 1; n <= 9; ++n) {
        SetBand(works.Cow(), static_cast<int>(n), static_cast<float>(2 * C[n] + C[n + 18]), SC, 300);
        SetBand(works.Bull(), static_cast<int>(n), static_cast<float>(C[n + 9]), SC, 100);
    }
    works.Deer().SetRange(12);
    for (std::size_t n = 1; n <= 12; ++n) {
        const int band = static_cast<int>(n);
        if (n <= 3)
            SetBand(works.Deer(), band, static_cast<float>(D[n]), SD, 100);
        else if (n <= 6)
            SetBand(works.Deer(), band, static_cast<float>(D[n] + D[n + 12]), SD, 200);
        else
            SetBand(works.Deer(), band, static_cast<float>(D[n + 12]), SD, 100);
    }
    // The lamb bands take the old program's prices by weight class.
    constexpr std::array<int, 10> lambPrice{0, 0, 0, 1, 1, 4, 4, 5, 5, 9};
    for (int band = 1; band <= 10; ++band)
        SetBand(works.Lamb(), band, static_cast<float>(L[static_cast<std::size_t>(lambPrice[band - 1])]), SL,
                100);
    works.Heifer().CopyFrom(works.Cow());
    works.Steer().CopyFrom(works.Cow());
    works.Sheep().CopyFrom(works.Lamb());
    schedule.StockPrices().ConvertFromOldPrices(works, storePrices);
    // The conversion leaves months it set back to nothing among the months
    // held; a saved farm holds none of them. The prices are kept as they
    // read back, so that the farm saves as it reopens.
    {
        TStream kept;
        schedule.StockPrices().WriteStream(kept);
        kept.SetPosition(0);
        TReadingVersionScope current(CurrentFileVersion);
        schedule.StockPrices().ReadStream(kept);
    }
    // Its months shown are the farm's, as for a schedule read from a file.
    TMonthRange& shown = schedule.PriceCal().Display();
    shown.SetStart1Code(State.Farm.OwnCalendar()->Display().Start1Code());
    shown.SetCount(12);
}

void ReadVersion4DressingOut(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    in.Skip(1 + 18 + 24 + 20 + 14 + 14 + 14 + 24);
    TDressingOut& table = State.Farm.DressingOut();
    for (int range = 1; range <= 6; ++range)
        table.Cow().SetPct(range, in.I16() / 10.0f);
    for (int range = 1; range <= 6; ++range)
        table.Hind().SetPct(range, in.I16() / 10.0f);
    table.Bull().CopyFrom(table.Cow());
    table.Steer().CopyFrom(table.Cow());
    table.Heifer().CopyFrom(table.Cow());
    table.Stag().CopyFrom(table.Hind());
}
