#pragma once

#include "core/app/ProductInfo.h"

#include <QString>

#include <memory>

class TFarm;

// The sample farm kept with the sources: the standard farm with every
// standard enterprise at its base size, its block grown to SampleFarmArea
// and its growth matched to the stock's demand. Made from a fixed random
// seed, so that two makings give the same file.
inline constexpr float SampleFarmArea = 1000;

std::unique_ptr<TFarm> MakeStandardSampleFarm();
// The sample farm with Times copies of every enterprise, one after another,
// on Times the area: a larger farm of the same kind, for measuring how the
// model grows with the farm. One copy is the sample farm itself.
std::unique_ptr<TFarm> MakeStandardSampleFarm(int Times);
// The name in samples/ of the sample farm as a file of the edition: the
// Lite edition's file ends in .rvl, the full edition's in .rvx. Each edition
// refuses the other's file, so the sample is kept once for each.
QString StandardSampleFileName(TRvxProduct Edition);
