/*
 * Draws a round selector and turns clicks on it into a selection. Both painting and clicking begin
 * with Layout, which works out the centre, the radii and the ring sectors' angles; the sectors
 * read the centre and radii back through their pointer to the wheel. A click goes to the first
 * sector that contains the point, and SetSelected tells the handler and then deselects the others.
 * The wheel owns its sectors, and the first in the list is the disc, an order that hit testing
 * relies on.
 */
#include "lite/ClickWheel.h"

#include "controls/widgets/WidgetTypes.h"
#include "shell/main/Guard.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float WheelTwoPi = 6.2831855f;
constexpr float WheelPi = std::numbers::pi_v<float>;

// Sine goes with x and cosine with y, and y grows downward on the screen. Around (100, 100) with
// radius 50, angle 0 gives (100, 150) and pi / 2 gives (150, 100).
QPointF WheelPoint(QPoint Centre, double Radius, double Angle)
{
    return {Centre.x() + Radius * std::sin(Angle), Centre.y() + Radius * std::cos(Angle)};
}

// The ring part between two angles, drawn from the start angle toward the
// end angle the way the angles grow (counter-clockwise on the screen).
QPainterPath RingPath(QPoint Centre, int Inner, int Outer, float Angle1, float Angle2)
{
    // An end at or before the start means the part runs through 0: from 5.5 to 0.5 the span is -5
    // + 6.28 = 1.28. Equal angles give the full ring.
    float span = Angle2 - Angle1;
    if (span <= 0)
        span += WheelTwoPi;
    // The number of chords is the same for each span; a quarter ring gets one for about 1.9
    // degrees, which looks round.
    constexpr int Steps = 48;
    QPainterPath path(WheelPoint(Centre, Outer, Angle1));
    for (int i = 1; i <= Steps; ++i)
        path.lineTo(WheelPoint(Centre, Outer, Angle1 + span * i / Steps));
    // The inner edge is walked backward, so the outline goes round the part without crossing
    // itself.
    for (int i = Steps; i >= 0; --i)
        path.lineTo(WheelPoint(Centre, Inner, Angle1 + span * i / Steps));
    path.closeSubpath();
    return path;
}

// A colour lightened by Amount units of a 0 to 240 luminance scale.
QColor WheelLighter(const QColor& Color, int Amount)
{
    // Rescales the amount to Qt's 0 to 255 in whole numbers: 20 becomes 20 * 255 / 240 = 21. The
    // cap keeps light colours within range.
    const QColor hsl = Color.toHsl();
    const int lightness = std::min(255, hsl.lightness() + Amount * 255 / 240);
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
}

} // namespace

void TClickSector::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    FParent->update();
}

TColor TClickSector::Color() const
{
    if (!FSelected)
        return FColor;
    const QColor light = WheelLighter(ColorToQColor(FColor), 20);
    // A TColor holds red in its lowest byte, the reverse of Qt's own packed order, so it is put
    // together by hand: red 255, green 128, blue 0 give 0x0080FF.
    return static_cast<TColor>(light.red() | (light.green() << 8) | (light.blue() << 16));
}

void TClickSector::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    FParent->update();
}

// The flag is set before the handler runs, so the handler sees this sector selected and the
// previous one not yet released. Deselecting calls no handler, and the recursive calls pass false,
// so they go no deeper. The sector and the wheel's list are used again after the handler, which
// must therefore not clear the wheel.
void TClickSector::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    if (Value) {
        if (FParent->OnSelChange())
            FParent->OnSelChange()(this);
        for (int i = 0; i < FParent->Count(); ++i)
            if (FParent->Sectors(i) != this)
                FParent->Sectors(i)->SetSelected(false);
    }
    FParent->update();
}

// Sectors start out disabled, and a click cannot select one until this is called with true.
void TClickSector::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (!Value)
        SetSelected(false);
    FParent->update();
}

