/*
 * Draws a scrolling list of items (captions, dividers, headers, check boxes) on one surface and
 * handles its selection by mouse and keyboard. Setters that change the look go through Touch,
 * which marks the layout stale and asks for a repaint; Rebuild then places the items once, before
 * painting, hit testing or measuring. A press on the surface finds an item and goes through
 * SetSelected, which changes the selection, scrolls and raises the events. Handlers may clear the
 * list while that runs, so code that goes on after an event compares FGeneration, which Clear
 * raises, before it touches an item again.
 */
#include "controls/widgets/MenuPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

namespace {

// The background of a selected item while the list does not have the focus.
constexpr TColor SelectedUnfocused = 13285034;

// The least size in points of a header's or a divider's caption.
constexpr int LeastCaptionPoints = 6;

} // namespace

// The focusable surface inside the scroll box on which the items are drawn;
// its events go to the panel.
class TMenuPanelDraw : public QWidget
{
public:
    explicit TMenuPanelDraw(TMenuPanel* Panel) : FPanel(Panel)
    {
        // Strong focus takes in both Tab and clicks; without focus the surface would get no key
        // releases.
        setFocusPolicy(Qt::StrongFocus);
        // Qt then skips erasing the background, so PaintSurface has to fill the whole exposed area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A provisional size: the first Rebuild sets the real one.
        resize(0, 20);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter canvas(this);
        FPanel->PaintSurface(canvas, Event->rect());
    }

    void mousePressEvent(QMouseEvent* Event) override
    {
        // The position is in the surface's own coordinates, the same as the items' FTop and
        // FBottom, so the scroll position needs no adding.
        FPanel->SurfaceMouseDown(static_cast<int>(Event->position().y()),
                                 {Event->modifiers(), Event->buttons()});
    }

    // Up and Down act on release; their presses must not reach the scroll
    // box, which would scroll.
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down)
            Event->accept();
        else
            QWidget::keyPressEvent(Event);
    }

    void keyReleaseEvent(QKeyEvent* Event) override
    {
        // A key held down sends repeated releases; dropping them makes one press move the
        // selection by one item.
        if (Event->isAutoRepeat())
            return;
        FPanel->SurfaceKeyUp(Event->key(), {Event->modifiers(), QApplication::mouseButtons()});
    }

    // The selected item's colours depend on the focus, so a change of focus repaints the surface.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    TMenuPanel* FPanel;
};

// ---------------------------------------------------------------------------
// TMenuPanelItem

TMenuPanelItem::TMenuPanelItem(TMenuPanel* AParent) : FParent(AParent) {}

// The layout belongs to the panel as a whole: an item that changes its height moves all items
// below it.
void TMenuPanelItem::Touch()
{
    FParent->Touch();
}

// Like the other setters, leaves the layout alone when the value stays the same. A caption counts
// for the layout through FLongestCaption, which places the sub-captions.
void TMenuPanelItem::SetCaption(const QString& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        Touch();
    }
}

void TMenuPanelItem::SetCheckBox(bool Value)
{
    if (FCheckBox != Value) {
        FCheckBox = Value;
        Touch();
    }
}

void TMenuPanelItem::SetChecked(bool Value)
{
    if (FChecked != Value) {
        FChecked = Value;
        Touch();
    }
}

void TMenuPanelItem::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Touch();
    }
}

void TMenuPanelItem::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        Touch();
    }
}

// Turning an item into a header overwrites both its colours, so a caller's own colours must be set
// after the style. Turning it back does not restore the earlier ones.
void TMenuPanelItem::SetStyle(TMenuItemStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        if (Value == isHeader || Value == isFlushHeader) {
            FColor = clBtnFace;
            SetColorText(clBtnText);
        }
        Touch();
    }
}

void TMenuPanelItem::SetImageIndex(int Value)
{
    if (FImageIndex != Value) {
        FImageIndex = Value;
        Touch();
    }
}

void TMenuPanelItem::SetBold(bool Value)
{
    if (FBold != Value) {
        FBold = Value;
        Touch();
    }
}

void TMenuPanelItem::SetStrikeOut(bool Value)
{
    if (FStrikeOut != Value) {
        FStrikeOut = Value;
        Touch();
    }
}

void TMenuPanelItem::SetSubCaption(const QString& Value)
{
    if (FSubCaption != Value) {
        FSubCaption = Value;
        Touch();
    }
}

