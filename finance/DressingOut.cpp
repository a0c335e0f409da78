/*
 * Converts between live weight and carcass weight with percentages held per stock type, one for
 * each of six live-weight ranges and one for weaning. TDressingOut owns the items and picks one by
 * sex and age in GetItem; the item's GetCarcassWt and GetLiveWt then do the conversion.
 * Neighbouring ranges share a bound, stored in both, and the setters carry a change across. Items
 * start from built-in defaults, and ReadStream replaces them from the file or, for older files,
 * copies some from a related item.
 */
#include "finance/DressingOut.h"

#include "core/app/QuantityKind.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Lower bounds of ranges 1 to 6 by species (sheep, beef, deer, dairy).
constexpr std::array<std::array<int, TDressingOutItem::RangeCount>, SpeciesCount> DefaultLowerBounds = {{
    {0, 25, 30, 35, 40, 45},
    {0, 250, 350, 450, 550, 650},
    {0, 75, 100, 125, 150, 175},
    {0, 250, 350, 450, 550, 650},
}};

// Percentages of live weight. Weaning is used for sheep only: both conversions test the species
// before taking it.
struct TDefaultPercentages
{
    float Weaning;
    std::array<float, TDressingOutItem::RangeCount> Pct;
};

// By item code 0 (Lamb) to 10 (Dairy Cow).
constexpr std::array<TDefaultPercentages, TDressingOut::ItemCount> DefaultPercentages = {{
    {46, {42, 42, 42, 42, 42.5f, 43}}, // Lamb
    {46, {38, 38, 38, 38, 39, 40}},    // Sheep
    {46, {46, 47, 49, 52, 53, 55}},    // Bull
    {46, {46, 47, 49, 52, 53, 55}},    // Steer
    {46, {46, 47, 49, 52, 53, 55}},    // Heifer
    {46, {44, 46, 47, 49, 50, 52}},    // Cow
    {52, {52, 54, 56, 58, 60, 62}},    // Hind
    {52, {52, 54, 56, 58, 60, 62}},    // Stag
    {46, {46, 47, 49, 52, 53, 55}},    // Dairy Bull
    {46, {46, 47, 49, 52, 53, 55}},    // Dairy Heifer
    {46, {38, 40, 42, 43, 44, 45}},    // Dairy Cow
}};

// Range numbers start at 1, so range 1 is element 0 and range 6 is element 5. A number such as 0
// or 7 throws before an array is touched.
std::size_t RangeIndex(int Range)
{
    if (Range < 1 || Range > TDressingOutItem::RangeCount)
        throw std::out_of_range("live-weight range " + std::to_string(Range) + " outside 1 to 6");
    return static_cast<std::size_t>(Range - 1);
}

} // namespace

// TDressingOutItem

TDressingOutItem::TDressingOutItem(TUndoObject* AParent, TSpecies Species, const QString& Caption,
                                   int ItemCode)
    : TFarmObject(AParent), FCaption(Caption), FSpecies(Species),
      FPct(MakeUndoArray<TUndoSingle, RangeCount>(this)),
      FLwt1(MakeUndoArray<TUndoInteger, RangeCount>(this)),
      FLwt2(MakeUndoArray<TUndoInteger, RangeCount>(this)), FWeaning(this)
{
    const auto& bounds = DefaultLowerBounds.at(static_cast<std::size_t>(Species));
    for (std::size_t i = 0; i < RangeCount; ++i) {
        FLwt1[i].SetValue(bounds[i]);
        // Each range ends where the next begins: for sheep, range 1 ends at 25 and range 2 runs
        // from 25 to 30. The last range is open, and its 0 is a filler that GetCarcassWt does not
        // compare with.
        FLwt2[i].SetValue(i + 1 < RangeCount ? bounds[i + 1] : 0);
    }
    const TDefaultPercentages& defaults = DefaultPercentages.at(static_cast<std::size_t>(ItemCode));
    FWeaning.SetValue(defaults.Weaning);
    for (std::size_t i = 0; i < RangeCount; ++i)
        FPct[i].SetValue(defaults.Pct[i]);
}

float TDressingOutItem::Pct(int Range) const
{
    return FPct[RangeIndex(Range)].Value();
}

void TDressingOutItem::SetPct(int Range, float Value)
{
    TUndoSingle& pct = FPct[RangeIndex(Range)];
    // A value outside the percent kind is dropped without an error and the old one stays, whereas
    // a bad range number has already thrown above.
    if (WithinKind(qkPercent, Value))
        pct.SetValue(Value);
}

int TDressingOutItem::Lwt1(int Range) const
{
    return FLwt1[RangeIndex(Range)].Value();
}

void TDressingOutItem::SetLwt1(int Range, int Value)
{
    TUndoInteger& bound = FLwt1[RangeIndex(Range)];
    // This test ends the mutual calls between the two setters. SetLwt1(3, 32) stores 32 and calls
    // SetLwt2(2, 32), which stores it and calls SetLwt1(3, 32) again; that call finds 32 in place
    // and returns. The value must therefore be stored before the neighbour is called.
    if (bound.Value() == Value)
        return;
    bound.SetValue(Value);
    if (Range >= 2)
        SetLwt2(Range - 1, Value);
}

