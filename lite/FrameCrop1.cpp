/*
 * Shows one crop as a rectangle on a chart of area against time and lets the mouse change its
 * dates and area. FitScale chooses the chart's height, Refresh sets the axes, and CropRect turns
 * the crop's dates, area and position into pixels, both for drawing and for finding what the
 * pointer is on. FDrag passes the mouse on to MouseDown, MouseMove and MouseUp. FDragOption is
 * what the pointer hovers over; FDragging is the drag under way, or cdNone. The crop's MapPosTemp
 * is the gap, in hectares, between the chart's top and the crop.
 */
#include "lite/FrameCrop1.h"

#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "lite/LiteReportTools.h"
#include "lite/PlotDrag.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"

#include <QLabel>
#include <QPainter>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor CropPlotBackground = 15263976;
constexpr TColor CropPlotArea = 0xC0DCC0;
const QColor CropFill(255, 255, 128);

} // namespace

// The edges are tried before the inside, and left and right before top and bottom, so a corner
// stretches sideways. With the left edge at 100, x from 98 to 100 takes hold of it. On a very
// narrow crop the left edge wins over the right.
TCropDragging CropDragAt(const QRect& Rect, QPoint At)
{
    const int l = Rect.left();
    const int t = Rect.top();
    // QRect's right and bottom are the last pixels inside, so one is added to get edges that lie
    // outside.
    const int r = Rect.right() + 1;
    const int b = Rect.bottom() + 1;
    // Left and top edges in, right and bottom edges out.
    const auto in = [&At](int L, int T, int R, int B) {
        return At.x() >= L && At.x() < R && At.y() >= T && At.y() < B;
    };
    if (in(l - 2, t, l + 1, b))
        return cdStretchLeft;
    if (in(r - 2, t, r + 1, b))
        return cdStretchRight;
    if (in(l, t - 2, r, t + 1))
        return cdStretchTop;
    if (in(l, b - 2, r, b + 1))
        return cdStretchBottom;
    if (in(l, t, r, b))
        return cdTranslate;
    return cdNone;
}

TFrameCrop1::TFrameCrop1(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlBack(new QWidget(this)), FPlotPanel1(new TPlotPanel(FpnlBack))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Crops"));
    SetPageTitle(QStringLiteral("Crops"));
    SetHelpPage(QStringLiteral("plotcrop"));
    Toolbar()->addWidget(new QLabel(QStringLiteral("Click and drag to move/resize crop. "), Toolbar()));
    FWarningSeparator = Toolbar()->addSeparator();
    auto* warning = new QLabel(QStringLiteral("Warning: Extra feed has been purchased."), Toolbar());
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setStyleSheet(QStringLiteral("color: red;"));
    // Inside a toolbar a widget is shown and hidden through the action returned here, not through
    // the widget itself.
    FWarning = Toolbar()->addWidget(warning);
    FWarning->setVisible(false);
    FWarningSeparator->setVisible(false);
    PutInBlackFrame(*this, *FpnlBack, "pnlBack", {FPlotPanel1});
    FPlotPanel1->setObjectName(QStringLiteral("PlotPanel1"));
    // The handlers capture this frame, as the paint handler below does, so the destructor has to
    // take both away.
    FDrag = std::make_unique<TPlotDrag>(
        *FPlotPanel1,
        TPlotDrag::THandlers{[this](QPoint At) { MouseDown(At); },
                             [this](QPoint At, bool Down) { MouseMove(At, Down); }, [this] { MouseUp(); }});
    FPlotPanel1->SetColor(CropPlotBackground);
    TPlotFrame& plot = FPlotPanel1->Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.SetColorBackground(CropPlotBackground);
    plot.SetColorPlot(CropPlotArea);
    plot.SetColorGrid(clGray);
    plot.SetMargin(5);
    plot.SetAspectRatio(1.618f);
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetShowGrid(false);
    plot.AxisLeft().SetCaption1(QStringLiteral("Area (ha)"));
    plot.AxisLeft().SetRotateCaptions(true);
    FPlotPanel1->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawCrop(Canvas); });
}

TFrameCrop1::~TFrameCrop1()
{
    // The panel is a child widget, destroyed only after this class's own members are gone. A paint
    // handler left in place could then reach a frame that is half destroyed.
    FPlotPanel1->SetOnPaint({});
    FDrag.reset();
}

