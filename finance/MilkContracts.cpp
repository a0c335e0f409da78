#include "finance/MilkContracts.h"

#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

// TMilkPriceMonth

TMilkPriceMonth::TMilkPriceMonth(TUndoObject* AParent)
    : TFarmObject(AParent), FSolids(this), FSolidsPct(this), FCCR(this)
{}

float TMilkPriceMonth::ExpectedVolume(float MilkSolids) const
{
    return SolidsPct() > 0 ? MilkSolids * 100 / SolidsPct() : 0;
}

namespace {

float SeasonVCR(const TUndoObject* Month)
{
    const TUndoObject* list = Month->Parent();
    const auto* season = list ? dynamic_cast<const TFullMilkPriceYear*>(list->Parent()) : nullptr;
    return season ? season->VCR() : 0;
}

} // namespace

float TMilkPriceMonth::Fat() const
{
    const float vcr = SeasonVCR(this);
    const float divisor = vcr != 0 ? CCR() / vcr + 1 : 0;
    return divisor != 0 ? (CCR() + 1) * Solids() / divisor : 0;
}

float TMilkPriceMonth::Pro() const
{
    const float divisor = CCR() + SeasonVCR(this);
    return divisor != 0 ? (CCR() + 1) * Solids() / divisor : 0;
}

void TMilkPriceMonth::ReadStream(TStream& Stream)
{
    Stream.ReadSingle(); // fat price: follows from the solids price
    Stream.ReadSingle(); // protein price: likewise
    FSolids.ReadStream(Stream);
    if (ReadingFileVersion >= 6327)
        FSolidsPct.ReadStream(Stream);
    if (ReadingFileVersion >= 6328)
        FCCR.ReadStream(Stream);
}

void TMilkPriceMonth::WriteStream(TStream& Stream)
{
    Stream.WriteSingle(Fat());
    Stream.WriteSingle(Pro());
    FSolids.WriteStream(Stream);
    FSolidsPct.WriteStream(Stream);
    FCCR.WriteStream(Stream);
}

TMilkPriceMonthList::TMilkPriceMonthList(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TMilkPriceMonth>())
{}

// TMilkPriceYear

TMilkPriceYear::TMilkPriceYear(TUndoObject* AParent)
    : TFarmObject(AParent), FDairyNZLevy(this), FYear(this), FEnabled(this)
{}

QString TMilkPriceYear::UsingLabel() const
{
    QString text = Name();
    if (text.size() < 10)
        text += QStringLiteral(" prices");
    return QStringLiteral("(using ") + text + QLatin1Char(')');
}

// TFullMilkPriceYear

TFullMilkPriceYear::TFullMilkPriceYear(TUndoObject* AParent)
    : TMilkPriceYear(AParent), FMonths(this), FValueAdd(this), FLitreCharge(this), FVCR(this)
{}

void TFullMilkPriceYear::ReadStream(TStream& Stream)
{
    TMilkPriceYear::ReadStream(Stream);
    FMonths.ReadStream(Stream);
    FValueAdd.ReadStream(Stream);
    if (ReadingFileVersion >= 6327)
        FLitreCharge.ReadStream(Stream);
    if (ReadingFileVersion >= 6344)
        FDairyNZLevy.ReadStream(Stream);
    if (ReadingFileVersion >= 6328)
        FVCR.ReadStream(Stream);
    if (ReadingFileVersion >= 6329) {
        FYear.ReadStream(Stream);
        FEnabled.ReadStream(Stream);
    }
}

void TFullMilkPriceYear::WriteStream(TStream& Stream)
{
    TMilkPriceYear::WriteStream(Stream);
    FMonths.WriteStream(Stream);
    FValueAdd.WriteStream(Stream);
    FLitreCharge.WriteStream(Stream);
    FDairyNZLevy.WriteStream(Stream);
    FVCR.WriteStream(Stream);
    FYear.WriteStream(Stream);
    FEnabled.WriteStream(Stream);
}

// TSimpleMilkPriceYear

TSimpleMilkPriceYear::TSimpleMilkPriceYear(TUndoObject* AParent)
    : TMilkPriceYear(AParent), FStandard(this), FValueAdd(this)
{}

void TSimpleMilkPriceYear::ReadStream(TStream& Stream)
{
    TMilkPriceYear::ReadStream(Stream);
    FStandard.ReadStream(Stream);
    FValueAdd.ReadStream(Stream);
}

void TSimpleMilkPriceYear::WriteStream(TStream& Stream)
{
    TMilkPriceYear::WriteStream(Stream);
    FStandard.WriteStream(Stream);
    FValueAdd.WriteStream(Stream);
}

// TMilkPriceYearList

