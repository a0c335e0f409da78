#pragma once

#include "controls/FairReportBand.h"

#include <QString>

#include <array>
#include <memory>

class TFairReport;
class TPrintInfo;

// One group of the grid: a page, tab or section of a table with its own
// group header, column header, data, total and footnote bands.
class TFairReportGroup
{
public:
    TFairReportGroup(TFairReport* AReport, int AIndex);
    TFairReportGroup(const TFairReportGroup&) = delete;
    TFairReportGroup& operator=(const TFairReportGroup&) = delete;

    TFairReport* Report() const { return FReport; }
    int GroupID() const { return FGroupID; }

    TFairReportBand& GroupHeader() { return *FBands[0]; }
    TFairReportBand& ColHeader() { return *FBands[1]; }
    TFairReportBand& Data() { return *FBands[2]; }
    TFairReportBand& Total() { return *FBands[3]; }
    TFairReportBand& FootNote() { return *FBands[4]; }
    // The group's band of that type; nullptr for the grid-only types.
    TFairReportBand* Band(TBandType Type);
    // The five bands in drawing and export order.
    std::array<TFairReportBand*, 5> Bands();

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& PrintCaption() const { return FPrintCaption; }
    void SetPrintCaption(const QString& Value) { FPrintCaption = Value; }
    const QString& HTMLClass() const { return FHTMLClass; }
    void SetHTMLClass(const QString& Value) { FHTMLClass = Value; }
    bool IncludeWhenPrinting() const { return FIncludeWhenPrinting; }
    void SetIncludeWhenPrinting(bool Value) { FIncludeWhenPrinting = Value; }
    bool IncludeWhenExporting() const { return FIncludeWhenExporting; }
    void SetIncludeWhenExporting(bool Value) { FIncludeWhenExporting = Value; }
    bool IsPlot() const { return FIsPlot; }
    void SetIsPlot(bool Value) { FIsPlot = Value; }
    bool NewPage() const { return FNewPage; }
    void SetNewPage(bool Value) { FNewPage = Value; }
    // Points; the grid's gap while the group's own is negative.
    int PreGroupGap() const;
    // The group's own gap; negative while it takes the grid's.
    int OwnPreGroupGap() const { return FPreGroupGap; }
    void SetPreGroupGap(int Value) { FPreGroupGap = Value; }
    int TopRow() const { return FTopRow; }
    void SetTopRow(int Value) { FTopRow = Value; }
    bool BlankRowAfter() const { return FBlankRowAfter; }
    void SetBlankRowAfter(bool Value) { FBlankRowAfter = Value; }
    float MinPlotAspectRatio() const { return FMinPlotAspectRatio; }
    void SetMinPlotAspectRatio(float Value) { FMinPlotAspectRatio = Value; }

    // The largest column count of the five bands.
    int MaxColCount();
    // The group's comma text.
    QString CSV();

    // Clears NewPage, the gap and IsPlot and resets the bands; the caption,
    // the include flags and BlankRowAfter stay.
    void Reset();
    int PixelsPerPreGroupGap(TPrintInfo& Dest) const;
    // Height of the five bands at that scale.
    int PixelsPerGroup1(double PixelsPerPoint) const;

private:
    TFairReport* FReport;
    int FGroupID;
    std::array<std::unique_ptr<TFairReportBand>, 5> FBands;
    QString FCaption;
    QString FPrintCaption;
    QString FHTMLClass;
    bool FIncludeWhenPrinting = true;
    bool FIncludeWhenExporting = true;
    bool FIsPlot = false;
    bool FNewPage = false;
    int FPreGroupGap = -1;
    int FTopRow = -1;
    bool FBlankRowAfter = true;
    float FMinPlotAspectRatio = 0;
};
