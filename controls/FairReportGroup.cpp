/*
 * Builds a group's five bands and answers for them together: lookup by type, widest column count,
 * total height, reset. The constructor creates the bands in the order of one type table, which the
 * lookup walks again. The gap before the group falls back on the report's while negative.
 */
#include "controls/FairReportGroup.h"

#include "controls/FairReport.h"
#include "controls/PrintInfo.h"
#include "controls/ReportExport.h"

#include <algorithm>

namespace {

// The header's accessors index FBands by position, so this order must match them: btData third,
// Data() at 2.
constexpr std::array<TBandType, 5> GroupBandTypes{btGroupHeader, btColHeader, btData, btTotal, btFootNote};

} // namespace

TFairReportGroup::TFairReportGroup(TFairReport* AReport, int AIndex)
    : FReport(AReport), FGroupID(AIndex), FCaption(QStringLiteral("Group %1").arg(AIndex))
{
    for (std::size_t i = 0; i < GroupBandTypes.size(); ++i) {
        FBands[i] = std::make_unique<TFairReportBand>(GroupBandTypes[i], false, this, AReport);
        FBands[i]->SetGroupID(AIndex);
    }
}

TFairReportBand* TFairReportGroup::Band(TBandType Type)
{
    for (std::size_t i = 0; i < GroupBandTypes.size(); ++i) {
        if (GroupBandTypes[i] == Type)
            return FBands[i].get();
    }
    return nullptr;
}

std::array<TFairReportBand*, 5> TFairReportGroup::Bands()
{
    return {FBands[0].get(), FBands[1].get(), FBands[2].get(), FBands[3].get(), FBands[4].get()};
}

int TFairReportGroup::PreGroupGap() const
{
    // Zero counts as a gap of its own, not as unset.
    return FPreGroupGap < 0 ? FReport->PreGroupGap() : FPreGroupGap;
}

int TFairReportGroup::MaxColCount()
{
    int result = 0;
    for (const auto& band : FBands)
        result = std::max(result, band->ColCount());
    return result;
}

QString TFairReportGroup::CSV()
{
    return TReportExport(*FReport).GroupCommaText(*this);
}

void TFairReportGroup::Reset()
{
    FNewPage = false;
    FPreGroupGap = -1;
    FIsPlot = false;
    for (const auto& band : FBands)
        band->Reset();
}

int TFairReportGroup::PixelsPerPreGroupGap(TPrintInfo& Dest) const
{
    // The cast drops the fraction: 5 points at 1.5 pixels each give 7.
    return static_cast<int>(PreGroupGap() * Dest.PixelsPerPoint());
}

int TFairReportGroup::PixelsPerGroup1(double PixelsPerPoint) const
{
    int result = 0;
    for (const auto& band : FBands)
        result += band->PixelsPerBand1(PixelsPerPoint);
    return result;
}