float TClickSector::AngleMid() const
{
    if (FAngle1 < FAngle2)
        return (FAngle1 + FAngle2) / 2;
    // For a sector through 0 a full turn is added before halving. From 5.5 to 1.5 that gives (7 +
    // 6.28) / 2 = 6.64, brought back to 0.36.
    float mid = (FAngle2 + FAngle1 + WheelTwoPi) / 2;
    if (mid > WheelTwoPi)
        mid -= WheelTwoPi;
    return mid;
}

void TClickSector::SetAngles(float Angle1, float Angle2)
{
    FAngle1 = Angle1;
    FAngle2 = Angle2;
}

// Both ends are excluded, so an angle exactly on the line between two sectors belongs to neither.
bool TClickSector::ContainsAngle(float A) const
{
    if (FIsCenter)
        return false;
    if (FAngle1 < FAngle2)
        return FAngle1 < A && A < FAngle2;
    return A < FAngle2 || A > FAngle1;
}

bool TClickSector::ContainsPoint(int X, int Y) const
{
    // A ring sector does not check the inner radius. A point in the disc is kept from it only
    // because the disc comes first in the list and ClickAt stops at the first match.
    const QPoint c = FParent->Center();
    const double dx = X - c.x();
    const double dy = Y - c.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > FParent->RadiusOuter())
        return false;
    if (FIsCenter)
        return d < FParent->RadiusInner();
    // The angle of the centre itself is undefined: it is the disc's.
    if (d == 0)
        return false;
    // The arcsine gives only the angle from the vertical, 0 to pi / 2, and the quadrant turns it
    // into the full angle. For dx = 30 and dy = -40 it is asin(0.6) = 0.64; right and above gives
    // pi - 0.64 = 2.50.
    const auto f = static_cast<float>(std::asin(std::abs(dx) / d));
    const bool right = X >= c.x();
    const bool above = Y < c.y();
    float angle = f;
    if (right && above)
        angle = WheelPi - f;
    else if (!right && above)
        angle = WheelPi + f;
    else if (!right)
        angle = WheelTwoPi - f;
    return ContainsAngle(angle);
}

TColor TClickSector::FillColor() const
{
    // The disc keeps its own colour even while disabled.
    return FEnabled || FIsCenter ? Color() : clBtnFace;
}

TColor TClickSector::CaptionColor() const
{
    return FEnabled ? clBlack : clGray;
}

void TClickSector::Paint(QPainter& Canvas)
{
    const TClickWheel& wheel = *FParent;
    const QPoint c = wheel.Center();
    const QColor highlight = ColorToQColor(clBtnHighlight);
    const QColor shadow = ColorToQColor(clBtnShadow);
    // The bevel: light and shadow at two pixels, then at one pixel the way
    // round that shows the sector raised or pressed, then the face.
    const struct
    {
        // Added to x and y alike, so a positive offset lies down and to the right. Unselected, the
        // light edge is at -1 and the shadow at 1, which looks raised; selected, they change
        // places. Later passes cover earlier ones, so only thin rims of those remain.
        int Offset;
        QColor Color;
    } passes[] = {{2, highlight},
                  {-2, shadow},
                  {FSelected ? 1 : -1, highlight},
                  {FSelected ? -1 : 1, shadow},
                  {0, ColorToQColor(FillColor())}};
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    if (FIsCenter) {
        FMid = c;
        // The three pixels leave room for the bevel, whose shift of two pixels each way is about
        // 2.8 along the diagonal.
        const int r = wheel.RadiusInner() - 3;
        for (const auto& pass : passes) {
            Canvas.setPen(pass.Color);
            Canvas.setBrush(pass.Color);
            Canvas.drawEllipse(QPoint(c.x() + pass.Offset, c.y() + pass.Offset), r, r);
        }
    } else {
        // Halfway between the two circles: radii of 36 and 90 put the caption 63 pixels from the
        // centre.
        FMid = WheelPoint(c, (wheel.RadiusInner() + wheel.RadiusOuter()) / 2, AngleMid()).toPoint();
        const QPainterPath path = RingPath(c, wheel.RadiusInner(), wheel.RadiusOuter(), FAngle1, FAngle2);
        for (const auto& pass : passes) {
            Canvas.setPen(QPen(pass.Color, 2));
            Canvas.setBrush(pass.Color);
            Canvas.drawPath(path.translated(pass.Offset, pass.Offset));
        }
    }
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // The font depends on the selection, so it must be set before the metrics are taken.
    Canvas.setFont(ArialFont(7, FSelected));
    Canvas.setPen(ColorToQColor(CaptionColor()));
    const QFontMetrics metrics(Canvas.font());
    // The text is placed by its baseline: half the height up from the middle, then down by the
    // ascent. With height 12 and ascent 10 the baseline is 4 below the middle.
    Canvas.drawText(FMid.x() - metrics.horizontalAdvance(FCaption) / 2,
                    FMid.y() - metrics.height() / 2 + metrics.ascent(), FCaption);
    Canvas.restore();
}