void TMenuPanelItem::SetMargin(bool Value)
{
    if (FMargin != Value) {
        FMargin = Value;
        Touch();
    }
}

void TMenuPanelItem::SetParentColorText(bool Value)
{
    if (FParentColorText != Value) {
        FParentColorText = Value;
        Touch();
    }
}

void TMenuPanelItem::SetColorText(TColor Value)
{
    // Setting the colour the item already holds still counts while it follows the panel's text
    // colour, since it must stop following it.
    if (FColorText != Value || FParentColorText) {
        FColorText = Value;
        FParentColorText = false;
        Touch();
    }
}

// Selects or releases an item of style isNormal; other styles ignore the call. Selecting an item
// with a check box also toggles the tick, even if the item is selected already. Releasing raises
// no event.
void TMenuPanelItem::SetSelected(bool Value)
{
    if (FStyle != isNormal)
        return;
    // Kept in a local because FParent can't be read once a handler has freed this item.
    TMenuPanel* panel = FParent;
    const unsigned generation = panel->FGeneration;
    if (Value && FCheckBox) {
        FChecked = !FChecked;
        panel->Touch();
        panel->RaiseCheck(this);
        // The handler may have rebuilt the list, freeing this item.
        if (panel->FGeneration != generation)
            return;
    }
    // Outside multi-select, asking for the state the item already has changes nothing. Selecting
    // it again still raises the select event if the last recorded shift state isn't empty. In
    // multi-select the call goes on and raises the event each time.
    if (Value == FSelected && !panel->FMultiSelect) {
        if (FSelected && !panel->FShiftState.Empty())
            panel->RaiseSelect(this);
        return;
    }
    // Selection changes colours but no heights, so a repaint of the surface is enough and the
    // layout stays valid.
    FSelected = Value;
    panel->FInner->update();
    if (!Value)
        return;
    // FMultiSel is on during a Shift or Ctrl click of a multi-select panel and keeps the other
    // items selected. The nested calls pass false and so raise no events that could alter the list
    // under this loop.
    if (!panel->FMultiSel) {
        for (const auto& item : panel->FList) {
            if (item.get() != this && item->FSelected)
                item->SetSelected(false);
        }
    }
    // Scrolled before the event: its handler may rebuild the list.
    panel->ScrollIntoView(this);
    // Must stay the last step: after the handler this item may be gone.
    panel->RaiseSelect(this);
}

// An item with a check box keeps its own colour while selected, as its tick shows its state.
TColor TMenuPanelItem::ColorBack() const
{
    if (FSelected && !FCheckBox)
        return FParent->SurfaceFocused() ? clHighlight : SelectedUnfocused;
    return FColor;
}

TColor TMenuPanelItem::ColorText() const
{
    TColor color = FParentColorText ? FParent->FFont.Color : FColorText;
    if (FSelected && !FCheckBox && FParent->SurfaceFocused())
        color = clHighlightText;
    // Grey is for items disabled or greyed that aren't selected; a selected one keeps its full
    // colour.
    if (FSelected || (FEnabled && !FGrayed))
        return color;
    return clGray;
}

// Heights grow with the font size alone, not with the panel's width. At size 8 a divider is 16
// high and a later header 32, while a normal item comes to 16.8 and a first header to 25.6 before
// rounding.
int TMenuPanelItem::Height() const
{
    const int s = FParent->FontSize();
    switch (FStyle) {
    case isNormal:
        return Nearest(2.1 * s);
    case isDivider:
        return 2 * s;
    case isHeader:
        return IsFirst() ? Nearest(s * 16 / 5.0) : 4 * s;
    case isFlushHeader:
        return Nearest(2.0 * s);
    }
    return 0;
}

int TMenuPanelItem::YMid() const
{
    // A first header has no gap above its band, so its middle lies higher than half way. With FTop
    // -1 and FBottom 25 this gives 24 / 3 = 8, close to the middle of the band DrawHeader paints
    // from -1 to 19.
    return IsFirst() ? (FTop + FBottom) / 3 : (FTop + FBottom) / 2;
}

bool TMenuPanelItem::IsFirst() const
{
    // FIndex is the item's place in FList, given by AddItem; the neighbour lookups rely on the two
    // agreeing.
    return FIndex == 0;
}

