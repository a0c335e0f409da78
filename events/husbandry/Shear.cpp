/*
 * Values a shearing or crutching of a mob, and turns the older half-month shearing record into
 * such an event. Entered figures take precedence over model ones: the model count and fleece come
 * from the event's own fields, the model prices from the farm's tables by the mob's stock class.
 * Totals are built from the figures so chosen, and the fleece left on the animals follows from the
 * share taken off.
 */
#include "events/husbandry/Shear.h"

#include "core/farm/Farm.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/mating/MatingRound.h"
#include "livestock/mob/Sheep.h"

#include <algorithm>

// TShear

TShear::TShear(TUndoObject* AParent)
    : TMobEvent(AParent), FActualFleeceWeight(this), FActualNumberShorn(this), FActualPricePerKg(this),
      FActualShearCostPerHead(this), FShearType(this)
{}

QString TShear::Caption()
{
    return (Crutching() ? QStringLiteral("Crutch ") : QStringLiteral("Shear ")) +
           QString::number(BestNumberShorn());
}

std::int32_t TShear::ModelNumberShorn() const
{
    // Halved as a double so that an odd count reaches RoundCount with its half intact: 101 goes in
    // as 50.5.
    return SplitFlock() ? RoundCount(FInitialCount / 2.0) : FInitialCount;
}

int TShear::StockClass()
{
    TMob* mob = Mob();
    // -1 stands for no mob; both model price methods test the mob first and so do not look up a
    // price with it.
    return mob ? mob->StockClass1(MonthCode()) : -1;
}

float TShear::ModelPricePerKg()
{
    const auto* sheep = dynamic_cast<const TSheep*>(Mob());
    const TFarm* farm = Farm();
    if (!sheep || !farm)
        return 0;
    return farm->Prices().WoolPriceBySC(sheep->WoolType(), StockClass());
}

float TShear::ModelShearCostPerHead()
{
    const TFarm* farm = Farm();
    if (!farm || !Mob())
        return 0;
    const TPriceByAge& cost = Crutching() ? farm->Prices().CrutchCost() : farm->Prices().ShearCost();
    return cost.ByStockClass(StockClass());
}

float TShear::BestFleeceWeight() const
{
    // Zero means not entered, here and in the other Best methods, so an entered zero cannot
    // override the model.
    return ActualFleeceWeight() != 0 ? ActualFleeceWeight() : FModelFleeceWeight;
}

std::int32_t TShear::BestNumberShorn() const
{
    return ActualNumberShorn() != 0 ? ActualNumberShorn() : ModelNumberShorn();
}

float TShear::BestPricePerKg()
{
    return ActualPricePerKg() != 0 ? ActualPricePerKg() : ModelPricePerKg();
}

float TShear::BestShearCostPerHead()
{
    return ActualShearCostPerHead() != 0 ? ActualShearCostPerHead() : ModelShearCostPerHead();
}

float TShear::TotalFleece() const
{
    return static_cast<float>(BestNumberShorn()) * BestFleeceWeight();
}

float TShear::TotalShearCost()
{
    return static_cast<float>(BestNumberShorn()) * BestShearCostPerHead();
}

float TShear::PricePerHead()
{
    return BestPricePerKg() * BestFleeceWeight();
}

float TShear::TotalPrice()
{
    return BestPricePerKg() * TotalFleece();
}

float TShear::ResidualFleece() const
{
    const std::int32_t actual = ActualNumberShorn();
    const std::int32_t model = ModelNumberShorn();
    float share = 1;
    switch (ShearType()) {
    case stNormal:
        // With 80 shorn of a model 100 and an initial fleece of 4, the share is 0.8 and 0.8 per
        // head stays on. Without an entered count the share remains 1 and nothing is left. The cap
        // below stops a count above the model from giving a negative fleece.
        if (actual >= 1 && model >= 1)
            share = static_cast<float>(actual) / static_cast<float>(model);
        return (1 - std::min(share, 1.0f)) * FInitialFleece;
    case stSplitFlock:
        // Measured against the whole initial count, not the model's half: 100 head with a fleece
        // of 4 and no entered count give (1 - 0.5) * 4 / 2 = 1.
        share = FInitialCount >= 1 && actual >= 1
                    ? static_cast<float>(actual) / static_cast<float>(FInitialCount)
                    : 0.5f;
        return (1 - std::min(share, 1.0f)) * FInitialFleece / 2;
    case stCrutch:
        // Here the share goes by weight: 100 head losing 0.4 each from a fleece of 4 give 40 / 400
        // = 0.1, leaving 3.6.
        if (model > 0 && FModelFleeceWeight > 0 && FInitialFleece > 0)
            share = TotalFleece() / (static_cast<float>(model) * FInitialFleece);
        return (1 - std::min(share, 1.0f)) * FInitialFleece;
    }
    return 0;
}

void TShear::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TMobEvent::ReadStream(Stream);
    FActualFleeceWeight.ReadStream(Stream);
    if (v > 6134)
        FActualNumberShorn.ReadStream(Stream);
    FActualPricePerKg.ReadStream(Stream);
    if (v > 6201)
        FActualShearCostPerHead.ReadStream(Stream);
    const std::uint8_t type = Stream.ReadByte();
    if (type >= ShearTypeCount)
        TStream::Damaged(QStringLiteral("a shearing names an unknown kind (%1)").arg(type));
    FShearType.SetValue(type);
}

void TShear::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FActualFleeceWeight.WriteStream(Stream);
    FActualNumberShorn.WriteStream(Stream);
    FActualPricePerKg.WriteStream(Stream);
    FActualShearCostPerHead.WriteStream(Stream);
    FShearType.WriteStream(Stream);
}

// TOldShear

TOldShear::TOldShear(TUndoObject* AParent) : TUndoObject(AParent), FExists(this), FShearDate(this)
{
    TSuppressScope quiet(*this);
    // Starts at the lowest half-month that ReadStream accepts for an existing shearing.
    FShearDate.SetValue(1);
}

TShear* TOldShear::AddShearTo(TEventList& Events) const
{
    if (!Exists())
        return nullptr;
    auto* shear = Events.AddEvent<TShear>();
    // The new event takes only its day and month from the old record.
    shear->SetDayAndMonth(ShearDay(), ShearMonth());
    return shear;
}

void TOldShear::ReadStream(TStream& Stream)
{
    const std::int32_t halfMonth = Stream.ReadInt32();
    FExists.ReadStream(Stream);
    // The half-month comes first in the stream, but its range matters only once FExists is known;
    // a record without a shearing may hold any number.
    if (Exists() && (halfMonth < 1 || halfMonth > 24))
        TStream::Damaged(QStringLiteral("a shearing is on half-month %1").arg(halfMonth));
    FShearDate.SetValue(halfMonth);
}

void TOldShear::WriteStream(TStream& Stream)
{
    FShearDate.WriteStream(Stream);
    FExists.WriteStream(Stream);
}
