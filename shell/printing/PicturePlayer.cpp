/*
 * Plays recorded pictures onto a painter under control of its clip and scale. PlayClipped opens a
 * second painter on a TClipDevice, whose TClipEngine receives the picture's drawing calls and
 * state changes and forwards them to the target painter. On the way the engine joins the picture's
 * transform to the target's own and limits each clip to the outer one. PlayUnscaled needs no
 * engine and only cancels the scale Qt applies for the device's resolution. Both save the target's
 * state first and restore it afterwards.
 */
#include "shell/printing/PicturePlayer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <climits>

namespace {

// The resolution a picture is played at without scaling: a picture plays
// onto a device scaled by the device's resolution over this one.
int PictureDpiX()
{
    // Asked of an empty picture once, on the first call, and kept.
    static const int dpi = QPicture().logicalDpiX();
    return dpi;
}

int PictureDpiY()
{
    static const int dpi = QPicture().logicalDpiY();
    return dpi;
}

// Passes everything drawn on it to the target painter, keeping every clip
// inside the outer clip: the picture's own clip is intersected with it, and
// turning the picture's clip off or replacing it starts again from it.
class TClipEngine : public QPaintEngine
{
public:
    // FBase is the target's transform on entry. Clip, FOuter and FInner are all expressed in the
    // coordinates it maps from.
    TClipEngine(QPainter& Target, const QRectF& Clip)
        : QPaintEngine(AllFeatures), FTarget(Target), FBase(Target.transform())
    {
        FOuter.addRect(Clip);
        // A clip the target has already stays in force too.
        if (Target.hasClipping())
            FOuter = FOuter.intersected(Target.clipPath());
        // The clip is set at once, so that drawing is confined even if the picture never touches
        // clipping.
        Target.setClipPath(FOuter);
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& State) override
    {
        // Only the parts flagged as changed are passed on. The transform comes first because the
        // clip code below maps paths with FTransform.
        const DirtyFlags flags = State.state();
        if (flags & DirtyTransform) {
            FTransform = State.transform();
            // In Qt the left factor applies first. With a shift of 10 in FTransform and a scale of
            // 2 in FBase, x 5 goes to 15 and then to 30.
            FTarget.setTransform(FTransform * FBase);
        }
        if (flags & DirtyPen)
            FTarget.setPen(State.pen());
        if (flags & DirtyBrush)
            FTarget.setBrush(State.brush());
        if (flags & DirtyBrushOrigin)
            FTarget.setBrushOrigin(State.brushOrigin());
        if (flags & DirtyFont)
            FTarget.setFont(State.font());
        if (flags & DirtyBackground)
            FTarget.setBackground(State.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            FTarget.setBackgroundMode(State.backgroundMode());
        if (flags & DirtyHints)
            FTarget.setRenderHints(State.renderHints());
        if (flags & DirtyCompositionMode)
            FTarget.setCompositionMode(State.compositionMode());
        if (flags & DirtyOpacity)
            FTarget.setOpacity(State.opacity());
        // A restore turns the clip on again and then names its operation, so
        // the switch comes first.
        bool clipChanged = false;
        if (flags & DirtyClipEnabled) {
            // This switches the stored inner clip on or off without losing its path, so a later
            // switch can bring it back.
            FInnerEnabled = State.isClipEnabled();
            clipChanged = true;
        }
        if (flags & (DirtyClipRegion | DirtyClipPath)) {
            QPainterPath path;
            if (flags & DirtyClipRegion)
                path.addRegion(State.clipRegion());
            else
                path = State.clipPath();
            // The path is mapped now, with the transform in force when it was set, so later
            // transform changes do not move the clip.
            Combine(FTransform.map(path), State.clipOperation());
            clipChanged = true;
        }
        // A switch and a new path in the same update lead to a single change of the target's clip.
        if (clipChanged)
            ApplyClip();
    }

    // The drawing calls pass their coordinates on unchanged, since the target already carries the
    // combined transform.
    void drawRects(const QRect* Rects, int Count) override { FTarget.drawRects(Rects, Count); }
    void drawRects(const QRectF* Rects, int Count) override { FTarget.drawRects(Rects, Count); }
    void drawLines(const QLine* Lines, int Count) override { FTarget.drawLines(Lines, Count); }
    void drawLines(const QLineF* Lines, int Count) override { FTarget.drawLines(Lines, Count); }
    void drawEllipse(const QRectF& Rect) override { FTarget.drawEllipse(Rect); }
    void drawEllipse(const QRect& Rect) override { FTarget.drawEllipse(Rect); }
    void drawPath(const QPainterPath& Path) override { FTarget.drawPath(Path); }
    void drawPoints(const QPointF* Points, int Count) override { FTarget.drawPoints(Points, Count); }
    void drawPoints(const QPoint* Points, int Count) override { FTarget.drawPoints(Points, Count); }
    void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override
    {
        DrawPolygon(Points, Count, Mode);
    }
    void drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) override
    {
        DrawPolygon(Points, Count, Mode);
    }
    void drawPixmap(const QRectF& Rect, const QPixmap& Pixmap, const QRectF& Source) override
    {
        FTarget.drawPixmap(Rect, Pixmap, Source);
    }
    void drawImage(const QRectF& Rect, const QImage& Image, const QRectF& Source,
                   Qt::ImageConversionFlags Flags) override
    {
        FTarget.drawImage(Rect, Image, Source, Flags);
    }
    void drawTiledPixmap(const QRectF& Rect, const QPixmap& Pixmap, const QPointF& Offset) override
    {
        FTarget.drawTiledPixmap(Rect, Pixmap, Offset);
    }
    void drawTextItem(const QPointF& Point, const QTextItem& Item) override
    {
        FTarget.drawTextItem(Point, Item);
    }

private:
    // Serves both the integer and the floating point overloads. The mode picks the fill rule, and
    // a polyline is neither closed nor filled.
    template<class TPoint> void DrawPolygon(const TPoint* Points, int Count, PolygonDrawMode Mode)
    {
        switch (Mode) {
        case OddEvenMode:
            FTarget.drawPolygon(Points, Count, Qt::OddEvenFill);
            break;
        case WindingMode:
            FTarget.drawPolygon(Points, Count, Qt::WindingFill);
            break;
        case ConvexMode:
            FTarget.drawConvexPolygon(Points, Count);
            break;
        case PolylineMode:
            FTarget.drawPolyline(Points, Count);
            break;
        }
    }