bool TMenuPanelItem::IsLast() const
{
    return FIndex == FParent->Count() - 1;
}

TMenuPanelItem* TMenuPanelItem::NextItem() const
{
    return IsLast() ? nullptr : FParent->FList[static_cast<std::size_t>(FIndex + 1)].get();
}

TMenuPanelItem* TMenuPanelItem::PrevItem() const
{
    return IsFirst() ? nullptr : FParent->FList[static_cast<std::size_t>(FIndex - 1)].get();
}

void TMenuPanelItem::Draw(QPainter& Canvas)
{
    // Fills the item's whole area first; the style's own drawing then paints over parts of it.
    FillArea(Canvas, FLeft, FTop, FRight + 1, FBottom, ColorBack());
    switch (FStyle) {
    case isNormal:
        DrawNormal(Canvas);
        break;
    case isDivider:
        DrawDivider(Canvas);
        break;
    case isHeader:
        DrawHeader(Canvas);
        break;
    case isFlushHeader:
        DrawFlushHeader(Canvas);
        break;
    }
}

// Draws the picture, caption, sub-caption, arrow and check box in that order. FLongestCaption must
// be up to date, which PaintSurface sees to by calling Rebuild first.
void TMenuPanelItem::DrawNormal(QPainter& Canvas)
{
    const int s = FParent->FontSize();
    const QList<QPixmap>* images = FParent->FImages;
    // A negative index, one past the end or no picture list at all means an item without a
    // picture.
    if (FImageIndex >= 0 && images && FImageIndex < images->size()) {
        Canvas.save();
        const QPixmap& image = images->at(FImageIndex);
        // On the selection's colour a picture drawn in it would vanish: it
        // keeps a patch of the item's own colour.
        if (ColorBack() != FColor)
            FillArea(Canvas, FLeft + 1, FTop + 1, std::min(FRight + 1, 2 + image.width() + 1),
                     std::min(FBottom, FTop + 2 + image.height() + 1), FColor);
        // A disabled item's picture is greyed by way of QIcon, so the list needs no second set of
        // pictures.
        if (FEnabled)
            Canvas.drawPixmap(2, FTop + 2, image);
        else
            Canvas.drawPixmap(2, FTop + 2, QIcon(image).pixmap(image.size(), QIcon::Disabled));
        Canvas.restore();
    }

    QFont font = ArialFont(s, FBold);
    font.setStrikeOut(FStrikeOut);
    Canvas.setFont(font);
    const QFontMetrics metrics(font, Canvas.device());
    Canvas.setPen(ColorToQColor(ColorText()));
    // drawText takes the baseline, so the ascent is added to put the text's top at FTop + 2.
    // Pictures and check boxes start at x 2 as well; FMargin moves the caption to 20, clear of a
    // picture 16 wide, which ends at 17.
    Canvas.drawText(FMargin ? 20 : 2, FTop + 2 + metrics.ascent(), FCaption);

    if (!FSubCaption.isEmpty()) {
        // The widest caption of the whole list, not this item's, sets the column, so that
        // sub-captions stand below one another.
        const int w = metrics.horizontalAdvance(FParent->FLongestCaption);
        const int h = metrics.height();
        const QFont small = ArialFont(s - 1);
        const QFontMetrics smallMetrics(small, Canvas.device());
        Canvas.setFont(small);
        Canvas.setPen(ColorToQColor(clGrayText));
        // Both texts end on the same line, FTop + 2 + h, though the sub-caption is a point
        // smaller.
        Canvas.drawText(w + 22, FTop + h + 2 - smallMetrics.height() + smallMetrics.ascent(), FSubCaption);
    }

    if (FArrow) {
        // Five upright strokes reaching 4, 3, 2, 1 and 0 pixels either side of the middle form a
        // triangle pointing right. With c = 8 they stand at FRight - 8 to FRight - 4.
        const int c = Height() / 2;
        for (int i = 0; i <= 4; ++i)
            VertLine(Canvas, FRight - c + i, FTop + c - (4 - i), FTop + c + (4 - i), ColorText());
    }

    if (FCheckBox) {
        // QRect::right() is left + width - 1, so with FLeft 0 the box spans columns 2 to 13. The
        // two edges take two columns on each side, which leaves 4 to 11: l is 4 and r, being
        // exclusive, 12.
        const QRect box(FLeft + 2, FTop + 2, 12, 12);
        DrawEdge(Canvas, box, clBtnShadow, clBtnHighlight);
        DrawEdge(Canvas, box.adjusted(1, 1, -1, -1), cl3DDkShadow, cl3DLight);
        // The inside, right and bottom exclusive as the tick's corners are.
        const int l = box.left() + 2, t = box.top() + 2, r = box.right() - 1, b = box.bottom() - 1;
        FillArea(Canvas, l, t, r, b, clWindow);
        if (FChecked) {
            Canvas.setPen(QPen(Qt::black, 2));
            // With l = 4, r = 12 and the inside's top at t, the tick runs from (4, t + 4) down to
            // (7, t + 6) and up to (10, t + 1).
            const QPoint tick[] = {QPoint(l, (t + b) / 2), QPoint((l + r) / 2 - 1, b - 2),
                                   QPoint(r - 2, t + 1)};
            Canvas.drawPolyline(tick, 3);
        }
    }
}