int TDressingOutItem::Lwt2(int Range) const
{
    return FLwt2[RangeIndex(Range)].Value();
}

void TDressingOutItem::SetLwt2(int Range, int Value)
{
    TUndoInteger& bound = FLwt2[RangeIndex(Range)];
    if (bound.Value() == Value)
        return;
    bound.SetValue(Value);
    // The last range has no neighbour above, so its upper bound is changed alone.
    if (Range <= RangeCount - 1)
        SetLwt1(Range + 1, Value);
}

// With the default sheep bounds, range 1 reads "- 25 kg", range 2 "25 - 30 kg" and range 6 "45 +
// kg".
QString TDressingOutItem::RangeLabel(int Range) const
{
    QString label;
    if (Range > 1)
        label += QString::number(Lwt1(Range)) + QLatin1Char(' ');
    if (Range < RangeCount)
        label += QStringLiteral("- ") + QString::number(Lwt2(Range));
    else
        label += QLatin1Char('+');
    return label + QStringLiteral(" kg");
}

float TDressingOutItem::GetCarcassWt(float LiveWt, bool IsWeaning) const
{
    if (IsWeaning && FSpecies == spSheep)
        return LiveWt * Weaning() / 100;
    // Range 1 also serves a weight that matches no range. The loop does not stop at a match, so if
    // edited bounds overlap, the highest matching range wins.
    int range = 1;
    for (int i = 1; i <= RangeCount; ++i) {
        bool matches;
        if (i == 1)
            matches = LiveWt <= Lwt2(1);
        else if (i == RangeCount)
            matches = LiveWt > Lwt1(RangeCount);
        else
            matches = Lwt1(i) < LiveWt && LiveWt <= Lwt2(i);
        if (matches)
            range = i;
    }
    return LiveWt * Pct(range) / 100;
}

float TDressingOutItem::GetLiveWt(bool IsWeaning, float CarcassWt) const
{
    if (IsWeaning && FSpecies == spSheep)
        return Weaning() > 0 ? CarcassWt * 100 / Weaning() : 0;
    // The first range whose Cwt2 reaches the carcass weight is used. Ranges at 0% are skipped, as
    // they would divide by zero, and the last range takes whatever is left.
    for (int i = 1; i < RangeCount; ++i)
        if (Pct(i) > 0 && Cwt2(i) >= CarcassWt)
            return CarcassWt * 100 / Pct(i);
    return Pct(RangeCount) > 0 ? CarcassWt * 100 / Pct(RangeCount) : 0;
}

void TDressingOutItem::CopyFrom(const TDressingOutItem& Source)
{
    SetWeaning(Source.Weaning());
    // The bounds are copied straight into the fields, not through SetLwt1 and SetLwt2, so no copy
    // alters a neighbouring range. Caption and species stay the item's own.
    for (std::size_t i = 0; i < RangeCount; ++i) {
        FPct[i].SetValue(Source.FPct[i].Value());
        FLwt1[i].SetValue(Source.FLwt1[i].Value());
        FLwt2[i].SetValue(Source.FLwt2[i].Value());
    }
}

// The range test is written as a negation so that NaN, which fails both comparisons, is caught
// too. It has to run after the percentages are read.
void TDressingOutItem::CheckStoredPercentages() const
{
    // No edit stores a percentage outside 0 to 100: one read is damage, and
    // held to the range it would turn into a carcass nobody chose.
    for (const TUndoSingle& pct : FPct)
        if (!(pct.Value() >= 0 && pct.Value() <= 100))
            TStream::Damaged(QStringLiteral("a dressing-out percentage is %1").arg(pct.Value()));
    // The weaning percentage takes any number typed, but never one that is
    // none or infinite.
    if (!std::isfinite(FWeaning.Value()))
        TStream::Damaged(QStringLiteral("a weaning dressing-out percentage is %1").arg(FWeaning.Value()));
}

void TDressingOutItem::ReadStream(TStream& Stream)
{
    // The order must match WriteStream, since nothing in the record marks which value is which.
    FWeaning.ReadStream(Stream);
    ReadAll(FPct, Stream);
    ReadAll(FLwt1, Stream);
    ReadAll(FLwt2, Stream);
    CheckStoredPercentages();
}

void TDressingOutItem::WriteStream(TStream& Stream)
{
    FWeaning.WriteStream(Stream);
    WriteAll(FPct, Stream);
    WriteAll(FLwt1, Stream);
    WriteAll(FLwt2, Stream);
}

// TDressingOut

