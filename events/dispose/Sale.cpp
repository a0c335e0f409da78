/*
 * Sells animals to the works, by carcass weight, or to the store, by live weight. The stored
 * destination decides which actual weight counts, which price class is looked up, and whether a
 * head is priced from the carcass grades or straight from the class. The constructor and the first
 * dating of the event choose it from the mob's species and age. Reading takes the base record
 * first and then follows the file version.
 */
#include "events/dispose/Sale.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/StockPriceClass.h"
#include "livestock/Mob.h"

TSale::TSale(TUndoObject* AParent) : TDisposeEvent(AParent), FDest(this)
{
    TSuppressScope quiet(*this);
    SetDefaultDest();
}

TSale::~TSale() = default;

TSaleDest TSale::DefaultDest()
{
    TMob* mob = Mob();
    if (!mob)
        return Dest();
    const float age = mob->AgeByDate(EventDate());
    switch (mob->Species()) {
    case spSheep:
    case spDairy:
        return sdWorks;
    case spBeef:
        return age >= 18 ? sdWorks : sdStore;
    case spDeer:
        return age >= 10 ? sdWorks : sdStore;
    }
    return Dest();
}

void TSale::SetDefaultDest()
{
    if (Mob())
        SetDest(DefaultDest());
}

void TSale::SetEventDate(TDateTime Value)
{
    // Read before the base call overwrites the date. DefaultDest works from EventDate, so the
    // choice itself has to wait until the new date is stored.
    const bool first = EventDate() == 0;
    TDisposeEvent::SetEventDate(Value);
    if (first)
        SetDefaultDest();
}

QString TSale::Caption()
{
    const QString offspring = QString::number(Offspring().Number());
    switch (Source()) {
    case dpsOffspringAll:
        return QStringLiteral("Wean ") + offspring;
    case dpsOffspringFemale:
        return QStringLiteral("Wean Female ") + offspring;
    case dpsOffspringMale:
        return QStringLiteral("Wean Male ") + offspring;
    default:
        break;
    }
    return QStringLiteral("Sell ") + (Adult().Any() ? QString::number(Adult().Number()) : offspring);
}

int TSale::SortOrder() const
{
    // A keep rule of number 0 fails Any, so that sale sorts as a plain sale of all. Transfers out
    // use 31, 33, 36 and 38, each just after the matching sale.
    const bool allBut = Sell().Verb() == svAll && Keep().Any();
    if (IsOffspring())
        return allBut ? 32 : 30;
    return allBut ? 37 : 35;
}

QString TSale::DestAsString() const
{
    return Dest() == sdWorks ? QStringLiteral("Works") : QStringLiteral("Store");
}

QString TSale::DestAsShortString() const
{
    return Dest() == sdWorks ? QStringLiteral("wks") : QStringLiteral("str");
}

float TSale::ActualSoldWt() const
{
    if (Adult().None())
        return 0;
    return Dest() == sdWorks ? Adult().ActualCarcWt() : Adult().ActualLiveWt();
}

TStockPriceClass* TSale::PriceClass()
{
    return FindPriceClass(Dest() == sdWorks);
}

float TSale::BasePricePerHead()
{
    const TDisposeAge& group = IsOffspring() ? Offspring() : Adult();
    // Tested first, so an empty group does not make the grades object just to be priced.
    if (group.Weight() == 0 || group.Number() == 0)
        return 0;
    if (Dest() == sdWorks)
        return Grades().PricePerHead();
    const TStockPriceClass* priceClass = PriceClass();
    return priceClass ? priceClass->PricePerHead(MonthCode(), group.Weight(), false, false) : 0;
}

TSaleGrades& TSale::Grades()
{
    if (!FGrades)
        FGrades = std::make_unique<TSaleGrades>(this);
    return *FGrades;
}

void TSale::ReadDest(TStream& Stream)
{
    const std::uint8_t dest = Stream.ReadByte();
    if (dest >= SaleDestCount)
        TStream::Damaged(QStringLiteral("a sale names an unknown destination (%1)").arg(dest));
    FDest.SetValue(dest);
}

void TSale::ReadActualPrice(TStream& Stream)
{
    if (ReadingFileVersion < 6356)
        Adult().ActualPrice().ReadValueOnly(Stream);
    else
        Adult().ActualPrice().ReadStream(Stream);
}

void TSale::ReadStream(TStream& Stream)
{
    TDisposeEvent::ReadStream(Stream);
    const int v = ReadingFileVersion;
    if (v <= 6127) {
        ReadOldSale(Stream);
        return;
    }
    if (v < 6392) {
        ReadActualPrice(Stream);
        if (v > 6207) {
            const std::uint8_t field = Stream.ReadByte();
            if (field >= PriceUserFieldCount)
                TStream::Damaged(QStringLiteral("a price names an unknown form (%1)").arg(field));
            Adult().SetUserField(static_cast<TPriceUserField>(field));
        }
    }
    ReadDest(Stream);
    // The one actual weight of those layouts was the carcass weight of a
    // works sale.
    if (v < 6392 && Dest() == sdWorks) {
        // Copy before clearing: a works sale read with 250 ends with carcass weight 250 and live
        // weight 0.
        Adult().SetActualCarcWt(Adult().ActualLiveWt());
        Adult().SetActualLiveWt(0);
    }
}

void TSale::ReadOldSale(TStream& Stream)
{
    const int v = ReadingFileVersion;
    Adult().ActualPrice().ReadValueOnly(Stream);
    // Held in a local because the destination, which tells whether this is a carcass or a live
    // weight, comes after it in the file.
    const float weight = Stream.ReadSingle();
    ReadDest(Stream);
    const bool works = Dest() == sdWorks;
    Adult().SetActualCarcWt(works ? weight : 0);
    Adult().SetActualLiveWt(works ? 0 : weight);
    // Only version 6127 gets here with these four bytes; unskipped, they would be read as the rule
    // type.
    if (v > 6126)
        Stream.Skip(4);
    ReadRuleType(Stream);
    Sell().ReadWithoutActive(Stream);
    if (v > 6108)
        SetSellDry1(Stream.ReadBoolean());
    // Before 6121 a keep rule follows the sell rule. Its own verb is replaced, so both rules count
    // in the same way.
    if (v < 6121) {
        Keep().ReadWithoutActive(Stream);
        Keep().SetVerb(Sell().Verb());
    }
    ConvertDownTo();
}

void TSale::WriteStream(TStream& Stream)
{
    TDisposeEvent::WriteStream(Stream);
    if (SaveAs6371) {
        Adult().ActualPrice().WriteStream(Stream);
        Stream.WriteByte(Adult().UserField());
    }
    FDest.WriteStream(Stream);
}