void TMenuPanelItem::DrawDivider(QPainter& Canvas)
{
    const int y = YMid() + 1;
    if (FCaption.isEmpty()) {
        // A bare divider looks like a thin etched line between two items.
        const TMenuPanelItem* previous = PrevItem();
        const TMenuPanelItem* next = NextItem();
        // Beside a header or another divider the divider's own colour, filled by Draw, stays.
        if (previous && previous->FStyle == isNormal)
            FillArea(Canvas, FLeft, FTop, FRight + 1, y - 1, previous->ColorBack());
        if (next && next->FStyle == isNormal)
            FillArea(Canvas, FLeft, y + 1, FRight + 1, FBottom, next->ColorBack());
    }
    HorzLine(Canvas, FLeft, FRight + 1, y - 1, cl3DDkShadow);
    HorzLine(Canvas, FLeft, FRight + 1, y, cl3DLight);
    if (!FCaption.isEmpty()) {
        // Smaller than the items, yet never below what reads.
        const QFont font = ArialFont(std::max(FParent->FontSize() - 3, LeastCaptionPoints), true);
        const QFontMetrics metrics(font, Canvas.device());
        const QString text = FCaption.toUpper();
        const int top = y - metrics.height() / 2;
        // Painted after the lines, to break them where the caption stands: one pixel free before
        // the text and two after it.
        FillArea(Canvas, 4, top, 7 + metrics.horizontalAdvance(text), top + metrics.height(), ColorBack());
        Canvas.setFont(font);
        Canvas.setPen(Qt::black);
        Canvas.drawText(5, top + metrics.ascent(), text);
    }
}

// Centres the caption on XMid and YMid. The colour comes from the caller, since a flush header
// doesn't use the item's own.
void TMenuPanelItem::DrawCentredCaption(QPainter& Canvas, TColor Color)
{
    const QFont font = ArialFont(std::max(FParent->FontSize() - 1, LeastCaptionPoints), true);
    const QFontMetrics metrics(font, Canvas.device());
    Canvas.setFont(font);
    Canvas.setPen(ColorToQColor(Color));
    const int x = XMid() - metrics.horizontalAdvance(FCaption) / 2;
    const int top = YMid() - metrics.height() / 2;
    Canvas.drawText(x, top + metrics.ascent(), FCaption);
}

// Draws a raised band with a gap towards its neighbours. At size 8 a later header, 32 high, gives
// up 32 / 5 = 6 rows above and below; a first one 26 high gives up 26 / 4 = 6 below only. Both
// bands are 20 high.
void TMenuPanelItem::DrawHeader(QPainter& Canvas)
{
    const int h = FBottom - FTop;
    const bool first = IsFirst();
    const int t = first ? FTop : FTop + h / 5;
    const int b = first ? FBottom - h / 4 : FBottom - h / 5;
    FillArea(Canvas, FLeft, t, FRight + 1, b, ColorBack());
    // The gaps take the neighbours' colours, so the band seems to lie between them. A first item
    // has no previous one and a last item no next one, hence the two tests.
    if (!first)
        FillArea(Canvas, FLeft, FTop, FRight + 1, t - 1, PrevItem()->ColorBack());
    if (!IsLast())
        FillArea(Canvas, FLeft, b + 1, FRight + 1, FBottom, NextItem()->ColorBack());
    DrawCentredCaption(Canvas, ColorText());
    HorzLine(Canvas, FLeft, FRight, t - 1, clBtnShadow);
    HorzLine(Canvas, FLeft, FRight, t, clBtnHighlight);
    HorzLine(Canvas, FLeft, FRight, b, clBtnShadow);
    HorzLine(Canvas, FLeft, FRight, b + 1, clBtnHighlight);
}

