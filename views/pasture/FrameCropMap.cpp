/*
 * Supplies the crop side of a block map whose dragging, selection, list and editor are run by the
 * base class through the overrides here. Events and VisibleEvents hand out the block's crops as
 * land events, and the crop accessors cast them back, which holds because nothing but crops is
 * handed out. Changes by menu go through NewCrop or the base class's delete and duplicate. Both
 * menus depend on the present block, lock and selection, so they are brought up to date on Refresh
 * or just before they open.
 */
#include "views/pasture/FrameCropMap.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/FrameCropProperties2.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QMenu>

#include <algorithm>

namespace {

// The pixels within which a moved crop snaps to a neighbour.
constexpr int CropSnapPixels = 10;

} // namespace

TFrameCropMap::TFrameCropMap(QWidget* Parent)
    : TFrameBlockMap(Parent, QStringLiteral("(Click and drag to move/resize crops)"),
                     QStringLiteral("Crops")),
      FmnuCrop(new QMenu(this)), FmnuNewCrop(nullptr)
{
    SetPageName(QStringLiteral("Crops"));
    SetPageTitle(QStringLiteral("Crops"));
    FmnuNewCrop = FmnuCrop->addMenu(QStringLiteral("New Crop"));
    FmnuCrop->addSeparator();
    // The object names are what FillCropMenu finds these two items by; renaming one here alone
    // would leave it enabled at all times.
    FmnuCrop
        ->addAction(QStringLiteral("Duplicate"), this, [this] { RunGuarded([this] { DuplicateCrop(); }); })
        ->setObjectName(QStringLiteral("itmDuplicate"));
    FmnuCrop->addAction(QStringLiteral("Delete"), this, [this] { RunGuarded([this] { DeleteCrop(); }); })
        ->setObjectName(QStringLiteral("itmDelete"));
}

TFrameCropMap::~TFrameCropMap() = default;

TLandEventList* TFrameCropMap::Events() const
{
    return Block() ? &Block()->Crops() : nullptr;
}

// Expects a block to be set. Null entries are passed over, so the result can be shorter than
// VisibleCount.
std::vector<TLandEvent*> TFrameCropMap::VisibleEvents() const
{
    std::vector<TLandEvent*> events;
    TCropList& crops = Block()->Crops();
    const int count = crops.VisibleCount();
    for (int i = 0; i < count; ++i)
        if (TCrop* crop = crops.VisibleCrops(i))
            events.push_back(crop);
    return events;
}

// Compares strictly, so two crops alike in all three values come neither before the other, as a
// sort requires. Two crops sown on the same day are ordered by their map position, and only then
// by the end date.
bool TFrameCropMap::ListsBefore(const TLandEvent& A, const TLandEvent& B) const
{
    if (A.Date1() != B.Date1())
        return A.Date1() < B.Date1();
    if (A.MapPos1() != B.MapPos1())
        return A.MapPos1() < B.MapPos1();
    return A.Date2() < B.Date2();
}

QString TFrameCropMap::ListCaption(const TLandEvent& Event) const
{
    return Event.Name();
}

// Greys a crop that takes up no area and so has nothing to show on the map.
bool TFrameCropMap::ListedGrey(const TLandEvent& Event) const
{
    return Event.Area() <= 0;
}

// Editor() casts the base class's editor frame to this very type without a check, so the two must
// change together.
TFrameProperties* TFrameCropMap::MakeEditor(QWidget* Parent)
{
    auto* editor = new TFrameCropProperties2(Parent);
    editor->setObjectName(QStringLiteral("FrameCropProperties"));
    return editor;
}

void TFrameCropMap::Apply(TLandEvent& Event, const TMapItem& Item)
{
    // The strip first, so that the area is cut against the new position.
    Event.SetMapPos1(Item.MapPos1);
    Event.SetArea(Item.Area);
    // All four values are written after a drag, also those it left as they were.
    Event.SetDate1(Item.Date1);
    Event.SetDate2(Item.Date2);
}

int TFrameCropMap::SnapPixels() const
{
    return CropSnapPixels;
}

TCrop* TFrameCropMap::SelCrop() const
{
    return static_cast<TCrop*>(SelEvent());
}

void TFrameCropMap::SetSelCrop(TCrop* Value)
{
    SetSelEvent(Value);
}

std::vector<TCrop*> TFrameCropMap::SortedCrops() const
{
    std::vector<TCrop*> crops;
    for (TLandEvent* event : SortedEvents())
        crops.push_back(static_cast<TCrop*>(event));
    return crops;
}

TFrameCropProperties2* TFrameCropMap::Editor() const
{
    return static_cast<TFrameCropProperties2*>(EditorFrame());
}

TRect TFrameCropMap::CropRect(const TCrop& Crop) const
{
    return EventRect(Crop);
}

TCrop* TFrameCropMap::CropOption() const
{
    return static_cast<TCrop*>(EventOption());
}

// The menu's actions hold plain pointers to feeds, so they are rebuilt with each refresh and don't
// outlast a change to the feed list.
void TFrameCropMap::Refresh()
{
    TFrameBlockMap::Refresh();
    FillNewCropMenu(*FmnuNewCrop);
}

// Repairs the map positions before the base class draws, which changes the crops themselves; a
// locked map therefore leaves them as they are.
void TFrameCropMap::PrepareRefresh()
{
    if (Block() && !Locked())
        Block()->Crops().EnsureValidMapPos();
}

