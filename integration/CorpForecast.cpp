/*
 * Collects a farm's livestock events from a given month on and writes them as an XML forecast.
 * FindForecastEvents walks from the plan through enterprises and mobs to the events, and AddItem
 * turns each suitable event into a record in the list for its kind. GetForecastXML then hands the
 * forecast to the XML writer, with PublishProperties naming what the forecast and each record
 * contain. The lists are only ever added to, so FindForecastEvents has to run before the XML is
 * asked for, and one forecast object serves one run.
 */
#include "integration/CorpForecast.h"

#include "core/app/ProductInfo.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <array>

// The names are looked up by the numeric value of the type, so their order must follow
// TCorpEventType exactly. A value past the last name raises std::out_of_range. A new type needs
// its name at the matching place and a larger array size.
QString CorpEventTypeName(TCorpEventType Type)
{
    static const std::array<const char*, 16> names = {
        "etTM1Numbers",        "etTM1Increase",   "etTM1Breeding",    "etTM1Purchases", "etTM1TransfersIn",
        "etTM1Deaths",         "etTM1KFU",        "etTM1Corrections", "etTM1Sales",     "etTM1TransfersOut",
        "etTM1ClosingNumbers", "etTM1ClosingLwt", "etTM1Wool",        "etTM1Velvet",    "etTM1MilkCurve",
        "etTM1MilkWeek"};
    return QString::fromLatin1(names.at(static_cast<std::size_t>(Type)));
}

// Fills the fields that every kind of record shares. AddItem calls it for each record as soon as
// it is made, before the fields of its own kind are set.
void TCorpForecastEvent::SetIds(int Year, int Month, const QString& ItemCode, TCorpEventType Type)
{
    EventYear = Year;
    EventMonth = Month;
    MobItemCode = ItemCode;
    EventType = Type;
}

// The derived records call this first, so the identifying fields come before their own. The type
// is published by name, not by number.
void TCorpForecastEvent::PublishProperties(TXmlProperties& Properties) const
{
    Properties.Integer(QStringLiteral("EventYear"), EventYear);
    Properties.Integer(QStringLiteral("EventMonth"), EventMonth);
    Properties.Enumeration(QStringLiteral("EventType"), CorpEventTypeName(EventType));
    Properties.String(QStringLiteral("MobItemCode"), MobItemCode);
}

void TCorpIncreaseEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("CountOfAnimals"), CountOfAnimals);
}

// The species of the mob decides which of the two percentages AddItem fills; the other is
// published with its starting value.
void TCorpBreedingPercentEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("CountOfAnimals"), CountOfAnimals);
    Properties.Single(QStringLiteral("BullCalvePercent"), BullCalvePercent);
    Properties.Single(QStringLiteral("RamLambPercent"), RamLambPercent);
}

// Holds a percentage of the month's average number, not a count. Animals killed for use are not in
// it; they go out as TCorpKFUEvent.
void TCorpDeathsEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Single(QStringLiteral("DeathsPercent"), DeathsPercent);
}

void TCorpKFUEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("CountOfAnimals"), CountOfAnimals);
}

void TCorpClosingLivewtEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Single(QStringLiteral("ClosingWeight"), ClosingWeight);
}

// The common layer of sales, purchases and transfers. It publishes the identifying fields, then
// these seven, and the four derived records add their own after them. A property added here
// therefore appears in all four.
void TCorpInOutEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("CountOfAnimals"), CountOfAnimals);
    Properties.Single(QStringLiteral("AvgLiveWt"), AvgLiveWt);
    Properties.Single(QStringLiteral("FreightPerHead"), FreightPerHead);
    Properties.Boolean(QStringLiteral("IsManualPrice"), IsManualPrice);
    Properties.String(QStringLiteral("Comments"), Comments);
    Properties.Boolean(QStringLiteral("IsSire"), IsSire);
    Properties.Boolean(QStringLiteral("IsReplacement"), IsReplacement);
}

