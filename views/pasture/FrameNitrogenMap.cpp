/*
 * Supplies what the block map needs to know about nitrogen applications: which ones are shown and
 * in what order, how a moved or stretched one is written back, and what is painted with them. The
 * crop band follows one path: BandOf turns the block's display periods into pixel steps, which
 * DrawCropBand paints and which CropBand and CropBandLabels hand out for the screen's map. Menu
 * actions go through RunGuarded, and NewFert logs its undo entry and snapshot before it touches
 * the block. The casts to TNitrogen rest on Events and VisibleEvents reading the block's nitrogen
 * list and no other.
 */
#include "views/pasture/FrameNitrogenMap.h"

#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/undo/UndoLog.h"
#include "pasture/land/Block.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameNitrogenProperties.h"
#include "views/pasture/MapPanel.h"
#include "views/pasture/ViewTools.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The pixels within which a moved application snaps to a neighbour.
constexpr int NitrogenSnapPixels = 5;
constexpr TColor LabelColor = 4210752;
const QString BandLabel = QStringLiteral("Crop Area");

// The cast is unchecked, so the event passed in has to come from a nitrogen list.
const TNitrogen& AsNitrogen(const TLandEvent& Event)
{
    return static_cast<const TNitrogen&>(Event);
}

// Draws a line of the list as its month and, a fixed width on, its name, so
// that the names line up whatever the months' widths.
class TDatedItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The style is to draw the background and the selection but not the caption, so the text
        // is taken out of a copy of the option first. Left in, the caption would be painted twice.
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        const QString text = option.text;
        option.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
        // The date runs up to and including the first bracket. In "[28 May] Spring" the bracket is
        // at 7, so cut is 8, the date is "[28 May]" and the name "Spring". Without a bracket
        // indexOf gives -1, cut is 0 and the whole caption is drawn as the name.
        const int cut = text.indexOf(QLatin1Char(']')) + 1;
        const QString date = text.left(cut);
        const QString name = text.mid(cut).trimmed();
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
        // Measured in the item's own font from a sample date, its trailing spaces making the gap.
        // A date wider than the sample would run into the name.
        const int offset = option.fontMetrics.horizontalAdvance(QStringLiteral("[28 May]   "));
        const bool selected = option.state & QStyle::State_Selected;
        QColor color = Qt::black;
        // A row's own text colour has to be read here, since the style no longer draws the text
        // that would have used it.
        if (const QVariant foreground = Index.data(Qt::ForegroundRole); foreground.isValid())
            color = foreground.value<QBrush>().color();
        // On the selection's colour, as the style draws it.
        if (selected) {
            const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                               : option.state & QStyle::State_Active   ? QPalette::Active
                                                                                       : QPalette::Inactive;
            color = option.palette.color(group, QPalette::HighlightedText);
        }
        // The painter is shared with the other items of the list, so the pen must not stay
        // changed.
        Painter->save();
        Painter->setPen(color);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        Painter->drawText(r.adjusted(2, 0, 0, 0), flags, date);
        Painter->drawText(r.adjusted(2 + offset, 0, 0, 0), flags, name);
        Painter->restore();
    }
};

} // namespace

// The menu is a child of the frame, so Qt deletes it with the frame.
TFrameNitrogenMap::TFrameNitrogenMap(QWidget* Parent)
    : TFrameBlockMap(Parent, QStringLiteral("(Click and drag to move/resize nitrogen applications)"),
                     QStringLiteral("Nitrogen")),
      FmnuNitrogen(new QMenu(this))
{
    SetPageName(QStringLiteral("Ferts"));
    SetPageTitle(QStringLiteral("Ferts"));
    FmnuNitrogen
        ->addAction(QStringLiteral("New Nitrogen"), this, [this] { RunGuarded([this] { NewFert(); }); })
        ->setObjectName(QStringLiteral("itmNew"));
    // The view does not take ownership of a delegate; its parent, the tree, deletes it.
    TreeView1()->setItemDelegate(new TDatedItemDelegate(TreeView1()));
    // The handle in the button shadow's colour, through its palette: a style
    // sheet would take over the palettes of everything below the splitter,
    // the editor's greyed captions with them.
    QSplitterHandle* handle = Splitter1()->handle(1);
    QPalette shade = handle->palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Dark));
    handle->setPalette(shade);
    // Without this the handle would not fill itself with the Window colour set above.
    handle->setAutoFillBackground(true);
    FmnuNitrogen->addSeparator();
    FmnuNitrogen
        ->addAction(QStringLiteral("Duplicate"), this, [this] { RunGuarded([this] { DuplicateFert(); }); })
        ->setObjectName(QStringLiteral("itmDuplicate"));
    FmnuNitrogen->addAction(QStringLiteral("Delete"), this, [this] { RunGuarded([this] { DeleteFert(); }); })
        ->setObjectName(QStringLiteral("itmDelete"));
}

TFrameNitrogenMap::~TFrameNitrogenMap() = default;