void TFrameCropMap::PlaceCopy(TLandEvent& Copy)
{
    static_cast<TCrop&>(Copy).EnsureValidMapPos();
}

// Names are compared by the rules of the user's language. The sort is stable, so feeds of equal
// name keep the order of the farm's list; without a farm the result is empty.
std::vector<TFeed*> TFrameCropMap::CropFeeds() const
{
    std::vector<TFeed*> feeds;
    TFarm* farm = Farm();
    if (!farm)
        return feeds;
    const TFeedList& list = farm->Feeds();
    for (int i = 0; i < list.Count(); ++i)
        if (TFeed* feed = list.Feeds(i); feed->FeedClass() != fcBuyOnly)
            feeds.push_back(feed);
    std::stable_sort(feeds.begin(), feeds.end(), [](const TFeed* A, const TFeed* B) {
        return QString::localeAwareCompare(A->Name(), B->Name()) < 0;
    });
    return feeds;
}

void TFrameCropMap::FillNewCropMenu(QMenu& Menu)
{
    Menu.clear();
    for (TFeed* feed : CropFeeds()) {
        // A copy, since replace works in place. Qt takes a single ampersand in a menu text as the
        // mark of a shortcut key, so "Oats & Peas" must go in as "Oats && Peas" to read right.
        QString caption = feed->Name();
        Menu.addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                       [this, feed] { RunGuarded([this, feed] { NewCrop(feed); }); });
    }
}

void TFrameCropMap::FillCropMenu()
{
    const bool open = !Locked();
    TCrop* selected = SelCrop();
    FmnuNewCrop->setEnabled(open && Block());
    const auto items = FmnuCrop->actions();
    for (QAction* item : items) {
        if (item->objectName() == QLatin1String("itmDuplicate"))
            item->setEnabled(open && selected && selected->CanDuplicate());
        else if (item->objectName() == QLatin1String("itmDelete"))
            item->setEnabled(open && selected && selected->CanDelete());
    }
}

void TFrameCropMap::RightClick(QPoint Global)
{
    FillCropMenu();
    // Returns at once; the chosen action runs later, from its own handler.
    FmnuCrop->popup(Global);
}

void TFrameCropMap::ListMenu(QPoint Global)
{
    FillCropMenu();
    FmnuCrop->popup(Global);
}

void TFrameCropMap::NewCrop(TFeed* Feed)
{
    const TCalendar* calendar = Cal();
    TBlock* block = Block();
    if (!block || !Feed || !calendar || RefusedAsLocked())
        return;
    // The undo entry is opened and the block saved before the crop is added, so that undoing
    // returns to the block without it.
    UndoLog.Add(QStringLiteral("New ") + Feed->Name() + QStringLiteral(" Crop"));
    block->SaveSnapshot();
    TCrop* crop = block->Crops().AddCrop(Feed);
    const TMonthRange& display = calendar->Display();
    const TMonthList& months = display.Months();
    const int n = months.Count();
    if (n > 0) {
        // Spans four months about the middle: 12 months give indexes 4 to 7. The clamps keep short
        // ranges valid, so with one month both become 0.
        const int first = std::clamp(n / 2 - 2, 0, n - 1);
        const int last = std::clamp(n / 2 + 1, 0, n - 1);
        crop->SetDate1(months.Months(first)->StartDate());
        crop->SetDate2(months.Months(last)->EndDate());
    }
    const QString name = Feed->Name();
    // Feeds with these exact names replace the dates set above. Both ends count as days of the
    // crop, so 61 days on makes a crop of 62 days.
    if (name == QLatin1String("Baleage") || name == QLatin1String("Pasture Silage")) {
        crop->SetDate1(display.FirstByCalMonth(9) + 14);
        crop->SetDate2(crop->Date1() + 61);
    } else if (name == QLatin1String("Kale")) {
        crop->SetDate1(display.FirstByCalMonth(12));
        crop->SetDate2(crop->Date1() + 181);
    } else if (name == QLatin1String("Turnips")) {
        crop->SetDate1(display.FirstByCalMonth(10));
        crop->SetDate2(crop->Date1() + 130);
        crop->SetRegrassing(true);
    }
    crop->ProposePlace();
    ShowNewEvent(crop);
}

void TFrameCropMap::DrawEvents(TPlotFrame& APlot, QPainter& Canvas, bool Printing)
{
    TBlock* block = Block();
    if (!block)
        return;
    const auto fill = [](const TCrop& Crop) {
        return ColorToQColor(Crop.Feed() ? static_cast<TColor>(Crop.Feed()->Color()) : clWhite);
    };
    TCropList& crops = block->Crops();
    for (int i = 0; i < crops.Count(); ++i)
        DrawEvent(APlot, Canvas, *crops.Crops(i), fill(*crops.Crops(i)), Printing);
    // Draws the selected crop a second time, so that it lies on top of those it overlaps. IndexOf
    // compares pointers, so a selection that has left the block is dropped before it is used.
    // Paper shows no selection.
    if (TCrop* selected = SelCrop(); !Printing && selected && crops.IndexOf(selected) >= 0)
        DrawEvent(APlot, Canvas, *selected, fill(*selected), Printing);
}