// Yield is a fraction, such as 0.45, not a percentage.
void TCorpSaleEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpInOutEvent::PublishProperties(Properties);
    Properties.Single(QStringLiteral("AvgCarcassWt"), AvgCarcassWt);
    Properties.Single(QStringLiteral("Yield"), Yield);
    Properties.Single(QStringLiteral("PricePerKg"), PricePerKg);
    Properties.String(QStringLiteral("Customer"), Customer);
    Properties.Single(QStringLiteral("TotalFreight"), TotalFreight);
}

void TCorpPurchaseEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpInOutEvent::PublishProperties(Properties);
    Properties.Single(QStringLiteral("PricePerHead"), PricePerHead);
}

void TCorpTransferOutEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpInOutEvent::PublishProperties(Properties);
    Properties.String(QStringLiteral("DestinationFarm"), DestinationFarm);
    Properties.Single(QStringLiteral("PricePerHead"), PricePerHead);
    Properties.Single(QStringLiteral("PricePerKg"), PricePerKg);
    Properties.String(QStringLiteral("DairyCowStatus"), DairyCowStatus);
}

void TCorpTransferInEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpInOutEvent::PublishProperties(Properties);
    Properties.Single(QStringLiteral("PricePerHead"), PricePerHead);
    Properties.String(QStringLiteral("SourceFarm"), SourceFarm);
    Properties.String(QStringLiteral("DairyCowStatus"), DairyCowStatus);
}

// One record covers either a shearing or a crutching: AddItem fills the number and cost of one and
// leaves those of the other at their starting values.
void TCorpWoolEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("NumberShorn"), NumberShorn);
    Properties.Integer(QStringLiteral("NumberCrutched"), NumberCrutched);
    Properties.Single(QStringLiteral("KgPerHead"), KgPerHead);
    Properties.Single(QStringLiteral("CrutchCostPer100"), CrutchCostPer100);
    Properties.Single(QStringLiteral("ShearCostPer100"), ShearCostPer100);
    Properties.Single(QStringLiteral("MaterialsCost"), MaterialsCost);
}

// KgSold is the whole weight and KgPerHead the same weight divided by NumberVelveted, or 0 when
// that number is 0.
void TCorpVelvetEvent::PublishProperties(TXmlProperties& Properties) const
{
    TCorpForecastEvent::PublishProperties(Properties);
    Properties.Integer(QStringLiteral("NumberVelveted"), NumberVelveted);
    Properties.Single(QStringLiteral("KgPerHead"), KgPerHead);
    Properties.Single(QStringLiteral("KgSold"), KgSold);
}

namespace {

// Gives the writer plain pointers in the order of the list. The list keeps ownership, so the
// result must not be used after the list or its records are gone. An empty list gives an empty
// collection.
template<class T> std::vector<const IXmlPublished*> Published(const std::vector<std::unique_ptr<T>>& Items)
{
    std::vector<const IXmlPublished*> published;
    published.reserve(Items.size());
    for (const auto& item : Items)
        published.push_back(item.get());
    return published;
}

// Numerator / Denominator; 0 when the denominator is not above 0.
float Share(double Numerator, double Denominator)
{
    // The division is done in double and narrowed only at the end. Callers rely on the 0 for
    // months without animals and events that treated none, where dividing would put an infinity or
    // a NaN in the XML.
    return Denominator > 0 ? static_cast<float>(Numerator / Denominator) : 0.0f;
}

// The event is of the class its type code names.
template<class T> bool Is(TMobEvent& Event)
{
    // Has to come before each static_cast in AddItem. The type code and the class of the object
    // are separate facts, and casting on the code alone would be undefined behaviour if they
    // differed.
    return dynamic_cast<T*>(&Event) != nullptr;
}

QString CustomerOf(TSaleDest Dest)
{
    switch (Dest) {
    case sdStore:
        return QStringLiteral("Store");
    case sdWorks:
        return QStringLiteral("Works");
    case sdTransfer:
        return QStringLiteral("Transfer");
    }
    // Reached only by a destination without a case above; the customer is then empty.
    return QString();
}

} // namespace