void TFrameCrop1::SetSelObject(TUndoObject* Value)
{
    // Compared before the base class takes the new value; afterwards the two would look the same.
    const bool changed = Value != SelObject();
    TFrameDisplay::SetSelObject(Value);
    FCrop = dynamic_cast<TCrop*>(Value);
    if (FCrop && changed) {
        // A newly chosen crop gets a fresh scale. Choosing the same one again leaves the chart's
        // height and the crop's place alone.
        FitScale(true);
        Refresh();
    }
}

// Ends a drag still under way; without one, MouseUp just repaints.
void TFrameCrop1::TidyUp()
{
    TFrameDisplay::TidyUp();
    MouseUp();
}

bool TFrameCrop1::WarningShown() const
{
    return FWarning->isVisible();
}

void TFrameCrop1::Refresh()
{
    // A refresh under a drag ends it: the crop hears of it then.
    FDragging = cdNone;
    FDrag->End();
    TFrameDisplay::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    FCrop = dynamic_cast<TCrop*>(SelObject());
    if (!FCrop)
        return;
    SetCaption(FCrop->Name());
    // The bottom axis counts days from the start of the displayed period, so it runs from 0 to the
    // period's length. CropRect and MouseMove convert dates on the same footing.
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = FPlotPanel1->Plot().AxisBottom();
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetStartYear(display.Start1Year());
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    // Must come before the left axis is set, since it may change the MaxArea used there.
    FitScale(false);
    FPlotPanel1->Plot().AxisLeft().SetMinValue(0);
    FPlotPanel1->Plot().AxisLeft().SetMaxValue(FCrop->MaxArea());
    FPlotPanel1->update();
}

void TFrameCrop1::FitScale(bool Always)
{
    if (!FCrop)
        return;
    const float area = FCrop->Area();
    const float current = FCrop->MaxArea();
    // The scale is kept while the crop fills between a tenth and four fifths of the chart, so it
    // doesn't jump at each small change. Only the position is brought back inside: height 100,
    // area 40 and position 70 give 60.
    if (!Always && current > 0 && area / current >= 0.1f && area / current <= 0.8f) {
        FCrop->SetMapPosTemp(std::clamp(FCrop->MapPosTemp(), 0.0f, std::max(0.0f, current - area)));
        return;
    }
    TBlock* block = FCrop->Block();
    // The block's area is the natural height; a crop without a block fills the chart by itself.
    float max = block ? block->Area() : area;
    // Cuts the height to a third until the crop fills at least a tenth of it. A crop of 5 ha in a
    // block of 300 goes from 300 to 100 to 33.3. The height stays above the area, as a cut is made
    // only when it is over ten times as large. An area of 0 must skip the loop, which it could
    // never satisfy.
    while (max > 0 && area > 0 && area / max < 0.1f)
        max /= 3;
    // The chart's height is the view's own: showing it changes nothing the
    // farm hears of.
    {
        const TSuppressScope suppress(*FCrop);
        FCrop->SetMaxArea(max);
    }
    // Centres the crop: 33.3 less 5, halved, leaves 14.2 ha above it.
    FCrop->SetMapPosTemp((max - area) / 2);
}

