/*
 * Converts between map pixels and days or hectares, and works out what a drag does to an item on
 * the map. ItemRect gives the rectangles, HoverOrder the order to try them in, and HitTest the
 * item and drag zone under a point; Stretch, StretchDays and Translate turn a drag into new dates
 * and positions. Nothing here keeps state between calls, and an item passed in is not altered: the
 * changed copy is returned.
 */
#include "views/pasture/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

// With Left 10, Right 110 and 50 days, day 25 lands on pixel 60. A scale of no days puts
// everything at Left instead of dividing by zero.
int TMapScale::X(double DaysFromStart) const
{
    if (Days == 0)
        return Left;
    return Left + static_cast<int>(std::nearbyint(DaysFromStart / Days * (Right - Left)));
}

// Hectares count upwards from Bottom, while an item's MapPos1 counts down from the top; ItemRect
// therefore passes Area minus the position.
int TMapScale::Y(double Hectares) const
{
    if (Area == 0)
        return Bottom;
    return Bottom - static_cast<int>(std::nearbyint(Hectares / Area * (Bottom - Top)));
}

double TMapScale::V(int AX) const
{
    if (Right == Left)
        return 0;
    return (static_cast<double>(AX) - Left) / (Right - Left) * Days;
}

// The inverse of Y without its rounding: Top gives the whole area and Bottom gives 0.
double TMapScale::W(int AY) const
{
    if (Bottom == Top)
        return 0;
    return Area - (static_cast<double>(AY) - Top) / (Bottom - Top) * Area;
}

int TMapItem::Days() const
{
    // Both end dates count: dates 10 to 12 are 3 days.
    return static_cast<int>(std::nearbyint(Date2 - Date1 + 1));
}

TMapItem InsideBlock(TMapItem Item, float Area)
{
    // An item from 8 to 13 ha in a block of 10 keeps 2 ha; one that starts beyond the block gets
    // 0, not a negative area.
    if (Item.MapPos2() > Area)
        Item.Area = std::max(0.0f, Area - Item.MapPos1);
    if (Item.MapPos1 < 0)
        Item.MapPos1 = 0;
    return Item;
}

TRect ItemRect(const TMapScale& Scale, TDateTime Start, const TMapItem& Item)
{
    const TMapItem inside = InsideBlock(Item, static_cast<float>(Scale.Area));
    const auto days = [&](double Value) { return std::clamp(Value, 0.0, Scale.Days); };
    TRect r;
    r.Left = Scale.X(days(inside.Date1 - Start));
    // Date2 is the last day included, so the edge lies at the start of the next day. The extra
    // pixel makes Right exclusive and lets items that follow on directly share a border line.
    r.Right = Scale.X(days(inside.Date2 - Start + 1)) + 1;
    r.Top = Scale.Y(Scale.Area - inside.MapPos1);
    r.Bottom = Scale.Y(Scale.Area - inside.MapPos2()) + 1;
    return r;
}

TCropDragging HitZone(const TRect& R, QPoint P)
{
    const int x = P.x();
    const int y = P.y();
    const auto in = [](int V, int Lo, int Hi) { return Lo <= V && V <= Hi; };
    // Edges are tested before the inside because their zones overlap it, and the sides before top
    // and bottom, so a corner stretches sideways. With Left 10 and Right 50, x 8 to 10 is the left
    // edge and 48 to 50 the right.
    if (in(x, R.Left - 2, R.Left) && in(y, R.Top, R.Bottom - 1))
        return cdStretchLeft;
    if (in(x, R.Right - 2, R.Right) && in(y, R.Top, R.Bottom - 1))
        return cdStretchRight;
    if (in(x, R.Left, R.Right - 1) && in(y, R.Top - 2, R.Top))
        return cdStretchTop;
    if (in(x, R.Left, R.Right - 1) && in(y, R.Bottom - 2, R.Bottom))
        return cdStretchBottom;
    if (in(x, R.Left, R.Right - 1) && in(y, R.Top, R.Bottom - 1))
        return cdTranslate;
    return cdNone;
}

std::vector<int> HoverOrder(const std::vector<float>& Areas, int Selected)
{
    std::vector<int> order;
    const int count = static_cast<int>(Areas.size());
    // The selected item is tried first, then the rest from last to first. It appears again in its
    // normal place, which does no harm since HitTest stops at the first hit: areas 2, 0, 3 with
    // item 0 selected give 0, 2, 0.
    if (Selected >= 0 && Selected < count && Areas[Selected] > 0)
        order.push_back(Selected);
    for (int i = count - 1; i >= 0; --i)
        if (Areas[i] > 0)
            order.push_back(i);
    return order;
}

int HitTest(const std::vector<TRect>& Rects, const std::vector<int>& Order, QPoint Point, TCropDragging& Zone)
{
    // Each index in Order must be valid in Rects; it is not checked here.
    for (const int i : Order) {
        Zone = HitZone(Rects[i], Point);
        if (Zone != cdNone)
            return i;
    }
    Zone = cdNone;
    return -1;
}

TMapSnaps PrepareSnaps(const std::vector<TMapItem>& Others, const TMapScale& Scale, TDateTime Start,
                       TDateTime End, int Pixels)
{
    TMapSnaps snaps;
    const int height = Scale.Bottom - Scale.Top;
    const int width = Scale.Right - Scale.Left;
    // The tolerance is Pixels converted to map units: 5 pixels on a 200 pixel map of 10 ha make
    // 0.25 ha.
    if (height > 0)
        snaps.DY = static_cast<float>(Scale.Area * Pixels / height);
    if (width > 0)
        snaps.DX = static_cast<float>(Scale.Days * Pixels / width);
    snaps.X.push_back(static_cast<float>(Start));
    snaps.Y.push_back(0);
    for (const TMapItem& other : Others) {
        snaps.X.push_back(static_cast<float>(other.Date1));
        // The day after the last one, so that another item can start there without overlapping.
        snaps.X.push_back(static_cast<float>(other.Date2 + 1));
        snaps.Y.push_back(other.MapPos1);
        snaps.Y.push_back(other.MapPos2());
    }
    snaps.X.push_back(static_cast<float>(End + 1));
    snaps.Y.push_back(static_cast<float>(Scale.Area));
    return snaps;
}

