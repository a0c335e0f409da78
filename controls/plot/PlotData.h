#pragma once

#include "controls/plot/PlotTypes.h"

#include <memory>
#include <vector>

class TPlotFrame;

// One straight segment of a line, in value units.
class TPlotDataItem
{
public:
    float X1() const { return FX1; }
    void SetX1(float Value) { FX1 = Value; }
    float X2() const { return FX2; }
    void SetX2(float Value) { FX2 = Value; }
    float Y1() const { return FY1; }
    void SetY1(float Value) { FY1 = Value; }
    float Y2() const { return FY2; }
    void SetY2(float Value) { FY2 = Value; }

private:
    float FX1 = 0;
    float FX2 = 0;
    float FY1 = 0;
    float FY2 = 0;
};

// A line of segments that draws itself as one polyline through each
// segment's start and end, on a frame's bottom and left axes.
class TPlotData
{
public:
    TPlotData();
    ~TPlotData();
    TPlotData(const TPlotData&) = delete;
    TPlotData& operator=(const TPlotData&) = delete;

    // A new zeroed segment at the end.
    TPlotDataItem* Add();
    void Clear();
    bool Any() const { return !FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TPlotDataItem* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TPlotDataItem* GetItem(int Index) const { return Items(Index); }

    // Moves to the first start, then draws to every start and end in turn,
    // in the colour with the canvas pen's width.
    void DrawLine(TPlotFrame& APlot, TColor AColor) const;
    // The largest Y; 0 for no segments.
    float HighestValue() const;
    // The smallest Y, a running minimum of 0 counting as none yet; with
    // ExcludeZero only values above 0 count. 0 for no segments.
    float LowestValue(bool ExcludeZero) const;

private:
    std::vector<std::unique_ptr<TPlotDataItem>> FList;
};
