/*
 * Stores a plan's region number, turns it into a name through a fixed table and streams the number
 * alone.
 */
#include "pasture/OverseerPlanFields.h"

#include "core/farm/Plan.h"

#include <array>

namespace {

// A name's position is its region number less one, so reordering the names renames the regions of
// saved plans. One name fewer than RegionCount would still compile and leave a null pointer at the
// end.
constexpr std::array<const char*, TOverseerPlanFields::RegionCount> RegionNames = {
    "Northland",
    "Auckland",
    "Waikato / Coromandel",
    "Bay of Plenty",
    "Central Plateau",
    "King Country / Taihape",
    "Taranaki",
    "Manawatu / Wanganui",
    "Wellington",
    "East Coast North Island",
    "West Coast South Island",
    "Nelson",
    "Marlborough",
    "Canterbury",
    "Otago",
    "Southland",
    "High Country (> 300m)",
};

} // namespace

TOverseerPlanFields::TOverseerPlanFields(TUndoObject* AParent) : TFarmObject(AParent), FRegion(this) {}

QString TOverseerPlanFields::RegionName(int Region)
{
    // Region 1 reads element 0 and region 17 element 16.
    if (Region < 1 || Region > RegionCount)
        return QString();
    return QString::fromLatin1(RegionNames[static_cast<std::size_t>(Region - 1)]);
}

QString TOverseerPlanFields::RegionAsString() const
{
    return FRegion.Exists() ? RegionName(FRegion.Value()) : QString();
}

void TOverseerPlanFields::ReadStream(TStream& Stream)
{
    FRegion.ReadStream(Stream);
}

void TOverseerPlanFields::WriteStream(TStream& Stream)
{
    FRegion.WriteStream(Stream);
}
