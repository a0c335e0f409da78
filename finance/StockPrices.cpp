/*
 * Finds the price class for an animal or a stock class number in five species groups, and passes
 * schedule-wide work such as scaling, reading and writing on to those groups. The month span used
 * when reading, normalising or converting comes from RunRange. Classes are addressed by their
 * fixed position in a group, so the index arithmetic and tables here must change together with the
 * groups' class order. Reading depends on the file version, while writing has a single layout.
 */
#include "finance/StockPrices.h"

#include "core/stream/FileVersion.h"
#include "finance/OldSchedules.h"

TStockPrices::TStockPrices(TUndoObject* AParent, TCalendar* APriceCal)
    : TFarmObject(AParent), FPriceCal(APriceCal), FBull(this), FDairy(this), FDeer(this), FPrime(this),
      FSheep(this)
{
    // Groups() points at the object's own fields, so this belongs in the body, where all five are
    // constructed.
    for (TStockPriceGroup* group : Groups())
        group->InitialiseWithData();
}

const TMonthRange& TStockPrices::RunRange()
{
    const TCalendar* farmCal = Cal();
    return farmCal ? farmCal->Run() : FPriceCal->Run();
}

std::array<TStockPriceGroup*, 5> TStockPrices::Groups()
{
    return {&FBull, &FDairy, &FDeer, &FPrime, &FSheep};
}

std::array<TStockPriceGroup*, 5> TStockPrices::StreamGroups()
{
    // Dairy is last because ReadStream takes it after sheep. WriteStream follows this order, so
    // moving an entry would make new files read back into the wrong groups.
    return {&FBull, &FDeer, &FPrime, &FSheep, &FDairy};
}

TStockPriceClass* TStockPrices::FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works)
{
    switch (Sex) {
    case sxDairyHeifer:
    case sxDairyBull:
    case sxMixedDairy:
        // Age decides before Works does: a dairy animal of 5.9 months is a bobby calf even as
        // store stock, while one of 6.0 goes on to the group.
        if (AgeMonths < 6)
            return &FDairy.Bobby();
        return FDairy.FindClass(Sex, AgeMonths, AgeClass, Works);
    case sxEwe:
    case sxRam:
    case sxWether:
    case sxMixedSheep:
        return FSheep.FindClass(Sex, AgeMonths, AgeClass, Works);
    case sxBull:
        return FBull.FindClass(Sex, AgeMonths, AgeClass, Works);
    case sxHeifer:
    case sxSteer:
    case sxMixedBeef:
        return FPrime.FindClass(Sex, AgeMonths, AgeClass, Works);
    case sxHind:
    case sxStag:
    case sxMixedDeer:
        return FDeer.FindClass(Sex, AgeMonths, AgeClass, Works);
    }
    return nullptr;
}

TStockPriceClass* TStockPrices::PriceStockClass(int StockClass)
{
    // Each range is shifted onto the store classes, which follow the works classes in the group: 0
    // becomes sheep class 2 and 8 becomes class 10.
    if (StockClass >= 0 && StockClass <= 8)
        return &FSheep.ClassByIndex(StockClass + 2);
    if (StockClass >= 9 && StockClass <= 11)
        return &FPrime.ClassByIndex(StockClass - 6);
    if (StockClass >= 12 && StockClass <= 14)
        return &FBull.ClassByIndex(StockClass - 11);
    // These land on prime classes 6 to 8, behind the heifers' 3 to 5. The store table in
    // ConvertFromOldPrices uses the same starting indexes.
    if (StockClass >= 15 && StockClass <= 17)
        return &FPrime.ClassByIndex(StockClass - 9);
    if (StockClass >= 18 && StockClass <= 23)
        return &FDeer.ClassByIndex(StockClass - 16);
    return nullptr;
}

float TStockPrices::GetCapitalValueByPriceStockClass(int CapValMonthCode, int StockClass, float LiveWt)
{
    const TStockPriceClass* priced = PriceStockClass(StockClass);
    return priced ? priced->CapitalValuePerHead(CapValMonthCode, LiveWt) : 0;
}

void TStockPrices::Scale(float Proportion)
{
    for (TStockPriceGroup* group : Groups())
        group->Scale(Proportion);
}

void TStockPrices::NormaliseMonths()
{
    for (TStockPriceGroup* group : std::initializer_list<TStockPriceGroup*>{&FSheep, &FBull, &FPrime, &FDeer})
        group->NormaliseMonths(RunRange());
}