// Fills its height with no gaps and uses the button colours whatever colours the item was given.
void TMenuPanelItem::DrawFlushHeader(QPainter& Canvas)
{
    FillArea(Canvas, FLeft, FTop + 1, FRight + 1, FBottom - 1, clBtnFace);
    DrawCentredCaption(Canvas, clBtnText);
    HorzLine(Canvas, FLeft, FRight, FTop, clBtnShadow);
    HorzLine(Canvas, FLeft, FRight, FTop + 1, clBtnHighlight);
    HorzLine(Canvas, FLeft, FRight, FBottom - 1, clBtnShadow);
    // This row belongs to the next item, which paints over it; below a last item it stays visible.
    HorzLine(Canvas, FLeft, FRight, FBottom, clBtnHighlight);
}

// ---------------------------------------------------------------------------
// TMenuPanel

TMenuPanel::TMenuPanel(QWidget* Parent) : QWidget(Parent)
{
    FFont.Font = ArialFont(8);
    setFont(FFont.Font);
    FScrollBox = new QScrollArea(this);
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // The surface gets its size from Rebuild, not from the scroll box.
    FScrollBox->setWidgetResizable(false);
    FScrollBox->setFocusPolicy(Qt::NoFocus);
    FInner = new TMenuPanelDraw(this);
    // setWidget makes the scroll box the surface's owner, so it isn't deleted by hand.
    FScrollBox->setWidget(FInner);
    FScrollBox->setGeometry(rect());
    // The scroll box covers the panel, whose own painting Qt therefore
    // skips: the layout runs when the box's viewport paints, before the
    // surface inside it.
    FScrollBox->viewport()->installEventFilter(this);
}

TMenuPanel::~TMenuPanel()
{
    // The scroll box is a child that ~QWidget deletes after this body, so its viewport must stop
    // calling in here first.
    FScrollBox->viewport()->removeEventFilter(this);
    // Handlers must not run while the items go.
    FOnCheck = nullptr;
    FOnSelect = nullptr;
    FOnSelChanged = nullptr;
    FOnKeyUp = nullptr;
    FList.clear();
}

// The list owns the item; the returned pointer holds until Clear or the panel's end, and adding
// more items doesn't move it. The fields are set directly, so one Touch covers them all.
TMenuPanelItem* TMenuPanel::AddItem(const QString& ACaption)
{
    auto item = std::make_unique<TMenuPanelItem>(this);
    item->FCaption = ACaption;
    item->FColor = FColor;
    item->FIndex = Count();
    FList.push_back(std::move(item));
    Touch();
    return FList.back().get();
}

TMenuPanelItem* TMenuPanel::Add(const QString& ACaption)
{
    return AddItem(ACaption);
}

TMenuPanelItem* TMenuPanel::Add1(const QString& ACaption, TMenuItemStyle AStyle, int AImageIndex)
{
    TMenuPanelItem* item = AddItem(ACaption);
    item->SetStyle(AStyle);
    item->SetImageIndex(AImageIndex);
    return item;
}

TMenuPanelItem* TMenuPanel::AddDivider(const QString& ACaption, TColor AColor)
{
    TMenuPanelItem* item = AddItem(ACaption);
    item->SetStyle(isDivider);
    item->SetColor(AColor);
    return item;
}

TMenuPanelItem* TMenuPanel::AddHeader(const QString& ACaption, TColor AColor, TColor AColorText)
{
    TMenuPanelItem* item = AddItem(ACaption);
    // The style comes first because SetStyle resets both colours of a header.
    item->SetStyle(isHeader);
    item->SetColor(AColor);
    item->SetColorText(AColorText);
    return item;
}

TMenuPanelItem* TMenuPanel::AddNormal(const QString& ACaption, TColor AColor, int AImageIndex)
{
    TMenuPanelItem* item = AddItem(ACaption);
    item->SetColor(AColor);
    item->SetImageIndex(AImageIndex);
    return item;
}

