/*
 * Builds the pasture and feed parts of a model record and lists the fields of both together for
 * the base class.
 */
#include "pasture/periods/ModelData.h"

TModelData::TModelData(TPeriodDataOwner AParent) : TPeriodData(AParent), FPasture(this), FFeed(this)
{
    Clear();
}

std::span<TPeriodField* const> TModelData::FieldList(TFieldBuffer& Buffer) const
{
    // The 20 fields here match FieldTotal; a field added to either part has to be listed here and
    // counted there.
    return ListFields(Buffer, FPasture.GreenCover(), FPasture.DeadCover(), FPasture.StemCover(),
                      FPasture.GreenQuality(), FPasture.DeadQuality(), FPasture.StemQuality(),
                      FFeed.GrazeArea(), FFeed.TotalArea(), FFeed.HeadCount(), FFeed.GrossGrowth(),
                      FFeed.Decay(), FFeed.NetGrowth(), FFeed.NetGrowthStdDM(), FFeed.SuppDM(),
                      FFeed.Deficit(), FFeed.DMNet(), FFeed.RateOfGrowth(), FPasture.MinCover(),
                      FFeed.NBoost(), FPasture.Accessibility());
}