QRect TFrameCrop1::CropRect()
{
    const TCalendar* calendar = Cal();
    if (!FCrop || !calendar)
        return {};
    const TPlotFrame& plot = FPlotPanel1->Plot();
    const TPlotAxis& bottom = plot.AxisBottom();
    const TPlotAxis& left = plot.AxisLeft();
    const double start = calendar->Display().StartDate();
    const double top = bottom.MaxValue();
    // Both ends are kept on the axis, so a crop reaching outside the displayed period is cut off
    // at the chart's edge.
    const double x1 = std::clamp(FCrop->Date1() - start, 0.0, top);
    // Date2 is the crop's last day and belongs to it, so the right edge is a day later: days 10 to
    // 19 after the start cover 10 to 20 on the axis.
    const double x2 = std::clamp(FCrop->Date2() - start + 1, 0.0, top);
    const float max = FCrop->MaxArea();
    const float area = FCrop->Area();
    // Reading the rectangle can also move the crop: one that reaches below the chart's bottom is
    // pushed up until it fits.
    if (area + FCrop->MapPosTemp() > max)
        FCrop->SetMapPosTemp(std::max(0.0f, max - area));
    const int l = bottom.Position(x1);
    const int r = bottom.Position(x2) + 1;
    // The axis grows upward while the position counts down from the top. With height 100, position
    // 30 and area 40 the crop reaches from 70 down to 30.
    const int t = left.Position(max - FCrop->MapPosTemp());
    const int b = left.Position(max - FCrop->MapPosTemp() - area) + 1;
    // This constructor takes the last pixels inside, hence the subtraction of one.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void TFrameCrop1::DrawCrop(QPainter& Canvas)
{
    if (!FCrop || FCrop->Area() <= 0)
        return;
    const QRect rect = CropRect();
    const TPainterStateScope state(Canvas);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(CropFill);
    // A one-pixel pen draws a pixel beyond the given width and height, so both are reduced to keep
    // the outline inside the rectangle.
    Canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    const QRect plot = FPlotPanel1->Plot().PlotRect().ToQRect();
    QString name = FCrop->Name();
    const QString label = FCrop->AreaAsString() + QStringLiteral(" ha");
    // The axes' labels follow the screen's text size: the crop's follow
    // them, a point or two smaller only to stay inside a small crop.
    const int size = std::max(1, FPlotPanel1->Plot().AxisBottom().LabelFont().Font.pointSize());
    QFont font(QStringLiteral("Arial"));
    // The two lines' room in a size, with a pixel's margin all round.
    const auto need = [&](int Size) {
        // Measuring also leaves the shared font at this size, so the last call of the lambda
        // decides the size the text is drawn in.
        font.setPointSize(Size);
        const QFontMetrics metrics(font);
        return QSize(std::max(metrics.horizontalAdvance(name), metrics.horizontalAdvance(label)) + 2,
                     2 * metrics.height() + 2);
    };
    QRect place;
    // Tries the axis size first, then one and two points smaller. Stopping at the first fit leaves
    // the font at the size that fitted.
    for (const int shown : {size, size - 1, size - 2}) {
        const QSize lines = need(std::max(1, shown));
        if (lines.width() <= rect.width() - 2 && lines.height() <= rect.height() - 2) {
            place = QRect(
                QPoint(rect.center().x() - lines.width() / 2, rect.center().y() - lines.height() / 2), lines);
            break;
        }
    }
    // Beside the crop, whole, where it is too small to hold them; failing
    // that over it, kept inside the plot, a name wider than the plot cut
    // with "...".
    if (place.isNull())
        place = CropLabelBeside(rect, need(size));
    if (place.isNull()) {
        const QFontMetrics metrics(font);
        name = metrics.elidedText(name, Qt::ElideRight, plot.width() - 2);
        // Measured anew because the lambda sees the shortened name.
        const QSize lines = need(size);
        const int width = std::min(lines.width(), plot.width());
        // The inner max keeps the upper limit from falling below the lower one when the label is
        // as wide as the plot or wider; std::clamp requires that order.
        const int left = std::clamp(rect.center().x() - width / 2, plot.left(),
                                    std::max(plot.left(), plot.right() + 1 - width));
        const int top = std::clamp(rect.center().y() - lines.height() / 2, plot.top(),
                                   std::max(plot.top(), plot.bottom() + 1 - lines.height()));
        place = QRect(left, top, width, lines.height());
    }
    Canvas.setFont(font);
    Canvas.setClipRect(plot, Qt::IntersectClip);
    const QRect text = place.adjusted(1, 1, -1, -1);
    // The margin is gone from this rectangle, so half its height is one line: with a font height
    // of 14 the place is 30 high, the text 28, and the second line starts 14 down.
    const int middle = text.top() + text.height() / 2;
    Canvas.drawText(QRect(text.left(), text.top(), text.width(), middle - text.top()),
                    Qt::AlignHCenter | Qt::AlignTop, name);
    Canvas.drawText(QRect(text.left(), middle, text.width(), text.bottom() + 1 - middle),
                    Qt::AlignHCenter | Qt::AlignTop, label);
}

// Returns the first place that holds the label wholly inside the plot, or a null rectangle when
// none does, which the caller takes as the sign to draw over the crop.
QRect TFrameCrop1::CropLabelBeside(const QRect& Crop, const QSize& Lines) const
{
    const QRect plot = FPlotPanel1->Plot().PlotRect().ToQRect();
    // The left edge is fixed by the side chosen; the height follows the crop's middle and slides
    // only as far as needed to stay in the plot. The next lambda does the same the other way
    // round.
    const auto across = [&](int Left) {
        const int top = std::clamp(Crop.center().y() - Lines.height() / 2, plot.top(),
                                   std::max(plot.top(), plot.bottom() + 1 - Lines.height()));
        return QRect(QPoint(Left, top), Lines);
    };
    const auto along = [&](int Top) {
        const int left = std::clamp(Crop.center().x() - Lines.width() / 2, plot.left(),
                                    std::max(plot.left(), plot.right() + 1 - Lines.width()));
        return QRect(QPoint(left, Top), Lines);
    };
    // Right of it, left of it, above it, below it.
    const QRect places[] = {across(Crop.right() + 4), across(Crop.left() - 4 - Lines.width()),
                            along(Crop.top() - 2 - Lines.height()), along(Crop.bottom() + 3)};
    for (const QRect& place : places)
        if (plot.contains(place))
            return place;
    return {};
}

// Gives 0 when there is no crop, plan, matching supplement or period set to ask. MouseDown and
// MouseUp each take this figure, and only the difference between them matters.
float TFrameCrop1::BoughtOfFeed() const
{
    if (!FCrop)
        return 0;
    const TPlan* plan = FCrop->Ancestor<TPlan>();
    TSupplement* supp = plan ? plan->Supps().FindByFeed(FCrop->Feed()) : nullptr;
    // What the run buys counts too: a crop changes nothing else of what is
    // bought.
    TSuppPeriodSet* display = supp ? supp->Periods().Display() : nullptr;
    return display ? display->BoughtInclAuto() : 0;
}

void TFrameCrop1::MouseDown(QPoint At)
{
    // What lies under the press decides, whatever the last hover found.
    MouseMove(At, false);
    // The lock is asked about last, so merely clicking an empty part of the chart does not raise
    // the question.
    if (FDragOption == cdNone || !FCrop || RefusedAsLocked()) {
        FPlotPanel1->update();
        return;
    }
    FWarning->setVisible(false);
    FWarningSeparator->setVisible(false);
    // Taken before the crop changes, as MouseUp compares against it to decide on the warning.
    FTotalBought = BoughtOfFeed();
    FDrag->Begin(*FCrop, FCrop->Name());
    // A move is measured from these starting values and not from the last mouse position, so
    // rounding doesn't add up, and a crop stopped at a limit follows again once the mouse comes
    // back.
    FStartDrag = At;
    FStartMapPos = FCrop->MapPosTemp();
    FStartDate1 = FCrop->Date1();
    FStartDays = FCrop->Days();
    // Set last, since this is what turns MouseMove from hovering to dragging; by now the starting
    // values are all in place.
    FDragging = FDragOption;
}

void TFrameCrop1::MouseMove(QPoint At, bool Down)
{
    if (FDragging == cdNone) {
        // The button is down but no drag was begun here, so the movement is ignored and the cursor
        // stays as it is.
        if (Down)
            return;
        // A crop without area is not drawn, so there is nothing to take hold of.
        FDragOption = FCrop && FCrop->Area() > 0 ? CropDragAt(CropRect(), At) : cdNone;
        switch (FDragOption) {
        case cdStretchLeft:
        case cdStretchRight:
            FPlotPanel1->setCursor(Qt::SizeHorCursor);
            break;
        case cdStretchTop:
        case cdStretchBottom:
            FPlotPanel1->setCursor(Qt::SizeVerCursor);
            break;
        case cdTranslate:
            FPlotPanel1->setCursor(Qt::PointingHandCursor);
            break;
        default:
            FPlotPanel1->setCursor(Qt::ArrowCursor);
            break;
        }
        return;
    }
    const TCalendar* calendar = Cal();
    // Movement with the button up means the release was missed; the drag ends here instead of
    // following a free pointer.
    if (!Down || !FCrop || !calendar) {
        MouseUp();
        return;
    }
    const TPlotFrame& plot = FPlotPanel1->Plot();
    const TMonthRange& display = calendar->Display();
    const TMonthRange& run = calendar->Run();
    const double displayStart = display.StartDate();
    const double displayEnd = display.EndDate();
    const float max = FCrop->MaxArea();
    // Stretching leaves at least a hundredth of the chart's height, so the area cannot reach 0,
    // where the crop could no longer be seen or grabbed.
    const float least = max / 100;
    const float y = plot.AxisLeft().Value(At.y());
    // Rounded down to the day the pointer is in: 10.7 on the axis is the day 10 after the start.
    const double day = std::floor(displayStart + plot.AxisBottom().Value(At.x()));
    switch (FDragging) {
    case cdStretchLeft:
        // The date stays in the displayed period and at least a day before the other end;
        // stretching the right edge mirrors this.
        FCrop->SetDate1(std::min(std::clamp(day, displayStart, displayEnd), FCrop->Date2() - 1));
        break;
    case cdStretchRight:
        FCrop->SetDate2(std::max(std::clamp(day, displayStart, displayEnd), FCrop->Date1() + 1));
        break;
    case cdStretchTop: {
        const float area = FCrop->Area();
        const float pos = FCrop->MapPosTemp();
        // The lower edge, at area plus position, stays put while the upper one moves. With height
        // 100, position 30 and area 40, a pointer at 80 gives position 20 and area 50, so the
        // lower edge is still at 70 from the top.
        const float q = std::min(std::clamp(max - y, 0.0f, max), area + pos - least);
        FCrop->SetArea(area + pos - q);
        FCrop->SetMapPosTemp(q);
        break;
    }
    case cdStretchBottom: {
        // Now the upper edge stays and the position is unchanged: with position 30, a pointer at
        // 20 puts the lower edge 80 from the top, which makes the area 50.
        const float q = std::max(std::clamp(max - y, 0.0f, max), FCrop->MapPosTemp() + least);
        FCrop->SetArea(q - FCrop->MapPosTemp());
        break;
    }
    case cdTranslate: {
        const float startY = plot.AxisLeft().Value(FStartDrag.y());
        // Values fall as the pointer goes down, so the difference is start minus now: from 60 to
        // 50 the gap above the crop grows by 10.
        FCrop->SetMapPosTemp(FStartMapPos + (startY - y));
        // Rounded to whole days, so the crop moves by full days however finely the mouse does.
        const double shift =
            std::round(plot.AxisBottom().Value(At.x()) - plot.AxisBottom().Value(FStartDrag.x()));
        // The crop keeps its length within the run. One the wizard put past
        // an end of the run may stay as far past it as it was, but goes no
        // further: pulled back to the run's end it would move against the
        // mouse.
        const double earliest = std::min(run.StartDate(), FStartDate1);
        // The last day counts, hence the minus one. With a run ending on day 100, a crop that
        // started the drag on days 95 to 104 may keep 104 as its limit.
        const double latest = std::max(run.EndDate(), FStartDate1 + FStartDays - 1);
        double date1 = std::max(FStartDate1 + shift, earliest);
        double date2 = date1 + FStartDays - 1;
        // Past the limit the end is fixed first and the start follows from the length. Ten days
        // from day 80, moved by 20, would end on 109; with a limit of 100 they become 91 to 100.
        if (date2 > latest) {
            date2 = latest;
            date1 = std::max(date2 - (FStartDays - 1), earliest);
        }
        FCrop->SetDate1(date1);
        FCrop->SetDate2(date2);
        // Only now is the position brought back inside the chart, so an upward or downward move
        // past its edge stops there.
        FCrop->SetMapPosTemp(std::clamp(FCrop->MapPosTemp(), 0.0f, std::max(0.0f, max - FCrop->Area())));
        break;
    }
    default:
        break;
    }
    FPlotPanel1->update();
}

void TFrameCrop1::MouseUp()
{
    FDragging = cdNone;
    // End tells whether a drag was really open. This method also runs without one, from TidyUp for
    // instance, and then the old figure must not be compared.
    const bool dragged = FDrag->End();
    // Only a rise brings up the warning; it then stays until the next drag begins.
    if (dragged && FCrop && BoughtOfFeed() > FTotalBought) {
        FWarning->setVisible(true);
        FWarningSeparator->setVisible(true);
    }
    FPlotPanel1->update();
}
