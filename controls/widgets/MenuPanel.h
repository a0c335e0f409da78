#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class TMenuPanel;
class TMenuPanelDraw;
class TMenuPanelItem;

enum TMenuItemStyle
{
    isNormal,
    isDivider,
    isHeader,
    isFlushHeader
};

// An item's check or select event; the item is the sender.
using TMenuItemEvent = std::function<void(TMenuPanelItem* Item)>;

// One captioned line of a menu panel. Setters that change what is shown
// mark the panel's layout stale and repaint it.
class TMenuPanelItem
{
public:
    explicit TMenuPanelItem(TMenuPanel* AParent);
    TMenuPanelItem(const TMenuPanelItem&) = delete;
    TMenuPanelItem& operator=(const TMenuPanelItem&) = delete;

    // A small right-pointing arrow at the right edge; a plain field.
    bool Arrow() const { return FArrow; }
    void SetArrow(bool Value) { FArrow = Value; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // The item shows a check box, and selecting it toggles Checked.
    bool CheckBox() const { return FCheckBox; }
    void SetCheckBox(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TMenuItemStyle Style() const { return FStyle; }
    // Headers also take the button face and its text colour.
    void SetStyle(TMenuItemStyle Value);
    // Without a handler of its own the item raises the panel's.
    void SetOnCheck(TMenuItemEvent Handler) { FOnCheck = std::move(Handler); }
    void SetOnSelect(TMenuItemEvent Handler) { FOnSelect = std::move(Handler); }
    // The image of the panel's image list before the caption; -1 is none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TMenuPanel* Parent() const { return FParent; }
    // The item's rectangle on the drawing surface, from the last layout.
    int Left() const { return FLeft; }
    int Right() const { return FRight; }
    int Top() const { return FTop; }
    int Bottom() const { return FBottom; }
    bool Bold() const { return FBold; }
    void SetBold(bool Value);
    bool Selected() const { return FSelected; }
    // Selecting a check-box item toggles it; selecting the selected item
    // again after a click raises OnSelect again (see the panel's ShiftState).
    void SetSelected(bool Value);
    bool StrikeOut() const { return FStrikeOut; }
    void SetStrikeOut(bool Value);
    // Grey text in a column after the longest caption.
    const QString& SubCaption() const { return FSubCaption; }
    void SetSubCaption(const QString& Value);
    // The owner's data, for example the object the item stands for.
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }
    // Room for an image or check box before the caption.
    bool Margin() const { return FMargin; }
    void SetMargin(bool Value);
    // Grey text although enabled; a plain field.
    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool Value) { FGrayed = Value; }
    bool ParentColorText() const { return FParentColorText; }
    void SetParentColorText(bool Value);
    // The text colour used; setting an own colour clears ParentColorText.
    TColor ColorText() const;
    void SetColorText(TColor Value);
    // The background used.
    TColor ColorBack() const;

    bool CanSelect() const { return FStyle == isNormal && FEnabled; }
    int Height() const;
    int XMid() const { return (FLeft + FRight) / 2; }
    int YMid() const;
    bool IsFirst() const;
    bool IsLast() const;
    TMenuPanelItem* NextItem() const;
    TMenuPanelItem* PrevItem() const;
    int Index() const { return FIndex; }

    void Draw(QPainter& Canvas);
    bool YInRange(int Y) const { return FTop < Y && Y < FBottom; }

private:
    friend class TMenuPanel;

    void Touch();
    void DrawNormal(QPainter& Canvas);
    void DrawDivider(QPainter& Canvas);
    void DrawHeader(QPainter& Canvas);
    void DrawFlushHeader(QPainter& Canvas);
    void DrawCentredCaption(QPainter& Canvas, TColor Color);

    bool FArrow = false;
    QString FCaption;
    bool FCheckBox = false;
    bool FChecked = false;
    TColor FColor = clBtnFace;
    bool FEnabled = true;
    TMenuItemStyle FStyle = isNormal;
    TMenuItemEvent FOnCheck;
    TMenuItemEvent FOnSelect;
    int FImageIndex = -1;
    TMenuPanel* FParent;
    int FLeft = 0;
    int FRight = 0;
    int FTop = 0;
    int FBottom = 0;
    bool FBold = false;
    bool FSelected = false;
    bool FStrikeOut = false;
    QString FSubCaption;
    void* FData = nullptr;
    bool FMargin = true;
    bool FGrayed = false;
    bool FParentColorText = true;
    TColor FColorText = clWindowText;
    // The position in the panel's list; items are only appended.
    int FIndex = 0;
};

