#pragma once

#include "controls/ReportTypes.h"

#include <QRect>
#include <QRegion>

class QPainter;
class IPrintDevice;
class TFairReportBand;

// Where the grid draws its bands: the screen, the printer or an outside
// canvas (a bitmap, a print-queue picture). One lives for one print run;
// the grid keeps one for the screen.
class TPrintInfo
{
public:
    explicit TPrintInfo(TPrintDestType ADestType = dtScreen) : FDestType(ADestType) {}
    virtual ~TPrintInfo() = default;
    TPrintInfo(const TPrintInfo&) = delete;
    TPrintInfo& operator=(const TPrintInfo&) = delete;

    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* Value) { FCanvas = Value; }
    TPrintDestType DestType() const { return FDestType; }
    bool DryRun() const { return FDryRun; }
    void SetDryRun(bool Value) { FDryRun = Value; }
    int PageCount() const { return FPageCount; }
    void SetPageCount(int Value) { FPageCount = Value; }
    int PageNum() const { return FPageNum; }
    void SetPageNum(int Value) { FPageNum = Value; }
    int YPos() const { return FYPos; }
    void SetYPos(int Value) { FYPos = Value; }

    // The printable area in device pixels; right and bottom lie one past
    // the last pixel.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int Value) { FLeft = Value; }
    void SetTop(int Value) { FTop = Value; }
    void SetRight(int Value) { FRight = Value; }
    void SetBottom(int Value) { FBottom = Value; }
    void SetPageRect(const QRect& Value);
    int Width() const { return FRight - FLeft; }
    int Height() const { return FBottom - FTop; }

    // Device pixels per point: from the canvas's resolution the first time
    // it is read, unless set before.
    double PixelsPerPoint();
    void SetPixelsPerPoint(double Value) { FPixelsPerPoint = Value; }

    // The printer behind a dtPrinter destination, told of page breaks.
    IPrintDevice* Device() const { return FDevice; }
    void SetDevice(IPrintDevice* Value) { FDevice = Value; }

    // Told of every row the grid places, also in a dry run; the page plan
    // can be followed through it.
    virtual void Placed(const TFairReportBand& Band, int Row, int Top, int Height);

    // On screen, the part of the paint panel being painted: cells wholly
    // outside it are neither asked nor drawn, so that moving the selection
    // costs its two cells. Null paints everything.
    const QRegion* Exposed() const { return FExposed; }
    void SetExposed(const QRegion* Value) { FExposed = Value; }
    // The rectangle (edges included) is painted now.
    bool Exposes(const QRect& Rect) const { return !FExposed || FExposed->intersects(Rect); }

private:
    QPainter* FCanvas = nullptr;
    TPrintDestType FDestType;
    bool FDryRun = false;
    int FPageCount = 0;
    int FPageNum = 1;
    int FLeft = 0;
    int FTop = 0;
    int FRight = 1;
    int FBottom = 1;
    double FPixelsPerPoint = 0;
    int FYPos = 0;
    IPrintDevice* FDevice = nullptr;
    const QRegion* FExposed = nullptr;
};