// Frees all items and makes their pointers invalid. The new generation tells code waiting on a
// handler to stop, and -1 forgets the start of a Shift range, whose index meant the old list.
void TMenuPanel::Clear()
{
    FList.clear();
    ++FGeneration;
    FLastSel = -1;
    Touch();
}

TMenuPanelItem* TMenuPanel::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("menu panel item index out of range");
    return FList[static_cast<std::size_t>(Index)].get();
}

TMenuPanelItem* TMenuPanel::FirstNormal() const
{
    for (const auto& item : FList) {
        if (item->FStyle == isNormal)
            return item.get();
    }
    return nullptr;
}

TMenuPanelItem* TMenuPanel::FirstSelected() const
{
    for (const auto& item : FList) {
        if (item->FSelected)
            return item.get();
    }
    return nullptr;
}

// The first item with exactly this caption decides: if its style can't be selected, nothing is.
// Returning at once matters too, as a handler may have cleared the list being walked.
void TMenuPanel::SelectByName(const QString& S)
{
    for (const auto& item : FList) {
        if (item->FCaption == S) {
            item->SetSelected(true);
            return;
        }
    }
}

QString TMenuPanel::LongestCaption() const
{
    const QFontMetrics metrics(FFont.Font);
    QString longest;
    // Starts below zero so that even an empty caption counts; of equally wide captions the first
    // is kept.
    int widest = -1;
    for (const auto& item : FList) {
        const int width = metrics.horizontalAdvance(item->FCaption);
        if (width > widest) {
            widest = width;
            longest = item->FCaption;
        }
    }
    return longest;
}

// The width at which every caption fits, each measured in its own weight. A widest caption of 100
// gives 20 + 100 + 4 = 124, plus the scroll bar when the items are higher than the panel.
// Sub-captions and arrows aren't counted.
int TMenuPanel::CaptionsWidth()
{
    const QFontMetrics plain(ArialFont(FontSize()), this);
    const QFontMetrics bold(ArialFont(FontSize(), true), this);
    int widest = 0;
    for (const auto& item : FList)
        widest = std::max(widest, (item->FBold ? bold : plain).horizontalAdvance(item->FCaption));
    // A picture's column before the caption, as DrawNormal writes it, and a
    // little room after.
    int width = 20 + widest + 4;
    // The panel's own height, which its box takes as the panel is resized:
    // asked while the panel's resize is under way, the box's is the last.
    if (ScrollV() && RequiredHeight() > height())
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FScrollBox);
    return width;
}

int TMenuPanel::FontSize() const
{
    const int points = FFont.Font.pointSize();
    // Qt gives -1 for a font sized in pixels; that size is converted at 96 pixels to 72 points, so
    // 16 pixels make 12 points.
    if (points > 0)
        return points;
    return Nearest(FFont.Font.pixelSize() * 72.0 / 96.0);
}

// Cheap to call repeatedly: update() only schedules a paint, so a run of changes costs one layout.
void TMenuPanel::Touch()
{
    FIntact = false;
    update();
    FInner->update();
}

// Places the items from top to bottom, each starting on the row where the one before it ends, then
// sizes the surface to hold them. Does nothing while the layout is intact.
void TMenuPanel::Rebuild()
{
    if (FIntact)
        return;
    // Set first: resizing the surface sends events that may ask again.
    FIntact = true;
    const bool headerFirst =
        !FList.empty() && (FList.front()->FStyle == isHeader || FList.front()->FStyle == isFlushHeader);
    // Starting at -1 pushes the upper edge lines of a first header, drawn at -2 and -1, off the
    // surface. Other items start one row down.
    const int start = headerFirst ? -1 : 1;
    int end = start;
    for (const auto& item : FList)
        end += item->Height();
    // One row more than the items take, for the line a flush header at the end draws on its
    // FBottom row.
    FRequiredHeight = end + 1;

    int width = FScrollBox->width();
    // No item's height depends on the width, so it is known by now whether the vertical bar will
    // show and take its room.
    if (ScrollV() && FRequiredHeight > FScrollBox->height())
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FScrollBox);
    width = std::max(width, 0);
    int y = start;
    for (const auto& item : FList) {
        item->FLeft = 0;
        item->FRight = width;
        item->FTop = y;
        y += item->Height();
        item->FBottom = y;
    }
    FInner->resize(width, FRequiredHeight);
    // Below the items the scroll box shows the panel's colour too.
    QWidget* viewport = FScrollBox->viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, ColorToQColor(FColor));
    viewport->setPalette(palette);
    viewport->setBackgroundRole(QPalette::Window);
    viewport->setAutoFillBackground(true);
    FLongestCaption = LongestCaption();
}