TDressingOut::TDressingOut(TUndoObject* AParent)
    : TFarmObject(AParent), FLamb(this, spSheep, QStringLiteral("Lamb"), 0),
      FSheep(this, spSheep, QStringLiteral("Sheep"), 1), FBull(this, spBeef, QStringLiteral("Bull"), 2),
      FSteer(this, spBeef, QStringLiteral("Steer"), 3), FHeifer(this, spBeef, QStringLiteral("Heifer"), 4),
      FCow(this, spBeef, QStringLiteral("Cow"), 5), FHind(this, spDeer, QStringLiteral("Hind"), 6),
      FStag(this, spDeer, QStringLiteral("Stag"), 7),
      FDairyBull(this, spDairy, QStringLiteral("Dairy Bull"), 8),
      FDairyHeifer(this, spDairy, QStringLiteral("Dairy Heifer"), 9),
      FDairyCow(this, spDairy, QStringLiteral("Dairy Cow"), 10)
{
    // From here on NotifyChange passes changes on, now that every item has its defaults.
    FCreating = false;
}

TDressingOutItem& TDressingOut::Items(int Code)
{
    // The position is the item code, which also fixes the order in the stream; moving an entry
    // would make existing files load into the wrong items.
    TDressingOutItem* const items[ItemCount] = {&FLamb, &FSheep, &FBull,      &FSteer,       &FHeifer,  &FCow,
                                                &FHind, &FStag,  &FDairyBull, &FDairyHeifer, &FDairyCow};
    if (Code < 0 || Code >= ItemCount)
        throw std::out_of_range("dressing-out item " + std::to_string(Code) + " outside 0 to 10");
    return *items[Code];
}

// The age limits are strict: a sheep of exactly 14 months is still a lamb, and a heifer of exactly
// 24 months is not yet a cow. Mixed beef, deer and dairy groups take the male item.
TDressingOutItem& TDressingOut::GetItem(TSexType Sex, float AgeMonths)
{
    switch (Sex) {
    case sxEwe:
    case sxRam:
    case sxWether:
    case sxMixedSheep:
        return AgeMonths > 14 ? FSheep : FLamb;
    case sxHeifer:
        return AgeMonths > 24 ? FCow : FHeifer;
    case sxBull:
    case sxMixedBeef:
        return FBull;
    case sxSteer:
        return FSteer;
    case sxHind:
        return FHind;
    case sxStag:
    case sxMixedDeer:
        return FStag;
    case sxDairyHeifer:
        return AgeMonths > 24 ? FDairyCow : FDairyHeifer;
    case sxDairyBull:
    case sxMixedDairy:
        return FDairyBull;
    }
    throw std::out_of_range("sex " + std::to_string(Sex) + " outside the table");
}

void TDressingOut::NotifyChange()
{
    if (FCreating)
        return;
    TFarmObject::NotifyChange();
    if (TFarm* farm = Farm())
        farm->TouchAll();
}

// This layout holds three items grouped by field: all percentages, then all lower bounds, then all
// upper bounds, so the loops cannot be merged into one per item. It has no weaning figures; the
// three items keep theirs, and the copies take them over.
void TDressingOut::ReadOldestStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    TDressingOutItem* const stored[] = {&FLamb, &FBull, &FHind};
    for (TDressingOutItem* item : stored)
        ReadAll(item->FPct, Stream);
    for (TDressingOutItem* item : stored)
        ReadAll(item->FLwt1, Stream);
    for (TDressingOutItem* item : stored)
        ReadAll(item->FLwt2, Stream);
    // Checked before the copies below, so that a damaged figure is reported before it spreads to
    // other items.
    for (const TDressingOutItem* item : stored)
        item->CheckStoredPercentages();
    FSheep.CopyFrom(FLamb);
    FSteer.CopyFrom(FBull);
    FHeifer.CopyFrom(FBull);
    FCow.CopyFrom(FBull);
    FStag.CopyFrom(FHind);
    FDairyBull.CopyFrom(FBull);
    // The heifer and cow must already be filled from the bull here, because the dairy items copy
    // from them.
    FDairyHeifer.CopyFrom(FHeifer);
    FDairyCow.CopyFrom(FCow);
}

void TDressingOut::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion < 6131) {
        ReadOldestStream(Stream);
        return;
    }
    // Codes 0 to 7 are the sheep, beef and deer items; the dairy items have their own records only
    // from 6333.
    for (int code = 0; code <= 7; ++code)
        Items(code).ReadStream(Stream);
    if (ReadingFileVersion >= 6333) {
        FDairyBull.ReadStream(Stream);
        FDairyHeifer.ReadStream(Stream);
        FDairyCow.ReadStream(Stream);
    } else {
        FDairyBull.CopyFrom(FBull);
        FDairyHeifer.CopyFrom(FHeifer);
        FDairyCow.CopyFrom(FCow);
        // Gives the dairy cow 43% in range 1 up to 48% in range 6. It must follow CopyFrom, which
        // would overwrite these; the bounds and weaning figure remain the cow's.
        for (int range = 1; range <= TDressingOutItem::RangeCount; ++range)
            FDairyCow.SetPct(range, 42 + range);
    }
}

void TDressingOut::WriteStream(TStream& Stream)
{
    // Writes all eleven items in code order, the layout ReadStream expects from 6333 on. No
    // base-class data comes first, unlike in the oldest layout.
    for (int code = 0; code < ItemCount; ++code)
        Items(code).WriteStream(Stream);
}
