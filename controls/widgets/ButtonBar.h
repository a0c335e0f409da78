#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QFontMetrics;
class QLabel;
class TButtonBar;

// One toggle button of a button bar: a centred caption, or two captions one
// above the other.
class TButtonBarItem : public QWidget
{
public:
    explicit TButtonBarItem(TButtonBar* AParent);
    ~TButtonBarItem() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    QString Caption1() const;
    void SetCaption1(const QString& Value);
    QString Caption2() const;
    void SetCaption2(const QString& Value);
    bool Down() const { return FDown; }
    // Pressing releases the other buttons of a single-select bar.
    void SetDown(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    // The face while down; a colour other than the bar's switches
    // ParentDownColor off.
    TColor DownColor() const { return FDownColor; }
    void SetDownColor(TColor Value);
    bool ParentDownColor() const { return FParentDownColor; }
    void SetParentDownColor(bool Value);
    TButtonBar* Bar() const { return FParent; }

    // The face colour and bevel shown now.
    TColor FaceColor() const { return FFaceColor; }
    bool Raised() const { return FRaised; }
    // The caption as drawn: broken between words into the lines the button
    // is high enough for ("\n" between them) when it is too narrow for all
    // of it on one line; else cut in its middle, with an ellipsis, when the
    // button is wide enough for a few letters.
    QString ShownCaption() const;

    // What a click, a double click or a click on a caption does.
    void Click();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    friend class TButtonBar;

    TColor EffectiveDownColor() const;
    // Its caption's colour: greyed out of use as its face asks.
    QColor FontColor() const;
    void PlaceLabels();

    QLabel* FLabel1;
    QLabel* FLabel2;
    QString FCaption;
    bool FDown = false;
    bool FEnabled = true;
    TButtonBar* FParent;
    TColor FTextColor;
    TColor FDownColor;
    bool FParentDownColor = true;
    TColor FFaceColor;
    bool FRaised = true;
    bool FPressed = false;
    bool FAfterDoubleClick = false;
};

// The least width of the wider of the two lines the caption can be broken
// into between words; its whole width when it has no blank.
int CaptionWidthInTwoLines(const QString& Caption, const QFontMetrics& Metrics);

// A row of toggle buttons spread evenly over its width: a segmented
// selector with single or multiple selection and an optional all-up state.
// Buttons too many for one row go on in further rows, filled in turn, in
// columns as wide as a full row's, so that each keeps room for its caption.
class TButtonBar : public QWidget
{
public:
    explicit TButtonBar(QWidget* Parent = nullptr);
    ~TButtonBar() override;

    // A new button in the bar's colour, laid out with the others.
    TButtonBarItem* Add();
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0..Count - 1.
    TButtonBarItem* Items(int Index) const;
    // The pixel width of S in the bar's font, to size the bar by.
    int TextWidth(const QString& S) const;

    const TControlFont& Font() const { return FFont; }
    void SetFont(const TControlFont& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Switching it while no button is down presses the first.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool AllUp() const { return SelCount() == 0; }
    int SelCount() const;
    // Buttons already down keep their colour until pressed again.
    TColor DownColor() const { return FDownColor; }
    void SetDownColor(TColor Value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value);
    // The first button down, -1 when none; setting presses that button and
    // ignores an index outside the buttons.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // Switching to single select keeps the first button down.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // The rows the buttons are set in, at least 1; every row but the last
    // is full, and the rows share the bar's height.
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    // Raised by every click of a button, with the bar as sender.
    void SetOnClick(TNotifyEvent Handler) { FOnClick = std::move(Handler); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class TButtonBarItem;

    void LayoutButtons();

    std::vector<std::unique_ptr<TButtonBarItem>> FList;
    bool FAllowAllUp = false;
    bool FMultiSelect = false;
    TNotifyEvent FOnClick;
    TColor FDownColor = clBtnHighlight;
    TColor FColor = clBtnFace;
    TControlFont FFont;
    int FRowCount = 1;
};