// An owner-drawn, vertically scrolling list of captioned items: normal
// items (selectable, optionally with image, check box, sub-caption and
// arrow), etched dividers and headers. The owner adds items and reacts to
// the check, select and selection-changed events.
//
// The layout is lazy: adding items and changing them only marks it stale,
// and it is computed once before the next paint (or when a question needs
// it), so that lists of hundreds of items are filled at no cost per item.
class TMenuPanel : public QWidget
{
public:
    explicit TMenuPanel(QWidget* Parent = nullptr);
    ~TMenuPanel() override;

    TMenuPanelItem* Add(const QString& ACaption);
    TMenuPanelItem* Add1(const QString& ACaption, TMenuItemStyle AStyle, int AImageIndex);
    TMenuPanelItem* AddDivider(const QString& ACaption, TColor AColor);
    TMenuPanelItem* AddHeader(const QString& ACaption, TColor AColor, TColor AColorText);
    TMenuPanelItem* AddNormal(const QString& ACaption, TColor AColor, int AImageIndex);
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    bool Any() const { return !FList.empty(); }
    bool AnySelected() const { return FirstSelected() != nullptr; }
    // std::out_of_range outside 0..Count - 1.
    TMenuPanelItem* Items(int Index) const;
    TMenuPanelItem* FirstNormal() const;
    TMenuPanelItem* FirstSelected() const;
    // Selects the first item whose caption is S exactly (case-sensitive).
    void SelectByName(const QString& S);
    // The caption of the greatest width in the panel's font, the first of
    // equal widths; empty without items.
    QString LongestCaption() const;
    // The width that shows every caption whole beside its picture, a bold
    // one in bold, and the scroll bar where the items need one.
    int CaptionsWidth();

    // Lays the items out when the layout is stale.
    void Rebuild();
    // Marks the layout stale and repaints.
    void Touch();
    bool Intact() const { return FIntact; }
    // The height the items need; lays them out first when stale.
    int RequiredHeight();

    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value) { FMultiSelect = Value; }
    // The keys and buttons of the last plain click or key release.
    const TShiftState& ShiftState() const { return FShiftState; }
    void SetShiftState(const TShiftState& Value) { FShiftState = Value; }
    // The images items draw before their captions (not owned).
    const QList<QPixmap>* Images() const { return FImages; }
    void SetImages(const QList<QPixmap>* Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The panel's font: its size sets the item heights, its colour the text.
    const TControlFont& Font() const { return FFont; }
    void SetFont(const TControlFont& Value);
    bool ScrollH() const;
    void SetScrollH(bool Value);
    bool ScrollV() const;
    void SetScrollV(bool Value);
    // The vertical scroll position of the drawing surface.
    int ScrollPos() const;
    void SetScrollPos(int Value);
    // The focusable widget the items are drawn on.
    QWidget* Surface() const;

    void SetOnCheck(TMenuItemEvent Handler) { FOnCheck = std::move(Handler); }
    void SetOnSelect(TMenuItemEvent Handler) { FOnSelect = std::move(Handler); }
    // The drawing surface is the sender.
    void SetOnSelChanged(TNotifyEvent Handler) { FOnSelChanged = std::move(Handler); }
    // Keys other than Up and Down, on release; the panel is the sender.
    void SetOnKeyUp(TKeyEvent Handler) { FOnKeyUp = std::move(Handler); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class TMenuPanelItem;
    friend class TMenuPanelDraw;

    TMenuPanelItem* AddItem(const QString& ACaption);
    void RaiseCheck(TMenuPanelItem* Item);
    void RaiseSelect(TMenuPanelItem* Item);
    void ScrollIntoView(const TMenuPanelItem* Item);
    bool SurfaceFocused() const;
    int FontSize() const;
    // Surface events.
    void SurfaceMouseDown(int Y, const TShiftState& Shift);
    void SurfaceKeyUp(int Key, const TShiftState& Shift);
    void PaintSurface(QPainter& Canvas, const QRect& Exposed);

    std::vector<std::unique_ptr<TMenuPanelItem>> FList;
    const QList<QPixmap>* FImages = nullptr;
    TMenuItemEvent FOnCheck;
    TMenuItemEvent FOnSelect;
    TNotifyEvent FOnSelChanged;
    TKeyEvent FOnKeyUp;
    bool FIntact = false;
    int FRequiredHeight = 0;
    bool FMultiSelect = false;
    int FLastSel = -1;
    bool FMultiSel = false;
    // Counts the clearings, so that code running handlers can tell that a
    // handler rebuilt the list and freed the items it holds.
    unsigned FGeneration = 0;
    QScrollArea* FScrollBox;
    TMenuPanelDraw* FInner;
    TShiftState FShiftState;
    TColor FColor = clBtnFace;
    TControlFont FFont;
    // LongestCaption as of the last layout.
    QString FLongestCaption;
};