TMapItem Stretch(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                 const TMapLimits& Limits)
{
    TMapItem result = Item;
    const TDateTime d = std::clamp(std::trunc(Day), Limits.DisplayStart, Limits.DisplayEnd);
    const float p = std::clamp(Position, 0.0f, Limits.Area);
    const float least = Limits.Area / 100;
    switch (Side) {
    case cdStretchLeft:
        // Keeps the item at least two days long: with Date2 at 12, a drag to 15 stops at 11.
        result.Date1 = std::min(d, Item.Date2 - 1);
        break;
    case cdStretchRight:
        result.Date2 = std::max(d, Item.Date1 + 1);
        break;
    case cdStretchTop: {
        // The bottom edge stays put, and at least a hundredth of the block's area remains: 0.2 ha
        // in a block of 20.
        const float top = std::min(p, Item.MapPos2() - least);
        result.Area = Item.MapPos2() - top;
        result.MapPos1 = top;
        break;
    }
    case cdStretchBottom:
        result.Area = std::max(p, Item.MapPos1 + least) - Item.MapPos1;
        break;
    default:
        break;
    }
    return result;
}

TMapItem StretchDays(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                     const TMapLimits& Limits, int MaxDays)
{
    TMapItem result = Stretch(Item, Side, Day, Position, Limits);
    if (result.Days() <= MaxDays)
        return result;
    // A left stretch that gets too long moves the item instead, at its old length: days 10 to 19
    // dragged to 5 with a limit of 12 become 5 to 14. For the other sides the item comes back
    // unchanged.
    if (Side == cdStretchLeft) {
        result.Date2 = result.Date1 + Item.Days() - 1;
        return result;
    }
    return Item;
}

namespace {

// The nearest of the proposals (value, distance), the earlier on a tie;
// whether it lies within the tolerance.
struct TNearest
{
    double Value = 0;
    // Starts at the largest value, so without any offer no tolerance is met and nothing snaps.
    double Distance = std::numeric_limits<double>::max();

    void Offer(double AValue, double ADistance)
    {
        if (ADistance < Distance) {
            Value = AValue;
            Distance = ADistance;
        }
    }
};

} // namespace

TMapItem Translate(const TMapItem& Start, double Days, float Hectares, const TMapLimits& Limits,
                   const TMapSnaps& Snaps)
{
    TMapItem r = Start;
    r.MapPos1 = Start.MapPos1 + Hectares;
    const double span = Start.Date2 - Start.Date1;
    r.Date1 = std::max(std::trunc(Start.Date1 + Days), Limits.RunStart);
    r.Date2 = std::trunc(r.Date1 + span);
    // Pushed back from the end of the run with its length kept; an item longer than the run is cut
    // to fit it.
    if (r.Date2 > Limits.RunEnd) {
        r.Date2 = Limits.RunEnd;
        r.Date1 = std::max(Limits.RunEnd - span, Limits.RunStart);
    }
    if (r.MapPos1 < 0)
        r.MapPos1 = 0;
    if (r.MapPos2() > Limits.Area)
        r.MapPos1 = Limits.Area - r.Area;

    // A start on the snap date, or an end on the day before it.
    const int days = r.Days();
    // Both offers are expressed as a start date, so one assignment serves either case. For 5 days
    // and a snap at 100, they are a start on 100 and a start on 95, which ends on 99.
    TNearest when;
    for (const float s : Snaps.X) {
        when.Offer(s, std::abs(r.Date1 - s));
        when.Offer(s - days, std::abs(r.Date2 + 1 - s));
    }
    if (when.Distance < Snaps.DX) {
        r.Date1 = when.Value;
        r.Date2 = when.Value + days - 1;
    }
    // The same for the position: either edge may snap, and the area stays as it is.
    TNearest where;
    for (const float s : Snaps.Y) {
        where.Offer(s, std::abs(r.MapPos1 - s));
        where.Offer(s - r.Area, std::abs(r.MapPos2() - s));
    }
    if (where.Distance < Snaps.DY)
        r.MapPos1 = static_cast<float>(where.Value);
    return r;
}

std::vector<QPoint> BandLabels(const std::vector<TBandStep>& Steps, int Top, int Width, int Height)
{
    std::vector<QPoint> labels;
    bool open = false;
    int start = 0;
    int end = 0;
    int least = 0;
    // Ends the current run of steps and labels it if it is wide enough. A run from 0 to 100 whose
    // lowest Y is 20, with Top 0 and a 40 by 10 label, puts the label at 30, 5.
    const auto close = [&] {
        if (open && end - start >= Width && least - Top >= Height)
            labels.emplace_back((start + end - Width) / 2, (least + Top - Height) / 2);
        open = false;
    };
    for (const TBandStep& step : Steps) {
        if (step.Y - Top > Height) {
            if (!open) {
                open = true;
                start = step.X0;
                least = step.Y;
            }
            end = step.X1;
            // The smallest Y in the run limits the height, so the label fits under Top across the
            // whole run.
            least = std::min(least, step.Y);
        } else {
            close();
        }
    }
    // Closes a run that reaches the last step.
    close();
    return labels;
}