TCorpForecast::TCorpForecast() = default;
TCorpForecast::~TCorpForecast() = default;

// Only reads what FindForecastEvents has gathered. A new list of records needs a line here, or it
// never reaches the XML.
void TCorpForecast::PublishProperties(TXmlProperties& Properties) const
{
    Properties.Integer(QStringLiteral("ForecastRunYear"), ForecastRunYear);
    Properties.Integer(QStringLiteral("ForecastRunMonth"), ForecastRunMonth);
    Properties.String(QStringLiteral("ForecastName"), ForecastName);
    Properties.Collection(QStringLiteral("SaleEvents"), Published(SaleEvents));
    Properties.Collection(QStringLiteral("PurchaseEvents"), Published(PurchaseEvents));
    Properties.Collection(QStringLiteral("TransferOutEvents"), Published(TransferOutEvents));
    Properties.Collection(QStringLiteral("TransferInEvents"), Published(TransferInEvents));
    Properties.Collection(QStringLiteral("WoolEvents"), Published(WoolEvents));
    Properties.Collection(QStringLiteral("VelvetEvents"), Published(VelvetEvents));
    Properties.Collection(QStringLiteral("IncreaseEvents"), Published(IncreaseEvents));
    Properties.Collection(QStringLiteral("BreedingPercentEvents"), Published(BreedingPercentEvents));
    Properties.Collection(QStringLiteral("DeathEvents"), Published(DeathEvents));
    Properties.Collection(QStringLiteral("KFUEvents"), Published(KFUEvents));
    Properties.Collection(QStringLiteral("ClosingLivewtEvents"), Published(ClosingLivewtEvents));
}

void TCorpForecast::FindForecastEvents(TFarm& Farm, int Year, const QString& Name, int Month)
{
    // Only the address is kept; the farm still belongs to the caller.
    FFarm = &Farm;
    // The run's details are set before the plan is looked up, so a farm without a plan still gives
    // a forecast with its year, month and name, but adds no events.
    ForecastRunYear = Year;
    ForecastRunMonth = Month;
    ForecastName = Name;
    TPlan* plan = Farm.Plans().ActualOrPlan();
    if (!plan)
        return;
    // May 2013 gives 201305. In this form codes compare in date order even across a year end:
    // 201312 is below 201401. Month has to be 1 to 12 for that to hold.
    const int firstCode = Year * 100 + Month;
    TEnterpriseList& enterprises = plan->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            // The code identifies the mob in every record, so a mob without a positive one is left
            // out, and is not run either.
            if (mob.StartTM1Code() <= 0)
                continue;
            // A run remakes the system's own events (the month closes), so
            // it comes before the events are read.
            mob.MobPeriods().ForceRun(false);
            TEventList& events = mob.Events();
            // There is no upper limit: with a first code of 201305, April 2013 is passed over,
            // while May and every later month go to AddItem.
            for (int i = 0; i < events.Count(); ++i)
                if (events.Events(i)->MonthCode() >= firstCode)
                    AddItem(mob, *events.Events(i));
        }
    }
}