void TStockPrices::ConvertFromOldPrices(TOldSchedules& OldWorks, TOldStorePrices& OldStore)
{
    const TMonthRange& run = RunRange();
    // Each group's indicator comes from the same schedule that its class 0 is paired with below.
    FSheep.EstablishIndicatorPrice(OldWorks.Lamb());
    FBull.EstablishIndicatorPrice(OldWorks.Bull());
    FPrime.EstablishIndicatorPrice(OldWorks.Steer());
    FDeer.EstablishIndicatorPrice(OldWorks.Deer());

    // Both deer classes share the one deer schedule. The table is walked twice, here for
    // relativities and at the end for increments.
    const std::pair<TStockPriceClass*, TOldSchedule*> works[] = {
        {&FSheep.ClassByIndex(0), &OldWorks.Lamb()},   {&FSheep.ClassByIndex(1), &OldWorks.Sheep()},
        {&FBull.ClassByIndex(0), &OldWorks.Bull()},    {&FPrime.ClassByIndex(0), &OldWorks.Steer()},
        {&FPrime.ClassByIndex(1), &OldWorks.Heifer()}, {&FPrime.ClassByIndex(2), &OldWorks.Cow()},
        {&FDeer.ClassByIndex(0), &OldWorks.Deer()},    {&FDeer.ClassByIndex(1), &OldWorks.Deer()},
    };
    for (const auto& [priced, schedule] : works)
        priced->EstablishWorksRelativities(*schedule, run);

    // Group, first class, and the old store classes of its store classes.
    struct TStoreClasses
    {
        TStockPriceGroup* Group;
        int FirstClass;
        std::initializer_list<int> OldClasses;
    };
    // The old numbers have gaps (9, 13, 17, 21, 25 and 28 have no row), so they are listed rather
    // than computed.
    const TStoreClasses store[] = {
        {&FSheep, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {&FBull, 1, {14, 15, 16}},
        {&FPrime, 3, {10, 11, 12}},
        {&FPrime, 6, {18, 19, 20}},
        {&FDeer, 2, {22, 23, 24}},
        {&FDeer, 5, {26, 27}},
        {&FDeer, 7, {29}},
    };
    for (const TStoreClasses& row : store) {
        // A row fills consecutive classes: {&FDeer, 5, {26, 27}} sets deer class 5 from old class
        // 26 and class 6 from 27.
        int index = row.FirstClass;
        for (int old : row.OldClasses)
            row.Group->ClassByIndex(index++).EstablishStoreRelativities(OldStore, old, run);
    }

    // Kept out of the first loop so that works and store relativities are all set before the
    // increments.
    for (const auto& [priced, schedule] : works)
        priced->EstablishScheduleIncrements(*schedule);
}

void TStockPrices::FillDairyFromPrime()
{
    FDairy.Charges().Assign(FPrime.Charges());
    FDairy.IndicatorArray().CopyFrom(FPrime.IndicatorArray());
    // The dairy classes up to MA Bull stand where the prime classes up to
    // MA Steer stand; the bobby calf has no prime class.
    for (int i = 0; i <= TDairyPrices::MABullIndex; ++i)
        FDairy.ClassByIndex(i).Assign(FPrime.ClassByIndex(i));
}

void TStockPrices::ReadStream(TStream& Stream)
{
    const TMonthRange& run = RunRange();
    FBull.ReadGroupStream(Stream, run);
    FDeer.ReadGroupStream(Stream, run);
    // These files carry one more record straight after the deer group. Leaving it unread would
    // start the prime group at the wrong place.
    if (ReadingFileVersion < 6210)
        FDeer.MAStag().ReadStream(Stream);
    FPrime.ReadGroupStream(Stream, run);
    // The bobby calf stands alone between prime and sheep in these versions. The later copy from
    // prime does not touch it, so what is read here is kept.
    if (ReadingFileVersion >= 6335 && ReadingFileVersion <= 6353)
        FDairy.Bobby().ReadStream(Stream);
    FSheep.ReadGroupStream(Stream, run);
    if (ReadingFileVersion >= 6354) {
        FDairy.ReadGroupStream(Stream, run);
    } else {
        // The copy comes before the conversion, so dairy takes the prime prices in their old
        // format and all five groups are then converted once.
        FillDairyFromPrime();
        for (TStockPriceGroup* group : StreamGroups())
            group->ConvertToSeasonalFormat();
    }
    // Done for every file version, and after any conversion.
    for (TStockPriceGroup* group : StreamGroups())
        group->IndicatorClass().ResetRelativities();
}

void TStockPrices::WriteStream(TStream& Stream)
{
    for (TStockPriceGroup* group : StreamGroups())
        group->WriteStream(Stream);
}