// Gives nullptr while no block is shown.
TLandEventList* TFrameNitrogenMap::Events() const
{
    return Block() ? &Block()->Nitrogen() : nullptr;
}

// Needs a block to be shown, as it reads the block's list directly. Empty entries are passed over,
// so the result can be shorter than VisibleCount.
std::vector<TLandEvent*> TFrameNitrogenMap::VisibleEvents() const
{
    std::vector<TLandEvent*> events;
    TNitrogenList& list = Block()->Nitrogen();
    const int count = list.VisibleCount();
    for (int i = 0; i < count; ++i)
        if (TNitrogen* nitrogen = list.VisibleNitrogen(i))
            events.push_back(nitrogen);
    return events;
}

// Orders by first day, then the shorter application, then the name with capitals told apart. Two
// that agree in all three come before each other in neither direction, as a sort requires.
bool TFrameNitrogenMap::ListsBefore(const TLandEvent& A, const TLandEvent& B) const
{
    if (A.Date1() != B.Date1())
        return A.Date1() < B.Date1();
    if (A.Days() != B.Days())
        return A.Days() < B.Days();
    return A.Name().compare(B.Name(), Qt::CaseSensitive) < 0;
}

QString TFrameNitrogenMap::ListCaption(const TLandEvent& Event) const
{
    return AsNitrogen(Event).DatedCaption();
}

// Either figure being zero is enough. These are the same two zeros that the editor shows in red.
bool TFrameNitrogenMap::ListedGrey(const TLandEvent& Event) const
{
    return Event.Area() == 0 || AsNitrogen(Event).Rate() == 0;
}

TFrameProperties* TFrameNitrogenMap::MakeEditor(QWidget* Parent)
{
    auto* editor = new TFrameNitrogenProperties(Parent);
    editor->setObjectName(QStringLiteral("FrameNitrogenProperties"));
    return editor;
}

// Takes only position, area, first day and length from the dragged rectangle; the rate, the name
// and the other figures stay as they are.
void TFrameNitrogenMap::Apply(TLandEvent& Event, const TMapItem& Item)
{
    // An application keeps its days and its first day; its last day follows.
    Event.SetMapPos1(Item.MapPos1);
    Event.SetArea(Item.Area);
    Event.SetDate1(Item.Date1);
    Event.SetDays(Item.Days());
}

// Leaves the stretching to StretchDays and adds only the limit on length: 199 days.
TMapItem TFrameNitrogenMap::Stretched(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                                      const TMapLimits& ALimits) const
{
    return StretchDays(Item, Side, Day, Position, ALimits, MaxDays);
}

int TFrameNitrogenMap::SnapPixels() const
{
    return NitrogenSnapPixels;
}

// Offers the crop area of each display period as a height to snap to. Equal areas are added once:
// periods of 40, 40 and 35 ha add 40 and 35. They go after the snaps already in the list, which
// stay.
void TFrameNitrogenMap::AddSnaps(TMapSnaps& Snaps) const
{
    TBlock* block = Block();
    if (!block)
        return;
    const TFarmPeriodSet* periods = block->Periods().Display();
    if (!periods)
        return;
    std::vector<float> areas;
    for (int i = 0; i < periods->Count(); ++i) {
        const float area = periods->Periods(i)->Data().Land().GrazeArea().DailyAt(ppMean);
        if (std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    }
    Snaps.Y.insert(Snaps.Y.end(), areas.begin(), areas.end());
}

// With nothing selected the null pointer passes through the cast unchanged.
TNitrogen* TFrameNitrogenMap::SelNitrogen() const
{
    return static_cast<TNitrogen*>(SelEvent());
}

void TFrameNitrogenMap::SetSelNitrogen(TNitrogen* Value)
{
    SetSelEvent(Value);
}

std::vector<TNitrogen*> TFrameNitrogenMap::SortedFerts() const
{
    std::vector<TNitrogen*> ferts;
    for (TLandEvent* event : SortedEvents())
        ferts.push_back(static_cast<TNitrogen*>(event));
    return ferts;
}

// The cast holds because MakeEditor creates this type of frame and no other.
TFrameNitrogenProperties* TFrameNitrogenMap::Editor() const
{
    return static_cast<TFrameNitrogenProperties*>(EditorFrame());
}

TRect TFrameNitrogenMap::NitrogenRect(const TNitrogen& Nitrogen) const
{
    return EventRect(Nitrogen);
}

// popup returns at once, unlike exec, so the chosen action runs later from the event loop.
void TFrameNitrogenMap::ListMenu(QPoint Global)
{
    FmnuNitrogen->popup(Global);
}

void TFrameNitrogenMap::NewFert()
{
    TBlock* block = Block();
    if (!block || RefusedAsLocked())
        return;
    // Ends a drag under way before the undo entry is made and the list changes under it.
    EndDrag();
    UndoLog.Add(QStringLiteral("New Nitrogen"));
    // Taken before AddItem, so that the snapshot holds the block without the new application.
    block->SaveSnapshot();
    TNitrogen* nitrogen = block->Nitrogen().AddItem();
    const float area = block->Area();
    // A quarter of the block, centred. On 40 ha the lower edge is 20 - 5 = 15 and the area 10, so
    // it covers 15 to 25.
    nitrogen->SetMapPos1(area / 2 - area / 8);
    nitrogen->SetArea(area / 4);
    // Comes after position and area are set, since both decide what the application would lie on.
    block->Nitrogen().OffsetIfNecessary(nitrogen);
    ShowNewEvent(nitrogen);
    SelChanged();
}

void TFrameNitrogenMap::DeleteFert()
{
    DeleteEvent();
    SelChanged();
}

// Screen and print have separate text sizes, both in points.
QFont TFrameNitrogenMap::LabelFont(bool Printing) const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(Printing ? RuveloPersist().PrintText() : RuveloPersist().ScreenText());
    return font;
}