TClickWheel::TClickWheel(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("ClickWheel"));
    setAutoFillBackground(false);
}

TClickWheel::~TClickWheel() = default;

// The wheel keeps ownership; the pointer stays good as more sectors are added, because the list
// holds pointers, but not past Clear.
TClickSector* TClickWheel::Add()
{
    FList.push_back(std::make_unique<TClickSector>(this));
    TClickSector* sector = FList.back().get();
    sector->SetIsCenter(FList.size() == 1);
    update();
    return sector;
}

void TClickWheel::Clear()
{
    FList.clear();
    update();
}

void TClickWheel::SetMargin(int Value)
{
    if (Value == FMargin)
        return;
    FMargin = Value;
    update();
}

// Should lie between 0 and 2 pi, as Layout takes off one full turn at most.
void TClickWheel::SetStartAngle(float Value)
{
    if (Value == FStartAngle)
        return;
    FStartAngle = Value;
    update();
}

void TClickWheel::SetColor(TColor Value)
{
    FColor = Value;
    update();
}

void TClickWheel::Layout()
{
    FCenter = QPoint(width() / 2, height() / 2);
    // A wheel of 220 by 200 with a margin of 10 gets an outer radius of 90 and an inner one of 36.
    FRadiusOuter = std::min(width(), height()) / 2 - FMargin;
    if (FRadiusOuter < 0)
        FRadiusOuter = 0;
    FRadiusInner = static_cast<int>(std::lround(FRadiusOuter * 0.4));
    const int n = Count();
    for (int i = 1; i < n; ++i) {
        // The ring is shared by all sectors but the disc. With five in the list, sector 1 runs
        // from 0 to pi / 2 and sector 4 from 3 pi / 2 to 2 pi. With only the disc the loop does
        // not run, so nothing is divided by zero.
        float a1 = FStartAngle + (2.0f * i - 2) * WheelPi / static_cast<float>(n - 1);
        float a2 = FStartAngle + 2.0f * i * WheelPi / static_cast<float>(n - 1);
        if (a1 > WheelTwoPi)
            a1 -= WheelTwoPi;
        if (a2 > WheelTwoPi)
            a2 -= WheelTwoPi;
        Sectors(i)->SetAngles(a1, a2);
    }
}

void TClickWheel::ClickAt(int X, int Y)
{
    // The size may have changed since the last paint, so the geometry is worked out again before
    // the point is tested.
    Layout();
    for (const auto& sector : FList) {
        if (!sector->ContainsPoint(X, Y))
            continue;
        // A click on a disabled sector ends here and leaves the selection as it is; one on the
        // selected sector does not call the handler again.
        if (sector->Enabled() && !sector->Selected())
            sector->SetSelected(true);
        return;
    }
    for (const auto& sector : FList)
        sector->SetSelected(false);
}

void TClickWheel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), ColorToQColor(FColor));
    Layout();
    if (FRadiusOuter <= 0)
        return;
    for (const auto& sector : FList)
        sector->Paint(canvas);
    // Neighbouring sectors overlap by their bevels and outlines, so the selected one is painted
    // again on top.
    for (const auto& sector : FList)
        if (sector->Selected())
            sector->Paint(canvas);
}

void TClickWheel::mouseReleaseEvent(QMouseEvent* Event)
{
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    RunGuarded([this, at] { ClickAt(at.x(), at.y()); });
}