int TMenuPanel::RequiredHeight()
{
    Rebuild();
    return FRequiredHeight;
}

// Keeps the pointer, not a copy: the list must outlive its use here, and a change inside it goes
// unnoticed until something repaints.
void TMenuPanel::SetImages(const QList<QPixmap>* Value)
{
    if (FImages != Value) {
        FImages = Value;
        Touch();
    }
}

// Items take this colour when they are added, so those already in the list keep theirs.
void TMenuPanel::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Touch();
    }
}

void TMenuPanel::SetFont(const TControlFont& Value)
{
    if (!(FFont == Value)) {
        FFont = Value;
        setFont(Value.Font);
        Touch();
    }
}

bool TMenuPanel::ScrollH() const
{
    return FScrollBox->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TMenuPanel::SetScrollH(bool Value)
{
    FScrollBox->setHorizontalScrollBarPolicy(Value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Touch();
}

bool TMenuPanel::ScrollV() const
{
    return FScrollBox->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TMenuPanel::SetScrollV(bool Value)
{
    FScrollBox->setVerticalScrollBarPolicy(Value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Touch();
}

int TMenuPanel::ScrollPos() const
{
    return FScrollBox->verticalScrollBar()->value();
}

void TMenuPanel::SetScrollPos(int Value)
{
    // The scroll bar holds the value within its range, which follows the surface's size as last
    // laid out. After adding items, RequiredHeight brings that up to date.
    FScrollBox->verticalScrollBar()->setValue(Value);
}

QWidget* TMenuPanel::Surface() const
{
    return FInner;
}

bool TMenuPanel::SurfaceFocused() const
{
    return FInner->hasFocus();
}

// An item's own handler replaces the panel's; the two don't both run. RaiseSelect follows the same
// rule.
void TMenuPanel::RaiseCheck(TMenuPanelItem* Item)
{
    if (Item->FOnCheck)
        Item->FOnCheck(Item);
    else if (FOnCheck)
        FOnCheck(Item);
}

void TMenuPanel::RaiseSelect(TMenuPanelItem* Item)
{
    if (Item->FOnSelect)
        Item->FOnSelect(Item);
    else if (FOnSelect)
        FOnSelect(Item);
}

// Moves no further than needed, and not at all for an item in full view. With 80 rows visible from
// 0, an item from 100 to 117 scrolls to 117 - 80 = 37.
void TMenuPanel::ScrollIntoView(const TMenuPanelItem* Item)
{
    Rebuild();
    QScrollBar* bar = FScrollBox->verticalScrollBar();
    const int position = bar->value();
    const int visible = FScrollBox->viewport()->height();
    if (Item->FTop < position)
        bar->setValue(Item->FTop);
    else if (Item->FBottom > visible + position)
        bar->setValue(Item->FBottom - visible);
}

// Shift extends the selection and Ctrl toggles one item, both in multi-select only, with Shift
// winning if both are held. Any other click selects a single item. A press that hits no selectable
// item does nothing.
void TMenuPanel::SurfaceMouseDown(int Y, const TShiftState& Shift)
{
    Rebuild();
    const bool shift = Shift.Keys.testFlag(Qt::ShiftModifier);
    const bool ctrl = Shift.Keys.testFlag(Qt::ControlModifier);
    // Searched from the end, so where two items claim the same row the later one wins, as it does
    // in painting.
    auto hitAt = std::find_if(FList.rbegin(), FList.rend(),
                              [Y](const auto& item) { return item->YInRange(Y) && item->CanSelect(); });
    if (hitAt == FList.rend())
        return;
    TMenuPanelItem* hit = hitAt->get();
    const int hitIndex = hit->FIndex;
    const unsigned generation = FGeneration;
    FMultiSel = FMultiSelect && (shift || ctrl);
    const auto selChanged = [this, generation] {
        if (FGeneration == generation && FOnSelChanged)
            FOnSelChanged(FInner);
    };
    if (FMultiSelect && shift) {
        // Before any plain click the range runs back to the start.
        const int first = std::max(std::min(FLastSel, hitIndex), 0);
        // From a last plain click at 7, a Shift click at 3 covers 3 to 7. With none yet, FLastSel
        // is -1 and a click at 5 covers 0 to 5.
        const int last = std::max(FLastSel, hitIndex);
        bool added = false;
        // The generation is tested before each access, because the select event of one item may
        // clear the list.
        for (int i = first; i <= last && FGeneration == generation; ++i) {
            TMenuPanelItem* item = FList[static_cast<std::size_t>(i)].get();
            if (!item->CanSelect())
                continue;
            // Read before SetSelected, which would hide whether the item was new to the selection
            // and may free it.
            added = added || !item->FSelected;
            item->SetSelected(true);
        }
        // Left on, it would let the next plain selection add to the old one instead of replacing
        // it.
        FMultiSel = false;
        if (added)
            selChanged();
    } else if (FMultiSelect && ctrl) {
        hit->SetSelected(!hit->FSelected);
        FMultiSel = false;
        selChanged();
    } else {
        FMultiSel = false;
        // Stored before SetSelected, which reads it to decide whether a repeated click raises the
        // event.
        FShiftState = Shift;
        hit->SetSelected(true);
        selChanged();
        // Only a plain click moves the start of a later Shift range. After a rebuild the index
        // would point into a different list, so Clear's -1 stays.
        if (FGeneration == generation)
            FLastSel = hitIndex;
        if (!FInner->hasFocus()) {
            FInner->setFocus(Qt::MouseFocusReason);
            FInner->update();
        }
    }
}

// Down moves on from the first selected item and Up from the last, skipping what can't be selected
// and stopping at the ends. With nothing selected they do nothing. They raise the select event but
// not FOnSelChanged, and don't reach FOnKeyUp, which gets the other keys.
void TMenuPanel::SurfaceKeyUp(int Key, const TShiftState& Shift)
{
    FShiftState = Shift;
    if (Key == Qt::Key_Down) {
        const auto first =
            std::find_if(FList.begin(), FList.end(), [](const auto& item) { return item->FSelected; });
        if (first == FList.end())
            return;
        const auto next =
            std::find_if(first + 1, FList.end(), [](const auto& item) { return item->CanSelect(); });
        if (next != FList.end())
            (*next)->SetSelected(true);
    } else if (Key == Qt::Key_Up) {
        const auto last =
            std::find_if(FList.rbegin(), FList.rend(), [](const auto& item) { return item->FSelected; });
        if (last == FList.rend())
            return;
        // In a reverse walk, last + 1 is the item above.
        const auto previous =
            std::find_if(last + 1, FList.rend(), [](const auto& item) { return item->CanSelect(); });
        if (previous != FList.rend())
            (*previous)->SetSelected(true);
    } else if (FOnKeyUp) {
        int key = Key;
        FOnKeyUp(this, key, Shift.Keys);
    }
}

// Draws only the items that touch the exposed rows. The search relies on FBottom growing through
// the list, and keeps an item whose FBottom equals the top exposed row, since it may draw there.
void TMenuPanel::PaintSurface(QPainter& Canvas, const QRect& Exposed)
{
    Rebuild();
    Canvas.fillRect(Exposed, ColorToQColor(FColor));
    // Items lie in order of their tops; an item may draw on the row of its
    // bottom, which the next item then paints over.
    const auto first = std::partition_point(
        FList.begin(), FList.end(), [&Exposed](const auto& item) { return item->FBottom < Exposed.top(); });
    for (auto at = first; at != FList.end() && (*at)->FTop <= Exposed.bottom(); ++at)
        (*at)->Draw(Canvas);
}

bool TMenuPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FScrollBox->viewport() && Event->type() == QEvent::Paint)
        Rebuild();
    // The base class returns false, so the viewport still gets its paint event after the layout.
    return QWidget::eventFilter(Watched, Event);
}

void TMenuPanel::paintEvent(QPaintEvent*)
{
    Rebuild();
    QPainter canvas(this);
    canvas.fillRect(rect(), ColorToQColor(FColor));
}

void TMenuPanel::resizeEvent(QResizeEvent*)
{
    FScrollBox->setGeometry(rect());
    // The new size changes the items' width and may make the scroll bar appear or go.
    Touch();
}