// Gives one step per display period, in pixels of the plot passed in. The end date belongs to the
// period, so a day is added: days 0 to 6 run from X(0) to X(7), where the next period starts.
// Without a block, a calendar or display periods the result is empty, and DrawCropBand then draws
// nothing.
std::vector<TBandStep> TFrameNitrogenMap::BandOf(const TPlotFrame& APlot) const
{
    std::vector<TBandStep> steps;
    TBlock* block = Block();
    const TCalendar* calendar = Cal();
    if (!block || !calendar)
        return steps;
    const TFarmPeriodSet* periods = block->Periods().Display();
    if (!periods)
        return steps;
    const TMapScale scale = ScaleOf(APlot);
    const TDateTime start = calendar->Display().StartDate();
    for (int i = 0; i < periods->Count(); ++i) {
        const TFarmPeriod& period = *periods->Periods(i);
        steps.push_back({scale.X(period.StartDate() - start), scale.X(period.EndDate() - start + 1),
                         scale.Y(period.Data().Land().GrazeArea().DailyAt(ppMean))});
    }
    return steps;
}

std::vector<TBandStep> TFrameNitrogenMap::CropBand() const
{
    return BandOf(PlotPanel1()->Plot());
}

// Measures with the screen's font and metrics, so these positions hold for the screen's map only.
std::vector<QPoint> TFrameNitrogenMap::CropBandLabels() const
{
    const QFontMetrics metrics(LabelFont(false));
    return BandLabels(CropBand(), ScaleOf(PlotPanel1()->Plot()).Top, metrics.horizontalAdvance(BandLabel),
                      metrics.height());
}

void TFrameNitrogenMap::DrawCropBand(TPlotFrame& APlot, QPainter& Canvas, bool Printing) const
{
    const std::vector<TBandStep> steps = BandOf(APlot);
    if (steps.empty())
        return;
    const int top = ScaleOf(APlot).Top;
    const TPainterStateScope state(Canvas);
    // The outline starts at the map's top edge. With the top at 10 and steps at 60 and 40, the
    // uprights run from 10 to 60 and then from 60 to 40.
    int previous = top;
    for (const TBandStep& step : steps) {
        // A step at the top edge has no height to hatch. A QRect made from two points includes
        // both, so 1 is taken off to keep the hatching clear of the next step and of the line
        // below.
        if (step.Y > top)
            Canvas.fillRect(QRect(QPoint(step.X0, top), QPoint(step.X1 - 1, step.Y - 1)),
                            QBrush(Qt::gray, Qt::BDiagPattern));
        Canvas.setPen(QPen(Qt::black, 1));
        Canvas.drawLine(step.X0, previous, step.X0, step.Y);
        Canvas.drawLine(step.X0, step.Y, step.X1, step.Y);
        previous = step.Y;
    }
    const QFont font = LabelFont(Printing);
    // Measured on the painter's device: a printer's dots are far finer than
    // the screen's, and the label is clipped to the box measured here.
    const QFontMetrics metrics = MetricsOn(&Canvas, font);
    const int width = metrics.horizontalAdvance(BandLabel);
    Canvas.setFont(font);
    Canvas.setPen(ColorToQColor(LabelColor));
    for (const QPoint& at : BandLabels(steps, top, width, metrics.height()))
        Canvas.drawText(QRect(at, QSize(width, metrics.height())), Qt::AlignLeft | Qt::AlignTop, BandLabel);
}

void TFrameNitrogenMap::DrawEvents(TPlotFrame& APlot, QPainter& Canvas, bool Printing)
{
    if (!Block())
        return;
    const TPainterStateScope state(Canvas);
    const TMapScale scale = ScaleOf(APlot);
    // Intersecting keeps any clip the painter already has, so the drawing stays inside both.
    Canvas.setClipRect(QRect(QPoint(scale.Left, scale.Top), QPoint(scale.Right, scale.Bottom)),
                       Qt::IntersectClip);
    Canvas.setFont(LabelFont(Printing));
    TFrameBlockMap::DrawEvents(APlot, Canvas, Printing);
    // Drawn after the applications, so that the hatching and its outline lie over them.
    DrawCropBand(APlot, Canvas, Printing);
}