    // Updates the picture's own clip only; ApplyClip then limits it to FOuter. Intersecting 0 to
    // 100 with 50 to 150 gives 50 to 100, but with the inner clip switched off the new path
    // replaces the old one and gives 50 to 150.
    void Combine(const QPainterPath& Path, Qt::ClipOperation Operation)
    {
        if (Operation == Qt::NoClip) {
            // The path itself is kept, only its use ends.
            FInnerEnabled = false;
            return;
        }
        if (Operation == Qt::IntersectClip && FInnerEnabled && FHasInner)
            FInner = FInner.intersected(Path);
        else
            FInner = Path;
        FHasInner = true;
        FInnerEnabled = true;
    }

    void ApplyClip()
    {
        // setClipPath reads a path in the painter's current transform, and both paths are in FBase
        // coordinates. The combined transform therefore has to step aside for the call and be put
        // back after it.
        FTarget.setTransform(FBase);
        // The clip is rebuilt from FOuter each time because the inner clip can widen as well as
        // narrow. FHasInner covers a picture that turns clipping on before giving a path: the
        // empty FInner would hide everything.
        FTarget.setClipPath(FInnerEnabled && FHasInner ? FOuter.intersected(FInner) : FOuter);
        FTarget.setTransform(FTransform * FBase);
    }

    // Held by reference, so the target painter must outlive the engine.
    QPainter& FTarget;
    const QTransform FBase;
    QTransform FTransform;
    QPainterPath FOuter;
    QPainterPath FInner;
    bool FHasInner = false;
    bool FInnerEnabled = false;
};

// A device of unlimited size at the pictures' own resolution, which draws
// through a clip engine.
class TClipDevice : public QPaintDevice
{
public:
    // Creating the device already changes the target's clip, through the engine's constructor, so
    // the target must be saved beforehand.
    TClipDevice(QPainter& Target, const QRectF& Clip) : FEngine(Target, Clip) {}
    ~TClipDevice() override = default;
    QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
        case PdmHeight:
            // A quarter of the integer range leaves room for sums with this size.
            return INT_MAX / 4;
        case PdmWidthMM:
            // Dividing before multiplying keeps the product within an int: at 96 dots per inch,
            // 536870911 becomes 5592405, then 1420470870, then 142047087.
            return INT_MAX / 4 / PictureDpiX() * 254 / 10;
        case PdmHeightMM:
            return INT_MAX / 4 / PictureDpiY() * 254 / 10;
        // Reporting the pictures' own resolution makes Qt's scale for the device equal to 1.
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return PictureDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return PictureDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same factor, which gives a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine is const yet hands out a pointer through which the engine is
    // changed.
    mutable TClipEngine FEngine;
};

} // namespace

void PlayClipped(QPainter& Target, const QPicture& Picture, const QTransform& Placement, const QRectF& Clip)
{
    // The engine writes pens, brushes, transforms and clips straight into Target, so its state is
    // saved here.
    Target.save();
    try {
        // The device is declared before the painter, so the painter is destroyed first. Both are
        // gone before Target is restored, also when an exception leaves the block.
        TClipDevice device(Target, Clip);
        QPainter painter(&device);
        // Placement reaches the engine as part of the state's transform and so ends up in
        // FTransform, ahead of FBase.
        painter.setTransform(Placement);
        painter.drawPicture(0, 0, Picture);
    } catch (...) {
        Target.restore();
        throw;
    }
    Target.restore();
}

void PlayUnscaled(QPainter& Target, const QPicture& Picture)
{
    const QPaintDevice* device = Target.device();
    Target.save();
    // On a device of 1200 dots per inch with pictures at 96, this scale is 0.08 and Qt's own is
    // 12.5, which together make 1. The tests avoid a null device and a division by zero.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        Target.scale(static_cast<double>(PictureDpiX()) / device->logicalDpiX(),
                     static_cast<double>(PictureDpiY()) / device->logicalDpiY());
    Target.drawPicture(0, 0, Picture);
    Target.restore();
}
