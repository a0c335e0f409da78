#pragma once

#include "controls/ReportTypes.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TClickWheel;

// One sector of a click wheel: the disc in the middle (the wheel's first
// sector) or a part of the ring around it.
//
// Angles are radians from 0 to 2 pi: a point at angle a and radius r from
// the centre lies at (cx + r sin a, cy + r cos a), so 0 points straight
// down, pi / 2 to the right and pi up.
class TClickSector
{
public:
    explicit TClickSector(TClickWheel* Parent) : FParent(Parent) {}

    TClickWheel* Parent() const { return FParent; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // Lightened while selected.
    TColor Color() const;
    void SetColor(TColor Value);
    bool Selected() const { return FSelected; }
    // Selecting tells the wheel (OnSelChange) before the others are
    // deselected.
    void SetSelected(bool Value);
    bool Enabled() const { return FEnabled; }
    // A sector disabled is deselected too.
    void SetEnabled(bool Value);
    bool IsCenter() const { return FIsCenter; }
    void SetIsCenter(bool Value) { FIsCenter = Value; }
    float Angle1() const { return FAngle1; }
    float Angle2() const { return FAngle2; }
    // The middle of the sector, also of one that wraps through 0.
    float AngleMid() const;
    void SetAngles(float Angle1, float Angle2);

    // A ring sector only; one whose start lies past its end wraps through 0.
    bool ContainsAngle(float A) const;
    // In the wheel's coordinates: the disc within the inner circle, a ring
    // sector anywhere within the outer circle at its angles. The centre
    // itself lies in no ring sector.
    bool ContainsPoint(int X, int Y) const;
    // The colour the sector is filled with: grey while disabled.
    TColor FillColor() const;
    // The caption's: grey while disabled.
    TColor CaptionColor() const;
    // Where the caption is centred, as last painted.
    QPoint Mid() const { return FMid; }

    void Paint(QPainter& Canvas);

private:
    QString FCaption;
    TColor FColor = clBtnFace;
    float FAngle1 = 0;
    float FAngle2 = 0;
    bool FIsCenter = false;
    TClickWheel* FParent;
    bool FSelected = false;
    bool FEnabled = false;
    QPoint FMid;
};

// A round selector: a disc in the middle and a ring cut into equal
// sectors, each with a caption and a colour, one of which a click selects.
// The wheel lays its sectors out afresh for its size whenever it paints or
// is clicked; its centre is the middle of its own client area.
class TClickWheel : public QWidget
{
public:
    using TSelChangeEvent = std::function<void(TClickSector* Sender)>;

    explicit TClickWheel(QWidget* Parent = nullptr);
    ~TClickWheel() override;

    // A new sector; the first is the disc.
    TClickSector* Add();
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TClickSector* Sectors(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    QPoint Center() const { return FCenter; }
    int RadiusOuter() const { return FRadiusOuter; }
    int RadiusInner() const { return FRadiusInner; }
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    float StartAngle() const { return FStartAngle; }
    void SetStartAngle(float Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    void SetOnSelChange(TSelChangeEvent Handler) { FOnSelChange = std::move(Handler); }
    const TSelChangeEvent& OnSelChange() const { return FOnSelChange; }

    // The centre, the radii and each ring sector's angles for the size.
    void Layout();
    // A click at the point: the first sector that holds it is selected when
    // it is enabled; a point outside every sector deselects them all.
    void ClickAt(int X, int Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    std::vector<std::unique_ptr<TClickSector>> FList;
    QPoint FCenter;
    int FMargin = 10;
    TSelChangeEvent FOnSelChange;
    int FRadiusOuter = 0;
    int FRadiusInner = 0;
    float FStartAngle = 0;
    TColor FColor = clBtnFace;
};
