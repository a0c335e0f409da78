/*
 * Holds a sharing scheme as a fixed set of percentage lines, limits what is set on them, and maps
 * the display order onto the storage order. Streams follow the storage order, and on reading the
 * file version decides how many lines are taken. A change to a scheme goes to the base class first
 * and then to the farm's TouchFinancial. The list names new schemes and fills itself with a
 * default one when it is read while empty.
 */
#include "finance/DairyShare.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <cmath>

namespace {

// The storage index of each line, by display position.
constexpr std::array<int, TDairyShare::DisplayCount> LineOfDisplay{
    0,  1,  2,  3,  4,  5,  21, 22, 6,  7,  8,  23, 13, 14, 12, 17, 24, 16, 25, 26,
    27, 11, 28, 15, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 19, 20, 9,  10, 18};

// Lines of the files of 6321 to 6336.
constexpr int OlderShareLineCount = 21;

} // namespace

TShareItem::TShareItem(TUndoObject* AParent) : TUndoObject(AParent), FMilker(this) {}

void TShareItem::SetMilker(float Value)
{
    // NaN fails both comparisons, so without its own test it would pass the limits and be stored.
    if (std::isnan(Value) || Value < 0)
        Value = 0;
    else if (Value > 100)
        Value = 100;
    FMilker.SetValue(Value);
}

void TShareItem::ReadStream(TStream& Stream)
{
    FMilker.ReadStream(Stream);
}

void TShareItem::WriteStream(TStream& Stream)
{
    FMilker.WriteStream(Stream);
}

TDairyShare::TDairyShare(TUndoObject* AParent) : TFarmObject(AParent), FIsCurrent(this)
{
    for (auto& line : FLines)
        line = std::make_unique<TShareItem>(this);
}

TDairyShare::~TDairyShare() = default;

TShareItem* TDairyShare::ByIndex(int Index, TShareItem* Default) const
{
    return Index >= 0 && Index < LineCount ? &Line(Index) : Default;
}

TShareItem* TDairyShare::ByDisplayIndex(int Index, TShareItem* Default) const
{
    if (Index < 0 || Index >= DisplayCount)
        return Default;
    return &Line(LineOfDisplay[static_cast<std::size_t>(Index)]);
}

bool TDairyShare::Any() const
{
    for (const auto& line : FLines)
        if (line->Milker() > 0)
            return true;
    return false;
}

void TDairyShare::Clear()
{
    for (const auto& line : FLines)
        line->Clear();
}

void TDairyShare::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    const int lines = ReadingFileVersion > 6336 ? LineCount : OlderShareLineCount;
    for (int i = 0; i < lines; ++i)
        Line(i).ReadStream(Stream);
    FIsCurrent.ReadStream(Stream);
}

void TDairyShare::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    for (const auto& line : FLines)
        line->WriteStream(Stream);
    FIsCurrent.WriteStream(Stream);
}

// Schemes are compared by address, so another scheme with equal percentages does not count.
// Without a farm the answer is false.
bool TDairyShare::IsInUse()
{
    TFarm* farm = Farm();
    if (!farm)
        return false;
    for (int i = 0; i < farm->Plans().Count(); ++i)
        if (farm->Plans().Plans(i)->Sharing() == this)
            return true;
    return false;
}

void TDairyShare::NotifyChange()
{
    TFarmObject::NotifyChange();
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
}

TDairyShareList::TDairyShareList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TDairyShare>()) {}

TDairyShare* TDairyShareList::AddItem()
{
    const QString name = UniqueName(QStringLiteral("Sharing Scheme"), true);
    TDairyShare* share = TTypedList::AddItem();
    share->SetName(name);
    NotifyChange();
    return share;
}

TDairyShare* TDairyShareList::AddDefaultScheme()
{
    TDairyShare* share = AddItem();
    share->SetName(QStringLiteral("No Sharing"));
    return share;
}

TDairyShare* TDairyShareList::Shares(int Index)
{
    // Only an empty list is filled; Index is passed on unchanged, so after the fill only 0 names a
    // scheme.
    if (Count() == 0)
        AddDefaultScheme();
    return Items(Index);
}

// The smaller layout is the lower bound for both: 4 + 21 * 4 + 1 = 89 bytes.
qint64 TDairyShareList::MinItemBytes() const
{
    // The name, the older layout's 21 shares and IsCurrent.
    return 4 + OlderShareLineCount * 4 + 1;
}
