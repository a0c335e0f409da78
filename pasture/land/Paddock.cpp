#include "pasture/land/Paddock.h"

#include "core/app/QuantityKind.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// How many paddocks a new block has and what they cover together.
constexpr int DefaultPaddocks = 15;
constexpr float DefaultBlockArea = 100;

// The areas added up in order, as TPaddockList::Area adds them.
float PaddockAreaSum(const std::vector<float>& Areas)
{
    float total = 0;
    for (const float area : Areas)
        total += area;
    return total;
}

// Whether an area typed and a sum of Count paddocks' areas are the same
// area: they differ by no more than the rounding of adding up the paddocks
// as floats (the sample's 15 paddocks of 66.666679 ha add up to 1000.0002
// ha, shown and typed as 1000).
bool PaddockSumsAgree(float Typed, float Sum, int Count)
{
    const float scale = std::max(std::fabs(Typed), std::fabs(Sum));
    return std::fabs(Typed - Sum) <=
           static_cast<float>(Count) * std::numeric_limits<float>::epsilon() * scale;
}

} // namespace

// TPaddock

TPaddock::TPaddock(TUndoObject* AParent)
    : TFarmObject(AParent), FArea(this), FCornersX(this), FCornersY(this), FHasMap(this), FInitialCover(this),
      FInitialControl(this)
{
    FInitialCover.SetValue(1000);
    FInitialControl.SetValue(true);
}

void TPaddock::SetArea(float Value)
{
    if (WithinKind(qkArea, Value))
        FArea.SetValue(Value);
    else
        NotifyChange();
}

void TPaddock::SetInitialCover(float Value)
{
    if (Value >= 0 && Value < 10000)
        FInitialCover.SetValue(Value);
    else
        NotifyChange();
}

void TPaddock::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    TFarmObject::ReadStream(Stream);
    FArea.ReadStream(Stream);
    FInitialCover.ReadStream(Stream);
    if (version < 5450)
        Stream.Skip(4);
    if (version > 5540)
        FInitialControl.ReadStream(Stream);
    if (version > 5150) {
        FHasMap.ReadStream(Stream);
        FCornersX.ReadStream(Stream);
        FCornersY.ReadStream(Stream);
    }
}

void TPaddock::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FArea.WriteStream(Stream);
    FInitialCover.WriteStream(Stream);
    FInitialControl.WriteStream(Stream);
    FHasMap.WriteStream(Stream);
    FCornersX.WriteStream(Stream);
    FCornersY.WriteStream(Stream);
}

// TPaddockList

TPaddockList::TPaddockList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TPaddock>())
{
    // Making the defaults is no change to report: the owner making the list
    // may not be whole yet.
    const TSuppressScope quiet(*this);
    for (int i = 0; i < DefaultPaddocks; ++i)
        AddItem()->SetArea(DefaultBlockArea / DefaultPaddocks);
}

TPaddock* TPaddockList::AddItem()
{
    const QString name = UniqueName(QStringLiteral("Paddock"), true);
    TPaddock* paddock = TTypedList::AddItem();
    paddock->SetName(name);
    return paddock;
}

float TPaddockList::Area() const
{
    float total = 0;
    for (int i = 0; i < Count(); ++i)
        total += Paddock(i)->Area();
    return total;
}

void TPaddockList::SetArea(float Value)
{
    if (!Any())
        return;
    const std::vector<float> areas = PaddockAreas();
    // The first area of a run is set as ever (the farms made before keep
    // their paddocks to the bit); the run goes on while the paddocks hold
    // what the last area left them.
    const bool running = !FAreasSet.empty() && areas == FAreasSet;
    if (!running)
        FAreasBefore = areas;
    if (running && PaddockSumsAgree(Value, PaddockAreaSum(FAreasBefore), Count())) {
        SetPaddockAreas(FAreasBefore);
    } else if (!running || !PaddockSumsAgree(Value, PaddockAreaSum(areas), Count())) {
        const float total = Area();
        for (int i = 0; i < Count(); ++i) {
            TPaddock* paddock = Paddock(i);
            if (total > 0)
                paddock->SetArea(static_cast<float>(static_cast<double>(paddock->Area()) * Value / total));
            else
                paddock->SetArea(Value / static_cast<float>(Count()));
        }
        HoldWithinArea();
    }
    FAreasSet = PaddockAreas();
}

std::vector<float> TPaddockList::PaddockAreas() const
{
    std::vector<float> areas;
    areas.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        areas.push_back(Paddock(i)->Area());
    return areas;
}

void TPaddockList::SetPaddockAreas(const std::vector<float>& Areas)
{
    for (int i = 0; i < Count() && static_cast<std::size_t>(i) < Areas.size(); ++i)
        Paddock(i)->SetArea(Areas[static_cast<std::size_t>(i)]);
}

void TPaddockList::HoldWithinArea()
{
    // The shares, each rounded to a float, may add up to more than was
    // asked (15 shares of 10,000,000 ha to 10,000,003): past what an area
    // can be, the last paddock gives the excess back, keeping the most that
    // leaves the sum, added as Area adds it, within the limit. Added last,
    // it can bring the sum to the limit itself.
    const auto most = static_cast<float>(KindLimits(qkArea).Max);
    const auto sumWith = [this](int Index, float Value) {
        float total = 0;
        for (int i = 0; i < Count(); ++i)
            total += i == Index ? Value : Paddock(i)->Area();
        return total;
    };
    for (int last = Count() - 1; last >= 0 && Area() > most; --last) {
        // The sum grows with the share, and a positive float's bits order as
        // the floats do: halving the bits between none and the share finds
        // the most it can keep.
        std::uint32_t low = 0;
        std::uint32_t high = std::bit_cast<std::uint32_t>(std::max(Paddock(last)->Area(), 0.0f));
        while (low < high) {
            const std::uint32_t middle = low + (high - low + 1) / 2;
            if (sumWith(last, std::bit_cast<float>(middle)) > most)
                high = middle - 1;
            else
                low = middle;
        }
        Paddock(last)->SetArea(std::bit_cast<float>(low));
    }
}

float TPaddockList::InitialCover() const
{
    if (!Any())
        return 0;
    double weighted = 0;
    double area = 0;
    for (int i = 0; i < Count(); ++i) {
        weighted += static_cast<double>(Paddock(i)->Area()) * Paddock(i)->InitialCover();
        area += Paddock(i)->Area();
    }
    if (!(area > 0))
        return Paddock(0)->InitialCover();
    return static_cast<float>(weighted / area);
}

void TPaddockList::SetInitialCover(float Value)
{
    for (int i = 0; i < Count(); ++i)
        Paddock(i)->SetInitialCover(Value);
}