// Makes at most one record from an event. An event of another type, or one whose class does not
// fit its type code, adds nothing. Mob must be the mob that owns the event, since the item code,
// the species and the average number are taken from it.
void TCorpForecast::AddItem(TMob& Mob, TMobEvent& Event)
{
    const QDate date = DateOf(Event.EventDate());
    const QString code = QString::number(Mob.StartTM1Code());
    // Appends a record to the given list and returns it for filling. The record's class is worked
    // out from the list, but the type is passed separately, so each call has to pair them
    // correctly. The pointer stays valid when the list grows, because the list holds pointers and
    // the record itself does not move.
    auto make = [&](auto& Collection, TCorpEventType Type) {
        using TItem = typename std::decay_t<decltype(Collection)>::value_type::element_type;
        auto& item = *Collection.emplace_back(std::make_unique<TItem>());
        item.SetIds(date.year(), date.month(), code, Type);
        return &item;
    };
    switch (Event.EventType()) {
    case etSale: {
        if (!Is<TSale>(Event))
            break;
        auto& sale = static_cast<TSale&>(Event);
        TDisposeAge& adult = sale.Adult();
        TCorpSaleEvent* item = make(SaleEvents, etTM1Sales);
        item->CountOfAnimals = adult.Number();
        item->AvgLiveWt = adult.LiveWt();
        item->AvgCarcassWt = adult.ModelCarcWt();
        // Both weights here are the model's, while AvgLiveWt above comes from LiveWt. Yield may
        // therefore differ from AvgCarcassWt divided by AvgLiveWt as published. A model carcass of
        // 18 from a live weight of 40 gives 0.45.
        item->Yield = Share(adult.ModelCarcWt(), adult.ModelLiveWt());
        item->PricePerKg = adult.PricePerKg();
        item->Customer = CustomerOf(sale.Dest());
        // The price counts as manual when the event carries an actual one.
        item->IsManualPrice = adult.HasActualPrice();
        item->Comments = Event.CommentText();
        break;
    }
    case etPurchase: {
        if (!Is<TPurchase>(Event))
            break;
        // Purchases and transfers in read the acquiring side's age class, TAcquireAge; sales and
        // transfers out read TDisposeAge.
        TAcquireAge& adult = static_cast<TPurchase&>(Event).Adult();
        TCorpPurchaseEvent* item = make(PurchaseEvents, etTM1Purchases);
        item->CountOfAnimals = adult.Number();
        item->AvgLiveWt = adult.LiveWt();
        item->PricePerHead = adult.PricePerHead();
        item->IsManualPrice = adult.HasActualPrice();
        break;
    }
    case etTransferOut: {
        if (!Is<TTransferOut>(Event))
            break;
        auto& transfer = static_cast<TTransferOut&>(Event);
        TDisposeAge& adult = transfer.Adult();
        TCorpTransferOutEvent* item = make(TransferOutEvents, etTM1TransfersOut);
        item->CountOfAnimals = adult.Number();
        item->DestinationFarm = transfer.Dest().Name();
        // The destination is published by name, while a transfer in publishes its source as the
        // text the event itself gives.
        item->AvgLiveWt = adult.LiveWt();
        item->PricePerKg = adult.PricePerKg();
        item->PricePerHead = adult.PricePerHead();
        item->IsManualPrice = adult.HasActualPrice();
        item->Comments = Event.CommentText();
        break;
    }
    case etTransferIn: {
        if (!Is<TTransferIn>(Event))
            break;
        auto& transfer = static_cast<TTransferIn&>(Event);
        TAcquireAge& adult = transfer.Adult();
        TCorpTransferInEvent* item = make(TransferInEvents, etTM1TransfersIn);
        item->CountOfAnimals = adult.Number();
        item->SourceFarm = transfer.SourceAsString();
        item->AvgLiveWt = adult.LiveWt();
        item->PricePerHead = adult.PricePerHead();
        item->IsManualPrice = adult.HasActualPrice();
        item->Comments = Event.CommentText();
        break;
    }
    case etShear: {
        if (!Is<TShear>(Event))
            break;
        auto& shear = static_cast<TShear&>(Event);
        const int shorn = shear.BestNumberShorn();
        // A total cost of 450 for 300 animals gives 45000 / 300 = 150 per hundred. With none shorn
        // it is 0.
        const float costPer100 = Share(shear.TotalShearCost() * 100.0, shorn);
        TCorpWoolEvent* item = make(WoolEvents, etTM1Wool);
        // Crutching is recorded by the same event class as shearing, so this flag alone decides
        // which pair of fields is filled.
        if (shear.Crutching()) {
            item->NumberCrutched = shorn;
            item->CrutchCostPer100 = costPer100;
        } else {
            item->NumberShorn = shorn;
            item->ShearCostPer100 = costPer100;
        }
        // Set for both kinds, from the same number that the cost was divided by.
        item->KgPerHead = Share(shear.TotalFleece(), shorn);
        break;
    }
    case etVelvet: {
        if (!Is<TVelvet>(Event))
            break;
        auto& velvet = static_cast<TVelvet&>(Event);
        const int velveted = velvet.BestNumberVelveted();
        TCorpVelvetEvent* item = make(VelvetEvents, etTM1Velvet);
        item->NumberVelveted = velveted;
        item->KgPerHead = Share(velvet.TotalVelvet(), velveted);
        item->KgSold = velvet.TotalVelvet();
        break;
    }
    case etWeanIn:
        if (!Is<TWeanIn>(Event))
            break;
        make(IncreaseEvents, etTM1Increase)->CountOfAnimals = static_cast<TWeanIn&>(Event).Adult().Number();
        break;
    case etWeanOut: {
        if (!Is<TWeanOut>(Event))
            break;
        TCorpBreedingPercentEvent* item = make(BreedingPercentEvents, etTM1Breeding);
        // A weaning may have no mating; the record is still made, with both percentages at their
        // starting values.
        if (TMating* mating = static_cast<TWeanOut&>(Event).Mating()) {
            // With 48 percent females the male share is 52.
            const float male = 100 - mating->Wean().PctFemale();
            // Deer share the calf field with beef. Any other species than these and sheep fills
            // neither percentage.
            if (Mob.Species() == spBeef || Mob.Species() == spDeer)
                item->BullCalvePercent = male;
            else if (Mob.Species() == spSheep)
                item->RamLambPercent = male;
        }
        break;
    }
    case etDeath: {
        if (!Is<TDeath>(Event))
            break;
        auto& death = static_cast<TDeath&>(Event);
        // Only the deaths counted under saMain are taken, for both kinds of record below.
        const int died = death.Died(saMain);
        if (death.Reason() == drKilledForUse) {
            make(KFUEvents, etTM1KFU)->CountOfAnimals = died;
        } else {
            // The month may be missing, and its average then counts as 0, which Share turns into 0
            // percent. With 3 deaths and an average of 150 the result is 300 / 150 = 2 percent.
            const TMobPeriodSet* month = Mob.MobPeriods().GetMonthByCode(Event.MonthCode(), 0);
            make(DeathEvents, etTM1Deaths)->DeathsPercent =
                Share(died * 100.0, month ? month->AvgNumber() : 0);
        }
        break;
    }
    // Month closes are among the events a run remakes, so these weights depend on the ForceRun
    // call in FindForecastEvents.
    case etMonthFinal:
        if (!Is<TMonthFinal>(Event))
            break;
        make(ClosingLivewtEvents, etTM1ClosingNumbers)->ClosingWeight =
            static_cast<TMonthFinal&>(Event).TotLiveWt();
        break;
    // Event types without a case are left out of the forecast on purpose of this switch; exporting
    // one takes a case here, a list, and a line in PublishProperties.
    default:
        break;
    }
}

// The path is the same for every farm and run, so it does not tell one forecast from another.
QString TCorpForecast::ForecastFileName()
{
    return ProductInfo().AppDir() + QStringLiteral("/TM1Forecast.xml");
}

// Writes the forecast twice: an indented copy to the forecast file, then the text it returns,
// without indentation. The file comes first, so if saving it raises, the caller gets no text.
// Although const, the method touches the disk on each call.
QString TCorpForecast::GetForecastXML() const
{
    TObjectXmlWriter::SaveToFile(*this, ForecastFileName(), ofIndent, pfAttributes);
    return TObjectXmlWriter::SaveXML(*this, ofNone, pfAttributes);
}
