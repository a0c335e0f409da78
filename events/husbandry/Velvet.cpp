/*
 * Works out weight, price, cost and totals for a velvet harvest, and turns a half-month harvest
 * record into such an event. The figures build on one another: a non-zero actual figure wins over
 * the model's, and the totals are products of those chosen figures. The model weight depends on
 * the live weight stored in the event, so that must be set before weights or totals are asked for.
 * A converted record hands its yield factor to the new event, where AdjustYield later turns it
 * into an actual weight.
 */
#include "events/husbandry/Velvet.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "livestock/Mob.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Weight grows by 0.048 kg per month of age. Above 20 months it is corrected by 5 g for each kg
// that the live weight differs from a reference for the age. At 24 months the reference is 3.54 *
// 24 + 34.2 = 119.16 kg, so a 130 kg animal gives 1.152 + 0.054 = about 1.21 kg. A mixed-age mob
// at 200 kg gives 2.304 + 0.05 = about 2.35 kg.
float VelvetModelWeight(bool MixedAge, float AgeMonths, float LiveWt)
{
    const float age = MixedAge ? 48 : AgeMonths;
    float extra = 0;
    if (age > 20) {
        const float reference = MixedAge ? 190 : 3.54f * age + 34.2f;
        extra = (LiveWt - reference) * 0.005f;
    }
    const float weight = 0.048f * age + extra;
    // With a live weight of 0 or more, the sum falls below zero only for a negative age.
    return weight < 0 ? 0 : weight;
}

// TVelvet

TVelvet::TVelvet(TUndoObject* AParent)
    : TMobEvent(AParent), FActualVelvetWeight(this), FActualNumberVelveted(this), FActualPricePerKg(this),
      FActualCostPerHead(this)
{}

QString TVelvet::Caption()
{
    return QStringLiteral("Velvet ") + QString::number(BestNumberVelveted());
}

// Serves the price lookup alone; the weight model puts a mixed-age mob at 48 months instead of 99.
float TVelvet::Age()
{
    TMob* mob = Mob();
    return mob && !mob->MixedAge() ? mob->AgeByDate(EventDate()) : 99;
}

float TVelvet::ModelVelvetWeight()
{
    TMob* mob = Mob();
    const bool mixedAge = !mob || mob->MixedAge();
    return VelvetModelWeight(mixedAge, mixedAge ? 48 : mob->AgeByDate(EventDate()), FLiveWt);
}

float TVelvet::ModelPricePerKg()
{
    TFarm* farm = Farm();
    // The age is rounded to the nearest whole month; in the default rounding mode an exact half
    // goes to the even month, so 30.5 becomes 30.
    return farm ? farm->Prices().VelvetPriceByAge(std::nearbyint(Age())) : 0;
}

float TVelvet::ModelCostPerHead()
{
    TFarm* farm = Farm();
    return farm ? farm->Prices().VelvetCost() : 0;
}

float TVelvet::BestVelvetWeight()
{
    return ActualVelvetWeight() != 0 ? ActualVelvetWeight() : ModelVelvetWeight();
}

float TVelvet::BestPricePerKg()
{
    return ActualPricePerKg() != 0 ? ActualPricePerKg() : ModelPricePerKg();
}

float TVelvet::BestCostPerHead()
{
    return ActualCostPerHead() != 0 ? ActualCostPerHead() : ModelCostPerHead();
}

// Before the mob run has set the model number this gives 0, unless an actual number is entered.
std::int32_t TVelvet::BestNumberVelveted() const
{
    return ActualNumberVelveted() != 0 ? ActualNumberVelveted() : FModelNumberVelveted;
}

// Spreads the harvest over the whole mob. With 40 animals in the mob, 30 velveted and 2 kg each,
// it gives 2 * 30 / 40 = 1.5 kg. An entered number of 50 is cut to 40, so the result never exceeds
// the weight per animal velveted. An empty mob gives 0 and avoids the division.
float TVelvet::AvgVelvetRemoved()
{
    if (FModelNumberVelveted <= 0)
        return 0;
    return BestVelvetWeight() * static_cast<float>(std::min(FModelNumberVelveted, BestNumberVelveted())) /
           static_cast<float>(FModelNumberVelveted);
}