TMilkPriceYearList::TMilkPriceYearList(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TFullMilkPriceYear>())
{}

TMilkPriceYear* TMilkPriceYearList::AddYear(TMilkPriceType Pricing)
{
    if (Pricing == mpSimple)
        return static_cast<TMilkPriceYear*>(Add(std::make_unique<TSimpleMilkPriceYear>(this)));
    return static_cast<TMilkPriceYear*>(Add(std::make_unique<TFullMilkPriceYear>(this)));
}

TMilkPriceYear* TMilkPriceYearList::AddDefault(TMilkPriceType Pricing)
{
    TMilkPriceYear* year = AddYear(Pricing);
    if (auto* simple = dynamic_cast<TSimpleMilkPriceYear*>(year)) {
        simple->SetName(QStringLiteral("Simple Milk Prices 2008-09"));
        simple->SetYear(2008);
        simple->SetStandard(4.75f);
        simple->SetValueAdd(0.45f);
    } else {
        auto* full = static_cast<TFullMilkPriceYear*>(year);
        full->SetName(QStringLiteral("Fonterra 2007-08"));
        full->SetYear(2007);
        for (int i = 0; i < TFullMilkPriceYear::MonthCount; ++i)
            full->Months().AddItem();
        full->ValueAdd().AddItem();
        full->ValueAdd().AddItem();
    }
    year->SetEnabled(true);
    return year;
}

TMilkPriceYear* TMilkPriceYearList::MostRecent1() const
{
    TMilkPriceYear* found = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (!found || Years(i)->Year() > found->Year())
            found = Years(i);
    return found;
}

TMilkPriceType TMilkPriceYearList::ReadPriceType(TStream& Stream)
{
    if (ReadingFileVersion < 6345)
        return mpFull;
    const std::uint8_t type = Stream.ReadByte();
    if (type > mpSimple)
        TStream::Damaged(QStringLiteral("it names an unknown kind of milk price season (%1)").arg(type));
    return static_cast<TMilkPriceType>(type);
}

qint64 TMilkPriceYearList::MinSeasonBytes()
{
    // A name and two values, after the kind byte of the files that store it.
    return 12 + (ReadingFileVersion >= 6345 ? 1 : 0);
}

void TMilkPriceYearList::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(MinSeasonBytes());
    for (std::int32_t i = 0; i < count; ++i)
        AddYear(ReadPriceType(Stream))->ReadStream(Stream);
}

void TMilkPriceYearList::WriteStream(TStream& Stream)
{
    Stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        Stream.WriteByte(Years(i)->PriceType());
        Years(i)->WriteStream(Stream);
    }
}

// TMilkContract

TMilkContract::TMilkContract(TUndoObject* AParent) : TFarmObject(AParent), FPricing(this), FYears(this) {}

void TMilkContract::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    if (ReadingFileVersion >= 6355) {
        const std::uint8_t pricing = Stream.ReadByte();
        if (pricing > mpSimple)
            TStream::Damaged(QStringLiteral("it names an unknown kind of milk pricing (%1)").arg(pricing));
        FPricing.SetValue(pricing);
    }
    FYears.ReadStream(Stream);
}

void TMilkContract::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FPricing.WriteStream(Stream);
    FYears.WriteStream(Stream);
}

// TMilkContractList

TMilkContractList::TMilkContractList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TMilkContract>()) {}

void TMilkContractList::AddDefaultContracts()
{
    const std::pair<TMilkPriceType, const char*> contracts[] = {{mpFull, "Fonterra"}, {mpSimple, "Simple"}};
    for (const auto& [pricing, name] : contracts) {
        auto* contract = static_cast<TMilkContract*>(AddItem());
        contract->SetName(QString::fromLatin1(name));
        contract->SetPricing(pricing);
        contract->Years().AddDefault(pricing);
    }
}

void TMilkContractList::ReadAndOrganisePriceYears(TStream& Stream)
{
    const std::int32_t count = Stream.ReadCount(TMilkPriceYearList::MinSeasonBytes());
    for (std::int32_t i = 0; i < count; ++i) {
        const TMilkPriceType pricing = TMilkPriceYearList::ReadPriceType(Stream);
        TMilkContract* contract = nullptr;
        for (int c = 0; c < Count() && !contract; ++c)
            if (Contracts(c)->Pricing() == pricing)
                contract = Contracts(c);
        if (!contract) {
            contract = static_cast<TMilkContract*>(AddItem());
            contract->SetPricing(pricing);
        }
        contract->Years().AddYear(pricing)->ReadStream(Stream);
    }
}

void TMilkContractList::NotifyChange()
{
    TFarmList::NotifyChange();
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
}