// Uses the chosen number without the cap of AvgVelvetRemoved, so an entered number above the mob's
// count is taken in full.
float TVelvet::TotalVelvet()
{
    return static_cast<float>(BestNumberVelveted()) * BestVelvetWeight();
}

float TVelvet::TotalCost()
{
    return static_cast<float>(BestNumberVelveted()) * BestCostPerHead();
}

float TVelvet::PricePerHead()
{
    return BestPricePerKg() * BestVelvetWeight();
}

float TVelvet::TotalPrice()
{
    return BestPricePerKg() * TotalVelvet();
}

// Call it once the live weight is set, because the product is stored as a fixed actual weight and
// no longer follows the model. A factor of 0.9 on a model weight of 2 kg stores 1.8 kg.
void TVelvet::AdjustYield()
{
    if (FAdjust == 0 || FAdjust == 1 || ActualVelvetWeight() != 0)
        return;
    SetActualVelvetWeight(ModelVelvetWeight() * FAdjust);
    // Clearing the factor keeps a later call from applying it again, even if the user has since
    // removed the actual weight.
    FAdjust = 0;
}

void TVelvet::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    FActualVelvetWeight.ReadStream(Stream);
    FActualNumberVelveted.ReadStream(Stream);
    FActualPricePerKg.ReadStream(Stream);
    FActualCostPerHead.ReadStream(Stream);
}

void TVelvet::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FActualVelvetWeight.WriteStream(Stream);
    FActualNumberVelveted.WriteStream(Stream);
    FActualPricePerKg.WriteStream(Stream);
    FActualCostPerHead.WriteStream(Stream);
}

// TOldVelvet

TOldVelvet::TOldVelvet(TUndoObject* AParent)
    : TUndoObject(AParent), FAdjustVelvet(this), FExists(this), FVelvetDate(this)
{
    // A factor of 1 leaves the model's yield as it is, and half-month 1 lies within the valid
    // range.
    TSuppressScope quiet(*this);
    FAdjustVelvet.SetValue(1);
    FVelvetDate.SetValue(1);
}

void TOldVelvet::CalculateYield(bool MixedAge, float AgeMonths, float LiveWt)
{
    FYieldPerHead = AdjustVelvet() * VelvetModelWeight(MixedAge, AgeMonths, LiveWt);
}

// Odd half-months fall on the first of a month and even ones 15 days later: 5 gives (5 + 1) / 2 =
// month 3, and 6 gives 7 / 2 = 3 with the 15 days added.
TVelvet* TOldVelvet::AddVelvetTo(TEventList& Events) const
{
    if (!Exists())
        return nullptr;
    TCalendar* cal = Events.Cal();
    // Checked before the event is added, so this exception leaves the list unchanged.
    if (!cal)
        throw std::logic_error("an event list outside every farm has no calendar");
    const int halfMonth = VelvetDate();
    TDateTime date = cal->Run().FirstByCalMonth((halfMonth + 1) / 2);
    if (halfMonth % 2 == 0)
        date += 15;
    auto* velvet = Events.AddEvent<TVelvet>();
    velvet->SetEventDate(date);
    velvet->SetAdjust(AdjustVelvet());
    // Refreshed last, when the event already has its date and factor.
    Events.RefreshSets();
    return velvet;
}

void TOldVelvet::ReadStream(TStream& Stream)
{
    FAdjustVelvet.ReadStream(Stream);
    // Held in a local because the flag that decides whether the half-month matters comes after it
    // in the stream. A record that does not exist may carry any value here.
    const std::int32_t halfMonth = Stream.ReadInt32();
    FExists.ReadStream(Stream);
    if (Exists() && (halfMonth < 1 || halfMonth > 24))
        TStream::Damaged(QStringLiteral("a velveting is on half-month %1").arg(halfMonth));
    FVelvetDate.SetValue(halfMonth);
    // These bytes are passed over to leave the stream at the start of whatever follows the record;
    // WriteStream does not write them.
    if (ReadingFileVersion == 5547)
        Stream.Skip(20);
}

void TOldVelvet::WriteStream(TStream& Stream)
{
    FAdjustVelvet.WriteStream(Stream);
    FVelvetDate.WriteStream(Stream);
    FExists.WriteStream(Stream);
}
